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
    void click_title(int column)
    {
        QHeaderView *header = view->horizontalHeader();
        QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 4);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

struct Condition {
    int column;  // -1: the equity ratio, -2: ROE, -3: net profit of the latest period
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
        {"a text that is no condition filters nothing", {{-2, ">>1"}}, "1301 1332 8001 9984 2002 2003", ""},
        {"nothing meets", {{-1, ">100"}}, "", "0 / 6"},
    };
    view->setFocus();
    toggle(view);
    ASSERT_TRUE(strip->isVisible());
    for (const ScreenCase &c : cases) {
        for (const Condition &condition : c.conditions) {
            if (!condition.field) continue;
            int column = condition.column == -1 ? EQUITY : condition.column == -2 ? ROE
                         : condition.column == -3 ? NET : condition.column;
            type(column, condition.field);
        }
        EXPECT_EQ(shown_codes(), c.codes) << c.what;
        EXPECT_EQ(strip->count_text().toStdString(), c.count) << c.what;
        bool invalid = std::string(c.what).find("no condition") != std::string::npos;
        EXPECT_EQ(strip->field(ROE)->property("invalid").toBool(), invalid) << c.what;
        for (int column = 0; column < strip->field_count(); column++) strip->field(column)->clear();
        EXPECT_EQ(shown_codes(), "1301 1332 8001 9984 2002 2003") << c.what;
    }
}

TEST_F(GridFilter, TitleClicksSortEveryItemAndHidingTheRowShowsThemAllInTheLastOrder)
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
    EXPECT_EQ(strip->count_text(), QStringLiteral("4 / 6"));

    view->setCurrentIndex(view->model()->index(1, SALES));  // 2002
    toggle(strip->field(EQUITY));
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(shown_codes(), "8001 2002 1301 9984 1332 2003");
    EXPECT_EQ(view->currentIndex().data().toString(), QStringLiteral("400"));  // still 2002's sales
    EXPECT_TRUE(view->hasFocus());
    toggle(view);
    for (int column = 0; column < strip->field_count(); column++)
        EXPECT_TRUE(strip->field(column)->text().isEmpty()) << column;
    EXPECT_TRUE(strip->count_text().isEmpty());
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

    // Find: a hidden company is not there; a shown one is found past the hidden ones.
    view->setCurrentIndex(view->model()->index(0, SALES));
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(features->find_bar()->field(), QStringLiteral("1332"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(features->find_bar()->answer(), QString::fromUtf8("見つかりません"));
    features->find_bar()->field()->setText(QString::fromUtf8("通信"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Escape);

    // Typed digits go to a shown code only: 1332 is hidden, so the jump stops at 1301 (from "1").
    view->setCurrentIndex(view->model()->index(3, SALES));
    QTest::keyClicks(view, QStringLiteral("1332"));
    EXPECT_EQ(view->model()->index(view->currentIndex().row(), 0).data().toString(), QStringLiteral("1301"));
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(view, QStringLiteral("80"));
    EXPECT_EQ(view->currentIndex().row(), 1);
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

// The "N / M" count sits over the row's right end; the field typed in there must stay readable.
TEST_F(GridFilter, TheCountNeverCoversTheFieldBeingTypedIn)
{
    open_shown();
    view->setFocus();
    toggle(view);
    QLabel *count = strip->findChild<QLabel *>();
    ASSERT_NE(count, nullptr);
    auto rect_of = [this](QWidget *field) { return QRect(field->mapTo(strip, QPoint(0, 0)), field->size()); };
    // The field under the row's right end, and one at the left.
    QLineEdit *right = nullptr;
    for (int column = 0; column < strip->field_count(); column++)
        if (rect_of(strip->field(column)).contains(QPoint(strip->width() - 4, 1))) right = strip->field(column);
    ASSERT_NE(right, nullptr);
    QLineEdit *fields[] = {strip->field(SALES), right};
    for (QLineEdit *field : fields) {
        field->setFocus();
        QTest::keyClicks(field, ">=0");
        ASSERT_TRUE(count->isVisible());
        EXPECT_FALSE(count->geometry().intersects(rect_of(field))) << field->x();
        field->clear();
    }
}

// The code at the start of the picture's title, "" while none is shown.
std::string picture_code()
{
    if (!company_picture_shown()) return "";
    PicturePanel *panel = company_picture();
    if (!panel || !panel->isVisible()) return "";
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
    QWidget *panel = company_picture();
    EXPECT_LT(view->height(), full);  // the list shrinks; the picture lies under it, along the bottom
    EXPECT_EQ(view->height() + panel->height(), top->height());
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
