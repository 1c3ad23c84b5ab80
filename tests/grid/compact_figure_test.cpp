// Amount cells in their compact form and in millions, and what fits a column measured with a real font.
#include <string>

#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "grid/column_form.h"
#include "grid/compact_figure.h"
#include "grid/figure_widths.h"

namespace {

struct FormCase {
    const char *cell;
    int digits;
    const char *form;  // UTF-8; empty for no compact form
};

void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << "cell '" << c.cell << "' at " << c.digits << " digits";
}

struct CompactForm : ::testing::TestWithParam<FormCase> {};

TEST_P(CompactForm, RoundsToItsDigitsInTheUnitThatLeavesOneToFourBeforeThePoint)
{
    const FormCase &c = GetParam();
    EXPECT_EQ(compact_amount(QString::fromLatin1(c.cell), c.digits).toStdString(), c.form);
}

INSTANTIATE_TEST_SUITE_P(Units, CompactForm, ::testing::Values(
    FormCase{"700428000000", 6, "7004.28億"},
    FormCase{"700428000000", 5, "7004.3億"},
    FormCase{"700428000000", 4, "7004億"},
    FormCase{"700428000000", 3, "7004億"},
    FormCase{"-21800000000", 3, "-218億"},
    FormCase{"-21800000000", 5, "-218.00億"},
    FormCase{"3010000000000", 3, "3.01兆"},
    FormCase{"1148811000000", 3, "1.15兆"},
    FormCase{"49850000", 4, "4985万"},
    FormCase{"10000", 3, "1.00万"},
    FormCase{"123456789", 3, "1.23億"},
    FormCase{"10000000000000000", 3, "1.00京"}));

// Rounding: a half away from zero, for losses too, and across a unit.
INSTANTIATE_TEST_SUITE_P(Rounding, CompactForm, ::testing::Values(
    FormCase{"99990000", 4, "9999万"},
    FormCase{"99994999", 4, "9999万"},
    FormCase{"99995000", 5, "9999.5万"},
    FormCase{"99995000", 4, "1.000億"},
    FormCase{"99995000", 3, "1.00億"},
    FormCase{"-99995000", 4, "-1.000億"},
    FormCase{"125000000", 2, "1.3億"},
    FormCase{"-125000000", 2, "-1.3億"},
    FormCase{"124999999", 2, "1.2億"},
    FormCase{"999999999999", 4, "1.000兆"},
    FormCase{"9999999999999999", 4, "1.000京"},
    FormCase{"70042800000.4", 6, "700.428億"}));

// Past 京 the amount counts in 京; 20 and more digits stay exact digit strings.
INSTANTIATE_TEST_SUITE_P(Huge, CompactForm, ::testing::Values(
    FormCase{"100000000000000000000", 3, "10000京"},
    FormCase{"-100000000000000000000", 3, "-10000京"},
    FormCase{"123456789012345678901", 3, "12346京"},
    FormCase{"1234567890123456789012345", 3, "123456789京"}));

// Below 1万 the whole text is short; these and texts that are no amount have no form.
INSTANTIATE_TEST_SUITE_P(NoForm, CompactForm, ::testing::Values(
    FormCase{"9999", 3, ""},
    FormCase{"-9999", 3, ""},
    FormCase{"0", 3, ""},
    FormCase{"-0.00", 3, ""},
    FormCase{"", 3, ""},
    FormCase{"-", 3, ""},
    FormCase{"2007/3", 3, ""},
    FormCase{"1e15", 3, ""},
    FormCase{"12-3", 3, ""},
    FormCase{"1.2.3", 3, ""}));

struct MillionsCase {
    const char *cell;
    const char *millions;
};

TEST(MillionsText, RoundsToTheNearestMillionWithSeparators)
{
    const MillionsCase cases[] = {
        {"1148811000000", "1,148,811"},
        {"-21800000000", "-21,800"},
        {"400000", "0"},
        {"-400000", "0"},  // never -0
        {"499999", "0"},
        {"500000", "1"},  // a half away from zero, both ways
        {"-500000", "-1"},
        {"1500000", "2"},
        {"2500000", "3"},
        {"-2500000", "-3"},
        {"1499999.99", "1"},
        {"999999499999", "999,999"},
        {"999999500000", "1,000,000"},
        {"1000000", "1"},
        {"123456789", "123"},
        {"0", "0"},
        {"-0", "0"},
        {"-0.00", "0"},
        {"100000000000000000000", "100,000,000,000,000"},
        {"12345678901234567890123", "12,345,678,901,234,568"},
        {"", ""},  // a period the company lacks stays empty
        {"2007/3", "2007/3"},
    };
    for (const MillionsCase &c : cases)
        EXPECT_EQ(millions_text(QString::fromLatin1(c.cell)).toStdString(), c.millions) << c.cell;
}

