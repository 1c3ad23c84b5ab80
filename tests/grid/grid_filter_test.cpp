// Screening in the viewer's list on Qt's offscreen platform: the filter row's
// conditions over several columns, with sorting, copy, find and clearing; and
// the picture of the current company that Enter shows.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "grid/company_panel.h"
#include "grid/filter_strip.h"
#include "grid/find_bar.h"
#include "grid/fixed_columns.h"
#include "grid/list_columns.h"
#include "grid/status_line.h"
#include "platform/window/qt_text.h"
#include "tests/grid/shown_grid.h"

namespace {

const int NAME = 1;

SettlementRecord figures(double sales, double net, double equity_ratio, double roe)
{
    SettlementRecord record = period(2007, 3, sales);
    record.net_profit = net;
    record.equity_ratio = equity_ratio;
    record.roe = roe;
    return record;
}

struct GridFilter : ShownGrid {
    FilterStrip *strip = nullptr;
    const int EQUITY = period_column(FIELD_EQUITY_RATIO, 0);
    const int ROE = period_column(FIELD_ROE, 0);
    const int NET = period_column(FIELD_NET_PROFIT, 0);
    const int PERIOD_END = period_column(FIELD_PERIOD_END, 0);

    // Five companies; 2002 has one period only, 2003 none.
    void open_shown()
    {
        SettlementRecord two[2] = {figures(300, 10, 55, 12), figures(250, 8, 50, 9)};
        add_company(1301, SUISAN, 2, two);
        two[0] = figures(100, 3, 60, 8);
        add_company(1332, "A&B", 2, two);
        two[0] = figures(500, -5, 50, 10);
        add_company(8001, KANA, 2, two);
        two[0] = figures(200, 20, 30, 15);
        add_company(9984, TSUSHIN, 2, two);
        two[0] = figures(400, 1, 70, 11);
        add_company(2002, "one period", 1, two);
        add_company(2003, "no period");
        ASSERT_NO_FATAL_FAILURE(show_window());
        strip = features->filter_strip();
        ASSERT_NE(EQUITY, -1);
        ASSERT_NE(ROE, -1);
    }
    void toggle(QWidget *from) { QTest::keyClick(from, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); }
    void type(int column, const char *utf8)
    {
        QLineEdit *field = strip->field(column);
        ASSERT_NE(field, nullptr) << column;
        field->clear();
        // Key by key as a keyboard or an input method gives them, with texts QTest has no key for.
        for (QChar c : QString::fromUtf8(utf8)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
        ASSERT_EQ(field->text(), QString::fromUtf8(utf8));
    }
    // The codes of the rows shown, top to bottom.
    std::string shown_codes()
    {
        std::string all;
        for (int row = 0; row < view->model()->rowCount(); row++)
            all += (row ? " " : "") + view->model()->index(row, 0).data().toString().toStdString();
        return all;
    }
    // What the status line says; "" while it is hidden.
    std::string status_text()
    {
        StatusLine *line = features->status_line();
        return line && line->isVisible() ? line->text().toStdString() : "";
    }
    // The count at the status line's end, "" while it is hidden.
    std::string count_text()
    {
        std::string line = status_text();
        size_t at = line.rfind(" \xC2\xB7 ");
        return at == std::string::npos ? line : line.substr(at + 4);
    }
    void click_title(int column)
    {
        QHeaderView *header = view->horizontalHeader();
        QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

struct Condition {
    int column;  // -1: the equity ratio, -2: ROE, -3: net profit, -4: the period's end, of the latest period
    const char *field;
};

struct ScreenCase {
    const char *what;
    Condition conditions[3];
    const char *codes;  // shown, in the list's order
    const char *count;  // "N / M", empty while no condition filters
};

TEST_F(GridFilter, ConditionsOnSeveralColumnsShowOnlyTheRowsThatMeetThemAll)
{
    open_shown();
    const ScreenCase cases[] = {
        {"one column", {{-1, ">=50"}}, "1301 1332 8001 2002", "4 / 6"},
        {"two columns", {{-1, ">=50"}, {-2, ">=10"}}, "1301 8001 2002", "3 / 6"},
        {"and no loss", {{-1, ">=50"}, {-2, ">=10"}, {-3, ">=0"}}, "1301 2002", "2 / 6"},
        {"a range, ends in", {{-1, "50..60"}}, "1301 1332 8001", "3 / 6"},
        {"a bare number is equality", {{-1, "50"}}, "8001", "1 / 6"},
        {"a name contains", {{NAME, "水産"}}, "1301", "1 / 6"},
        {"full-width kana meet half-width", {{NAME, "サンプル"}, {-3, "<0"}}, "8001", "1 / 6"},
        {"an empty period meets no number", {{SALES + RUN, ">=0"}}, "1301 1332 8001 9984", "4 / 6"},
        {"or an empty cell", {{SALES + RUN, ">=0|="}}, "1301 1332 8001 9984 2002 2003", "6 / 6"},
        {"an empty cell alone", {{SALES + RUN, "="}}, "2002 2003", "2 / 6"},
        {"a unit", {{SALES, ">=0.3千"}}, "1301 8001 2002", "3 / 6"},
        {"a month", {{-4, ">=2007/1"}}, "1301 1332 8001 9984 2002", "5 / 6"},
        {"not a figure", {{-1, "<>50"}}, "1301 1332 9984 2002", "4 / 6"},
        {"a text that is no condition filters nothing", {{-2, ">>1"}}, "1301 1332 8001 9984 2002 2003", "6 社"},
        {"nothing meets", {{-1, ">100"}}, "", "0 / 6"},
    };
    view->setFocus();
    toggle(view);
    ASSERT_TRUE(strip->isVisible());
    for (const ScreenCase &c : cases) {
        for (const Condition &condition : c.conditions) {
            if (!condition.field) continue;
            int column = condition.column == -1 ? EQUITY : condition.column == -2 ? ROE
                         : condition.column == -3 ? NET : condition.column == -4 ? PERIOD_END : condition.column;
            type(column, condition.field);
        }
        EXPECT_EQ(shown_codes(), c.codes) << c.what;
        EXPECT_EQ(count_text(), c.count) << c.what;
        bool invalid = std::string(c.what).find("no condition") != std::string::npos;
        EXPECT_EQ(strip->field(ROE)->property("invalid").toBool(), invalid) << c.what;
        EXPECT_EQ(strip->field(ROE)->toolTip().isEmpty(), !invalid) << c.what;
        for (int column = 0; column < strip->field_count(); column++) strip->field(column)->clear();
        EXPECT_EQ(shown_codes(), "1301 1332 8001 9984 2002 2003") << c.what;
    }
    // A field that is no condition is named as not applied, beside a condition that is.
    type(EQUITY, ">=50");
    type(ROE, ">>1");
    std::string roe = "最新期 " + unicode_text(column_title(ROE)).toStdString();
    EXPECT_EQ(status_text(), "最新期 株主資本比率 >=50 · " + roe +
                                 " の「>>1」は条件として読めないため使っていません · その期のない 1 社を除外 (クリックで含める) · 4 / 6");
}

// Ctrl+Shift+L is a peek: the row goes and every company comes back, the
// conditions wait; again, and they apply again. Ctrl+Shift+Delete clears them.
TEST_F(GridFilter, TitleClicksSortEveryItemAndHidingTheRowPausesTheScreenUntilItComesBack)
{
    open_shown();
    click_title(SALES);  // ascending: 2003 (empty) 1332 9984 1301 2002 8001
    view->setFocus();
    toggle(view);
    type(EQUITY, ">=50");
    EXPECT_EQ(shown_codes(), "1332 1301 2002 8001");
    click_title(SALES);  // descending, the filter still on
    EXPECT_EQ(shown_codes(), "8001 2002 1301 1332");
    EXPECT_EQ(codes(), "8001 2002 1301 9984 1332 2003");  // the control sorted every item
    EXPECT_EQ(status_text(), "最新期 株主資本比率 >=50 · その期のない 1 社を除外 (クリックで含める) · 4 / 6");
    // A condition typed after the sort reads the cells where the rows are now.
    type(EQUITY, ">=55");
    EXPECT_EQ(shown_codes(), "2002 1301 1332");
    type(EQUITY, ">=50");
    EXPECT_EQ(shown_codes(), "8001 2002 1301 1332");

    view->setCurrentIndex(view->model()->index(1, SALES));  // 2002
    toggle(strip->field(EQUITY));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(shown_codes(), "8001 2002 1301 9984 1332 2003");
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("400"));  // still 2002's sales
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(status_text(), "条件を一時停止中: 全社を表示 (Ctrl+Shift+L で再開) · 最新期 株主資本比率 >=50 · 6 / 6");

    toggle(view);
    EXPECT_EQ(strip->field(EQUITY)->text(), QStringLiteral(">=50"));
    EXPECT_EQ(shown_codes(), "8001 2002 1301 1332");
    EXPECT_EQ(status_text(), "最新期 株主資本比率 >=50 · その期のない 1 社を除外 (クリックで含める) · 4 / 6");
    // The field the row opens on holds its condition selected: typing replaces it.
    QLineEdit *opened = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->selectedText(), opened->text());

    // Clearing every condition works with the row shown or hidden, from a field or the list.
    struct {
        bool row_shown;
        bool from_field;
    } clears[] = {{true, true}, {false, false}, {true, false}};
    for (const auto &clear : clears) {
        type(EQUITY, ">=50");
        type(ROE, "<>10");
        if (strip->isVisible() != clear.row_shown) toggle(clear.row_shown ? static_cast<QWidget *>(view) : strip->field(ROE));
        QWidget *from = clear.from_field && clear.row_shown ? static_cast<QWidget *>(strip->field(ROE)) : view;
        QTest::keyClick(from, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(shown_codes(), "8001 2002 1301 9984 1332 2003");
        EXPECT_EQ(status_text(), "6 社");
        for (int column = 0; column < strip->field_count(); column++)
            EXPECT_TRUE(strip->field(column)->text().isEmpty()) << column;
        if (!strip->isVisible()) toggle(view);
        EXPECT_EQ(shown_codes(), "8001 2002 1301 9984 1332 2003");
    }
}

// The find field's answer is drawn whole, beside the field and inside the
// list, not under the field's clear button.
static void expect_answer_in_sight(FindBar *bar)
{
    QCoreApplication::processEvents();
    QLabel *said = bar->findChild<QLabel *>();
    ASSERT_NE(said, nullptr);
    EXPECT_GE(said->width(), said->sizeHint().width());
    EXPECT_GT(said->x(), bar->field()->geometry().right());
    EXPECT_LE(said->geometry().right(), bar->contentsRect().right());
    EXPECT_GE(bar->x(), 0);
    EXPECT_LE(bar->geometry().right(), bar->parentWidget()->width());
}

TEST_F(GridFilter, SelectAllCopyFindAndTypedDigitsKeepToTheRowsShown)
{
    open_shown();
    view->setFocus();
    toggle(view);
    type(ROE, ">=10");  // 1301 8001 9984 2002
    QTest::keyClick(strip->field(ROE), Qt::Key_Return);
    EXPECT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 4);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);  // titles, four rows, the last line's end
    const char *const codes_shown[] = {"1301", "8001", "9984", "2002"};
    for (int k = 0; k < 4; k++) {
        QStringList cells = lines[k + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), LIST_COLUMN_COUNT);
        EXPECT_EQ(cells[0], QString::fromLatin1(codes_shown[k]));
        for (int c = 0; c < LIST_COLUMN_COUNT; c++)
            EXPECT_EQ(cells[c], view->model()->index(k, c).data().toString()) << k << " " << c;
    }

