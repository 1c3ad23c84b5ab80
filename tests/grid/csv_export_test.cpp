// The CSV file out: read back by Python's csv module as the rows and columns
// given, opened by LibreOffice Calc with figures as numbers and dates as
// texts (where it is installed), and a file that cannot be written said.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/csv_export.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/screen_line.h"
#include "platform/window/qt_text.h"
#include "tests/grid/calc_csv.h"
#include "tests/grid/file_size_limit.h"
#include "tests/grid/python_csv.h"
#include "tests/grid/screen_forms.h"

namespace {

// Rows of Shift_JIS cells by column number, as the list and the measures hold them.
struct Table {
    std::vector<std::map<int, std::string>> rows;
    CsvCell cell() const
    {
        return [this](int row, int column, char *buffer) -> const char * {
            const auto &cells = rows[static_cast<size_t>(row)];
            auto found = cells.find(column);
            if (found == cells.end()) return "";
            // Half the cells come through the buffer, as a model's bytes would.
            if (column % 2) return found->second.c_str();
            snprintf(buffer, LIST_TEXT_SIZE, "%s", found->second.c_str());
            return buffer;
        };
    }
};

// The fixture's texts as the list holds them.
std::string sjis(const char *utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(3 * strlen(utf8) + 1, '\0');
    char *in = const_cast<char *>(utf8), *to = &out[0];
    size_t in_left = strlen(utf8), out_left = out.size();
    iconv(cd, &in, &in_left, &to, &out_left);
    iconv_close(cd);
    out.resize(out.size() - out_left);
    return out;
}

struct CsvExport : ::testing::Test {
    QTemporaryDir folder;
    Table table;
    std::vector<int> columns;
    const int L = BLOCK_ROW_COUNT;
    const int END = field_column(FIELD_PERIOD_END, 0), DAY = field_column(FIELD_ANNOUNCED, 0);
    const int SALES = field_column(FIELD_SALES, 0), NET = field_column(FIELD_NET_PROFIT, 0);
    const int EPS = field_column(FIELD_EPS, 0), RATIO = field_column(FIELD_EQUITY_RATIO, 0);
    const int GROWTH = measure_of("当期増益率", 0), MARGIN = measure_of("営業利益率", 0);

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The shown columns in the order shown: some hidden, a measure among them.
        columns = {1, 0, SALES, MARGIN, NET, GROWTH, NET + L, END, DAY, EPS, RATIO};
#if !defined(ZELM_EDITION_CONSOLIDATED)
        columns.push_back(field_column(FIELD_DIVIDEND_NOTE, 0));
#endif
        auto row = [&](const char *code, const char *name, std::map<int, std::string> cells) {
            cells[0] = code;
            cells[1] = sjis(name);
            table.rows.push_back(cells);
        };
        const int NOTE = field_column(FIELD_DIVIDEND_NOTE, 0);
        row("1301", "見本水産", {{SALES, "123456000000"}, {NET, "-7000000"}, {NET + L, "2900000"}, {END, "2007/3"},
                                 {DAY, "2007/5/11"}, {EPS, "-12.50"}, {RATIO, "41.3"}, {MARGIN, "0.00"},
                                 {GROWTH, sjis("赤字転落")}, {NOTE, sjis("記念配当")}});
        row("1332", "A,B \"C\" 株式会社", {{SALES, "0"}, {END, "2006/12"}, {DAY, "2007/2/1"}, {MARGIN, "-3.25"},
                                          {GROWTH, sjis("黒字転換")}, {NOTE, "a,b"}});
        row("9984", "  空白で始まる名", {});  // no period at all: every period cell empty
        row("9999", "ｶﾀｶﾅ=1+1", {{SALES, "999999999999999999999"}, {END, "2007/3"}, {RATIO, "100.0"}});
    }
    QString path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // What the file must hold, in UTF-8: titles with their periods, then the cells.
    std::vector<std::vector<std::string>> expected() const
    {
        std::vector<std::vector<std::string>> lines(1);
        for (int column : columns) lines[0].push_back(column_reference(column).toStdString());
        for (const auto &cells : table.rows) {
            lines.emplace_back();
            for (int column : columns) {
                auto found = cells.find(column);
                lines.back().push_back(found == cells.end() ? "" : unicode_text(found->second.c_str()).toStdString());
            }
        }
        return lines;
    }
};


TEST_F(CsvExport, PythonsCsvReadsBackTheRowsAndColumnsGiven)
{
    QString error;
    ASSERT_TRUE(export_csv(path("out.csv"), columns.data(), static_cast<int>(columns.size()),
                           static_cast<int>(table.rows.size()), table.cell(), &error))
        << error.toStdString();
    std::string failure;
    EXPECT_EQ(read_with_python(path("out.csv"), &failure), expected()) << failure;

    QFile file(path("out.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));  // no byte-order mark
    EXPECT_EQ(bytes.count("\r\n"), static_cast<qsizetype>(table.rows.size() + 1));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));  // every line ends in CR LF
    QString text = QString::fromUtf8(bytes);
    // Names, notes and dates quoted, so a spreadsheet keeps them as texts;
    // figures and the code bare; an empty cell empty, whatever its column.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\"見本水産\",1301,123456000000,0.00,-7000000,赤字転落,2900000,"
                                             "\"2007/3\",\"2007/5/11\",-12.50,41.3")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"A,B \"\"C\"\" 株式会社\",1332,0,-3.25,,黒字転換,,\"2006/12\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"  空白で始まる名\",9984,,,,,,,,,")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("名称,code,最新期 売上高,最新期 営業利益率,最新期 当期利益,"
                                               "最新期 当期増益率,前期 当期利益,")))
        << text.toStdString();
}

