// Kept screens in their file under a temporary $XDG_CONFIG_HOME: saved and
// loaded back, edited by hand, a wrong line skipped whole, a file that cannot
// be written said and the old one left whole.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/edition.h"
#include "grid/column_reading.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/saved_screens.h"
#include "grid/screen_line.h"
#include "platform/window/qt_text.h"
#include "tests/grid/file_size_limit.h"
#include "tests/grid/screen_forms.h"

namespace {

// Each test gets its own temporary config folder, and $XDG_CONFIG_HOME points to it from SetUp to
// TearDown, so saved_screens_path() never leads to the user's own file while a test runs. Tests
// save with save_screen(), or put raw text in place with write(), then read back with
// load_saved_screens() or contents(). Screens come back through one vector and complaints about
// single lines through another. The tests hold both functions to the file's order of lines, its
// wording and its state after a failed save.
struct SavedScreens : ::testing::Test {
    QTemporaryDir config;
    // Read while the fixture is constructed, before SetUp changes the variable. qgetenv gives an
    // empty array for an unset variable as well as an empty one, so the flag below tells the two
    // apart on restoring.
    QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
    bool had_config = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");

    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    // GoogleTest calls this even when the ASSERT in SetUp failed. The members are destroyed later,
    // so the variable stops naming the folder before QTemporaryDir deletes it.
    void TearDown() override
    {
        if (had_config) qputenv("XDG_CONFIG_HOME", old_config);
        else qunsetenv("XDG_CONFIG_HOME");
    }
    QString path() const { return saved_screens_path(); }
    QByteArray contents() const
    {
        // A missing file and an empty one both give an empty array.
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const char *utf8) const
    {
        // save_screen is not used here, so the folder has to be made first: opening a QFile
        // creates the file but not its parent folder.
        QDir().mkpath(config.path() + QStringLiteral("/zelm"));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes up to the terminating zero. The bytes go to disk when the local QFile is
        // destroyed, so a load after this call sees them.
        file.write(utf8);
    }
};

SavedScreen screen_named(const char *name, std::vector<std::pair<int, const char *>> conditions)
{
    SavedScreen screen;
    screen.name = QString::fromUtf8(name);
    // Every column needs its slot, as the loop below indexes by column number without a check. A
    // column listed twice keeps the later condition.
    screen.conditions.assign(static_cast<size_t>(ALL_COLUMN_COUNT), QString());
    for (const auto &c : conditions) screen.conditions[static_cast<size_t>(c.first)] = QString::fromUtf8(c.second);
    return screen;
}

// Two screens are the same when they read the same conditions, sort and columns.
void expect_same(const SavedScreen &read, const SavedScreen &saved)
{
    EXPECT_EQ(read.name, saved.name);
    // Conditions are compared as the line text they make, so two spellings that are written alike
    // count as equal.
    EXPECT_EQ(screen_line_text(read.conditions.data(), ALL_COLUMN_COUNT),
              screen_line_text(saved.conditions.data(), ALL_COLUMN_COUNT));
    EXPECT_EQ(read.sort_column, saved.sort_column);
    EXPECT_EQ(read.sort_descending, saved.sort_descending);
    EXPECT_EQ(read.measures_shown, saved.measures_shown);
    // Only the saved side is sorted, on a copy: the loader itself must return hidden columns in
    // ascending order.
    std::vector<int> hidden = saved.hidden_columns;
    std::sort(hidden.begin(), hidden.end());
    EXPECT_EQ(read.hidden_columns, hidden);
}

TEST_F(SavedScreens, LiveInTheEditionsFileUnderTheConfigFolder)
{
    EXPECT_EQ(path(), config.path() + QStringLiteral("/zelm/screens-") + QString::fromUtf8(EDITION_NAME) +
                          QStringLiteral(".txt"));
    std::vector<SavedScreen> screens;
    std::vector<QString> problems;
    EXPECT_TRUE(load_saved_screens(path(), &screens, &problems));  // no file yet: no screen, no problem
    EXPECT_TRUE(screens.empty());
    EXPECT_TRUE(problems.empty());
}

TEST_F(SavedScreens, ComeBackAsSavedTheLastSavedFirst)
{
    // The distance from a column to the same field one period earlier: SALES is the latest 売上高,
    // SALES + L the one the file calls 前期.
    const int L = BLOCK_ROW_COUNT;
    const int DAY = field_column(FIELD_ANNOUNCED, 0), SALES = field_column(FIELD_SALES, 0);
    SavedScreen growth = screen_named("増収2期", {{measure_of("増収率", 0), ">0"},
                                                 {measure_of("増収率", 1), ">0"},
                                                 {measure_of("営業利益率", 0), ">10%"},
                                                 {1, "<>ホールディングス"}});
    growth.sort_column = measure_of("営業利益率", 0);
    growth.sort_descending = true;
    growth.measures_shown = true;
    // Out of order on purpose. The three DAY columns cover every period and are written as one 全期
    // entry, while SALES + L stands alone as 前期 売上高.
    growth.hidden_columns = {DAY + 2 * L, DAY, DAY + L, SALES + L, 1};
    // The outer spaces and the tab test the cleaning of names: a tab separates the fields of a
    // line, so one left in the name would shift all fields after it.
    SavedScreen value = screen_named("  割安\t株 ", {{field_column(FIELD_EQUITY_RATIO, 0), ">=50"},
                                                 {field_column(FIELD_NET_PROFIT, 0), ">=0|="},
                                                 {field_column(FIELD_NET_PROFIT, 1), ">=0|="},
                                                 {field_column(FIELD_NET_PROFIT, 2), ">=0|="}});
    value.sort_column = SALES;
    QString error;
    ASSERT_TRUE(save_screen(path(), growth, &error)) << error.toStdString();
    ASSERT_TRUE(save_screen(path(), value, &error)) << error.toStdString();

    std::vector<SavedScreen> screens;
    std::vector<QString> problems;
    ASSERT_TRUE(load_saved_screens(path(), &screens, &problems));
    EXPECT_TRUE(problems.empty()) << problems.front().toStdString();
    ASSERT_EQ(screens.size(), 2u);
    value.name = QStringLiteral("割安 株");  // a tab is no part of a name
    // Saved second, read first.
    expect_same(screens[0], value);
    expect_same(screens[1], growth);

    // Readable by hand: one line a screen, its columns named as the list names them.
    QString text = QString::fromUtf8(contents());
    EXPECT_TRUE(text.startsWith(u'#')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "増収2期\t名称 <>ホールディングス · 最新期 営業利益率 >10% · 最新期 増収率 >0 · 前期 増収率 >0\t"
        "最新期 営業利益率 降順\t指標あり\t名称 · 全期 ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("前期 売上高\n"))) << text.toStdString();

    // The same name again replaces the old line and comes first.
    growth.sort_column = -1;
    growth.sort_descending = false;
    growth.hidden_columns.clear();
    ASSERT_TRUE(save_screen(path(), growth, &error)) << error.toStdString();
    // The vectors still hold the first load's screens. A size of 2 below shows that loading
    // replaces their contents; appending would give 4.
    ASSERT_TRUE(load_saved_screens(path(), &screens, &problems));
    ASSERT_EQ(screens.size(), 2u);
    expect_same(screens[0], growth);
    expect_same(screens[1], value);
    EXPECT_EQ(QString::fromUtf8(contents()).count(QStringLiteral("増収2期")), 1);
}

TEST_F(SavedScreens, EveryConditionFormComesBackThroughTheFile)
{
    SavedScreen every;
    every.name = QStringLiteral("全部");
    every.conditions = every_condition_form();
    QString error;
    ASSERT_TRUE(save_screen(path(), every, &error)) << error.toStdString();
    std::vector<SavedScreen> screens;
    std::vector<QString> problems;
    ASSERT_TRUE(load_saved_screens(path(), &screens, &problems));
    // The message looks at problems before taking its first entry, since a screen can be absent
    // without a complaint.
    ASSERT_EQ(screens.size(), 1u) << (problems.empty() ? "" : problems[0].toStdString());
    for (int column = 0; column < ALL_COLUMN_COUNT; column++) {
        const QString &typed = every.conditions[static_cast<size_t>(column)];
        // The file keeps the plain form of a condition, not the typed one, and that form depends
        // on how the column is read. So the expected text is worked out for each column.
        EXPECT_EQ(screens[0].conditions[static_cast<size_t>(column)], plain_condition_text(typed, column_reading(column)))
            << column_reference(column).toStdString() << ": " << typed.toStdString();
    }
    EXPECT_TRUE(screens[0].measures_shown);  // it holds conditions on measures
}

// What a user may write into the file with an editor, right and wrong.
TEST_F(SavedScreens, HandEditedLinesAreReadAndWrongOnesSkippedWhole)
{
    const int L = BLOCK_ROW_COUNT;
    const int SALES = field_column(FIELD_SALES, 0), NET = field_column(FIELD_NET_PROFIT, 0);
#if defined(ZELM_EDITION_CONSOLIDATED)
    const char *other_edition = "最新期 1株当り配当 >=10";
#else
    const char *other_edition = "最新期 （決算発表日） >=2007/5/1";
#endif
    std::string file = std::string("\xEF\xBB\xBF# my screens\r\n") +  // a byte-order mark, CR LF
                       "\r\n"
                       "二期増収\t最新期 売上高 >0・前期 売上高 >0\r\n"                       // 3: two fields only
                       "  \t最新期 売上高 >0\n"                                               // 4: no name
                       "他版\t" + other_edition + "\n"                                          // 5: another edition's line
                       "並べ替え違い\t最新期 売上高 >0\t最新期 売上高 上から\n"                  // 6: a good line, a bad sort
                       "黒字\t全期 当期利益 >=0|=\t\t指標なし\n"                              // 7: measures off
                       "指標の字\t最新期 売上高 >0\t\t指標\n"                                 // 8
                       "隠し違い\t\t\t\t最新期 売上げ\n"                                      // 9
                       "欄が多い\t\t\t\t\t余り\n"                                             // 10
                       "転換\t最新期 当期増益率 =黒字転換\t前期 売上高 昇順\t指標なし\t全期 決算月数 · code\n"  // 11
                       "全期並べ\t\t全期 売上高 降順\n";                                     // 12
    write(file.c_str());
    std::vector<SavedScreen> screens;
    std::vector<QString> problems;
    ASSERT_TRUE(load_saved_screens(path(), &screens, &problems));
    ASSERT_EQ(screens.size(), 3u);

    EXPECT_EQ(screens[0].name, QStringLiteral("二期増収"));
    EXPECT_EQ(screens[0].conditions[static_cast<size_t>(SALES)], QStringLiteral(">0"));
    EXPECT_EQ(screens[0].conditions[static_cast<size_t>(SALES + L)], QStringLiteral(">0"));
    EXPECT_EQ(screens[0].sort_column, -1);
    EXPECT_FALSE(screens[0].measures_shown);
    EXPECT_TRUE(screens[0].hidden_columns.empty());
    EXPECT_EQ(screens[1].name, QStringLiteral("黒字"));
    // 全期 spreads one condition over the three periods, and NET + 2 * L is the last of them.
    EXPECT_EQ(screens[1].conditions[static_cast<size_t>(NET + 2 * L)], QStringLiteral(">=0|="));
    // A condition on a measure shows the measures, whatever the line says.
    EXPECT_EQ(screens[2].name, QStringLiteral("転換"));
    EXPECT_TRUE(screens[2].measures_shown);
    EXPECT_EQ(screens[2].sort_column, SALES + L);
    EXPECT_FALSE(screens[2].sort_descending);
    const int MONTHS = field_column(FIELD_MONTHS, 0);
    // "code" is read as column 0. It comes first here although the line names it last.
    EXPECT_EQ(screens[2].hidden_columns, (std::vector<int>{0, MONTHS, MONTHS + L, MONTHS + 2 * L}));

    // One beginning for each refused line, in file order. Each names the line and, where a field
    // is at fault, that field.
    const char *said[] = {"4行目: 名前がありません", "5行目: 条件: ", "6行目: 並べ替え: ", "8行目: 指標: ",
                          "9行目: 隠した列: 「最新期 売上げ」", "10行目: 欄が多すぎます", "12行目: 並べ替え: 並べ替える列は1つ"};
    // Has to stop the test on a mismatch, because the loop indexes said by the position in
    // problems.
    ASSERT_EQ(problems.size(), std::size(said));
    for (size_t k = 0; k < problems.size(); k++)
        EXPECT_TRUE(problems[k].startsWith(QString::fromUtf8(said[k]))) << problems[k].toStdString();
    EXPECT_TRUE(problems[1].contains(QStringLiteral("この版にない列"))) << problems[1].toStdString();

    // Saving keeps every line it could not read, and replaces one of the same name.
    SavedScreen fixed = screen_named("並べ替え違い", {{SALES, ">0"}});
    fixed.sort_column = SALES;
    QString error;
    ASSERT_TRUE(save_screen(path(), fixed, &error)) << error.toStdString();
    QString text = QString::fromUtf8(contents());
    // The new line goes below the opening comment and blank line but above the other screens. CR
    // LF has become LF.
    EXPECT_TRUE(text.startsWith(QStringLiteral("# my screens\n\n並べ替え違い\t"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("上から")));
    for (const char *kept : {"  \t最新期 売上高 >0\n", "指標の字\t最新期 売上高 >0\t\t指標\n", "欄が多い\t\t\t\t\t余り\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(kept))) << kept;
    ASSERT_TRUE(load_saved_screens(path(), &screens, &problems));
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[0].name, QStringLiteral("並べ替え違い"));
    EXPECT_EQ(problems.size(), std::size(said) - 1);
}

TEST_F(SavedScreens, AFileThatCannotBeWrittenIsSaidAndTheOldOneStaysWhole)
{
    SavedScreen screen = screen_named("増収", {{field_column(FIELD_SALES, 0), ">0"}});
    QString error;

    // The folder cannot be made: a file stands where it would be.
    {
        // Opening for writing creates an ordinary file named zelm, and the block closes it before
        // the save is tried.
        QFile blocker(config.path() + QStringLiteral("/zelm"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(save_screen(path(), screen, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("フォルダ"))) << error.toStdString();
    EXPECT_TRUE(error.contains(config.path())) << error.toStdString();
    ASSERT_TRUE(QFile::remove(config.path() + QStringLiteral("/zelm")));

    // A folder where the file would be.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_FALSE(save_screen(path(), screen, &error));
    // Either wording will do: a save has to keep the old lines, so it may already fail on reading
    // them.
    EXPECT_TRUE(error.contains(QStringLiteral("書けません")) || error.contains(QStringLiteral("読めません")))
        << error.toStdString();
    ASSERT_TRUE(QDir(path()).removeRecursively());

    // The disk full halfway: the error is said, the old file stays as it was.
    ASSERT_TRUE(save_screen(path(), screen, &error)) << error.toStdString();
    QByteArray before = contents();
    // The temporary string lives to the end of this statement, by which time screen_named has made
    // its own copy.
    SavedScreen large = screen_named("大きい", {{1, std::string(3000, 'a').c_str()}});
    {
        // The 3000 letters of the condition exceed the limit of 1024, so the write fails partway.
        // The block confines the limit to this one save.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(save_screen(path(), large, &error));
    }
    // The system's reason (EFBIG), not Qt's word for a short write.
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << error.toStdString();
    // Byte for byte, so a half-written or emptied file would show.
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(config.path() + QStringLiteral("/zelm")).entryList(QDir::Files).size(), 1);  // no temporary left

    screen.name = QStringLiteral("  ");
    // Outer spaces are no part of a name, so two spaces leave no name at all.
    EXPECT_FALSE(save_screen(path(), screen, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("名前"))) << error.toStdString();
}

}  // namespace
