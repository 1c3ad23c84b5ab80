// The picture panel on Qt's offscreen platform: every layout paints, bars sit on the right side.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/picture_panel.h"
#include "tests/grid/picture_row.h"

namespace {

// Paints pictures in a PicturePanel, grabs them as images and checks pixels and drawn labels
// against the geometry from place_picture. Pictures come either from make_picture, which fills a
// record by hand, or from lay_out_company_picture, which works from a row's cell texts. Each test
// calls this function before it creates a panel, because a widget needs a QApplication. Size,
// picture and unit are then set before grab paints the panel, and the labels are read after it.
// The geometry is computed again in the tests with the panel's size and font height, so it has to
// follow the panel's own layout.
void start_qt()
{
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // and not locals of the first call.
    static int argc = 1;
    static char name[] = "picture_panel_test";
    static char *argv[] = {name, nullptr};
    // A process may hold one application object, so the first test creates it and the later ones
    // find it through instance().
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// Bars given by value; heights on one scale as the program lays them out.
PictureRecord make_picture(const std::vector<std::vector<double>> &groups, bool marked = false)
{
    PictureRecord picture = {};
    snprintf(picture.title, sizeof picture.title, "7203  \x83\x67\x83\x88\x83\x5E");  // トヨタ
    const char *names[PICTURE_BARS] = {"\x94\x84\x8F\xE3\x8D\x82", "b", "c", "d"};  // 売上高
    for (int b = 0; b < PICTURE_BARS; b++) snprintf(picture.bar_names[b], LIST_TEXT_SIZE, "%s", names[b]);
    snprintf(picture.mark_note, sizeof picture.mark_note, "* months differ");
    // Heights are shares of the largest figure by size, taken over all groups. For 800, 300, -400
    // and -800 they are 1, 0.375, -0.5 and -1, which makes top 1 and bottom -1.
    double largest = 0;
    for (const auto &g : groups)
        for (double v : g) largest = std::max(largest, v < 0 ? -v : v);
    picture.group_count = static_cast<int>(groups.size());
    for (int g = 0; g < picture.group_count; g++) {
        PictureGroup &group = picture.groups[g];
        snprintf(group.label, sizeof group.label, "%i/3", 2006 + g);
        // Each inner vector must hold at least PICTURE_BARS values, as they are read without a
        // bounds check.
        for (int b = 0; b < PICTURE_BARS; b++) {
            PictureBar &bar = group.bars[b];
            bar.present = true;
            bar.value = groups[g][b];
            // A picture of zeros alone has no scale, so its heights stay 0 and nothing is divided
            // by zero.
            bar.height = largest > 0 ? bar.value / largest : 0;
            snprintf(bar.label, sizeof bar.label, "%.0f", bar.value);
            // top and bottom start at 0 from the zeroed record, so the range takes in the axis
            // even when all figures have one sign.
            picture.top = std::max(picture.top, bar.height);
            picture.bottom = std::min(picture.bottom, bar.height);
        }
        group.note_count = PICTURE_MAX_NOTES;
        for (PictureNote &note : group.notes) {
            snprintf(note.name, sizeof note.name, "\x8A\x94\x8E\xE5\x8E\x91\x96\x7B\x94\xE4\x97\xA6");  // 株主資本比率
            snprintf(note.text, sizeof note.text, "41.3");
        }
        // Groups run from the oldest, so the first has no earlier group to change from.
        group.change_count = g > 0 ? PICTURE_MAX_CHANGES : 0;
        for (PictureChange &change : group.changes) {
            change = {true, marked, true, -12.5, "x", "-12.5%"};
        }
    }
    return picture;
}

struct PanelCase {
    const char *name;
    PictureRecord picture;
};

// googletest finds this overload by its name and prints the case's name in messages, where it
// would otherwise dump the bytes of the whole struct.
void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

std::vector<PanelCase> panel_cases()
{
    PictureRecord absent = make_picture({{100, 50, 20, 10}});
    // Just the flag and the label are cleared. The value 20 and its height stay, so an empty
    // rectangle for this bar has to come from present.
    absent.groups[0].bars[2].present = false;
    absent.groups[0].bars[2].label[0] = '\0';
    // In "huge_and_tiny", 3 against 12e12 comes to far less than a pixel, and the paint test still
    // expects a visible bar for it.
    return {
        {"no_period", make_picture({})},
        {"one_period", make_picture({{1000, 100, 90, 40}})},
        {"all_zero", make_picture({{0, 0, 0, 0}, {0, 0, 0, 0}})},
        {"huge_and_tiny", make_picture({{12e12, 3, -6, 0}})},
        {"losses_marked", make_picture({{500, -20, -30, -80}, {600, 30, 20, -10}, {700, 60, 50, 30}}, true)},
        {"only_losses", make_picture({{0, -5, -10, -2}})},
        {"absent_bar", absent},
    };
}

struct PanelPaint : ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelPaint, PaintsWithEveryBarOnItsSideOfTheAxis)
{
    start_qt();
    const PictureRecord &picture = GetParam().picture;
    PicturePanel panel;
    panel.resize(720, 300);
    panel.set_picture(&picture);
    QImage image = panel.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(2, 150), qRgb(255, 255, 255));

