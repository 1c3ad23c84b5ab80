// The measures and the columns shown, in the viewer's list on Qt's offscreen
// platform: Ctrl+Shift+I shows each period's measures inside its band, they
// filter, sort, copy and export as any column; hidden columns are left out of
// Tab, copy and export.
#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "grid/company_list.h"
#include "grid/filter_model.h"
#include "grid/filter_strip.h"
#include "grid/list_columns.h"
#include "grid/measure_columns.h"
#include "grid/measures.h"
#include "grid/shown_columns.h"
#include "grid/status_line.h"
#include "grid/viewer_commands.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"
#include "tests/grid/python_csv.h"
#include "tests/grid/shown_grid.h"

namespace {

SettlementRecord figures(double sales, double operating, double net)
{
    SettlementRecord record = period(2007, 3, sales);
    record.operating_profit = operating;
    record.ordinary_profit = operating;
    record.net_profit = net;
    return record;
}

// The measure's column of band, by its title (UTF-8).
int measure(const char *title, int band)
{
    for (int m = 0; m < MEASURE_COUNT; m++)
        if (unicode_text(edition_measures[m].title) == QString::fromUtf8(title)) return measure_column(band, m);
    return -1;
}

struct GridMeasures : ShownGrid {
    FilterStrip *strip = nullptr;
    QHeaderView *titles = nullptr;

