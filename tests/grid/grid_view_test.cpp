// The viewer's list as a user meets it, on Qt's offscreen platform: what a
// cell and a title show, fitting, the fixed columns, the sort arrow, copy,
// find and typing a code.
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "grid/cell_delegate.h"
#include "grid/find_bar.h"
#include "grid/list_header.h"
#include "tests/grid/shown_grid.h"

namespace {

// Sets up a list with four fixed companies and as many fillers as a test asks for, then drives it
// with key, mouse, hover and input method events and checks what the window shows. A test calls
// open_shown first, since the helpers read the view, model and features that exist once the window
// is up. Two kinds of text are compared throughout: what the delegate or header draws, which may
// be cut, and what the model holds in full. Sorting moves companies between rows, so tests look a
// row up by its code instead of keeping a row number.
struct GridView : ShownGrid {
    // A few named companies first, then filler ones up to count.
    void open_shown(int count = 4)
    {
        // One array serves every company: the record count passed to add_company says how many
        // periods it gets, and sales[0] is changed between calls. Sales of the newest period thus
        // become 700428000000 for 9984, 100 for 1301, 300 for 1332 and 200 for 8001, all
        // different, so a sort by sales has one right order. Fillers repeat 200.
        SettlementRecord sales[3] = {period(2007, 3, 700428000000.0), period(2006, 3, 5), period(2005, 3, 6)};
        add_company(9984, TSUSHIN, 3, sales);
        sales[0].sales = 100;
        add_company(1301, SUISAN, 1, sales);
        sales[0].sales = 300;
        add_company(1332, "A&B", 1, sales);
        sales[0].sales = 200;
        add_company(8001, KANA, 2, sales);
        for (int k = 4; k < count; k++) add_company(2000 + k, "filler", 1, sales);
        // An ASSERT macro leaves the function it stands in with a plain return, so open_shown has
        // to stay void.
        ASSERT_NO_FATAL_FAILURE(show_window());
    }
    // What the cell draws.
    QString shown(int row, int column)
    {
        // Asks the delegate for its drawn text, which can be shorter than the model's. With
        // another kind of delegate the result is an empty string, which fails the comparison
        // instead of crashing.
        const CellDelegate *delegate = dynamic_cast<const CellDelegate *>(view->itemDelegate());
        return delegate ? delegate->drawn(view->model()->index(row, column), view).text : QString();
    }
    int row_of(int code)
    {
        // Walks the rows in the order shown now, so the answer holds only until the next sort. A
        // code that is not in the list gives -1.
        for (int row = 0; row < rows(); row++)
            if (cell(row, 0) == std::to_string(code)) return row;
        return -1;
    }
    void click_title(QHeaderView *header, int column)
    {
        // sectionViewportPosition already takes sideways scrolling into account. A title that
        // starts at x 128 and is 64 wide is clicked at 160, well away from the edges, where a
        // press would begin a resize.
        QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
    QString hover(QWidget *widget, QPoint at)
    {
        // A tooltip left from an earlier hover would still count as visible and be returned for a
        // cell that shows none, so it is hidden and given time to go.
        QToolTip::hideText();
        QTest::qWait(400);  // a hover text leaves a moment after it is told to
        // The point goes in twice, in the widget's own coordinates and in screen coordinates.
        // sendEvent returns after the event is handled, so the tooltip can be read at once and the
        // event can live on the stack.
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // selectedRows counts a row only when all its columns are selected, so a single selected cell
    // gives 0.
    int selected_rows() { return static_cast<int>(view->selectionModel()->selectedRows().size()); }
};

TEST_F(GridView, HoverShowsCutTextsWholeAndNamesEachTitlesPeriod)
{
    open_shown();
    ListHeader *header = dynamic_cast<ListHeader *>(view->horizontalHeader());
    ASSERT_NE(header, nullptr);
    const int eps = period_column(FIELD_EPS, 0);  // 1株当り当期利益: too long for 64 px
    EXPECT_TRUE(header->shown_title(eps).endsWith(QString::fromUtf8("…"))) << header->shown_title(eps).toStdString();
    EXPECT_TRUE(header->shown_title(eps).startsWith(QString::fromUtf8("1株")));
    EXPECT_EQ(header->hover_text(eps), QString::fromUtf8("1株当り当期利益（最新期）"));
    // RUN is the distance between the same field in neighbouring periods: SALES + RUN is sales one
    // period back, SALES + 2 * RUN two periods back.
    EXPECT_EQ(header->hover_text(SALES + RUN), QString::fromUtf8("売上高（前期）"));
    EXPECT_EQ(header->hover_text(SALES + 2 * RUN), QString::fromUtf8("売上高（前々期）"));
    EXPECT_EQ(header->hover_text(0), QString());  // "code" fits and names no period

    // A cut cell shows its whole text on hover, one that fits shows nothing.
    view->scrollTo(view->model()->index(0, SALES));
    // visualRect answers in viewport coordinates, the ones hover expects. They point at a visible
    // cell only after the column has been scrolled into view.
    QRect cut = view->visualRect(view->model()->index(row_of(9984), SALES));
    EXPECT_EQ(hover(view->viewport(), cut.center()), QStringLiteral("700428000000"));
    // A small figure drawn in its column's unit (100 yen beside 7004億) shows its whole text too.
    QRect in_unit = view->visualRect(view->model()->index(row_of(1301), SALES));
    EXPECT_EQ(hover(view->viewport(), in_unit.center()), QStringLiteral("100"));
    const int months = period_column(FIELD_MONTHS, 0);
    view->scrollTo(view->model()->index(0, months));
    QRect fits = view->visualRect(view->model()->index(row_of(1301), months));
    // The tooltip "100" from the check before must be gone by now, which is what the wait in hover
    // provides.
    EXPECT_EQ(hover(view->viewport(), fits.center()), QString());
}

TEST_F(GridView, CtrlPlusFitsEveryColumnToItsWidestText)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The same command from three keys: plus on the main keys, plus on the keypad, which Qt marks
    // with KeypadModifier, and the equal key, which carries the plus sign on many layouts and
    // arrives as equal when Shift is not held.
    const Key keys[] = {{Qt::Key_Plus, Qt::ControlModifier},
                        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier},
                        {Qt::Key_Equal, Qt::ControlModifier}};
    open_shown();
    for (const Key &key : keys) {
        // Back to narrow columns for each key; otherwise the second and third keys would pass on
        // the widths the first one left.
        for (int c = 0; c < LIST_COLUMN_COUNT; c++) view->setColumnWidth(c, 64);
        QTest::keyClick(view, key.key, key.modifiers);
        EXPECT_GT(view->columnWidth(SALES), 64);
        // The fitted width has to reach the list's own column record too, not just the Qt view.
        EXPECT_EQ(list_column(list_view->list, SALES)->width, view->columnWidth(SALES));
        // After fitting, each cell must draw exactly the model's text, neither cut nor shortened
        // to a unit.
        for (int row = 0; row < rows(); row++)
            for (int c = 0; c < LIST_COLUMN_COUNT; c++)
                ASSERT_EQ(shown(row, c), view->model()->index(row, c).data().toString()) << row << " " << c;
        ListHeader *header = dynamic_cast<ListHeader *>(view->horizontalHeader());
        for (int c = 0; c < LIST_COLUMN_COUNT; c++)
            ASSERT_EQ(header->shown_title(c), view->model()->headerData(c, Qt::Horizontal).toString()) << c;
    }
    // A plain plus is no command.
    for (int c = 0; c < LIST_COLUMN_COUNT; c++) view->setColumnWidth(c, 64);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_EQ(view->columnWidth(SALES), 64);
}

TEST_F(GridView, CodeAndNameStayAtTheLeftAndFollowScrollingAndSelection)
{
    open_shown(200);
    QTableView *fixed = features->fixed_view();
    ASSERT_TRUE(fixed->isVisible());
    // Both views use one selection model, so the current cell and the selected rows are shared
    // without copying them back and forth.
    EXPECT_EQ(fixed->selectionModel(), view->selectionModel());
    // The overlay has all the list's columns but hides those from 2 on, so a column number means
    // the same in both views.
    for (int c = 0; c < LIST_COLUMN_COUNT; c++) EXPECT_EQ(fixed->isColumnHidden(c), c >= 2) << c;
    EXPECT_EQ(fixed->width(), view->columnWidth(0) + view->columnWidth(1));

    // Scrolls both ways before comparing: the overlay must stay at the left edge while its rows
    // follow the list's.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(120);
    QCoreApplication::processEvents();
    EXPECT_EQ(fixed->x(), view->frameWidth());
    EXPECT_EQ(fixed->verticalScrollBar()->value(), 120);
    EXPECT_EQ(fixed->rowAt(0), view->rowAt(0));

    // A click on a fixed cell selects the row in both; the keys move both.
    QModelIndex name = fixed->model()->index(fixed->rowAt(0) + 2, 1);
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::NoModifier, fixed->visualRect(name).center());
    EXPECT_EQ(view->currentIndex().row(), name.row());
    EXPECT_TRUE(view->selectionModel()->isRowSelected(name.row(), QModelIndex()));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(fixed->currentIndex().row(), name.row() + 1);

