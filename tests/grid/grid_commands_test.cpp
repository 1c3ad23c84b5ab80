// The viewer's commands on Qt's offscreen platform: each key of the README's
// table reaches its command from every place the focus can be in the main
// window, the context menus and the F1 panel are made of the same commands,
// and a screen re-narrowed with every row selected keeps the selection as rows.
#include <fstream>
#include <regex>
#include <set>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "grid/company_list.h"
#include "grid/company_panel.h"
#include "grid/filter_model.h"
#include "grid/filter_strip.h"
#include "grid/find_bar.h"
#include "grid/help_panel.h"
#include "grid/screen_keeper.h"
#include "grid/shown_columns.h"
#include "grid/status_line.h"
#include "grid/viewer_commands.h"
#include "tests/grid/shown_grid.h"

namespace {

// Where the focus is when a key is pressed.
enum Place { IN_LIST, IN_FIXED, IN_FIELD, IN_FIND, IN_PICTURE, PLACE_COUNT };
const char *const PLACE_NAMES[PLACE_COUNT] = {"list", "fixed columns", "filter field", "find field", "picture"};

struct GridCommands : ShownGrid {
    FilterStrip *strip = nullptr;
    const int EQUITY = period_column(FIELD_EQUITY_RATIO, 0);

    void open_shown(int count = 12)
    {
        for (int k = 0; k < count; k++) {
            SettlementRecord one = period(2007, 3, 1000 + k);
            one.equity_ratio = k * 10;
            add_company(1300 + k, k % 2 ? SUISAN : "plain", 1, &one);
        }
        ASSERT_NO_FATAL_FAILURE(show_window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(window)));
        strip = features->filter_strip();
    }
    QLineEdit *field(int column) { return strip->field(column); }
    // Puts the focus in place; the filter row, the find field and the picture are opened for it.
    void focus(Place place)
    {
        view->setCurrentIndex(view->model()->index(1, SALES));
        if (place == IN_FIELD) {
            if (!strip->isVisible()) features->toggle_filter_row();
            field(SALES)->setFocus();
        } else if (place == IN_FIND) {
            features->open_find();
        } else if (place == IN_PICTURE) {
            company_panel()->set_shown(true);
            company_panel()->picture()->setFocus();
        } else if (place == IN_FIXED) {
            QTableView *fixed = features->fixed_view();
            QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::NoModifier,
                              fixed->visualRect(fixed->model()->index(1, 1)).center());
        } else {
            view->setFocus();
        }
        QCoreApplication::processEvents();
    }
    // Back to the window as it opened: nothing open, no condition, no selection.
    void reset()
    {
        if (features->help()->isVisible()) features->help()->toggle(view);
        features->find_bar()->close_bar();
        features->find_bar()->field()->clear();
        company_panel()->set_shown(false);
        features->clear_screen();
        if (strip->isVisible()) features->toggle_filter_row();
        if (features->filter_model()->paused()) {
            features->toggle_filter_row();
            features->toggle_filter_row();
        }
        if (features->millions_shown()) features->toggle_millions();
        features->shown_columns()->set_measures_shown(false);
        features->screen_keeper()->path = QStringLiteral("/nonexistent/zelm/screens.txt");
        dialog_seen.clear();
        // A dialog closed gives the window back its activation (the desktop does, the test platform not).
        window_widget(window)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_widget(window)));
        view->clearSelection();
        QGuiApplication::clipboard()->clear();
        view->setFocus();
    }
    QWidget *focused() { return QApplication::focusWidget(); }
    // The next modal dialog is noted by its class and closed.
    QString dialog_seen;
    void close_next_dialog()
    {
        QTimer::singleShot(50, [this]() {
            if (QDialog *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialog_seen = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
    }
};

// What a key must have done, seen from outside; place tells where it was pressed.
struct KeyCase {
    const char *readme;  // the key as the README's table names it
    QKeyCombination key;
    std::function<void(GridCommands *, Place)> before;  // besides the focus, what the key needs
    std::function<bool(GridCommands *, Place)> done;
};

TEST_F(GridCommands, EveryKeyReachesItsCommandWhereverTheFocusIsInTheWindow)
{
    open_shown();
    auto nothing = [](GridCommands *, Place) {};
    auto field_text_selected = [](GridCommands *t, Place place) {
        // In a text field Ctrl+A and Ctrl+C are the field's own.
        QLineEdit *line = qobject_cast<QLineEdit *>(t->focused());
        return line && place != IN_LIST && place != IN_FIXED && place != IN_PICTURE;
    };
    const KeyCase cases[] = {
        {"Ctrl+Shift+L", Qt::CTRL | Qt::SHIFT | Qt::Key_L, nothing,
         [](GridCommands *t, Place place) { return t->strip->isVisible() == (place != IN_FIELD); }},
        {"Ctrl+Shift+Delete", Qt::CTRL | Qt::SHIFT | Qt::Key_Delete,
         [](GridCommands *t, Place) {
             if (!t->strip->isVisible()) t->features->toggle_filter_row();
             t->field(t->EQUITY)->setText(QStringLiteral(">=50"));
         },
         [](GridCommands *t, Place) {
             return !t->features->filter_model()->screen_kept() && t->field(t->EQUITY)->text().isEmpty();
         }},
        {"Ctrl+Shift+M", Qt::CTRL | Qt::SHIFT | Qt::Key_M, nothing,
         [](GridCommands *t, Place) { return t->features->millions_shown() && company_panel()->picture()->millions_shown(); }},
        {"Ctrl+F", Qt::CTRL | Qt::Key_F, nothing,
         [](GridCommands *t, Place) {
             return t->features->find_bar()->isVisible() && t->focused() == t->features->find_bar()->field();
         }},
        {"F3", QKeyCombination(Qt::Key_F3),
         [](GridCommands *t, Place) { t->features->find_bar()->field()->setText(QStringLiteral("1305")); },
         [](GridCommands *t, Place) { return t->view->currentIndex().row() == 5; }},
        {"F1", QKeyCombination(Qt::Key_F1), nothing,
         [](GridCommands *t, Place) { return t->features->help()->isVisible() && t->focused() == t->features->help(); }},
        {"Ctrl+Plus", Qt::CTRL | Qt::Key_Plus, nothing,
         [](GridCommands *t, Place) { return t->view->columnWidth(0) != LIST_COLUMN_WIDTH; }},
        {"Ctrl+=", Qt::CTRL | Qt::Key_Equal, nothing,
         [](GridCommands *t, Place) { return t->view->columnWidth(0) != LIST_COLUMN_WIDTH; }},
        {"Ctrl+Shift+I", Qt::CTRL | Qt::SHIFT | Qt::Key_I, nothing,
         [](GridCommands *t, Place) { return t->features->shown_columns()->measures_shown(); }},
        {"Ctrl+Shift+C", Qt::CTRL | Qt::SHIFT | Qt::Key_C,
         [](GridCommands *t, Place) {
             if (!t->strip->isVisible()) t->features->toggle_filter_row();
             t->field(t->EQUITY)->setText(QStringLiteral(">=50"));
         },
         [](GridCommands *, Place) {
             return QGuiApplication::clipboard()->text() == QString::fromUtf8("最新期 株主資本比率 >=50");
         }},
        {"Ctrl+S", Qt::CTRL | Qt::Key_S, [](GridCommands *t, Place) { t->close_next_dialog(); },
         [](GridCommands *t, Place) { return t->dialog_seen == QLatin1String("QInputDialog"); }},
        {"Ctrl+E", Qt::CTRL | Qt::Key_E, [](GridCommands *t, Place) { t->close_next_dialog(); },
         [](GridCommands *t, Place) { return t->dialog_seen == QLatin1String("QFileDialog"); }},
        {"Ctrl+O", Qt::CTRL | Qt::Key_O, nothing,
         [](GridCommands *t, Place) {
             return t->features->status_line()->notice_text().startsWith(QString::fromUtf8("保存した画面はありません"));
         }},
        {"Ctrl+A", Qt::CTRL | Qt::Key_A, nothing,
         [field_text_selected](GridCommands *t, Place place) {
             return field_text_selected(t, place) || t->view->selectionModel()->selectedRows().size() == 12;
         }},
        {"Ctrl+C", Qt::CTRL | Qt::Key_C, nothing,
         [field_text_selected](GridCommands *t, Place place) {
             return field_text_selected(t, place) || QGuiApplication::clipboard()->text().startsWith(u"code\t");
         }},
    };
    for (const KeyCase &c : cases) {
        for (int place = 0; place < PLACE_COUNT; place++) {
            reset();
            for (int column = 0; column < LIST_COLUMN_COUNT; column++) view->setColumnWidth(column, LIST_COLUMN_WIDTH);
            focus(static_cast<Place>(place));
            c.before(this, static_cast<Place>(place));
            QWidget *target = focused();
            ASSERT_NE(target, nullptr) << c.readme << " in the " << PLACE_NAMES[place];
            QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
            EXPECT_TRUE(c.done(this, static_cast<Place>(place))) << c.readme << " in the " << PLACE_NAMES[place];
        }
    }
}

// Enter and Escape mean what the place they are pressed in makes of them.
TEST_F(GridCommands, EnterAndEscapeDoWhatTheirPlaceMeans)
{
    open_shown();
    const struct {
        Place place;
        Qt::Key key;
        const char *what;
        std::function<bool(GridCommands *)> done;
    } cases[] = {
        {IN_LIST, Qt::Key_Return, "shows the picture", [](GridCommands *) { return company_panel()->shown(); }},
        {IN_PICTURE, Qt::Key_Return, "hides the picture", [](GridCommands *) { return !company_panel()->shown(); }},
        {IN_PICTURE, Qt::Key_Escape, "hides the picture", [](GridCommands *) { return !company_panel()->shown(); }},
        {IN_FIELD, Qt::Key_Return, "goes back to the list", [](GridCommands *t) { return t->view->hasFocus(); }},
        {IN_FIELD, Qt::Key_Escape, "goes back to the list", [](GridCommands *t) { return t->view->hasFocus(); }},
        {IN_FIND, Qt::Key_Escape, "closes the find field",
         [](GridCommands *t) { return !t->features->find_bar()->isVisible(); }},
        {IN_FIND, Qt::Key_Return, "finds",
         [](GridCommands *t) { return t->view->currentIndex().row() == 7 && t->view->hasFocus(); }},
    };
    for (const auto &c : cases) {
        reset();
        focus(c.place);
        if (c.place == IN_FIND) features->find_bar()->field()->setText(QStringLiteral("1307"));
        QTest::keyClick(focused(), c.key);
        EXPECT_TRUE(c.done(this)) << PLACE_NAMES[c.place] << ": " << c.what;
    }
    // Escape in the list closes what was opened last over it: the find field, then the picture.
    reset();
    focus(IN_PICTURE);
    features->open_find();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(features->find_bar()->isVisible());
    EXPECT_TRUE(company_panel()->shown());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(company_panel()->shown());
    // And the F1 panel goes with Escape pressed in it.
    QTest::keyClick(view, Qt::Key_F1);
    ASSERT_TRUE(features->help()->isVisible());
    QTest::keyClick(features->help(), Qt::Key_Escape);
    EXPECT_FALSE(features->help()->isVisible());
    EXPECT_TRUE(view->hasFocus());
}

// The keys of the README's table of the list window, as it writes them.
std::set<std::string> readme_keys()
{
    std::ifstream readme(std::string(ZELM_SOURCE_DIR) + "/README.md");
    std::string line;
    bool in_table = false;
    std::set<std::string> keys;
    const std::regex key(R"((?:Ctrl\+Shift\+|Ctrl\+|Shift\+)[A-Za-z0-9=+]+|\bF[0-9]+\b|\bEnter\b|\bEscape\b|\bTab\b)");
    while (std::getline(readme, line)) {
        if (line.rfind("## Using the list window", 0) == 0) in_table = true;
        else if (in_table && line.rfind("#", 0) == 0) break;
        if (!in_table || line.rfind("|", 0) != 0) continue;
        std::string first = line.substr(1, line.find('|', 1) - 1);  // the key column
        for (std::sregex_iterator at(first.begin(), first.end(), key), end; at != end; ++at) keys.insert(at->str());
    }
    return keys;
}

TEST_F(GridCommands, TheF1PanelNamesEveryKeyOfTheReadmeAndEveryCommand)
{
    open_shown();
    QTest::keyClick(view, Qt::Key_F1);
    ASSERT_TRUE(features->help()->isVisible());
    QString shown = features->help()->toPlainText();
    std::set<std::string> keys = readme_keys();
    ASSERT_GE(keys.size(), 10u);
    for (std::string key : keys) {
        // Written for a person: "Ctrl+Plus" is the key Qt names "Ctrl++".
        if (key == "Ctrl+Plus") key = "Ctrl++";
        QString native = QKeySequence::fromString(QString::fromStdString(key)).toString(QKeySequence::NativeText);
        EXPECT_TRUE(shown.contains(native)) << key << " (" << native.toStdString() << ") is not in the panel";
    }
    for (const ViewerCommand &command : features->commands()->all()) {
        EXPECT_TRUE(shown.contains(command.action->text())) << command.action->text().toStdString();
        EXPECT_TRUE(shown.contains(ViewerCommands::keys_text(command.action)))
            << command.action->text().toStdString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral(">=0|=")));  // and the condition forms
}

// The menu that a right-click opens, once it is on the screen; null when none opened.
QMenu *menu_after_right_click(QWidget *on, QPoint at)
{
    QMenu *found = nullptr;
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
    QApplication::sendEvent(on, &event);
    QTest::qWait(50);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (QMenu *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible()) found = menu;
    return found;
}

TEST_F(GridCommands, ARightClickOnARowOrATitleOpensAMenuOfTheCommandsWithTheirKeys)
{
    open_shown();
    QHeaderView *header = view->horizontalHeader();
    const struct {
        const char *what;
        QWidget *on;
        QPoint at;
        const char *has;  // one command it must offer
    } cases[] = {
        {"a row", view->viewport(), view->visualRect(view->model()->index(2, SALES)).center(), "行をコピー"},
        {"a title", header->viewport(), QPoint(header->sectionViewportPosition(SALES) + 10, 5), "この列で並べ替え（もう一度で逆順）"},
    };
    for (const auto &c : cases) {
        QMenu *menu = menu_after_right_click(c.on, c.at);
        ASSERT_NE(menu, nullptr) << c.what;
        bool has = false;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator()) continue;
            has = has || action->text() == QString::fromUtf8(c.has);
            // Each command is the list's own action, so the menu shows its key.
            EXPECT_NE(features->commands()->find(action->text()), nullptr) << action->text().toStdString();
        }
        EXPECT_TRUE(has) << c.what;
        if (QString::fromUtf8(c.has).startsWith(u"この列")) {
            // A sort from the title's menu sorts by that title's column, as a click does.
            QAction *sort = features->commands()->find(QString::fromUtf8(c.has));
            sort->trigger();
            EXPECT_EQ(sort_directions[SALES], SORT_ASCENDING);
        }
        menu->close();
    }
}

