// Screens kept, in the viewer's list on Qt's offscreen platform: the screen's
// line copied and pasted into a field, saved under a name and applied again
// from the list of saved screens; what this edition cannot take is refused
// whole.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "grid/company_list.h"
#include "grid/filter_model.h"
#include "grid/filter_strip.h"
#include "grid/list_columns.h"
#include "grid/measure_sorting.h"
#include "grid/measures.h"
#include "grid/screen_keeper.h"
#include "grid/screen_line.h"
#include "grid/shown_columns.h"
#include "grid/status_line.h"
#include "platform/window/qt_text.h"
#include "tests/grid/shown_grid.h"

namespace {

int measure(const char *title, int band)
{
    for (int m = 0; m < MEASURE_COUNT; m++)
        if (unicode_text(edition_measures[m].title) == QString::fromUtf8(title)) return measure_column(band, m);
    return -1;
}

// Key by key, as a keyboard or an input method gives them (QTest has no key for a kanji).
void type_text(QWidget *into, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(into, &press);
    }
}

struct GridScreensKept : ShownGrid {
    FilterStrip *strip = nullptr;
    ScreenKeeper *keeper = nullptr;
    QTemporaryDir folder;
    const int NET = period_column(FIELD_NET_PROFIT, 0);

    void open_shown()
    {
        for (int k = 0; k < 6; k++) {
            SettlementRecord p[2] = {period(2007, 3, 100 + 10 * k), period(2006, 3, 100)};
            p[0].operating_profit = 5 * k, p[1].operating_profit = 1;
            p[0].net_profit = k - 2, p[1].net_profit = 1;
            add_company(1301 + k, "c", 2, p);  // sales growth 10k %, margin 5k/(100+10k)
        }
        ASSERT_NO_FATAL_FAILURE(show_window());
        strip = features->filter_strip();
        keeper = features->screen_keeper();
        ASSERT_TRUE(folder.isValid());
        keeper->path = folder.filePath(QStringLiteral("zelm/screens.txt"));
    }
    std::string shown_codes()
    {
        std::string all;
        for (int row = 0; row < view->model()->rowCount(); row++)
            all += (row ? " " : "") + view->model()->index(row, 0).data().toString().toStdString();
        return all;
    }
    // Puts text on the clipboard and pastes it into column's field, as Ctrl+V does.
    void paste(int column, const QString &text)
    {
        if (!strip->isVisible()) features->toggle_filter_row();
        QGuiApplication::clipboard()->setText(text);
        QLineEdit *field = strip->field(column);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    // A command's key in the list, the window active again after a dialog (the desktop gives it back).
    void command_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        view->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
    }
    // Answers the next dialog the keeper opens: text into its line (or Enter in its list).
    void answer_next(const QString &text)
    {
        QTimer::singleShot(100, [text]() {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            if (QLineEdit *line = dialog->findChild<QLineEdit *>()) type_text(line, text);
            QWidget *target = dialog->findChild<QListWidget *>();
            if (!target) target = dialog->findChild<QLineEdit *>();
            QTest::keyClick(target ? target : dialog, Qt::Key_Return);
        });
    }
};

TEST_F(GridScreensKept, TheCopiedLinePastedIntoAnyFieldAppliesTheWholeScreen)
{
    open_shown();
    features->shown_columns()->set_measures_shown(true);
    features->toggle_filter_row();
    strip->field(measure("増収率", 0))->setText(QStringLiteral(">20"));
    strip->field(measure("営業利益率", 0))->setText(QStringLiteral(">10%"));
    const std::string screened = shown_codes();
    EXPECT_EQ(screened, "1304 1305 1306");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QString line = QGuiApplication::clipboard()->text();
    EXPECT_EQ(line, QString::fromUtf8("最新期 営業利益率 >10% · 最新期 増収率 >20"));

    // Another window's screen, started afresh: measures off, no condition.
    features->clear_screen();
    features->shown_columns()->set_measures_shown(false);
    ASSERT_EQ(shown_codes(), "1301 1302 1303 1304 1305 1306");
    paste(NET, line);
    EXPECT_EQ(shown_codes(), screened);
    EXPECT_TRUE(features->shown_columns()->measures_shown());
    EXPECT_EQ(strip->field(NET)->text(), QString());  // the line went where it belongs
    EXPECT_EQ(strip->field(measure("増収率", 0))->text(), QStringLiteral(">20"));
}