    // Going to a fixed cell keeps the sideways position, without scrolling
    // there and back (each scroll draws every cell again); any other cell
    // comes out from under the fixed columns.
    int sideways = view->horizontalScrollBar()->value();
    // Counts each move of the scroll bar, because comparing the value before and after would miss
    // a scroll away and back.
    int sideways_scrolls = 0;
    QMetaObject::Connection counted = QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view,
                                                       [&]() { sideways_scrolls++; });
    QTest::keyClick(view, Qt::Key_Down);  // on a fixed cell
    QModelIndex far_name = view->model()->index(190, 1);
    view->scrollTo(far_name);
    EXPECT_EQ(view->horizontalScrollBar()->value(), sideways);
    EXPECT_EQ(sideways_scrolls, 0);
    // The lambda holds a reference to a local variable, and the next step may scroll sideways, so
    // the counting ends here.
    QObject::disconnect(counted);
    EXPECT_TRUE(fixed->viewport()->rect().contains(fixed->visualRect(far_name).center()));
    QModelIndex first_figure = view->model()->index(190, 2);
    view->setCurrentIndex(first_figure);
    // The overlay covers the viewport from x 0 up to its width. With fixed columns of 64 and 64 it
    // hides 0 to 127, so the first figure has to start at 128 or later.
    EXPECT_GE(view->visualRect(first_figure).left(), fixed->width());
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(first_figure).center()));

    // Fitting the fixed columns widens the overlay with them.
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(fixed->columnWidth(1), view->columnWidth(1));
    EXPECT_EQ(fixed->width(), view->columnWidth(0) + view->columnWidth(1));
}

