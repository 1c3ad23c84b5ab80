// The picture panel on Qt's offscreen platform: every layout paints, bars sit on the right side.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/picture_panel.h"

namespace {

void start_qt()
{
    static int argc = 1;
    static char name[] = "picture_panel_test";
    static char *argv[] = {name, nullptr};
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
    double largest = 0;
    for (const auto &g : groups)
        for (double v : g) largest = std::max(largest, v < 0 ? -v : v);
    picture.group_count = static_cast<int>(groups.size());
    for (int g = 0; g < picture.group_count; g++) {
        PictureGroup &group = picture.groups[g];
        snprintf(group.label, sizeof group.label, "%i/3", 2006 + g);
        for (int b = 0; b < PICTURE_BARS; b++) {
            PictureBar &bar = group.bars[b];
            bar.present = true;
            bar.value = groups[g][b];
            bar.height = largest > 0 ? bar.value / largest : 0;
            snprintf(bar.label, sizeof bar.label, "%.0f", bar.value);
            picture.top = std::max(picture.top, bar.height);
            picture.bottom = std::min(picture.bottom, bar.height);
        }
        group.note_count = PICTURE_MAX_NOTES;
        for (PictureNote &note : group.notes) {
            snprintf(note.name, sizeof note.name, "\x8A\x94\x8E\xE5\x8E\x91\x96\x7B\x94\xE4\x97\xA6");  // 株主資本比率
            snprintf(note.text, sizeof note.text, "41.3");
        }
        group.change_count = g > 0 ? PICTURE_MAX_CHANGES : 0;
        for (PictureChange &change : group.changes) {
            change = {true, marked, -12.5, "x", "-12.5%"};
        }
    }
    return picture;
}

struct PanelCase {
    const char *name;
    PictureRecord picture;
};

void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.name; }

std::vector<PanelCase> panel_cases()
{
    PictureRecord absent = make_picture({{100, 50, 20, 10}});
    absent.groups[0].bars[2].present = false;
    absent.groups[0].bars[2].label[0] = '\0';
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
    place_picture(&picture, 720, 300, panel.fontMetrics().height() + 2, &geometry);
    EXPECT_GE(geometry.axis_y, geometry.plot_top);
    EXPECT_LE(geometry.axis_y, geometry.plot_bottom);
    for (int g = 0; g < picture.group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture.groups[g].bars[b];
            QRect rect = picture_bar_rect(&picture, &geometry, g, b);
            EXPECT_LE(rect.right(), 720) << g << "/" << b;
            if (!bar.present || bar.value == 0) {
                EXPECT_EQ(rect.height(), 0) << g << "/" << b;
                continue;
            }
            // However small, a figure shows, on the side of its sign.
            EXPECT_GE(rect.height(), 1) << g << "/" << b;
            int edge = bar.value > 0 ? rect.bottom() + 1 : rect.top() - 1;
            EXPECT_EQ(edge, geometry.axis_y) << g << "/" << b;
            EXPECT_GE(rect.top(), geometry.plot_top);
            EXPECT_LE(rect.bottom(), geometry.plot_bottom);
        }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PanelPaint, ::testing::ValuesIn(panel_cases()));

TEST(PicturePanel, LossesHangBelowTheAxisInTheirOwnColour)
{
    start_qt();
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
    EXPECT_EQ(image.pixel(loss.center()) & 0xFFFFFF, PICTURE_LOSS_COLOUR & 0xFFFFFF);
    EXPECT_EQ(image.pixel(profit.center()) & 0xFFFFFF, PICTURE_BAR_COLOURS[0] & 0xFFFFFF);
    for (int y = geometry.plot_top; y < geometry.axis_y; y++)
        for (int x = 0; x < image.width(); x++)
            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, PICTURE_LOSS_COLOUR & 0xFFFFFF) << x << "," << y;
}

// The pixels of colour in the image's column x.
int pixels_of(const QImage &image, int x, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); y++) count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Laid out from a row's cells and drawn: every bar's length stands to the
// longest one's as its figure to the largest figure, losses too.
TEST(PicturePanel, EveryBarIsAsLongAsItsFigureOnTheOneScale)
{
    start_qt();
    const char *const periods[2][5] = {{"2008/3", "800", "400", "200", "-100"},
                                       {"2007/3", "600", "300", "150", "50"}};
    const RecordField fields[] = {FIELD_PERIOD_END, FIELD_SALES, FIELD_OPERATING_PROFIT, FIELD_ORDINARY_PROFIT,
                                  FIELD_NET_PROFIT};
    std::vector<std::string> texts(LIST_COLUMN_COUNT);
    for (int p = 0; p < 2; p++) {
        for (int f = 0; f < 5; f++) texts[2 + p * BLOCK_ROW_COUNT + period_cell_of(fields[f])] = periods[p][f];
        texts[2 + p * BLOCK_ROW_COUNT + period_cell_of(FIELD_MONTHS)] = "12";
    }
    std::vector<const char *> cells;
    for (const std::string &t : texts) cells.push_back(t.c_str());
    PictureRecord picture;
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
            double expected = longest * std::fabs(bar.value) / largest;
            EXPECT_NEAR(length, expected, 1.5) << picture.groups[g].label << " bar " << b << " of " << bar.value;
        }
}

}  // namespace