TEST_F(GridScreensKept, ALineThisEditionCannotTakeIsRefusedWholeAndSaysWhy)
{
    open_shown();
    features->toggle_filter_row();
    strip->field(NET)->setText(QStringLiteral(">0"));
    ASSERT_EQ(shown_codes(), "1304 1305 1306");
    const struct {
        const char *what;
        const char *line;
    } cases[] = {
        {"a title of no edition", "最新期 売上高 >0 · 最新期 株価 >10"},
        {"a condition its field refuses", "最新期 売上高 >0 · 最新期 決算年月日 2007/13"},
        {"a column twice", "最新期 売上高 >0 · 最新期 売上高 <5"},
        // The other edition's line: a title only it has.
        {"another edition's line", edition_has_field(FIELD_DIVIDEND) ? "最新期 売上高 >0 · 最新期 （決算発表日） >=2007/1"
                                                                     : "最新期 売上高 >0 · 最新期 1株当り配当 >0"},
    };
    for (const auto &c : cases) {
        paste(SALES, QString::fromUtf8(c.line));
        EXPECT_EQ(strip->field(SALES)->text(), QString()) << c.what;  // as it was
        EXPECT_EQ(strip->field(NET)->text(), QStringLiteral(">0")) << c.what;
        EXPECT_EQ(shown_codes(), "1304 1305 1306") << c.what;
        EXPECT_TRUE(features->status_line()->text().contains(QString::fromUtf8("この画面は使えません")))
            << c.what << ": " << features->status_line()->text().toStdString();
    }
    // Typed key by key, a line is a field's condition being written, not a screen.
    strip->field(SALES)->setFocus();
    type_text(strip->field(SALES), QString::fromUtf8("最新期 売上高 >0"));
    EXPECT_EQ(strip->field(SALES)->text(), QString::fromUtf8("最新期 売上高 >0"));
    EXPECT_EQ(shown_codes(), "1304 1305 1306");
}

TEST_F(GridScreensKept, SavedScreensComeBackLastSavedFirstAndApplyWhole)
{
    open_shown();
    features->toggle_filter_row();
    strip->field(NET)->setText(QStringLiteral(">=0"));
    view->setFocus();
    answer_next(QString::fromUtf8("黒字"));
    command_key(Qt::Key_S);

    features->shown_columns()->set_measures_shown(true);
    features->shown_columns()->hide_column(period_column(FIELD_ANNOUNCED, 0));
    strip->field(NET)->clear();
    strip->field(measure("増収率", 0))->setText(QStringLiteral(">=30"));
    features->measure_sorting()->sort(measure("営業利益率", 0), false);
    answer_next(QString::fromUtf8("増収"));
    command_key(Qt::Key_S);
    EXPECT_TRUE(features->status_line()->text().contains(QString::fromUtf8("画面「増収」を保存しました")))
        << features->status_line()->text().toStdString();

    QFile file(keeper->path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#')) lines << line;  // the file's notes
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("増収\t最新期 増収率 >=30\t最新期 営業利益率 降順\t指標あり\t") +
                                    column_reference(period_column(FIELD_ANNOUNCED, 0))))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("黒字\t最新期 当期利益 >=0"))) << lines[1].toStdString();

    // Back to a bare list, then Ctrl+O and Enter: the one saved last.
    features->clear_screen();
    features->shown_columns()->show_every_column();
    features->shown_columns()->set_measures_shown(false);
    click(SALES);
    answer_next(QString());
    command_key(Qt::Key_O);
    EXPECT_EQ(shown_codes(), "1306 1305 1304");  // growth of 30 or more, by margin downwards
    EXPECT_TRUE(features->shown_columns()->measures_shown());
    EXPECT_EQ(features->shown_columns()->hidden_columns(), std::vector<int>{period_column(FIELD_ANNOUNCED, 0)});
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(), measure("営業利益率", 0));
}

}  // namespace