    // Companies of one to three periods; sales up two periods running: 1301 and 1305.
    void open_shown()
    {
        SettlementRecord p[3];
        p[0] = figures(300, 45, 20), p[1] = figures(200, 30, -5), p[2] = figures(100, 10, 1);
        add_company(1301, SUISAN, 3, p);  // margin 15, growths 50 and 100, 当期 黒字転換
        p[0] = figures(300, 15, 3), p[1] = figures(400, 40, 4), p[2] = figures(300, 30, 3);
        add_company(1302, "down", 3, p);  // margin 5
        p[0] = figures(110, 22, -1), p[1] = figures(100, 10, 2);
        add_company(1303, TSUSHIN, 2, p);  // margin 20, 当期 赤字転落; no period before 前期
        p[0] = figures(500, 60, 5);
        add_company(1304, "one", 1, p);  // margin 12, no growth
        p[0] = figures(130, 13, 1), p[1] = figures(120, 12, 1), p[2] = figures(110, 11, 1);
        p[0].months = 12, p[1].months = 12, p[2].months = 12;
        add_company(1305, "up", 3, p);  // margin 10: not above 10
        ASSERT_NO_FATAL_FAILURE(show_window());
        strip = features->filter_strip();
        titles = view->horizontalHeader();
    }
    QString cell(int row, int column) { return view->model()->index(row, column).data().toString(); }
    std::string shown_codes()
    {
        std::string all;
        for (int row = 0; row < view->model()->rowCount(); row++)
            all += (row ? " " : "") + cell(row, 0).toStdString();
        return all;
    }
    int row_of(const char *code)
    {
        for (int row = 0; row < view->model()->rowCount(); row++)
            if (cell(row, 0) == QLatin1String(code)) return row;
        return -1;
    }
    void open_filter_row()
    {
        if (!strip->isVisible()) features->toggle_filter_row();
    }
    void click_title(int column)
    {
        QPoint centre(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, 4);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QAction *command(const char *text) { return features->commands()->find(QString::fromUtf8(text)); }
};

TEST_F(GridMeasures, CtrlShiftIShowsEachPeriodsMeasuresInsideItsBandAndAgainHidesThem)
{
    open_shown();
    const int margin = measure("営業利益率", 0);
    ASSERT_GE(margin, 0);
    EXPECT_TRUE(titles->isSectionHidden(margin));  // off when the list opens

    view->setFocus();
    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(features->shown_columns()->measures_shown());
    for (int position = 0; position < ALL_COLUMN_COUNT; position++) {
        int column = laid_out_column(position, true);
        EXPECT_EQ(titles->visualIndex(column), position) << column;
        EXPECT_FALSE(titles->isSectionHidden(column)) << column;
    }
    // After the latest period's figures, before the period before's.
    EXPECT_LT(titles->visualIndex(LIST_COLUMN_COUNT - 1 - 2 * BLOCK_ROW_COUNT), titles->visualIndex(margin));
    EXPECT_LT(titles->visualIndex(margin), titles->visualIndex(FIRST_PERIOD_COLUMN + BLOCK_ROW_COUNT));
    EXPECT_EQ(titles->model()->headerData(margin, Qt::Horizontal).toString(), QString::fromUtf8("営業利益率"));

    struct {
        const char *code;
        const char *title;
        int band;
        const char *text;
    } cells[] = {
        {"1301", "営業利益率", 0, "15.00"},   {"1301", "増収率", 0, "50.00"},       {"1301", "増収率", 1, "100.00"},
        {"1301", "増収率", 2, ""},             {"1301", "当期増益率", 0, "黒字転換"}, {"1303", "当期増益率", 0, "赤字転落"},
        {"1303", "増収率", 1, ""},             {"1304", "営業利益率", 0, "12.00"},   {"1304", "増収率", 0, ""},
        {"1302", "増収率", 0, "-25.00"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(cell(row_of(c.code), measure(c.title, c.band)), QString::fromUtf8(c.text)) << c.code << " " << c.title;
    // A measure read whole, as a column of the list is: each row's bytes as its cell's.
    const QAbstractItemModel *shown = titles->model();
    QByteArrayList whole = shown->headerData(margin, Qt::Horizontal, LIST_CELL_BYTES_ROLE).value<QByteArrayList>();
    ASSERT_EQ(whole.size(), shown->rowCount());
    for (int row = 0; row < shown->rowCount(); row++)
        EXPECT_EQ(whole[row], shown->index(row, margin).data(LIST_CELL_BYTES_ROLE).toByteArray()) << row;

    QTest::keyClick(view, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(titles->isSectionHidden(margin));
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) EXPECT_FALSE(titles->isSectionHidden(column)) << column;
}

// "Sales up two periods running and operating margin above 10%", as a user writes it.
TEST_F(GridMeasures, ConditionsOnMeasuresScreenAsOnAnyColumn)
{
    open_shown();
    features->shown_columns()->set_measures_shown(true);
    open_filter_row();
    struct {
        const char *title;
        int band;
        const char *field;
    } screen[] = {{"増収率", 0, ">0"}, {"増収率", 1, ">0"}, {"営業利益率", 0, ">10%"}};
    for (const auto &c : screen) strip->field(measure(c.title, c.band))->setText(QString::fromUtf8(c.field));
    EXPECT_EQ(shown_codes(), "1301");
    QString line = features->status_line()->text();
    for (const char *part : {"最新期 営業利益率 >10", "最新期 増収率 >0", "前期 増収率 >0", "1 / 5"})
        EXPECT_TRUE(line.contains(QString::fromUtf8(part))) << part << " in " << line.toStdString();

    features->clear_screen();
    strip->field(measure("当期増益率", 0))->setText(QString::fromUtf8("=黒字転換"));
    EXPECT_EQ(shown_codes(), "1301");
    // 赤字転落 (1303) is a fall, but a word meets no comparison: only 1302's -25.00 does.
    strip->field(measure("当期増益率", 0))->setText(QStringLiteral("<0"));
    EXPECT_EQ(shown_codes(), "1302");
}

TEST_F(GridMeasures, AClickOnAMeasuresTitleSortsByItStablyAndTheListsOwnTitlesStillSort)
{
    open_shown();
    features->shown_columns()->set_measures_shown(true);
    const int growth = measure("増収率", 0);
    click_title(growth);  // empty (1304) reads as 0, as an empty cell does in any column
    EXPECT_EQ(shown_codes(), "1302 1304 1305 1303 1301");
    EXPECT_EQ(titles->sortIndicatorSection(), growth);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    click_title(growth);
    EXPECT_EQ(shown_codes(), "1301 1303 1305 1304 1302");
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);

    // 黒字転換, 赤字転落, an empty cell and 0.00 all read as 0: they keep the order they had.
    click_title(measure("当期増益率", 0));
    EXPECT_EQ(shown_codes(), "1302 1301 1303 1305 1304");
    // The list's own titles sort as before (ties keep their order too), and the arrow moves there.
    click_title(SALES);
    EXPECT_EQ(shown_codes(), "1303 1305 1302 1301 1304");
    EXPECT_EQ(titles->sortIndicatorSection(), SALES);
    // A width dragged elsewhere keeps the arrow where the sort is.
    click_title(growth);
    titles->resizeSection(SALES, 80);
    EXPECT_EQ(titles->sortIndicatorSection(), growth);
}

TEST_F(GridMeasures, HiddenColumnsAreLeftOutOfTabAndCopyAndComeBackWhole)
{
    open_shown();
    ShownColumns *shown = features->shown_columns();
    shown->set_measures_shown(true);
    const int announced = period_column(FIELD_ANNOUNCED, 0), period_end = period_column(FIELD_PERIOD_END, 0);
    const int months = period_column(FIELD_MONTHS, 0), margin = measure("営業利益率", 0);
    // From the titles' menu, and by dragging a title's edge to no width.
    features->commands()->menu(IN_TITLE_MENU, announced, view)->deleteLater();
    command("この列を隠す")->trigger();
    titles->resizeSection(margin, 0);
    EXPECT_TRUE(titles->isSectionHidden(announced));
    EXPECT_TRUE(titles->isSectionHidden(margin));
    EXPECT_EQ(shown->hidden_columns(), (std::vector<int>{announced, margin}));

    open_filter_row();
    strip->field(period_end)->setFocus();
    QTest::keyClick(strip->field(period_end), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), strip->field(months));
    // The last of the latest period's figures is followed by its measures (the first one hidden).
    const int last = FIRST_PERIOD_COLUMN + BLOCK_ROW_COUNT - 1;
    strip->field(last)->setFocus();
    QTest::keyClick(strip->field(last), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), strip->field(margin + 1));

