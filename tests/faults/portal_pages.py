"""Synthetic EUC-JP profile pages in the portal's table layout (made up here)."""
import random

NAME_LINE_PREFIX = '<TD><FONT size="+1">'  # 20 bytes: the name text starts at byte 20
TABLE = '<TABLE WIDTH="100%" BORDER="0" CELLSPACING="1" CELLPADDING="2">'
HEADER_CELL = '<TD BGCOLOR="#ffffff" WIDTH="20%" ALIGN="CENTER">'
LABEL_CELL = '<TD BGCOLOR="#ffffff" NOWRAP VALIGN="TOP">'
VALUE_CELL = '<TD BGCOLOR="#ffffff" NOWRAP ALIGN="RIGHT" VALIGN="TOP">'
TABLE_END = '</TABLE>'

# Row labels of the page's table, in the order of each edition's field map.
INDEPENDENT_LABELS = [
    "決算年月日", "（決算発表日）", "決算月数", "売上高", "営業利益", "経常利益",
    "当期利益", "1株当り当期利益", "調整1株当り利益", "1株当り配当", "配当区分",
    "1株当り株主資本", "発行済み株式総数", "総資産", "株主資本", "資本金", "有利子負債",
    "繰越損益", "株主資本比率", "含み損益", "総資産利益率", "自己資本利益率",
    "総資産経常利益率",
]
CONSOLIDATED_LABELS = [label for label in INDEPENDENT_LABELS
                       if label not in ("1株当り配当", "配当区分", "発行済み株式総数", "繰越損益")]

NAMES = ["見本水産", "試験電機", "架空商事", "模擬製薬", "仮名建設", "例示鉄道",
         "空想食品", "想定化学", "標本精工", "雛形物産"]
NOTES = ["普通", "記念配当", "特別配当", "　"]  # the full-width space means none


def labels_of(edition):
    return INDEPENDENT_LABELS if edition == "independent" else CONSOLIDATED_LABELS


def period_values(rng, edition, year):
    """One period's cell texts, row by row."""
    cells = []
    for label in labels_of(edition):
        if label == "決算年月日":
            cells.append("%d年3月" % year)
        elif label == "（決算発表日）":
            cells.append("%d年5月%d日" % (year, rng.randint(1, 28)))
        elif label == "決算月数":
            cells.append("12ヶ月")
        elif label == "配当区分":
            cells.append(rng.choice(NOTES))
        elif label in ("1株当り当期利益", "調整1株当り利益", "1株当り配当", "1株当り株主資本",
                       "総資産利益率", "自己資本利益率", "総資産経常利益率"):
            value = rng.randint(-9000, 90000) / 100.0
            text = "{:,.2f}".format(abs(value))
            cells.append(("▲" if value < 0 else "") + text)
        elif label == "株主資本比率":
            cells.append("%.1f%%" % (rng.randint(0, 1000) / 10.0))
        elif label == "発行済み株式総数":
            cells.append("{:,}千株".format(rng.randint(1000, 900000)))
        else:
            value = rng.randint(-500000, 5000000)
            text = "{:,}百万円".format(abs(value))
            cells.append(("▲" if value < 0 else "") + text)
    return cells


def clutter(rng, lines):
    """Ordinary markup around the table, as a portal page carries."""
    out = []
    for i in range(lines):
        out.append('<DIV CLASS="nav%d"><A HREF="/menu/%d.html">メニュー%d</A> | '
                   '<SPAN>お知らせ %d</SPAN></DIV>' % (i, rng.randint(1, 999), i, rng.randint(1, 99)))
    return out


def make_page(seed, edition, code, periods=3, groups=(3, 8), before=30, after=60):
    """An EUC-JP page and its company name (UTF-8); rows split into groups at the
    given row counts."""
    rng = random.Random(seed)
    name = rng.choice(NAMES) + str(seed % 100)
    year = 2008 - rng.randint(0, 3)
    columns = [period_values(rng, edition, year - p) for p in range(periods)]
    labels = labels_of(edition)
    lines = ["<HTML><HEAD><TITLE>%s</TITLE></HEAD><BODY>" % name]
    lines += clutter(rng, before)
    lines.append(NAME_LINE_PREFIX + "%s（%04d）</FONT></TD>" % (name, code))
    lines += clutter(rng, 3)
    lines.append(TABLE)
    lines.append("<TR><TD>&nbsp;</TD>")
    for p in range(periods):
        lines.append(HEADER_CELL + "%d年3月期</TD>" % (year - p))
    lines.append("</TR>")
    cuts = [0] + [g for g in groups if 0 < g < len(labels)] + [len(labels)]
    for start, end in zip(cuts, cuts[1:]):
        lines.append("<TR>")
        lines.append(LABEL_CELL)
        lines += ["%s<BR>" % label for label in labels[start:end]]
        lines.append("</TD>")
        for column in columns:
            lines.append(VALUE_CELL)
            lines += ["%s<BR>" % cell for cell in column[start:end]]
            lines.append("</TD>")
        lines.append("</TR>")
    lines.append(TABLE_END)
    lines += clutter(rng, after)
    lines.append("</BODY></HTML>")
    return ("\n".join(lines) + "\n").encode("euc_jp"), name