TEST_F(CsvExport, QuotesWhatRfc4180Quotes)
{
    // Cells the list never holds but the format must carry: line ends and quotes.
    Table odd;
    odd.rows = {{{0, "1\r\n2"}, {SALES, "\""}, {NET, ","}}, {{0, ""}, {SALES, "plain"}}};
    std::vector<int> three = {0, SALES, NET};
    QByteArray csv = csv_text(three.data(), 3, 2, odd.cell());
    EXPECT_EQ(csv.toStdString(),
              "code,\xE6\x9C\x80\xE6\x96\xB0\xE6\x9C\x9F \xE5\xA3\xB2\xE4\xB8\x8A\xE9\xAB\x98,"  // 最新期 売上高
              "\xE6\x9C\x80\xE6\x96\xB0\xE6\x9C\x9F \xE5\xBD\x93\xE6\x9C\x9F\xE5\x88\xA9\xE7\x9B\x8A\r\n"  // 最新期 当期利益
              "\"1\r\n2\",\"\"\"\",\",\"\r\n"
              ",plain,\r\n");
    EXPECT_EQ(csv_text(three.data(), 3, 0, odd.cell()).count("\r\n"), 1);  // no row: the titles alone
}

TEST_F(CsvExport, AFileThatCannotBeWrittenIsSaidAndTheOldOneStaysWhole)
{
    const int rows = static_cast<int>(table.rows.size()), count = static_cast<int>(columns.size());
    QString error;
    EXPECT_FALSE(export_csv(path("no such folder/out.csv"), columns.data(), count, rows, table.cell(), &error));
    EXPECT_TRUE(error.contains(path("no such folder/out.csv"))) << error.toStdString();

    ASSERT_TRUE(QDir().mkpath(path("a folder.csv")));
    EXPECT_FALSE(export_csv(path("a folder.csv"), columns.data(), count, rows, table.cell(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("書けません"))) << error.toStdString();

    // A full disk halfway through: said with the system's reason, the old file whole, no temporary left.
    ASSERT_TRUE(export_csv(path("old.csv"), columns.data(), 2, 1, table.cell(), &error)) << error.toStdString();
    QFile old(path("old.csv"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    QByteArray before = old.readAll();
    old.close();
    Table many;
    for (int k = 0; k < 200; k++) many.rows.push_back(table.rows[0]);
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(export_csv(path("old.csv"), columns.data(), count, 200, many.cell(), &error));
    }
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(strerror(EFBIG)))) << error.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.csv")});
}

// LibreOffice Calc, opening the file as a user does (its own defaults, in
// English number format), reads figures as numbers and dates as texts.
TEST_F(CsvExport, CalcReadsFiguresAsNumbersAndDatesAsTexts)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "no soffice (LibreOffice) to open the file with";
    QString error;
    ASSERT_TRUE(export_csv(path("out.csv"), columns.data(), static_cast<int>(columns.size()),
                           static_cast<int>(table.rows.size()), table.cell(), &error));
    QDir().mkpath(path("calc"));
    std::string command = "'" + soffice.toStdString() + "' -env:UserInstallation=file://" +
                          path("profile").toStdString() +
                          " --headless '--infilter=Text - txt - csv (StarCalc):44,34,76,1,,1033' --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,true' --outdir '" +
                          path("calc").toStdString() + "' '" + path("out.csv").toStdString() + "' >/dev/null 2>&1";
    ASSERT_EQ(system(command.c_str()), 0) << command;
    QFile converted(path("calc/out.csv"));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << command;
    QList<QList<CsvField>> read = read_csv(QString::fromUtf8(converted.readAll()));

    std::vector<std::vector<std::string>> lines = expected();
    ASSERT_EQ(read.size(), static_cast<qsizetype>(lines.size()));
    for (size_t row = 0; row < lines.size(); row++) {
        ASSERT_EQ(read[static_cast<qsizetype>(row)].size(), static_cast<qsizetype>(columns.size())) << row;
        for (size_t k = 0; k < columns.size(); k++) {
            const CsvField &field = read[static_cast<qsizetype>(row)][static_cast<qsizetype>(k)];
            QString whole = QString::fromStdString(lines[row][k]);
            SCOPED_TRACE(std::to_string(row) + " " + whole.toStdString() + " read " + field.value.toStdString());
            ColumnKind kind = company_column(columns[k]).kind;
            bool number = row > 0 && !copied_as_text(kind) && !whole.isEmpty() && (whole[0].isDigit() || whole[0] == u'-');
            if (whole.isEmpty()) {
                EXPECT_TRUE(field.value.isEmpty());
            } else if (number) {
                EXPECT_FALSE(field.quoted);
                EXPECT_EQ(field.value.toDouble(), whole.toDouble());
            } else {
                EXPECT_TRUE(field.quoted);  // a text: a title, a name, a date, a note, a measure's word
                EXPECT_EQ(field.value, whole);
            }
        }
    }
}

}  // namespace
