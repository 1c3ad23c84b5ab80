#!/usr/bin/env python3
"""The peer zelm_dump is timed against: loads a block file with the csv module
and prints the same text (count line, company lines, every row).

Usage: dump_peer.py independent|consolidated   (reads list.csv or list2.csv)
It follows the loader's rules as far as files written by the writer need.
"""
import csv
import sys

# Rows of a company block: CP932 label (as latin-1 text) and cell format.
ROWS = [
    ("\x8C\x88\x8E\x5A\x94\x4E\x8C\x8E\x93\xFA", "YEAR_MONTH"),
    ("\x81\x69\x8C\x88\x8E\x5A\x94\xAD\x95\x5C\x93\xFA\x81\x6A", "YEAR_MONTH_DAY"),
    ("\x8C\x88\x8E\x5A\x8C\x8E\x90\x94", "INT"),
    ("\x94\x84\x8F\xE3\x8D\x82", "%.0f"),
    ("\x89\x63\x8B\xC6\x97\x98\x89\x76", "%.0f"),
    ("\x8C\x6F\x8F\xED\x97\x98\x89\x76", "%.0f"),
    ("\x93\x96\x8A\xFA\x97\x98\x89\x76", "%.0f"),
    ("\x31\x8A\x94\x93\x96\x82\xE8\x93\x96\x8A\xFA\x97\x98\x89\x76", "%.2f"),
    ("\x92\xB2\x90\xAE\x31\x8A\x94\x93\x96\x82\xE8\x97\x98\x89\x76", "%.2f"),
    ("\x31\x8A\x94\x93\x96\x82\xE8\x94\x7A\x93\x96", "%.2f"),
    ("\x94\x7A\x93\x96\x8B\xE6\x95\xAA", "TEXT"),
    ("\x31\x8A\x94\x93\x96\x82\xE8\x8A\x94\x8E\xE5\x8E\x91\x96\x7B", "%.2f"),
    ("\x94\xAD\x8D\x73\x8D\xCF\x82\xDD\x8A\x94\x8E\xAE\x91\x8D\x90\x94", "%.0f"),
    ("\x91\x8D\x8E\x91\x8E\x59", "%.0f"),
    ("\x8A\x94\x8E\xE5\x8E\x91\x96\x7B", "%.0f"),
    ("\x8E\x91\x96\x7B\x8B\xE0", "%.0f"),
    ("\x97\x4C\x97\x98\x8E\x71\x95\x89\x8D\xC2", "%.0f"),
    ("\x8C\x4A\x89\x7A\x91\xB9\x89\x76", "%.0f"),
    ("\x8A\x94\x8E\xE5\x8E\x91\x96\x7B\x94\xE4\x97\xA6", "%.1f"),
    ("\x8A\xDC\x82\xDD\x91\xB9\x89\x76", "%.0f"),
    ("\x91\x8D\x8E\x91\x8E\x59\x97\x98\x89\x76\x97\xA6", "%.2f"),
    ("\x8E\xA9\x8C\xC8\x8E\x91\x96\x7B\x97\x98\x89\x76\x97\xA6", "%.2f"),
    ("\x91\x8D\x8E\x91\x8E\x59\x8C\x6F\x8F\xED\x97\x98\x89\x76\x97\xA6", "%.2f"),
]
# The consolidated edition has no dividend, note, share-count or carried-forward row.
CONSOLIDATED_DROPS = {9, 10, 12, 17}
MAX_PERIODS = 3


def number(cell):
    try:
        return float(cell)
    except ValueError:
        return 0.0


def date(cell):
    parts = cell.split("/")
    year = int(parts[0] or 0)
    month = int(parts[1] or 0) if len(parts) > 1 else 1
    day = int(parts[2] or 0) if len(parts) > 2 else 1
    return (year, month, day)


def read_cell(kind, cell):
    if kind in ("YEAR_MONTH", "YEAR_MONTH_DAY"):
        return date(cell)
    if kind == "INT":
        return int(number(cell))
    if kind == "TEXT":
        return cell
    return number(cell)


def show_cell(kind, value):
    if kind == "YEAR_MONTH":
        return "%i/%i" % value[:2]
    if kind == "YEAR_MONTH_DAY":
        return "%i/%i/%i" % value
    if kind == "INT":
        return "%i" % value
    if kind == "TEXT":
        return value
    return kind % value


def load(path, rows):
    companies = []  # [code, name, periods, [[value per period] per row]]
    try:
        stream = open(path, newline="", encoding="latin-1")
    except OSError:
        return companies
    with stream:
        current = None
        row_index = 0
        for fields in csv.reader(stream):
            if not fields:
                continue
            first = fields[0]
            if first[:2].isdigit() and first[:2].isascii():
                digits = len(first) - len(first.lstrip("0123456789"))
                current = [int(first[:digits]), fields[1][:127] if len(fields) > 1 else "",
                           0, [[] for _ in rows]]
                companies.append(current)
                row_index = 0
                continue
            if current is not None:
                cells = fields[1:MAX_PERIODS + 1]
                current[2] = len(cells)
                if row_index < len(rows):
                    kind = rows[row_index][1]
                    current[3][row_index] = [read_cell(kind, cell) for cell in cells]
            row_index += 1
    return companies


def main():
    edition = sys.argv[1] if len(sys.argv) > 1 else "independent"
    if edition == "consolidated":
        rows = [row for i, row in enumerate(ROWS) if i not in CONSOLIDATED_DROPS]
        path = "list2.csv"
    else:
        rows = ROWS
        path = "list.csv"
    companies = load(path, rows)
    out = ["max=%i\n" % len(companies)]
    for code, name, periods, values in companies:
        out.append("%i:%s\n" % (code, name))
        for (label, kind), cells in zip(rows, values):
            shown = [show_cell(kind, value) for value in cells[:periods]]
            shown += [show_cell(kind, read_cell(kind, ""))] * (periods - len(shown))
            out.append(label + "".join("," + text for text in shown) + "\n")
    sys.stdout.buffer.write("".join(out).encode("latin-1"))


if __name__ == "__main__":
    main()
