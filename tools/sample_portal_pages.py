"""Profile pages of an invented portal, for the sample portal and benchmarks.

profile_page(code, edition) gives the EUC-JP bytes of one company's profile
page in the portal's layout: 20 to 40 KB of ordinary markup around the
settlement table, one to three periods, negative figures marked with ▲,
kanji multipliers, era dates and dividend notes. Every code gets a page (the
company is made up from the code), so a caller picks which codes exist:
SAMPLE_CODES lists the thirty of the sample portal, spread_codes(n) any
number spread over 1300 to 9999. All names and figures are invented.

    import sys; sys.path.insert(0, "tools")
    from sample_portal_pages import profile_page, spread_codes
"""
import random

EDITIONS = ("independent", "consolidated")
PATHS = {"independent": "/biz/independent/", "consolidated": "/biz/consolidate/"}

PREFIXES = ("見本", "架空", "サンプル")
TRADES = ("商事", "工業", "電機", "食品", "建設", "物産", "化学", "鉄道", "製薬", "精機",
          "運輸", "不動産", "繊維", "通信", "銀行", "証券", "海運", "電力", "製紙", "ホールディングス")

SAMPLE_CODES = (1301, 1332, 1605, 1801, 2002, 2269, 2502, 2801, 3101, 3402,
                4005, 4063, 4502, 4901, 5020, 5401, 5713, 6301, 6501, 6758,
                7011, 7203, 7751, 8001, 8306, 8801, 9001, 9101, 9501, 9984)

# The page's rows in table order; the consolidated table has no dividend,
# dividend note, shares issued or carried-forward rows.
ROWS = (
    ("決算年月日", "period_end"), ("（決算発表日）", "announced"), ("決算月数", "months"),
    ("売上高", "sales"), ("営業利益", "operating"), ("経常利益", "ordinary"),
    ("当期利益", "net"), ("1株当り当期利益", "eps"), ("調整1株当り利益", "diluted"),
    ("1株当り配当", "dividend"), ("配当区分", "note"), ("1株当り株主資本", "bps"),
    ("発行済み株式総数", "shares"), ("総資産", "assets"), ("株主資本", "equity"),
    ("資本金", "capital"), ("有利子負債", "debt"), ("繰越損益", "retained"),
    ("株主資本比率", "equity_ratio"), ("含み損益", "unrealized"), ("総資産利益率", "roa"),
    ("自己資本利益率", "roe"), ("総資産経常利益率", "ordinary_roa"),
)
INDEPENDENT_ONLY = ("dividend", "note", "shares", "retained")

TABLE = '<TABLE WIDTH="100%" BORDER="0" CELLSPACING="1" CELLPADDING="2">'
HEADER_CELL = '<TD BGCOLOR="#ffffff" WIDTH="20%" ALIGN="CENTER">'
LABEL_CELL = '<TD BGCOLOR="#ffffff" NOWRAP VALIGN="TOP">'
VALUE_CELL = '<TD BGCOLOR="#ffffff" NOWRAP ALIGN="RIGHT" VALIGN="TOP">'


def spread_codes(count):
    """count codes spread evenly over 1300 to 9999."""
    step = (9999 - 1300) / max(count - 1, 1)
    return sorted({1300 + round(i * step) for i in range(count)})


def company_name(code):
    # The sample's thirty names are all different; other codes draw one.
    if code in SAMPLE_CODES:
        i = SAMPLE_CODES.index(code)
        return PREFIXES[i % len(PREFIXES)] + TRADES[i % len(TRADES)]
    rng = random.Random(code * 7919)
    return rng.choice(PREFIXES) + rng.choice(TRADES)


def period_count(code):
    return 1 + code % 3


def rows_of(edition):
    return [row for row in ROWS if edition == "independent" or row[1] not in INDEPENDENT_ONLY]


def money(value):
    """Millions of yen as the portal writes them: 1,234百万円, ▲56百万円."""
    text = "{:,}百万円".format(abs(value))
    return "▲" + text if value < 0 else text


def era_date(year, month, day, use_era):
    if use_era and 1989 <= year <= 2018:
        era_year = year - 1988
        return "平成{}年{}月{}日".format("元" if era_year == 1 else era_year, month, day)
    return "{}年{}月{}日".format(year, month, day)