// Fitting is measured with the font the list draws with; the offscreen platform gives one.
struct FitAmount : ::testing::Test {
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "compact_figure_test";
        static char *argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
    QFontMetrics metrics{QFont()};
    FigureWidths widths{QFont()};
    int width(const char *text) const { return metrics.horizontalAdvance(QString::fromUtf8(text)); }
    std::string fit(const char *cell, int pixels) const
    {
        return fit_amount(QString::fromLatin1(cell), pixels, widths).toStdString();
    }
};

struct FitCase {
    const char *cell;
    const char *width_of;  // the column is as wide as this text ...
    int less;              // ... less this many pixels
    const char *drawn;
};

TEST_F(FitAmount, DrawsTheWholeTextOrTheCompactFormWithTheMostDigitsThatFits)
{
    const FitCase cases[] = {
        {"700428000000", "700428000000", 0, "700428000000"},
        {"700428000000", "700428000000", 1, "7004.28億"},
        {"700428000000", "7004.28億", 0, "7004.28億"},
        {"700428000000", "7004.28億", 1, "7004.3億"},
        {"700428000000", "7004.3億", 1, "7004億"},
        {"-21800000000", "-21800000000", 1, "-218億"},
        {"-21800000000", "-218億", 0, "-218億"},
        {"3010000000000", "30100000000", 0, "3.01兆"},
        {"49850000", "4985000", 0, "4985万"},
        {"99995000", "9999.5万", 0, "9999.5万"},
        {"99995000", "1.00億", 0, "1.00億"},
        {"100000000000000000000", "10000京", 0, "10000京"},
        {"-0.00", "0", 0, "0"},
        {"-0.00", "-0.00", 0, "-0.00"},
        {"9999", "9999", 0, "9999"},
    };
    for (const FitCase &c : cases)
        EXPECT_EQ(fit(c.cell, width(c.width_of) - c.less), c.drawn) << c.cell << " in the width of " << c.width_of;
}

// The table measures what the shaper measures, in the list's font and in a
// condensed one as the dates use, texts it holds no width for among them.
TEST_F(FitAmount, TheTableOfAdvancesMeasuresAsTheFontsMetrics)
{
    const char *const texts[] = {"", "0", "700428000000", "7004.28\u5104", "-218\u5104", "3.01\u5146", "-1,148,811",
                                 "10000\u4EAC", "2007/12/25", "\u2026", "12\u2026", "-0.00", "A&B",
                                 "\u67B6\u7A7A\u901A\u4FE1", "1-2"};
    QFont condensed;
    condensed.setStretch(80);
    for (const QFont &font : {QFont(), condensed}) {
        FigureWidths table(font);
        QFontMetrics measured(font);
        for (const char *text : texts)
            EXPECT_EQ(table.advance(QString::fromUtf8(text)), measured.horizontalAdvance(QString::fromUtf8(text)))
                << text << " at stretch " << font.stretch();
    }
}

// In the 百万円 mode the millions are drawn while they fit; then a compact form,
// which names its unit, or a marked cut.
TEST_F(FitAmount, MillionsAreDrawnWhileTheyFit)
{
    const FitCase cases[] = {
        {"1148811000000", "1,148,811", 0, "1,148,811"},
        {"1148811000000", "1,148,811", 1, "1.15兆"},
        {"-21800000000", "-21,800", 0, "-21,800"},
        {"-21800000000", "-21,800", 1, "-218億"},
        {"-400000", "0", 0, "0"},
        {"", "", 0, ""},
        {"1148811000000", "1.1\u2026", 0, "1.1\u2026"},
    };
    for (const FitCase &c : cases) {
        QString drawn = fit_millions(QString::fromLatin1(c.cell), width(c.width_of) - c.less, widths);
        EXPECT_EQ(drawn.toStdString(), c.drawn) << c.cell << " in the width of " << c.width_of;
    }
}