    // Find: a hidden company is not gone to, and the find field says why; a
    // shown one is found past the hidden ones.
    view->setCurrentIndex(view->model()->index(0, SALES));
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(features->find_bar()->field(), QStringLiteral("1332"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(features->find_bar()->answer(), QString::fromUtf8("1332 A&B は条件で隠れています"));
    EXPECT_EQ(view->currentIndex().row(), 0);
    expect_answer_in_sight(features->find_bar());
    features->find_bar()->field()->setText(QStringLiteral("7777"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(features->find_bar()->answer(), QString::fromUtf8("見つかりません"));
    expect_answer_in_sight(features->find_bar());
    features->find_bar()->field()->setText(QString::fromUtf8("通信"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Escape);

    // Typed digits go to a shown code; a hidden company's digits say so and
    // leave the row that was current before them.
    struct {
        const char *digits;
        int row;  // current after them
        const char *notice;
    } typed[] = {
        {"1332", 3, "1332 A&B は条件で隠れています"},
        {"13", 0, ""},
        {"80", 1, ""},
        {"2003", 3, "2003 no period は条件で隠れています"},
        {"55", 3, ""},  // no company at all: nothing moves, nothing to say
    };
    for (const auto &t : typed) {
        view->setCurrentIndex(view->model()->index(3, SALES));  // 2002
        QTest::keyClicks(view, QString::fromLatin1(t.digits));
        EXPECT_EQ(view->currentIndex().row(), t.row) << t.digits;
        EXPECT_EQ(features->status_line()->notice_text().toStdString(), t.notice) << t.digits;
        EXPECT_NE(status_text().find("4 / 6"), std::string::npos) << t.digits;
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
    }

    // What the line says of a hidden company lasts until the current row moves
    // (from 2002, the last row shown, up).
    QTest::keyClicks(view, QStringLiteral("1332"));
    ASSERT_FALSE(features->status_line()->notice_text().isEmpty());
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(features->status_line()->notice_text().toStdString(), "");
}

TEST_F(GridFilter, TheFieldsFollowTheColumnsAndTheFocusGoesToTheCurrentColumn)
{
    open_shown();
    view->setCurrentIndex(view->model()->index(0, SALES));
    view->setFocus();
    toggle(view);
    EXPECT_TRUE(strip->field(SALES)->hasFocus());
    // Tab and Shift+Tab go from field to field, not to the list's cells.
    QTest::keyClick(strip->field(SALES), Qt::Key_Tab);
    EXPECT_TRUE(strip->field(SALES + 1)->hasFocus());
    QTest::keyClick(strip->field(SALES + 1), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(strip->field(SALES)->hasFocus());
    QHeaderView *header = view->horizontalHeader();
    // The titles grew by the row: the cells start under the fields.
    QPoint field_at = strip->field(SALES)->mapTo(view, QPoint(0, 0));
    EXPECT_GE(view->viewport()->mapTo(view, QPoint(0, 0)).y(), field_at.y() + strip->field(SALES)->height());
    view->horizontalHeader()->resizeSection(SALES, 120);
    view->horizontalScrollBar()->setValue(200);
    QPoint title_at = header->viewport()->mapTo(view, QPoint(header->sectionViewportPosition(SALES), 0));
    field_at = strip->field(SALES)->mapTo(view, QPoint(0, 0));
    EXPECT_EQ(field_at.x(), title_at.x());
    EXPECT_EQ(strip->field(SALES)->width(), 120);
    // The code and the name keep their fields at the left edge.
    EXPECT_EQ(strip->field(0)->mapTo(view, QPoint(0, 0)).x(), view->frameWidth());
    EXPECT_EQ(strip->field(NAME)->mapTo(view, QPoint(0, 0)).x(), view->frameWidth() + view->columnWidth(0));
}

// The status line lies along the window's bottom, under the list, where
// sideways scrolling never moves it and it covers no field; a click on a
// condition there brings its field back into view with the focus, showing
// the row first when it was hidden.
TEST_F(GridFilter, TheStatusLineStaysInSightAndAClickOnAConditionGoesToItsField)
{
    open_shown();
    QWidget *top = window_widget(window);
    int full = view->height();
    view->setFocus();
    toggle(view);
    EXPECT_EQ(status_text(), "6 社");  // how many were loaded, before any condition
    const int LAST_NET = period_column(FIELD_NET_PROFIT, 2);
    type(EQUITY, ">=50");
    type(LAST_NET, "<>");
    StatusLine *line = features->status_line();
    ASSERT_TRUE(line && line->isVisible());
    EXPECT_EQ(status_text(), "最新期 株主資本比率 >=50 · 前々期 当期利益 <> · 0 / 6");
    EXPECT_EQ(line->geometry().bottom(), top->height() - 1);
    EXPECT_EQ(view->height(), full);  // the line was there from the start, below the list: it covers nothing
    EXPECT_LT(view->geometry().bottom(), line->geometry().top());
    EXPECT_TRUE(strip->findChildren<QLabel *>().isEmpty());  // no count over the fields either

    view->horizontalScrollBar()->setValue(0);
    QPoint at = line->mapTo(top, QPoint(0, 0));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    EXPECT_EQ(line->mapTo(top, QPoint(0, 0)), at);

    struct {
        int part;
        int column;
        bool row_shown;
    } clicks[] = {{0, EQUITY, true}, {1, LAST_NET, true}, {0, EQUITY, false}, {1, LAST_NET, false}};
    for (const auto &click : clicks) {
        view->horizontalScrollBar()->setValue(click.column == EQUITY ? view->horizontalScrollBar()->maximum() : 0);
        if (strip->isVisible() != click.row_shown) toggle(strip->isVisible() ? static_cast<QWidget *>(strip->field(EQUITY)) : view);
        QRect part = line->part_rect(click.part + (click.row_shown ? 0 : 1));  // after the word of the pause
        ASSERT_FALSE(part.isEmpty()) << click.part;
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, part.center());
        QLineEdit *field = strip->field(click.column);
        EXPECT_TRUE(strip->isVisible()) << click.part;
        EXPECT_TRUE(field->hasFocus()) << click.part;
        // Whole in sight, at the right of the fixed columns.
        QRect in_view(field->mapTo(view, QPoint(0, 0)), field->size());
        int fixed_width = static_cast<FixedColumns *>(features->fixed_view())->fixed_width();
        EXPECT_GE(in_view.left(), view->viewport()->x() + fixed_width) << click.part;
        EXPECT_LE(in_view.right(), view->viewport()->geometry().right()) << click.part;
        EXPECT_EQ(status_text(), "最新期 株主資本比率 >=50 · 前々期 当期利益 <> · 0 / 6") << click.part;
    }
    // The count is no link: a click there moves nothing.
    QWidget *focus = QApplication::focusWidget();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->part_rect(2).center());
    EXPECT_EQ(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(status_text(), "6 社");
    EXPECT_EQ(view->height(), full);
}

SettlementRecord net_profit(double net)
{
    SettlementRecord record = period(2007, 3, 100);
    record.net_profit = net;
    return record;
}

// Ctrl+Enter puts a field's condition into the same title's field of every
// period: the screen "no loss in any period" on companies with one, two and
// three periods and none.
TEST_F(GridFilter, CtrlEnterPutsTheConditionIntoEveryPeriodAndAnEmptyOneClearsThemAll)
{
    const struct {
        int code;
        double net[3];
        int periods;
    } companies[] = {{3001, {10, 5, 1}, 3}, {3002, {10, -1, 1}, 3}, {3003, {3, 4, 0}, 2}, {3004, {3, -4, 0}, 2},
                     {3005, {0, 0, 0}, 1},  {3006, {-2, 0, 0}, 1},  {3007, {0, 0, 0}, 0}};
    for (const auto &c : companies) {
        SettlementRecord records[3] = {net_profit(c.net[0]), net_profit(c.net[1]), net_profit(c.net[2])};
        add_company(c.code, "co", c.periods, records);
    }
    ASSERT_NO_FATAL_FAILURE(show_window());
    strip = features->filter_strip();
    const int NETS[3] = {period_column(FIELD_NET_PROFIT, 0), period_column(FIELD_NET_PROFIT, 1),
                         period_column(FIELD_NET_PROFIT, 2)};
    view->setFocus();
    toggle(view);
    const struct {
        int band;  // the field typed in
        const char *field;
        const char *codes;
        const char *status;
    } cases[] = {
        {0, ">=0|=", "3001 3003 3005 3007", "全期 当期利益 >=0|= · 4 / 7"},
        {1, ">=0", "3001", "全期 当期利益 >=0 · その期のない 3 社を除外 (クリックで含める) · 1 / 7"},
        {2, "<0", "", "全期 当期利益 <0 · その期のない 2 社を除外 (クリックで含める) · 0 / 7"},
        {0, "<>", "3001 3002", "全期 当期利益 <> · 2 / 7"},  // about empty cells itself: nothing to add
        {2, "", "3001 3002 3003 3004 3005 3006 3007", "7 社"},
    };
    for (const auto &c : cases) {
        type(NETS[c.band], c.field);
        strip->field(NETS[c.band])->setFocus();
        QTest::keyClick(strip->field(NETS[c.band]), Qt::Key_Return, Qt::ControlModifier);
        for (int band = 0; band < 3; band++)
            EXPECT_EQ(strip->field(NETS[band])->text(), QString::fromUtf8(c.field)) << c.field << " " << band;
        EXPECT_EQ(shown_codes(), c.codes) << c.field;
        EXPECT_EQ(status_text(), c.status) << c.field;
        EXPECT_TRUE(strip->field(NETS[c.band])->hasFocus()) << c.field;  // typing goes on there
    }
    // A click on the count of those lacking a period keeps them: each condition gets |=.
    type(NETS[0], ">=0");
    strip->field(NETS[0])->setFocus();
    QTest::keyClick(strip->field(NETS[0]), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(shown_codes(), "3001");
    StatusLine *line = features->status_line();
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->part_rect(1).center());
    for (int band = 0; band < 3; band++) EXPECT_EQ(strip->field(NETS[band])->text(), QStringLiteral(">=0|=")) << band;
    EXPECT_EQ(shown_codes(), "3001 3003 3005 3007");
    EXPECT_EQ(status_text(), "全期 当期利益 >=0|= · 4 / 7");
    for (int band = 0; band < 3; band++) strip->field(NETS[band])->clear();

    // A field of no period (the code) has no other periods: Ctrl+Enter changes nothing else.
    type(0, ">3003");
    QTest::keyClick(strip->field(0), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown_codes(), "3004 3005 3006 3007");
    EXPECT_EQ(status_text(), "code >3003 · 4 / 7");
}

// The code at the start of the picture's title, "" while none is shown.
std::string picture_code()
{
    if (!company_panel() || !company_panel()->shown()) return "";
    PicturePanel *panel = company_panel()->picture();
    std::string title = panel->picture()->title;
    return title.substr(0, title.find(' '));
}

TEST_F(GridFilter, EnterShowsThePictureOfTheCurrentRowWhichFollowsItUntilEnterOrEscape)
{
    open_shown();
    QWidget *top = window_widget(window);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, SALES));  // 1332
    int full = view->height();
    EXPECT_EQ(picture_code(), "");

    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(picture_code(), "1332");
    QWidget *panel = company_panel()->picture();
    EXPECT_LT(view->height(), full);  // the list shrinks; the picture lies under it, along the bottom
    EXPECT_EQ(view->height() + panel->height() + features->status_line()->height(), top->height());
    EXPECT_EQ(panel->y(), view->height());
    EXPECT_EQ(panel->width(), top->width());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *code;
    } moves[] = {{Qt::Key_Down, Qt::NoModifier, "8001"},
                 {Qt::Key_Down, Qt::NoModifier, "9984"},
                 {Qt::Key_Home, Qt::ControlModifier, "1301"},
                 {Qt::Key_End, Qt::ControlModifier, "2003"},
                 {Qt::Key_Up, Qt::NoModifier, "2002"}};
    for (const auto &move : moves) {
        QTest::keyClick(view, move.key, move.modifiers);
        EXPECT_EQ(picture_code(), move.code) << move.code;
    }
    // A sort moves the current company, not the picture; the next move goes on from its new place.
    view->setCurrentIndex(view->model()->index(0, SALES));  // 1301
    click_title(SALES);  // 2003 1332 9984 1301 2002 8001
    view->setFocus();
    EXPECT_EQ(picture_code(), "1301");
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(picture_code(), "2002");
    // The filter can take the current row away: the first row shown is drawn.
    toggle(view);
    type(NAME, "通信");
    EXPECT_EQ(picture_code(), "9984");
    QTest::keyClick(strip->field(NAME), Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    toggle(strip->field(NAME));

    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(picture_code(), "");
    EXPECT_EQ(view->height(), full);
    // Escape hides it too, but an open find field is closed first.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Escape);
    EXPECT_FALSE(features->find_bar()->isVisible());
    EXPECT_EQ(picture_code(), "9984");
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(picture_code(), "");
    EXPECT_EQ(view->height(), full);
}

}  // namespace
