// The screen's line: written as the status line names the conditions, read
// back to the same conditions, and a line that is wrong anywhere refused whole.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/column_reading.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/screen_line.h"
#include "platform/window/qt_text.h"
#include "tests/grid/screen_forms.h"

namespace {

struct Typed {
    int column;
    const char *field;  // UTF-8, as typed
};

// Columns not listed stay empty strings, which is no condition; a column listed twice keeps the
// later text. Each column must lie in 0..ALL_COLUMN_COUNT - 1: a lookup's -1, cast to size_t,
// would be a huge index.
std::vector<QString> fields_of(const std::vector<Typed> &typed)
{
    std::vector<QString> fields(static_cast<size_t>(ALL_COLUMN_COUNT));
    for (const Typed &t : typed) fields[static_cast<size_t>(t.column)] = QString::fromUtf8(t.field);
    return fields;
}

// Returned as UTF-8 bytes, so the line compares directly with the literals of the cases.
std::string line_of(const std::vector<Typed> &typed)
{
    std::vector<QString> fields = fields_of(typed);
    return screen_line_text(fields.data(), ALL_COLUMN_COUNT).toStdString();
}

// The order of typing does not count. In the second case the margin is typed last but told first,
// and the latest period comes before the earlier one; in the third, 当期利益 is told before 株主資本比率
// though typed after it.
TEST(ScreenLine, IsTheStatusLinesConditionsWithoutTheCount)
{
    const int GROWTH0 = measure_of("増収率", 0), GROWTH1 = measure_of("増収率", 1);
    const int MARGIN0 = measure_of("営業利益率", 0);
    const int NET = field_column(FIELD_NET_PROFIT, 0), RATIO = field_column(FIELD_EQUITY_RATIO, 0);
    struct Case {
        const char *what;
        std::vector<Typed> typed;
        const char *line;  // UTF-8
    } cases[] = {
        {"none", {}, ""},
        {"sales up two periods running and a margin above 10%",
         {{GROWTH0, ">0"}, {GROWTH1, ">0"}, {MARGIN0, ">10"}},
         "最新期 営業利益率 >10 · 最新期 増収率 >0 · 前期 増収率 >0"},
        {"the same condition in every period once, as 全期",
         {{RATIO, "＞＝５０"}, {NET, ">=0|="}, {NET + BLOCK_ROW_COUNT, ">=0|="}, {NET + 2 * BLOCK_ROW_COUNT, ">=0|="}},
         "全期 当期利益 >=0|= · 最新期 株主資本比率 >=50"},
        {"a measure in every period", {{GROWTH0, ">0"}, {GROWTH1, ">0"}, {measure_of("増収率", 2), ">0"}},
         "全期 増収率 >0"},
        {"code and 名称 have no period", {{0, ">1320"}, {1, " トヨタ "}}, "code >1320 · 名称 トヨタ"},
        {"a field that is no condition is left out, as the screen leaves it",
         {{NET, ">>1"}, {RATIO, ">=50"}, {GROWTH0, "黒字"}}, "最新期 株主資本比率 >=50"},
    };
    for (const Case &c : cases) EXPECT_EQ(line_of(c.typed), c.line) << c.what;

    // However long, never cut as the status line cuts it.
    QString long_name = QString(150, u'a');
    std::vector<QString> fields(static_cast<size_t>(ALL_COLUMN_COUNT));
    fields[1] = long_name;
    // The title, one blank and the 150 letters: 153 characters in all.
    EXPECT_EQ(screen_line_text(fields.data(), ALL_COLUMN_COUNT), QStringLiteral("名称 ") + long_name);
}

// Every form a field takes goes through the line and back to the same condition.
TEST(ScreenLine, EveryConditionFormComesBackAsItWent)
{
    const std::vector<QString> fields = every_condition_form();
    QString line = screen_line_text(fields.data(), ALL_COLUMN_COUNT);

    ScreenLine read;
    QString message;
    // ASSERT, not EXPECT: a refused line leaves nothing to compare, and the size must hold before
    // the loop indexes conditions by column.
    ASSERT_TRUE(read_screen_line(line, &read, &message)) << message.toStdString() << "\n" << line.toStdString();
    ASSERT_EQ(read.conditions.size(), static_cast<size_t>(ALL_COLUMN_COUNT));
    for (int column = 0; column < ALL_COLUMN_COUNT; column++) {
        const QString &field = fields[static_cast<size_t>(column)];
        // The line carries conditions in plain form, so a field typed full-width, such as ＞１０, is
        // compared with its plain text and not with what was typed.
        EXPECT_EQ(read.conditions[static_cast<size_t>(column)], plain_condition_text(field, column_reading(column)))
            << column_reference(column).toStdString() << ": " << field.toStdString();
        // Two empty strings would pass the comparison above, so a form lost on both sides would go
        // unseen without this check.
        if (!field.isEmpty()) {
            EXPECT_FALSE(read.conditions[static_cast<size_t>(column)].isEmpty()) << column;
        }
    }
    EXPECT_TRUE(read.names_measure);
    // Writing what was read must give the same line again, so a screen can go back and forth
    // without drifting.
    EXPECT_EQ(screen_line_text(read.conditions.data(), ALL_COLUMN_COUNT), line);
}

struct Hand {
    const char *what;
    const char *line;  // UTF-8, as a user may write it
    std::vector<Typed> expected;  // plain conditions
    bool names_measure;
};

TEST(ScreenLine, ReadsALineAsAUserWritesIt)
{
    // One period further back is L columns on: SALES + L is 前期 売上高, SALES + 2 * L is 前々期 売上高.
    const int L = BLOCK_ROW_COUNT;
    const int SALES = field_column(FIELD_SALES, 0), NET = field_column(FIELD_NET_PROFIT, 0);
    const int EPS = field_column(FIELD_EPS, 0);
    // 当期利益率 begins with the figure's title 当期利益: a reader content with the shorter title would be
    // left with 率 >5 as the condition. The dot cases pull both ways too: ・ parts two conditions
    // before 前期 but belongs to the name in ソニー・ミュージック.
    const Hand cases[] = {
        {"blank", "  ", {}, false},
        {"as the status line says it", "最新期 売上高 >0 · 前期 売上高 >0", {{SALES, ">0"}, {SALES + L, ">0"}}, false},
        {"no blanks, a katakana dot", "最新期売上高>0・前期売上高>0", {{SALES, ">0"}, {SALES + L, ">0"}}, false},
        {"wide blanks and a half-width dot", "　最新期　売上高　>0 ･前期 売上高 >0\n", {{SALES, ">0"}, {SALES + L, ">0"}},
         false},
        {"全期 is every period", "全期 当期利益 >=0|=",
         {{NET, ">=0|="}, {NET + L, ">=0|="}, {NET + 2 * L, ">=0|="}}, false},
        {"full-width digits and letters in titles", "ＣＯＤＥ >1300 · 最新期 １株当り当期利益 >=50",
         {{0, ">1300"}, {EPS, ">=50"}}, false},
        {"a dot inside a name stays in the name", "名称 ソニー・ミュージック", {{1, "ソニー・ミュージック"}}, false},
        {"the longest title: a measure, not its figure", "最新期 当期利益率 >5",
         {{measure_of("当期利益率", 0), ">5"}}, true},
        {"a condition as typed, read plain", "前々期 売上高 ＞＝ １０００億", {{SALES + 2 * L, ">=1000億"}}, false},
    };
    for (const Hand &c : cases) {
        ScreenLine read;
        QString message;
        ASSERT_TRUE(read_screen_line(QString::fromUtf8(c.line), &read, &message)) << c.what << ": "
                                                                                  << message.toStdString();
        // The full vector is compared, so a condition that lands in an unnamed column fails too.
        // For the blank line this means ALL_COLUMN_COUNT empty strings, not an empty vector.
        std::vector<QString> expected(static_cast<size_t>(ALL_COLUMN_COUNT));
        for (const Typed &t : c.expected) expected[static_cast<size_t>(t.column)] = QString::fromUtf8(t.field);
        EXPECT_EQ(read.conditions, expected) << c.what;
        EXPECT_EQ(read.names_measure, c.names_measure) << c.what;
    }
}

struct Refused {
    const char *what;
    const char *line;  // UTF-8
    // Ties the refusal to its reason: a line refused on other grounds fails the case.
    const char *says;  // part of the message
};

// Wrong anywhere, the line is refused whole and the screen stays as it was.
TEST(ScreenLine, ALineWrongAnywhereIsRefusedWhole)
{
    // Many lines pair the wrong part with a good one, before or after it, to catch a reader that
    // stores conditions as it goes. 全期 売上高 already fills 前期 売上高, so that is the column named as
    // given twice.
    std::vector<Refused> cases = {
        {"a condition the field refuses", "最新期 売上高 >0 · 最新期 当期利益 >>1", "比べ方"},
        {"a measure's condition the field refuses", "最新期 営業利益率 >10 · 前期 増収率 <黒字転換", "黒字転換"},
        {"no period", "最新期 売上高 >0 · 売上高 >0", "期（"},
        {"no column", "最新期 売上高 >0 · 184 / 5000", "数として"},
        {"starts with no column", "売れ筋 >0", "列の名前で始まっていません"},
        {"no condition", "最新期 売上高 >0 · 前期 売上高", "条件がありません"},
        {"a column twice", "最新期 売上高 >0 · 最新期 売上高 <5", "「最新期 売上高」の条件が2度"},
        {"全期 and one of its periods", "全期 売上高 >0 · 前期 売上高 <5", "「前期 売上高」の条件が2度"},
        {"an empty part", "· 最新期 売上高 >0", "「·」の前か後ろ"},
        {"an unknown title after a period", "最新期 売上高 >0 · 前期 売上げ >0", "「前期 売上げ >0」: この版にない列です"},
#if defined(ZELM_EDITION_CONSOLIDATED)
        // The independent edition's columns.
        {"the other edition's figure", "最新期 売上高 >0 · 最新期 1株当り配当 >=10", "「最新期 1株当り配当 >=10」: この版にない列"},
        {"the other edition's measure", "最新期 配当性向 <30 · 最新期 売上高 >0", "「最新期 配当性向 <30」: この版にない列"},
        {"the other edition's note", "全期 配当区分 <>無配", "この版にない列"},
#else
        {"the other edition's title", "最新期 売上高 >0 · 前期 （決算発表日） >=2007/5/1", "「前期 （決算発表日） >=2007/5/1」: この版にない列"},
#endif
    };
    for (const Refused &c : cases) {
        // Stands for a screen already in use, with one condition and the measure flag set, so that
        // a write made before the refusal shows.
        ScreenLine kept;
        kept.conditions.assign(static_cast<size_t>(ALL_COLUMN_COUNT), QString());
        kept.conditions[1] = QStringLiteral("kept");
        kept.names_measure = true;
        QString message;
        EXPECT_FALSE(read_screen_line(QString::fromUtf8(c.line), &kept, &message)) << c.what;
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << c.what << ": " << message.toStdString();
        EXPECT_EQ(kept.conditions[1], QStringLiteral("kept")) << c.what;
        // Only conditions[1] is filled, so ALL_COLUMN_COUNT - 1 empty fields show that nothing was
        // added. Had the good 最新期 売上高 >0 of the first case been stored, the count would be one
        // lower.
        EXPECT_EQ(std::count(kept.conditions.begin(), kept.conditions.end(), QString()), ALL_COLUMN_COUNT - 1) << c.what;
        EXPECT_TRUE(kept.names_measure) << c.what;
    }
}

// A line opens with a full column name and has a condition after it. So 最新期 売上高 fails for want of
// a condition and 売上高 >0 for want of a period, while 名称 needs none and blanks in front do no harm.
TEST(ScreenLine, APastedLineIsToldFromAFieldsOwnCondition)
{
    const struct {
        const char *text;
        bool line;
    } cases[] = {
        {"最新期 売上高 >0", true}, {"前期 増収率 >0 · 最新期 営業利益率 >10", true}, {"名称 トヨタ", true},
        {"  全期 当期利益 >=0|=", true}, {">=10", false}, {"トヨタ", false}, {"最新期", false},
        {"最新期 売上高", false}, {"売上高 >0", false}, {"", false},
    };
    for (const auto &c : cases) EXPECT_EQ(looks_like_screen_line(QString::fromUtf8(c.text)), c.line) << c.text;
}

TEST(ScreenLine, AColumnIsNamedAsALineNamesIt)
{
    const int DAY = field_column(FIELD_ANNOUNCED, 0), SALES1 = field_column(FIELD_SALES, 1);
    // One vector serves all the calls, so expecting a single column each time also shows that a
    // successful read replaces the old contents instead of adding to them.
    std::vector<int> columns;
    QString message;
    for (int column = 0; column < ALL_COLUMN_COUNT; column++) {
        ASSERT_TRUE(read_column_reference(column_reference(column), &columns, &message)) << message.toStdString();
        EXPECT_EQ(columns, std::vector<int>{column}) << column_reference(column).toStdString();
    }
    EXPECT_EQ(column_reference(SALES1), QStringLiteral("前期 売上高"));
    // 全期 yields the row's column in each of the three periods, latest first and BLOCK_ROW_COUNT
    // apart.
    ASSERT_TRUE(read_column_reference(QStringLiteral("全期 ") + unicode_text(column_title(DAY)), &columns, &message));
    EXPECT_EQ(columns, (std::vector<int>{DAY, DAY + BLOCK_ROW_COUNT, DAY + 2 * BLOCK_ROW_COUNT}));
    // The 7 is a mark that both refusals must leave in place. The first name lacks its period; the
    // second has >0 after the title, where a column's name ends.
    columns = {7};
    EXPECT_FALSE(read_column_reference(QStringLiteral("売上高"), &columns, &message));
    EXPECT_FALSE(read_column_reference(QStringLiteral("前期 売上高 >0"), &columns, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("余分"))) << message.toStdString();
    EXPECT_EQ(columns, std::vector<int>{7});
}

}  // namespace