    PictureGeometry geometry;
    // The line height comes from the panel's font, which may differ between machines, so the
    // geometry is worked out from the live panel and not from fixed numbers.
    place_picture(&picture, 720, 300, panel.fontMetrics().height() + 2, &geometry);
    EXPECT_GE(geometry.axis_y, geometry.plot_top);
    EXPECT_LE(geometry.axis_y, geometry.plot_bottom);
    for (int g = 0; g < picture.group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture.groups[g].bars[b];
            QRect rect = picture_bar_rect(&picture, &geometry, g, b);
            EXPECT_LE(rect.right(), 720) << g << "/" << b;
            // Absent bars and zero figures take no height, so the checks of side and edge below
            // don't apply to them.
            if (!bar.present || bar.value == 0) {
                EXPECT_EQ(rect.height(), 0) << g << "/" << b;
                continue;
            }
            // However small, a figure shows, on the side of its sign.
            EXPECT_GE(rect.height(), 1) << g << "/" << b;
            // QRect's bottom() is the last row inside the rectangle. With the axis at row 200, a
            // profit's bar ends at row 199 and a loss's bar starts at row 201, so the axis row
            // belongs to neither.
            int edge = bar.value > 0 ? rect.bottom() + 1 : rect.top() - 1;
            EXPECT_EQ(edge, geometry.axis_y) << g << "/" << b;
            EXPECT_GE(rect.top(), geometry.plot_top);
            EXPECT_LE(rect.bottom(), geometry.plot_bottom);
        }
}

// googletest calls panel_cases while it registers the tests, before a test body has run start_qt,
// so the cases must not need a QApplication.
INSTANTIATE_TEST_SUITE_P(Layouts, PanelPaint, ::testing::ValuesIn(panel_cases()));

TEST(PicturePanel, LossesHangBelowTheAxisInTheirOwnColour)
{
    start_qt();
    // The largest profit and the largest loss are equal in size, so both sides of the axis get
    // long bars whose centres are easy to sample.
    PictureRecord picture = make_picture({{800, 300, -400, -800}});
    PicturePanel panel;
    panel.resize(720, 300);
    panel.set_picture(&picture);
    QImage image = panel.grab().toImage();
    PictureGeometry geometry;
    place_picture(&picture, 720, 300, panel.fontMetrics().height() + 2, &geometry);

    QRect loss = picture_bar_rect(&picture, &geometry, 0, 3);
    QRect profit = picture_bar_rect(&picture, &geometry, 0, 0);
    ASSERT_GT(loss.top(), geometry.axis_y);
    // The mask drops the alpha byte, so just red, green and blue are compared.
    EXPECT_EQ(image.pixel(loss.center()) & 0xFFFFFF, PICTURE_LOSS_COLOUR & 0xFFFFFF);
    EXPECT_EQ(image.pixel(profit.center()) & 0xFFFFFF, PICTURE_BAR_COLOURS[0] & 0xFFFFFF);
    // Covers the plot above the axis across the full width. ASSERT ends the test at the first
    // wrong pixel, where EXPECT could report thousands.
    for (int y = geometry.plot_top; y < geometry.axis_y; y++)
        for (int x = 0; x < image.width(); x++)
            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, PICTURE_LOSS_COLOUR & 0xFFFFFF) << x << "," << y;
}