TEST_F(GridView, TheArrowFollowsTheClickedTitleAndFlips)
{
    open_shown();
    QHeaderView *header = view->horizontalHeader();
    QHeaderView *fixed_header = features->fixed_view()->horizontalHeader();
    // No title carries the arrow until one is clicked.
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    struct Step {
        QHeaderView *clicked;
        int column;
        Qt::SortOrder order;
        const char *codes;
    };
    // The steps build on each other. Each title flips its own last order, even when another was
    // clicked in between: the third click on SALES sorts upwards again after its downward one, and
    // the second click on the code title sorts downwards although SALES came between.
    const Step steps[] = {
        {header, SALES, Qt::AscendingOrder, "1301 8001 1332 9984"},
        {header, SALES, Qt::DescendingOrder, "9984 1332 8001 1301"},
        {fixed_header, 0, Qt::AscendingOrder, "1301 1332 8001 9984"},
        {header, SALES, Qt::AscendingOrder, "1301 8001 1332 9984"},
        {fixed_header, 0, Qt::DescendingOrder, "9984 8001 1332 1301"},
    };
    for (const Step &step : steps) {
        click_title(step.clicked, step.column);
        EXPECT_EQ(codes(), step.codes) << step.column;
        EXPECT_EQ(header->sortIndicatorSection(), step.column);
        EXPECT_EQ(header->sortIndicatorOrder(), step.order) << step.column;
        // Both headers name the sorted column whichever was clicked, even SALES, which the fixed
        // view hides.
        EXPECT_EQ(fixed_header->sortIndicatorSection(), step.column);
    }
}