    view->selectRow(row_of("1301"));
    features->copy_selection();
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2);
    QStringList heads = lines[0].split(QLatin1Char('\t')), cells = lines[1].split(QLatin1Char('\t'));
    std::vector<int> columns = shown->shown_in_order();
    ASSERT_EQ(heads.size(), static_cast<qsizetype>(columns.size()));
    ASSERT_EQ(cells.size(), heads.size());
    EXPECT_EQ(columns.size(), static_cast<size_t>(ALL_COLUMN_COUNT - 2));
    EXPECT_FALSE(heads.contains(QString::fromUtf8("最新期 決算発表日")));
    EXPECT_FALSE(heads.contains(QString::fromUtf8("最新期 営業利益率")));
    int growth_at = heads.indexOf(QString::fromUtf8("最新期 増収率"));
    ASSERT_GE(growth_at, 0);
    EXPECT_LT(growth_at, heads.indexOf(QString::fromUtf8("前期 決算年月日")));
    EXPECT_EQ(cells[growth_at], QStringLiteral("50.00"));

    // Code and 名称 name the row: they are not hidden, and the status line says so.
    features->commands()->menu(IN_TITLE_MENU, NAME_COLUMN, view)->deleteLater();
    command("この列を隠す")->trigger();
    EXPECT_FALSE(titles->isSectionHidden(NAME_COLUMN));
    EXPECT_TRUE(features->status_line()->notice_text().contains(QString::fromUtf8("隠せません")));

    // Show only the columns holding a condition: code and 名称 stay.
    strip->field(measure("増収率", 1))->setText(QStringLiteral(">0"));
    command("条件のある列だけを表示")->trigger();
    EXPECT_EQ(shown->shown_in_order(), (std::vector<int>{CODE_COLUMN, NAME_COLUMN, measure("増収率", 1)}));
    command("すべての列を表示")->trigger();
    EXPECT_TRUE(shown->hidden_columns().empty());
    EXPECT_GT(titles->sectionSize(margin), 0);  // back at the width it had
    EXPECT_GT(titles->sectionSize(announced), 0);
}

// Ctrl+E, a path typed into the dialog and Enter: the file holds what the list shows.
TEST_F(GridMeasures, CtrlEWritesTheRowsAndColumnsShownToTheFileTyped)
{
    open_shown();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    features->shown_columns()->set_measures_shown(true);
    features->shown_columns()->hide_column(period_column(FIELD_ANNOUNCED, 0));
    open_filter_row();
    strip->field(measure("営業利益率", 0))->setText(QStringLiteral(">=10"));  // 1301 1303 1304 1305
    click_title(measure("営業利益率", 0));
    const QString path = folder.filePath(QStringLiteral("screen"));  // the dialog adds .csv
    bool typed = false;
    QTimer::singleShot(100, [&]() {
        QFileDialog *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
        typed = true;
    });
    view->setFocus();
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(typed);

    std::string failure;
    std::vector<std::vector<std::string>> lines = read_with_python(path + QStringLiteral(".csv"), &failure);
    ASSERT_EQ(lines.size(), 5u) << failure;
    std::vector<int> columns = features->shown_columns()->shown_in_order();
    ASSERT_EQ(lines[0].size(), columns.size());
    EXPECT_EQ(lines[0][0], "code");
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), "最新期 決算発表日"), 0);
    for (int row = 0; row < 4; row++)
        for (size_t k = 0; k < columns.size(); k++)
            EXPECT_EQ(lines[static_cast<size_t>(row) + 1][k], cell(row, columns[k]).toStdString()) << row << " " << k;
    EXPECT_EQ(lines[1][0], "1305");  // sorted by the margin: 10, 12, 15, 20
    EXPECT_NE(features->status_line()->text().indexOf(QString::fromUtf8("4 社を")), -1);
}

}  // namespace