// The pixels of colour in the image's column x.
int pixels_of(const QImage &image, int x, QRgb colour)
{
    int count = 0;
    // Adds 1 for each match over the full height, whether or not the pixels touch, so x should run
    // through the middle of a bar.
    for (int y = 0; y < image.height(); y++) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Laid out from a row's cells and drawn: every bar's length stands to the
// longest one's as its figure to the largest figure, losses too.
TEST(PicturePanel, EveryBarIsAsLongAsItsFigureOnTheOneScale)
{
    start_qt();
    // Periods are given latest first, as the list holds them. Each row follows the order of fields
    // below.
    const char *const periods[2][5] = {{"2008/3", "800", "400", "200", "-100"},
                                       {"2007/3", "600", "300", "150", "50"}};
    const RecordField fields[] = {FIELD_PERIOD_END, FIELD_SALES, FIELD_OPERATING_PROFIT, FIELD_ORDINARY_PROFIT,
                                  FIELD_NET_PROFIT};
    std::vector<std::string> texts(LIST_COLUMN_COUNT);
    for (int p = 0; p < 2; p++) {
        // The 2 skips the code and name columns in front of the first period's block; each further
        // period starts BLOCK_ROW_COUNT columns later.
        for (int f = 0; f < 5; f++) texts[2 + p * BLOCK_ROW_COUNT + period_cell_of(fields[f])] = periods[p][f];
        texts[2 + p * BLOCK_ROW_COUNT + period_cell_of(FIELD_MONTHS)] = "12";
    }
    std::vector<const char *> cells;
    // The pointers borrow from texts, so texts must be complete by now and stay unchanged until
    // the picture is laid out.
    for (const std::string &t : texts) cells.push_back(t.c_str());
    PictureRecord picture;
    // The result counts the periods laid out: two are filled in, and the cells after them stay
    // empty.
    ASSERT_EQ(lay_out_company_picture(cells.data(), LIST_COLUMN_COUNT, &picture), 2);

    PicturePanel panel;
    panel.resize(900, 420);
    panel.set_picture(&picture);
    QImage image = panel.grab().toImage();
    PictureGeometry geometry;
    place_picture(&picture, 900, 420, panel.fontMetrics().height() + 2, &geometry);
    int plot = geometry.plot_bottom - geometry.plot_top;
    double largest = 800;
    int longest = 0;
    // A pass of its own, because the bar of 800 is in the latest group, which comes last, and its
    // length is needed before any other bar can be judged.
    for (int g = 0; g < picture.group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture.groups[g].bars[b];
            QRgb colour = bar.value < 0 ? PICTURE_LOSS_COLOUR : PICTURE_BAR_COLOURS[b];
            int length = pixels_of(image, picture_bar_rect(&picture, &geometry, g, b).center().x(), colour);
            if (bar.value == largest) longest = length;
        }
    // The largest figure takes most of the plot, above the axis; the loss hangs below it.
    EXPECT_GT(longest, plot * 3 / 4) << plot;
    for (int g = 0; g < picture.group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture.groups[g].bars[b];
            QRgb colour = bar.value < 0 ? PICTURE_LOSS_COLOUR : PICTURE_BAR_COLOURS[b];
            int length = pixels_of(image, picture_bar_rect(&picture, &geometry, g, b).center().x(), colour);
            // The 600 bar should be three quarters as long as the 800 one, and the -100 bar an
            // eighth, its sign aside. The 1.5 pixels of tolerance leave room for lengths rounded
            // to whole pixels.
            double expected = longest * std::fabs(bar.value) / largest;
            EXPECT_NEAR(length, expected, 1.5) << picture.groups[g].label << " bar " << b << " of " << bar.value;
        }
}

// ---- The texts of real companies' pictures, as the panel draws them ----

struct Company {
    const char *name;
    // A borrowed pointer: the names used here are static arrays or the c_str() of a constant that
    // lives as long as the program.
    const char *sjis_name;
    std::vector<PicturePeriod> periods;  // latest first, as the list's runs

    PictureRecord lay_out() const
    {
        PictureRow row;
        row.texts[0] = "7203";
        row.texts[1] = sjis_name;
        // "-112.50" takes the place of put's default "8.00", so that the ratio under the bars is a
        // wide text and competes for room.
        for (int p = 0; p < static_cast<int>(periods.size()); p++) row.put(p, periods[p], "-112.50");
        PictureRecord picture;
        row.lay_out(&picture);
        return picture;
    }
};

void PrintTo(const Company &c, std::ostream *os) { *os << c.name; }

const char TOYOTA[] = "\x83\x67\x83\x88\x83\x5E";  // トヨタ
// 63 bytes: 見本 thirty-one times and a space.
const std::string LONG_NAME = [] {
    std::string name;
    for (int i = 0; i < 31; i++) name += i % 2 ? "\x96\x7B" : "\x8C\xA9";
    return name + " ";
}();

std::vector<Company> awkward_companies()
{
    // Each company strains the layout in its own way. In "losses_larger_than_sales", sales of
    // 100000000 stand against a loss of 1000000000000, a ten-thousandth of the scale, so nearly
    // the whole plot lies below the axis. Two companies mix periods of 6 or 3 months with periods
    // of 12.
    return {
        {"giant_three_periods", TOYOTA,
         {{"2008/3", "12", "26289240000000", "2270375000000", "2437222000000", "1717879000000"},
          {"2007/3", "12", "23948091000000", "2238683000000", "2382516000000", "1644032000000"},
          {"2006/3", "12", "21036909000000", "1878342000000", "2087360000000", "1372180000000"}}},
        {"huge_and_tiny", TOYOTA, {{"2008/3", "12", "12000000000000", "3", "-6", "0"}}},
        {"losses_side_by_side", TOYOTA,
         {{"2008/3", "12", "5000000000", "-326000000", "-301000000", "-119000000"},
          {"2007/3", "12", "5200000000", "-310000000", "-290000000", "-250000000"},
          {"2006/3", "6", "2400000000", "120000000", "110000000", "-3000000"}}},
        {"tiny_figures", TOYOTA,
         {{"2008/3", "12", "9000", "500", "450", "12"}, {"2007/3", "12", "8000", "-500", "-450", "-12"}}},
        {"four_equal_bars", TOYOTA,
         {{"2008/3", "12", "10000000000", "10000000000", "10000000000", "10000000000"},
          {"2007/3", "12", "10000000000", "10000000000", "10000000000", "10000000000"},
          {"2006/3", "12", "10000000000", "10000000000", "10000000000", "10000000000"}}},
        {"losses_larger_than_sales", TOYOTA,
         {{"2008/3", "12", "100000000", "-900000000000", "-950000000000", "-1000000000000"},
          {"2007/3", "3", "90000000", "-800000000000", "-850000000000", "-900000000000"}}},
        {"long_name", LONG_NAME.c_str(),
         {{"2008/3", "12", "726000000", "35000000", "-2000000", "-31000000"},
          {"2007/3", "12", "698000000", "31000000", "29000000", "12000000"}}},
        {"widest_millions", TOYOTA,
         {{"2008/3", "12", "999999999999999", "-999999999999999", "999999999999", "-999999999999"}}},
    };
}

struct PanelSize {
    int width, height;
    bool roomy;  // every text has room
};

// At the three smaller sizes the panel may leave texts out, so the counts of texts are checked at
// the last two alone.
const PanelSize PANEL_SIZES[] = {{240, 160, false}, {320, 220, false}, {480, 260, false},
                                 {720, 300, true},  {1100, 320, true}};

std::string label_name(const PictureLabel &label)
{
    return std::to_string(label.kind) + " '" + label.text.toStdString() + "' at " + std::to_string(label.rect.x()) +
           "," + std::to_string(label.rect.y()) + " " + std::to_string(label.rect.width()) + "x" +
           std::to_string(label.rect.height());
}

int ink_in(const QImage &image, const QRect &rect)
{
    // Any pixel that isn't white counts, colour swatches included. The loops use <= because
    // QRect's bottom and right are still inside it.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); y++)
        for (int x = rect.left(); x <= rect.right(); x++) ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
}

struct PictureTexts : ::testing::TestWithParam<Company> {};

// In the real panel, at widths from a narrow window's to a wide one's and in
// both units: no text overlaps another or a bar, each is drawn inside the
// rectangle it was given (every inked pixel is a text's, a bar's or a line's),
// and where the panel is roomy nothing was left out to get there.
TEST_P(PictureTexts, NoTextOverlapsAnotherAtAnyWidth)
{
    start_qt();
    const PictureRecord picture = GetParam().lay_out();
    for (const PanelSize &size : PANEL_SIZES)
        for (bool millions : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                         (millions ? " in millions" : " in yen"));
            // A new panel for each size and unit, so no state carries over from the previous
            // round.
            PicturePanel panel;
            panel.resize(size.width, size.height);
            panel.set_picture(&picture);
            panel.set_millions(millions);
            QImage image = panel.grab().toImage();
            ASSERT_EQ(image.width(), size.width);
            const QList<PictureLabel> &labels = panel.drawn_labels();
            PictureGeometry geometry;
            place_picture(&picture, size.width, size.height, panel.fontMetrics().height() + 2, &geometry);

            // A mask of where ink may appear: white areas may be drawn on, black ones must be
            // blank in the grabbed image. The edge, axis, bars and label rectangles are painted
            // white as the test goes through them.
            QImage allowed(image.size(), QImage::Format_RGB32);
            allowed.fill(Qt::black);
            QPainter mask(&allowed);
            mask.fillRect(QRect(0, 0, size.width, 1), Qt::white);                 // the top edge
            mask.fillRect(QRect(0, geometry.axis_y, size.width, 1), Qt::white);  // the axis
            std::vector<QRect> bars;
            for (int g = 0; g < picture.group_count; g++)
                for (int b = 0; b < PICTURE_BARS; b++) {
                    bars.push_back(picture_bar_rect(&picture, &geometry, g, b));
                    mask.fillRect(bars.back(), Qt::white);
                }
            int bar_labels = 0, group_texts = 0, keys = 0, titles = 0, marks = 0;
            for (int i = 0; i < labels.size(); i++) {
                const PictureLabel &label = labels[i];
                bar_labels += label.kind == PICTURE_BAR_LABEL;
                group_texts += label.kind == PICTURE_GROUP_TEXT;
                keys += label.kind == PICTURE_KEY;
                titles += label.kind == PICTURE_TITLE;
                marks += label.kind == PICTURE_MARK_NOTE;
                EXPECT_TRUE(QRect(0, 0, size.width, size.height).contains(label.rect)) << label_name(label);
                QFontMetrics metrics(label.font);
                // A key's colour swatch is taken to be as wide as its label is high. With a text
                // 50 pixels wide in a rectangle 14 high, the width must be at least 50 + 14 - 4 =
                // 60.
                int swatch = label.swatch.isValid() ? label.rect.height() : 0;
                EXPECT_GE(label.rect.width(), metrics.horizontalAdvance(label.text) + swatch - 4) << label_name(label);
                EXPECT_GE(label.rect.height(), metrics.height()) << label_name(label);
                // Catches a label that is listed as drawn but left no ink in its rectangle.
                EXPECT_GT(ink_in(image, label.rect), 0) << label_name(label);
                // Starting at i + 1 checks each pair once and keeps a label from being compared
                // with itself.
                for (int j = i + 1; j < labels.size(); j++)
                    EXPECT_FALSE(label.rect.intersects(labels[j].rect))
                        << label_name(label) << " overlaps " << label_name(labels[j]);
                for (const QRect &bar : bars) EXPECT_FALSE(label.rect.intersects(bar)) << label_name(label);
                mask.fillRect(label.rect.adjusted(-1, -1, 1, 1), Qt::white);  // antialiasing's edge
            }
            // Painting on the mask has to end before its pixels are read below.
            mask.end();
            int stray = 0;
            QPoint first;
            for (int y = 0; y < image.height(); y++)
                for (int x = 0; x < image.width(); x++)
                    if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && (allowed.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                        if (!stray++) first = QPoint(x, y);
            EXPECT_EQ(stray, 0) << "first at " << first.x() << "," << first.y();

            EXPECT_EQ(titles, 1);
            if (!size.roomy) continue;
            int present = 0, texts = 0;
            bool marked = false;
            for (int g = 0; g < picture.group_count; g++) {
                const PictureGroup &group = picture.groups[g];
                for (const PictureBar &bar : group.bars) present += bar.present;
                // One text for the period's label and one for each note; changes are added below,
                // and just those that are present.
                texts += 1 + group.note_count;
                for (int c = 0; c < group.change_count; c++) {
                    texts += group.changes[c].present;
                    marked = marked || (group.changes[c].present && group.changes[c].marked);
                }
            }
            EXPECT_EQ(bar_labels, present);
            EXPECT_EQ(group_texts, texts);
            EXPECT_EQ(keys, PICTURE_BARS + 1);
            // The note explaining the mark is expected once, however many changes carry the mark.
            EXPECT_EQ(marks, marked ? 1 : 0);
        }
}

INSTANTIATE_TEST_SUITE_P(Companies, PictureTexts, ::testing::ValuesIn(awkward_companies()));

// The bars' figures in their compact form, or in millions of yen after
// Ctrl+Shift+M (where they fit the bar), and the title says the unit.
TEST(PicturePanel, BarLabelsAreCompactOrInMillionsAsTheListShowsThem)
{
    start_qt();
    Company company = {"mixed", TOYOTA,
                       {{"2008/3", "12", "26289240000000", "-21800000000", "49850000", "9999"},
                        {"2007/3", "12", "700428000000", "3", "-0", "-326000000"},
                        {"2006/3", "12", "12000000000000", "-120000000", "100000000", "-100000"}}};
    const PictureRecord picture = company.lay_out();
    struct Expected {
        int group, bar;
        const char *yen, *millions;
    };
    // Compact figures keep up to three digits with 兆 or 億, so 26289240000000 becomes 26.3兆, while
    // 49850000 keeps all four as 4985万. Millions are rounded: 49.85 gives 50, and -0.1 gives 0
    // without a minus sign, though the compact form leaves "-0" as it is.
    const Expected expected[] = {  // groups oldest first
        {2, 0, "26.3兆", "26,289,240"}, {2, 1, "-218億", "-21,800"}, {2, 2, "4985万", "50"}, {2, 3, "9999", "0"},
        {1, 0, "7004億", "700,428"},    {1, 1, "3", "0"},            {1, 2, "-0", "0"},       {1, 3, "-3.26億", "-326"},
        {0, 0, "12兆", "12,000,000"},   {0, 1, "-1.2億", "-120"},    {0, 2, "1億", "100"},    {0, 3, "-10万", "0"},
    };
    PicturePanel panel;
    panel.resize(1100, 320);
    panel.set_picture(&picture);
    for (bool millions : {false, true}) {
        panel.set_millions(millions);
        EXPECT_EQ(panel.millions_shown(), millions);
        // Repaints after the change of unit, so that drawn_labels gives the texts of this round.
        panel.grab();
        bool unit = false;
        for (const Expected &e : expected) {
            // Stays empty if no label matches, and that fails the comparison below, since none of
            // the expected texts is empty.
            QString text;
            for (const PictureLabel &label : panel.drawn_labels()) {
                if (label.kind == PICTURE_BAR_LABEL && label.group == e.group && label.bar == e.bar) text = label.text;
                unit = unit || label.kind == PICTURE_UNIT;
            }
            EXPECT_EQ(text, QString::fromUtf8(millions ? e.millions : e.yen)) << e.group << "/" << e.bar;
        }
        // The unit label must show up in the millions round and be missing from the compact one.
        EXPECT_EQ(unit, millions);
    }
    // Where the millions do not fit a bar, its compact form, which carries its unit.
    QFontMetrics metrics(panel.font());
    // Offers one pixel less than "26,289,240" needs, the narrowest miss that should force the
    // compact form.
    EXPECT_EQ(picture_bar_label(u"26289240000000", true, metrics, metrics.horizontalAdvance(QStringLiteral("26,289,240")) - 1),
              QString::fromUtf8("26.3兆"));
}

}  // namespace