// A screen narrowed, widened and narrowed again with every shown row
// selected, and sorted: the rows shown follow the conditions and the
// selection stays on its companies, as whole rows.
TEST_F(GridCommands, ReNarrowingWithEveryRowSelectedKeepsTheSelectionAsRows)
{
    open_shown(40);
    FilterModel *filter = features->filter_model();
    auto selected_codes = [&]() {
        std::set<std::string> codes;
        for (const QModelIndex &row : view->selectionModel()->selectedRows())
            codes.insert(row.data().toString().toStdString());
        return codes;
    };
    auto shown_codes = [&]() {
        std::set<std::string> codes;
        for (int row = 0; row < filter->rowCount(); row++) codes.insert(filter->index(row, 0).data().toString().toStdString());
        return codes;
    };
    features->toggle_filter_row();
    field(EQUITY)->setText(QStringLiteral(">=50"));  // equity k*10: 35 of 40
    ASSERT_EQ(filter->rowCount(), 35);
    view->selectAll();
    std::set<std::string> was_selected = selected_codes();
    ASSERT_EQ(was_selected.size(), 35u);
    const struct {
        const char *field;
        int shown;
    } steps[] = {{">=5", 39}, {">=50", 35}, {">=300", 10}, {"<=100|>=380", 13}};
    for (const auto &step : steps) {
        field(EQUITY)->setText(QString::fromLatin1(step.field));
        EXPECT_EQ(filter->rowCount(), step.shown) << step.field;
        // The companies selected before and shown now, as whole rows, each
        // once (a company hidden leaves the selection, as in any filtered list).
        std::set<std::string> wanted;
        for (const std::string &code : shown_codes())
            if (was_selected.count(code)) wanted.insert(code);
        EXPECT_EQ(selected_codes(), wanted) << step.field;
        EXPECT_EQ(static_cast<size_t>(view->selectionModel()->selectedRows().size()), wanted.size()) << step.field;
        for (const QModelIndex &row : view->selectionModel()->selectedRows())
            EXPECT_TRUE(view->selectionModel()->isRowSelected(row.row(), QModelIndex())) << step.field;
        was_selected = selected_codes();
    }
    // A selection of some rows only goes through a re-filter and a sort on its companies.
    field(EQUITY)->setText(QStringLiteral(">=0"));
    view->clearSelection();
    for (int row : {5, 6, 20})
        view->selectionModel()->select(filter->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    std::set<std::string> chosen = selected_codes();
    field(EQUITY)->setText(QStringLiteral(">=40"));
    EXPECT_EQ(selected_codes(), chosen);
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view->horizontalHeader()->sectionViewportPosition(1) + 5, 5));  // sort by name
    EXPECT_EQ(selected_codes(), chosen);
    field(EQUITY)->setText(QStringLiteral(">=350"));
    EXPECT_EQ(selected_codes(), std::set<std::string>{});  // 1305, 1306 and 1320 are hidden now
    field(EQUITY)->setText(QStringLiteral(">=0"));
    EXPECT_EQ(filter->rowCount(), 40);
}

// Tab goes from field to field and passes a column dragged to width 0, as the
// next field is the next one a user can see.
TEST_F(GridCommands, TabSkipsTheFieldOfAColumnOfNoWidth)
{
    open_shown();
    const int PERIOD_END = period_column(FIELD_PERIOD_END, 0);
    const int ANNOUNCED = period_column(FIELD_ANNOUNCED, 0);
    view->horizontalHeader()->resizeSection(ANNOUNCED, 0);
    features->toggle_filter_row();
    field(PERIOD_END)->setFocus();
    QTest::keyClicks(field(PERIOD_END), QStringLiteral("2007/3"));
    QTest::keyClick(field(PERIOD_END), Qt::Key_Tab);
    QTest::keyClicks(focused(), QStringLiteral("12"));
    EXPECT_EQ(field(PERIOD_END)->text(), QStringLiteral("2007/3"));
    EXPECT_TRUE(field(ANNOUNCED)->text().isEmpty());
    EXPECT_EQ(field(ANNOUNCED + 1)->text(), QStringLiteral("12"));  // 決算月数
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), field(PERIOD_END));
}

}  // namespace