TEST_F(GridView, CtrlCCopiesTheSelectedRowsInShownOrderAsUnicodeTextAndHtml)
{
    open_shown();
    click_title(view->horizontalHeader(), SALES);  // 1301 8001 1332 9984
    view->setFocus();
    // Selected from the bottom up, 9984 before 1301, so a copy in the order of selection would
    // differ from one in the order shown.
    view->selectionModel()->select(view->model()->index(row_of(9984), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(view->model()->index(row_of(1301), 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    QStringList lines = copied->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << copied->text().toStdString();  // titles, two rows, and the last line's end
    QStringList titles = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(titles.size(), LIST_COLUMN_COUNT);
    EXPECT_EQ(titles[1], QString::fromUtf8("名称"));
    EXPECT_EQ(titles[SALES + RUN], QString::fromUtf8("前期 売上高"));
    // Cell for cell what the list holds, in the order shown; empty cells empty.
    const int order[] = {row_of(1301), row_of(9984)};
    for (int k = 0; k < 2; k++) {
        QStringList cells = lines[k + 1].split(QLatin1Char('\t'));
        // Stops here on a wrong cell count, since the loop below indexes cells by column.
        ASSERT_EQ(cells.size(), LIST_COLUMN_COUNT);
        for (int c = 0; c < LIST_COLUMN_COUNT; c++)
            EXPECT_EQ(cells[c], view->model()->index(order[k], c).data().toString()) << k << " " << c;
    }
    EXPECT_EQ(lines[1].split(QLatin1Char('\t'))[1], QString::fromUtf8("見本水産"));
    // 1301 was added with one period, so its sales of the period before are an empty cell that
    // still keeps its place between tabs.
    EXPECT_EQ(lines[1].split(QLatin1Char('\t'))[SALES + RUN], QString());
    // The copy carries the full figure, not the shortened text the cell draws.
    EXPECT_EQ(lines[2].split(QLatin1Char('\t'))[SALES], QStringLiteral("700428000000"));
    EXPECT_TRUE(copied->hasHtml());
    EXPECT_TRUE(copied->html().contains(QString::fromUtf8("<td sdnum=\"1033;0;@\">見本水産</td>")));

    // Ctrl+A takes every row; a Shift_JIS name of half-width kana comes out as Unicode.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selected_rows(), 4);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QString all = QGuiApplication::clipboard()->text();
    // One line of titles and four companies, each closed by a line end, make five.
    EXPECT_EQ(all.count(QLatin1Char('\n')), 5);
    EXPECT_TRUE(all.contains(QString::fromUtf8("\n8001\tｻﾝﾌﾟﾙ商事\t"))) << all.toStdString();
    // The ampersand in the name has to be escaped in HTML, or it would read as the start of an
    // entity.
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->html().contains(QStringLiteral("<td sdnum=\"1033;0;@\">A&amp;B</td>")));
}

struct FindCase {
    const char *typed;  // UTF-8, as an input method gives it
    int code;           // the company that becomes current; 0: no match
};

TEST_F(GridView, FindGoesToTheNextMatchAndSaysWhenThereIsNone)
{
    open_shown(200);
    // The half-width name writes プ as two characters, a kana and its mark, so ｻﾝﾌﾟﾙ has five
    // characters against four in サンプル. Comparing character by character without bringing both to
    // one form would miss it.
    const FindCase cases[] = {
        {"1332", 1332},
        {"水産", 1301},
        {"１３０１", 1301},      // full-width digits
        {"サンプル", 8001},      // full-width kana meet the half-width name
        {"a&b", 1332},           // case does not count
        {"いない", 0},
    };
    FindBar *bar = features->find_bar();
    for (const FindCase &c : cases) {
        view->setFocus();
        // Each search starts from row 0, so the result does not depend on the case before, and a
        // failed search can be seen to leave the current row alone.
        view->setCurrentIndex(view->model()->index(0, SALES));
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(bar->isVisible()) << c.typed;
        ASSERT_TRUE(bar->field()->hasFocus()) << c.typed;
        // Committed text is inserted into what the field already holds, so leftovers would become
        // part of the search.
        bar->field()->clear();
        // What an input method hands over when the user commits the text.
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8(c.typed));
        QApplication::sendEvent(bar->field(), &committed);
        ASSERT_EQ(bar->field()->text(), QString::fromUtf8(c.typed));
        QTest::keyClick(bar->field(), Qt::Key_Return);
        // A match hands the focus back to the list with one row selected and no message. A miss
        // keeps the focus in the field, ready for another try.
        if (c.code) {
            EXPECT_EQ(cell(view->currentIndex().row(), 0), std::to_string(c.code)) << c.typed;
            EXPECT_EQ(selected_rows(), 1) << c.typed;
            EXPECT_TRUE(view->hasFocus()) << c.typed;
            EXPECT_TRUE(bar->answer().isEmpty()) << c.typed;
        } else {
            EXPECT_EQ(view->currentIndex().row(), 0) << c.typed;
            EXPECT_EQ(bar->answer(), QString::fromUtf8("見つかりません"));
            EXPECT_TRUE(bar->field()->hasFocus());
        }
    }
    // The last case found nothing, so the field still has the focus when Escape closes the bar.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view->hasFocus());
}

TEST_F(GridView, F3GoesOnToTheNextMatchAndTheMatchIsCentred)
{
    open_shown(200);  // 196 companies named "filler", codes 2004 to 2199
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(features->find_bar()->field(), QStringLiteral("fill"));
    QTest::keyClick(features->find_bar()->field(), Qt::Key_Return);
    EXPECT_EQ(cell(view->currentIndex().row(), 0), "2004");
    // F3 goes to the list, which has the focus after a match, and the search continues after the
    // current row instead of finding 2004 again.
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(cell(view->currentIndex().row(), 0), "2005");
    EXPECT_EQ(selected_rows(), 1);

    // F3 searches for what the field holds now, not for the text last confirmed with Enter.
    // Fillers before and after 2150 leave room to centre it; a row at either end of the list could
    // not be.
    features->find_bar()->field()->setText(QStringLiteral("2150"));
    QTest::keyClick(view, Qt::Key_F3);
    int row = view->currentIndex().row();
    EXPECT_EQ(cell(row, 0), "2150");
    // In the middle third of the view (rows scroll whole, so not to the pixel).
    int height = view->viewport()->height();
    int centre = view->visualRect(view->currentIndex()).center().y();
    // In a viewport 600 high, the row's centre has to lie between 200 and 400.
    EXPECT_GT(centre, height / 3);
    EXPECT_LT(centre, 2 * height / 3);
}

TEST_F(GridView, TypedDigitsGoToTheCodeWhateverTheCurrentColumn)
{
    open_shown(200);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, SALES));
    // The current column holds sales figures, and Qt's own keyboard search looks in the current
    // column. The digits must be matched against the codes instead, with the current column left
    // as it was.
    QTest::keyClicks(view, QStringLiteral("80"));
    EXPECT_EQ(cell(view->currentIndex().row(), 0), "8001");
    EXPECT_EQ(view->currentIndex().column(), SALES);
    // Keys typed within this interval count as one text. Without the pause the digits would join
    // to 80133, which begins no code in the list.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(view, QStringLiteral("133"));
    EXPECT_EQ(cell(view->currentIndex().row(), 0), "1332");
    EXPECT_EQ(selected_rows(), 1);
}

}  // namespace
