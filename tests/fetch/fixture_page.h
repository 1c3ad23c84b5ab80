// EUC-JP profile pages that the tests build themselves, in the portal's layout.
#ifndef ZELM_TEST_FIXTURE_PAGE_H
#define ZELM_TEST_FIXTURE_PAGE_H

#include <string>
#include <vector>

// Shift_JIS text (as the tests write it, in hex escapes) in EUC-JP, by the
// JIS row arithmetic; ASCII stays as it is.
inline std::string to_euc(const std::string &sjis)
{
    std::string out;
    for (size_t i = 0; i < sjis.size(); i++) {
        unsigned char s1 = sjis[i];
        bool lead = (s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xFC);
        if (!lead || i + 1 == sjis.size()) {
            out += static_cast<char>(s1);
            continue;
        }
        unsigned char s2 = sjis[++i];
        int k = s1 <= 0x9F ? s1 - 0x81 : s1 - 0xC1;
        int j1, j2;
        if (s2 >= 0x9F) {
            j1 = 0x21 + 2 * k + 1;
            j2 = s2 - 0x7E;
        } else {
            j1 = 0x21 + 2 * k;
            j2 = s2 - 0x1F - (s2 >= 0x80 ? 1 : 0);
        }
        out += static_cast<char>(j1 | 0x80);
        out += static_cast<char>(j2 | 0x80);
    }
    return out;
}

// The tag lines of the portal's settlement table.
const std::string TABLE_LINE =
    "<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"2\">\n";
const std::string HEADER_CELL = "<TD BGCOLOR=\"#ffffff\" WIDTH=\"20%\" ALIGN=\"CENTER\">";
const std::string LABEL_CELL_LINE = "<TD BGCOLOR=\"#ffffff\" NOWRAP VALIGN=\"TOP\">\n";
const std::string VALUE_CELL_LINE =
    "<TD BGCOLOR=\"#ffffff\" NOWRAP ALIGN=\"RIGHT\" VALIGN=\"TOP\">\n";
const std::string CELL_END_LINE = "</TD>\n";
const std::string TABLE_END_LINE = "</TABLE>\n";

// Ordinary markup that holds no marker.
inline std::string filler_lines(int count)
{
    std::string out;
    for (int i = 0; i < count; i++)
        out += "<DIV CLASS=\"nav\"><A HREF=\"/menu/" + std::to_string(i) + ".html\">menu</A></DIV>\n";
    return out;
}

// A name line: the name text starts at byte 20, as on the portal.
inline std::string name_line(const std::string &name_sjis, const std::string &code = "1301")
{
    return "<FONT size=\"+1\"><B> " + to_euc(name_sjis) + to_euc("\x81\x69") + code +
           to_euc("\x81\x6A") + "</B></FONT>\n";
}

inline std::string item_line(const std::string &sjis) { return to_euc(sjis) + "<BR>\n"; }

inline std::string header_line(int period)
{
    return HEADER_CELL + "period " + std::to_string(period) + "</TD>\n";
}

// A settlement table: values[p][r] is period p's item of row r + 1; groups
// lists the rows of each row group (empty: one group of every row).
struct FixtureTable {
    int headers;
    std::vector<std::vector<std::string>> values;
    std::vector<int> groups;
    bool table_end = true;
};

inline std::string table_lines(const FixtureTable &table)
{
    std::string out = TABLE_LINE + "<TR>\n<TD BGCOLOR=\"#ffffff\"></TD>\n";
    for (int p = 0; p < table.headers; p++) out += header_line(p + 1);
    out += "</TR>\n";
    size_t rows = table.values.empty() ? 0 : table.values[0].size();
    std::vector<int> groups = table.groups;
    if (groups.empty()) groups.push_back(static_cast<int>(rows));
    size_t first = 0;
    for (int size : groups) {
        out += "<TR>\n" + LABEL_CELL_LINE;
        for (int r = 0; r < size; r++) out += "row " + std::to_string(first + r + 1) + "<BR>\n";
        out += CELL_END_LINE;
        for (const std::vector<std::string> &period : table.values) {
            out += VALUE_CELL_LINE;
            for (int r = 0; r < size; r++) out += item_line(period[first + r]);
            out += CELL_END_LINE;
        }
        out += "</TR>\n";
        first += size;
    }
    if (table.table_end) out += TABLE_END_LINE;
    return out;
}

// A whole page: markup, the name line, the table and more markup after it.
inline std::string fixture_page(const std::string &name_sjis, const FixtureTable &table)
{
    return "<HTML><HEAD><TITLE>profile</TITLE></HEAD><BODY>\n" + filler_lines(5) +
           name_line(name_sjis) + filler_lines(3) + table_lines(table) + filler_lines(20) +
           "</BODY></HTML>\n";
}

#endif