def period_items(code, p):
    """The item texts of period p (0 is the latest) by row key."""
    rng = random.Random(code * 104729 + p)
    year = 2007 - p
    sales = rng.randrange(1_000, 900_000)
    operating = rng.randrange(-sales // 10, sales // 5)
    ordinary = operating + rng.randrange(-500, 500)
    net = ordinary // 2 - rng.randrange(0, 300)
    shares = rng.randrange(10_000, 2_000_000)  # thousands
    equity = rng.randrange(sales // 5, sales)
    assets = equity + rng.randrange(1_000, sales * 2)
    notes = ("\u3000", "記念配当含む", "特別配当含む", "\u3000")
    return {
        "period_end": era_date(year, 3, 31, code % 4 == 0),
        "announced": era_date(year, 5, 10 + code % 15, code % 4 == 0),
        "months": "12ヶ月" if p or code % 11 else "6ヶ月",
        "sales": money(sales), "operating": money(operating),
        "ordinary": money(ordinary), "net": money(net),
        "eps": "{:.2f}円".format(net * 1000 / shares),
        "diluted": "\u2212" if code % 5 else "{:.2f}円".format(net * 990 / shares),
        "dividend": "{:.2f}円".format(rng.choice((0, 5, 7.5, 10, 15, 30))),
        "note": notes[(code + p) % len(notes)],
        "bps": "{:.2f}円".format(equity * 1000 / shares),
        "shares": "{:,}千株".format(shares),
        "assets": money(assets), "equity": money(equity),
        "capital": money(rng.randrange(100, 50_000)),
        "debt": money(rng.randrange(0, assets // 2)),
        "retained": money(rng.randrange(-5_000, 20_000)),
        "equity_ratio": "{:.1f}%".format(equity * 100 / assets),
        "unrealized": money(rng.randrange(-2_000, 5_000)),
        "roa": "{:.2f}%".format(net * 100 / assets),
        "roe": "{:.2f}%".format(net * 100 / equity),
        "ordinary_roa": "{:.2f}%".format(ordinary * 100 / assets),
    }


def settlement_table(code, edition):
    periods = period_count(code)
    rows = rows_of(edition)
    items = [period_items(code, p) for p in range(periods)]
    out = [TABLE, "<TR>", '<TD BGCOLOR="#e0e0e0">&nbsp;</TD>']
    for p in range(periods):
        out.append("{}{}年3月期</TD>".format(HEADER_CELL, 2007 - p))
    out.append("</TR>")
    # Dates and months, the profit and loss figures, then the balance sheet.
    groups = (rows[:3], rows[3:9], rows[9:])
    for group in groups:
        out += ["<TR>", LABEL_CELL]
        out += ["{}<BR>".format(label) for label, _ in group]
        out.append("</TD>")
        for p in range(periods):
            out.append(VALUE_CELL)
            out += ["{}<BR>".format(items[p][key]) for _, key in group]
            out.append("</TD>")
        out.append("</TR>")
    out.append("</TABLE>")
    return out


def clutter(rng, count, kind):
    """Ordinary portal markup: menus, news and link lists."""
    out = []
    for i in range(count):
        n = rng.randrange(100, 999)
        if kind == "menu":
            out.append('<LI CLASS="menu"><A HREF="/menu/{}.html">メニュー{}</A></LI>'.format(n, i))
        elif kind == "news":
            out.append('<TR><TD CLASS="date">2007/{:02d}/{:02d}</TD><TD CLASS="news">'
                       '<A HREF="/news/{}.html">市況概況その{}：見本指数は小幅に続伸</A></TD></TR>'
                       .format(1 + i % 12, 1 + i % 28, n, i))
        else:
            out.append('<DIV CLASS="link"><A HREF="/link/{}.html" TARGET="_blank">'
                       '関連情報{}（サンプル）</A> | <A HREF="/help/{}.html">ヘルプ</A></DIV>'
                       .format(n, i, n))
    return out


def profile_page(code, edition):
    """EUC-JP bytes of code's profile page in edition ('independent' or 'consolidated')."""
    rng = random.Random(code)
    name = company_name(code)
    title = "単独決算" if edition == "independent" else "連結決算"
    lines = ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', "<HTML>", "<HEAD>",
             '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=EUC-JP">',
             "<TITLE>{}（{}）{} - 見本ポータル</TITLE>".format(name, code, title),
             '<STYLE TYPE="text/css">', "BODY { font-size: 12px; }", "TD.news { padding: 2px; }",
             "</STYLE>", "</HEAD>", '<BODY BGCOLOR="#ffffff">', '<UL CLASS="menu">']
    lines += clutter(rng, 40 + code % 30, "menu")
    lines += ["</UL>", '<TABLE WIDTH="100%" BORDER="0"><TR><TD>',
              '<FONT size="+1"><B> {}（{}）</B></FONT>'.format(name, code),
              "</TD></TR></TABLE>", "<P>{}の{}の推移（単位：百万円）</P>".format(name, title)]
    lines += settlement_table(code, edition)
    lines += ['<TABLE CLASS="news" WIDTH="100%">']
    lines += clutter(rng, 80 + code % 60, "news")
    lines += ["</TABLE>"]
    lines += clutter(rng, 40 + code % 40, "link")
    lines += ['<DIV CLASS="footer">Copyright 見本ポータル. 掲載情報は架空のものです。</DIV>',
              "</BODY>", "</HTML>", ""]
    return "\r\n".join(lines).encode("euc_jp")
