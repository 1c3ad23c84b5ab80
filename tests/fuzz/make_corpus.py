#!/usr/bin/env python3
"""Writes the seed corpora in corpus/<target>/: small synthetic inputs only.

Run from anywhere; it rewrites the corpus folders next to this script.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "faults"))
import portal_pages  # noqa: E402


def sjis(text):
    return text.encode("cp932")


def block_file(edition, companies, crlf=False):
    """A block file in the writer's layout with made-up figures."""
    labels = portal_pages.labels_of(edition)
    lines = []
    for code, name, periods in companies:
        lines.append(b"%d,%s,%d" % (code, sjis(name), periods))
        for row, label in enumerate(labels):
            cells = []
            for p in range(periods):
                if row == 0:
                    cells.append(b"%d/3" % (2007 - p))
                elif row == 1:
                    cells.append(b"%d/5/%d" % (2007 - p, 11 + p))
                elif row == 2:
                    cells.append(b"12")
                elif label == "配当区分":
                    cells.append(sjis("記念配当") if p == 0 else b"")
                else:
                    cells.append(b"%.2f" % ((row * 1234.5 - 9000) * (p + 1)))
            lines.append(sjis(label) + b"".join(b"," + c for c in cells))
    end = b"\r\n" if crlf else b"\n"
    return end.join(lines) + end


# Cells that read differently by one reading or another, or print differently
# by one formatting or another: blanks, signs, hexadecimal, inf and nan, out
# of range, subnormal, ties and near ties, more digits than a double holds.
AWKWARD_CELLS = [
    b" 5", b"\t-3.25", b"+5", b"+.5", b"-", b".", b"-.5", b"12.", b"1e", b"1e+", b"1.5E3", b"-1e5x",
    b"0x1A", b"0X1p3", b"-0x10", b"00x5", b"inf", b"-Infinity", b"nan", b"-nan(12)", b"infin",
    b"1e308", b"1e309", b"-1e400", b"1e-400", b"4.9e-324", b"2.2250738585072011e-308",
    b"0.125", b"0.375", b"2.675", b"1.005", b"0.045", b"9.995", b"-0", b"-0.00", b"-0.004", b"0.5", b"2.5",
    b"999999999999999", b"999999999999999.5", b"1e15", b"1e16", b"9007199254740993", b"1e22",
    b"123456789012345678901234567890", b"0." + b"0" * 40 + b"1", b"7004.3", b"-218000000000", b"45.26",
    b"12.3456", b"2007/3", b"12abc", b"\x95\x81\x92\xCA", b"",
]


def awkward_numbers(edition):
    """Companies whose every row holds three awkward cells."""
    rows = len(portal_pages.labels_of(edition))
    cells = AWKWARD_CELLS * 3
    lines = []
    for company in range((len(cells) + rows * 3 - 1) // (rows * 3)):
        lines.append(b"%d,awkward,3" % (1301 + company))
        for row, label in enumerate(portal_pages.labels_of(edition)):
            start = (company * rows + row) * 3
            lines.append(sjis(label) + b"".join(b"," + c for c in cells[start:start + 3]))
    return b"\n".join(lines) + b"\n"


def loader_seeds():
    return {
        "awkward_numbers": awkward_numbers("independent"),
        "awkward_numbers_consolidated": awkward_numbers("consolidated"),
        "independent_3": block_file("independent", [(1301, "見本水産", 3), (1332, "試験電機", 1)]),
        "consolidated_crlf": block_file("consolidated", [(9984, "架空商事", 2)], crlf=True),
        "odd_lines": (b"stray,1,2\n1301,,3\n\n" + sjis("決算年月日") + b",2007/3/,2007,1900/1/2/3\n"
                      b"x,-2147483648/-1/99999999999,1e308,-1e308,nan\n1332\n13,a,b,c,d\n"
                      b"\r\n" + b"y" + b",9" * 200 + b"\n"),
        "long_name": b"1301," + sjis("長") * 70 + b",1\n" + b"A," * 3 + b"\n",
        "many_headers": b"".join(b"%d,n%d,1\nA,1\n" % (1300 + k % 8700, k) for k in range(5003)),
    }


def with_control(flags, sizes, page):
    return bytes([flags, sizes]) + page


def page_seeds():
    full, _ = portal_pages.make_page(3, "independent", 1301, periods=3, before=2, after=2)
    one, _ = portal_pages.make_page(5, "consolidated", 1302, periods=1, groups=(5,), before=1, after=1)
    broken = full[:len(full) // 2]
    no_paren = b'<TD><FONT size="+1">' + "見本".encode("euc_jp") + b"</FONT></TD>\n"
    par_value = (portal_pages.TABLE.encode() + b"\n" + portal_pages.HEADER_CELL.encode() + b"x</TD>\n" +
                 portal_pages.LABEL_CELL.encode() + b"\n" + "株式額面".encode("euc_jp") + b"<BR>\n")
    return {
        "full_whole_reads": with_control(0x00, 0x00, full),
        "full_one_byte_reads": with_control(0x00, 0x01, full),
        "one_period_random_reads": with_control(0x00, 0x02, one),
        "broken_small_reads": with_control(0x10, 0x03, broken),
        "name_without_paren": with_control(0x00, 0x02, no_paren),
        "par_value_label": with_control(0x00, 0x00, par_value),
        "open_fails": with_control(0x0F, 0x00, b""),
    }


def amount_seeds():
    texts = ["1,234", "-1,234", "▲1,234", "△56", "−7", "12.5%", "1,234百万円", "12千株",
             "百万円", "", "1-2", "-", "1e5", "0.00", "▲0", "１２３"]
    return {"amount_%02d" % i: sjis(t) for i, t in enumerate(texts)}


def date_seeds():
    texts = ["2007年3月31日", "2007年3月", "2007/03/31", "", "平成19年", "平成元年",
             "令和5年3月", "昭和64年1月7日", "年3月", "-2147483648年", "平成2147483647年"]
    return {"date_%02d" % i: sjis(t) for i, t in enumerate(texts)}


def euc_seeds():
    return {
        "ideographic_comma": b"\xa1\xa2",
        "kessan": b"\xb7\xe8\xbb\xbb",
        "markup": portal_pages.VALUE_CELL.encode() + b"</TD>",
        "half_width_kana": b"\x8e\xb1",
        "jis_x_0212": b"\x8f\xb0\xa1",
        "lone_lead": b"abc\xb7",
        "low_lead": b"\x80\x80\x81\x7f",
    }


def main():
    corpora = {"loader": loader_seeds(), "page_parser": page_seeds(),
               "parse_amount": amount_seeds(), "parse_kanji_date": date_seeds(),
               "euc_to_sjis": euc_seeds()}
    for target, seeds in corpora.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