// Narrower than every form: a beginning marked as cut, so it never reads as
// another number; a wider column never shows less of it.
TEST_F(FitAmount, TooNarrowForAnyFormIsMarkedAsCut)
{
    const QString ellipsis(u'\u2026');
    for (const char *cell : {"700428000000", "-21800000000", "3010000000000", "-9999", "2007/5/11", "-0.00"}) {
        QString whole = QString::fromLatin1(cell);
        QString shortest = compact_amount(whole, 3);
        if (shortest.isEmpty()) shortest = whole;
        qsizetype previous = 0;
        for (int pixels = 0; pixels < metrics.horizontalAdvance(shortest); pixels++) {
            QString drawn = fit_amount(whole, pixels, widths);
            if (drawn == QStringLiteral("0")) continue;  // a zero of any writing
            ASSERT_TRUE(drawn.endsWith(ellipsis)) << cell << " at " << pixels << ": " << drawn.toStdString();
            QString kept = drawn.left(drawn.size() - 1);
            EXPECT_TRUE(shortest.startsWith(kept)) << cell << ": " << drawn.toStdString();
            EXPECT_FALSE(kept.endsWith(u'.')) << cell << ": " << drawn.toStdString();
            EXPECT_TRUE(drawn == ellipsis || metrics.horizontalAdvance(drawn) <= pixels) << cell << " at " << pixels;
            EXPECT_GE(kept.size(), previous) << cell << " at " << pixels;
            previous = kept.size();
        }
    }
    EXPECT_EQ(fit("700428000000", 0), "\u2026");
    EXPECT_EQ(fit("-21800000000", width("-2\u2026")), "-2\u2026");  // the sign stays
}

}  // namespace

// One form per column: where some figure of a column does not fit whole,
// every figure of it is drawn in the one unit that lets the widest fit.
struct ColumnCase {
    const char *what;
    std::vector<const char *> cells;
    const char *width_of;  // the column's room is this text's width
    bool millions;
    std::vector<const char *> drawn;  // each cell as drawn; a cell left as it is when it is no figure
};

TEST_F(FitAmount, EveryFigureOfAColumnIsDrawnInTheUnitThatLetsTheWidestFit)
{
    const ColumnCase cases[] = {
        {"a loss of 7 million beside one of 29: both in 万", {"-7000000", "-29000000", ""}, "-2900万", false,
         {"-700万", "-2900万", ""}},
        {"shares issued, one decimal where some figure needs it", {"7255000", "11391000"}, "1139.1万", false,
         {"725.5万", "1139.1万"}},
        {"everything fits whole: as it is", {"7255000", "-9"}, "7255000", false, {"7255000", "-9"}},
        {"the smallest unit the widest fits in, with the decimals that fit", {"700428000000", "100", "-21800000000"},
         "7004.28億", false, {"7004.28億", "0", "-218.00億"}},
        {"no decimals the figures do not need", {"700400000000", "-21800000000"}, "7004.28億", false,
         {"7004億", "-218億"}},
        {"a rounding that carries gets its digit (what rounds to nothing is 0)", {"99995000", "1"}, "10000万", false, {"10000万", "0"}},
        {"millions that do not fit go to the unit too", {"23948091000000", "100"}, "23.95兆", true,
         {"23.95兆", "0"}},
        {"millions that fit stay millions", {"1148811000000", "100"}, "1,148,811", true, {"1148811000000", "100"}},
    };
    for (const ColumnCase &c : cases) {
        ColumnCells cells;
        for (const char *cell : c.cells) cells.append(cell);
        ColumnFigures figures = column_figures(cells, widths, c.millions);
        ColumnForm form = column_form(figures, width(c.width_of), widths);
        for (size_t row = 0; row < c.cells.size(); row++) {
            QString shown = figure_in_form(QString::fromLatin1(c.cells[row]), form);
            if (shown.isEmpty()) shown = QString::fromLatin1(c.cells[row]);
            EXPECT_EQ(shown.toStdString(), c.drawn[row]) << c.what << ", row " << row;
        }
    }
    // Too narrow for three digits in any unit: no column form, each figure fits on its own.
    EXPECT_FALSE(column_form(column_figures({"700428000000"}, widths, false), width("7兆"), widths).in_unit);
}
