// The cells of the viewer's list as a user reads them, on Qt's offscreen
// platform: real-size figures at the widths the window opens with, amounts in
// millions of yen (Ctrl+Shift+M), and the copy as a spreadsheet reads it.
#include <cmath>
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "grid/cell_delegate.h"
#include "grid/list_columns.h"
#include "grid/list_header.h"
#include "tests/grid/calc_csv.h"
#include "tests/grid/shown_grid.h"

namespace {

const int OPENING_WIDTH = 64;
const char NOTE[] = "\x8B\x4C\x94\x4F\x94\x7A\x93\x96";  // 記念配当 (Shift_JIS)

// A company of the size of the largest listed ones: amounts too long for 64
// pixels in any font, an announcement date with a two-digit month and day.
SettlementRecord real_size_period()
{
    SettlementRecord record = period(2007, 12, 23948091000000.0);  // 23.9兆
    record.announced.tm_mon = 11;
    record.announced.tm_mday = 25;
    record.operating_profit = -21800000000.0;  // -218億
    record.ordinary_profit = 700428000000.0;   // 7004億
    record.net_profit = 49850000.0;            // 4985万
    record.eps = 12345.67;
    record.diluted_eps = -1234.56;
    record.dividend = 120;
    record.bps = 523456.12;
    record.shares_issued = 3447997492.0;       // 34.5億 shares
    record.total_assets = 3010000000000.0;     // 3.01兆
    record.equity = 1148811000000.0;
    record.capital = 397049000000.0;
    record.debt = -9999500000.0;
    record.retained = 123456;
    record.equity_ratio = 45.3;
    record.unrealized = -0.4;
    record.roa = 12.34;
    record.roe = -5.67;
    record.ordinary_roa = -0.001;
    return record;
}

struct GridCells : ShownGrid {
    int big_row = -1;

    // 9984 of real size, two small companies (sales 100 and 300 yen) after it.
    void open_companies()
    {
        SettlementRecord periods[3] = {real_size_period(), real_size_period(), real_size_period()};
        periods[1].dividend_note = dup_string(NOTE);
        add_company(9984, "\x89\xCB\x8B\xF3\x92\xCA\x90\x4D", 3, periods);  // 架空通信
        SettlementRecord small = period(2007, 3, 100);
        small.dividend_note = dup_string("10");  // a note of digits stays a note
        add_company(1301, "1-2", 1, &small);     // a name that could pass for a date
        SettlementRecord other = period(2006, 3, 300);
        add_company(1332, "A&B", 1, &other);
        ASSERT_NO_FATAL_FAILURE(show_window());
        for (int row = 0; row < rows(); row++)
            if (cell(row, 0) == "9984") big_row = row;
        ASSERT_GE(big_row, 0);
    }
    const CellDelegate *delegate() const { return dynamic_cast<const CellDelegate *>(view->itemDelegate()); }
    DrawnCell drawn(int row, int column) const { return delegate()->drawn(view->model()->index(row, column), view); }
    QString text(int row, int column) const { return view->model()->index(row, column).data().toString(); }
    ListHeader *header() const { return dynamic_cast<ListHeader *>(view->horizontalHeader()); }
    std::string codes() const { return list_codes(list_view); }
    void click_title(int column)
    {
        view->scrollTo(view->model()->index(0, column));
        QHeaderView *titles = view->horizontalHeader();
        QPoint centre(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

// The value a compact figure stands for and the half of its last digit's
// unit: 7004.3億 is 700430000000 give or take 5000000; false when it is none.
bool compact_value(const QString &shown, double *value, double *half_step)
{
    static const QString UNITS = QString::fromUtf8("万億兆京");
    if (shown.isEmpty() || UNITS.indexOf(shown.back()) < 0) return false;
    QString number = shown.chopped(1);
    bool ok = false;
    double figure = number.toDouble(&ok);
    if (!ok) return false;
    double unit = std::pow(10000.0, UNITS.indexOf(shown.back()) + 1);
    int point = static_cast<int>(number.indexOf(u'.'));
    int decimals = point < 0 ? 0 : static_cast<int>(number.size()) - point - 1;
    *value = figure * unit;
    *half_step = 0.5 * unit * std::pow(10.0, -decimals);
    return true;
}

int significant_digits(const QString &shown)
{
    int digits = 0;
    bool leading = true;
    for (QChar c : shown) {
        if (!c.isDigit()) continue;
        if (leading && c == u'0') continue;
        leading = false;
        digits++;
    }
    return digits;
}

// What some cells of the real-size company draw at 64 pixels, whatever the font.
struct DrawnCase {
    RecordField field;
    const char *shown;  // UTF-8
};

TEST_F(GridCells, AtTheOpeningWidthsARealSizeCompanyReadsInFiguresAndWholeDates)
{
    ASSERT_NO_FATAL_FAILURE(open_companies());
    // Every figure of every period: whole where it fits, else a compact form
    // of at least three digits that stands for the same amount, and never a
    // mark; every date whole. All of it fits its cell in the font it is drawn in.
    for (int column = 2; column < LIST_COLUMN_COUNT; column++) {
        ASSERT_EQ(view->columnWidth(column), OPENING_WIDTH) << column;
        ColumnKind kind = company_column(column).kind;
        QString whole = text(big_row, column);
        DrawnCell shown = drawn(big_row, column);
        int room = CellDelegate::text_room(OPENING_WIDTH, view);
        if (shown_as_text(kind)) {
            EXPECT_EQ(shown.text, whole);  // the style cuts it with "…"
            continue;
        }
        SCOPED_TRACE(std::to_string(column) + ": " + whole.toStdString() + " drawn " + shown.text.toStdString());
        EXPECT_FALSE(shown.text.contains(u'#'));
        EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text), room);
        if (kind == COLUMN_YEAR_MONTH || kind == COLUMN_DATE) {
            EXPECT_EQ(shown.text, whole);
            EXPECT_GE(shown.font.stretch() == QFont::AnyStretch ? 100 : shown.font.stretch(), 75);
            continue;
        }
        if (shown.text == whole) continue;
        double value = 0, half_step = 0;
        ASSERT_TRUE(compact_value(shown.text, &value, &half_step));
        EXPECT_LE(std::fabs(value - whole.toDouble()), half_step * 1.000001);
        EXPECT_GE(significant_digits(shown.text), 3);
    }
    const DrawnCase cases[] = {
        {FIELD_PERIOD_END, "2007/12"},         {FIELD_ANNOUNCED, "2007/12/25"},
        {FIELD_OPERATING_PROFIT, "-218億"},
        {FIELD_TOTAL_ASSETS, "30100億"},       {FIELD_RETAINED, "123456"},
        {FIELD_EQUITY_RATIO, "45.3"},          {FIELD_UNREALIZED, "-0"},
    };
    for (const DrawnCase &c : cases) {
        int column = period_column(c.field, 1);
        if (column < 0) continue;  // a row the edition does not have
        EXPECT_EQ(drawn(big_row, column).text, QString::fromUtf8(c.shown)) << column;
    }
    // The small companies' figures are drawn in the column's unit (100 yen in 億 is 0),
    // and where every figure of the column fits whole, whole.
    EXPECT_EQ(drawn(big_row == 0 ? 1 : 0, SALES).text, QStringLiteral("0"));
    EXPECT_EQ(drawn(big_row == 0 ? 1 : 0, period_column(FIELD_MONTHS, 0)).text, QStringLiteral("12"));

    // Narrowed by hand below what even three digits need: cut and marked so
    // with "…", never a row of marks.
    const RecordField narrowed[] = {FIELD_SALES, FIELD_ANNOUNCED, FIELD_EPS};
    for (RecordField field : narrowed) {
        int column = period_column(field, 0);
        view->setColumnWidth(column, 30);
        DrawnCell shown = drawn(big_row, column);
        EXPECT_TRUE(shown.text.endsWith(QString::fromUtf8("…"))) << shown.text.toStdString();
        EXPECT_FALSE(shown.text.contains(u'#'));
        EXPECT_LE(QFontMetrics(shown.font).horizontalAdvance(shown.text), CellDelegate::text_room(30, view));
    }
}

TEST_F(GridCells, HoverCopyAndSortKeepTheWholeTextOfACompactCell)
{
    ASSERT_NO_FATAL_FAILURE(open_companies());
    const int amount = period_column(FIELD_ORDINARY_PROFIT, 0);
    ASSERT_NE(drawn(big_row, amount).text, text(big_row, amount));

    view->scrollTo(view->model()->index(big_row, amount));
    QToolTip::hideText();
    QTest::qWait(400);
    QPoint at = view->visualRect(view->model()->index(big_row, amount)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("700428000000"));

    view->setFocus();
    view->selectionModel()->select(view->model()->index(big_row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1].split(u'\t')[amount], QStringLiteral("700428000000"));
    EXPECT_EQ(lines[1].split(u'\t')[period_column(FIELD_ANNOUNCED, 0)], QStringLiteral("2007/12/25"));
}

TEST_F(GridCells, CtrlShiftMShowsAmountsInMillionsOfYenAndBackWhileTheCellsStayInYen)
{
    ASSERT_NO_FATAL_FAILURE(open_companies());
    const int sales = SALES;
    const int eps = period_column(FIELD_EPS, 0);
    const int shares = period_column(FIELD_SHARES_ISSUED, 0);  // a count, not yen
    const QString yen_sales = drawn(big_row, sales).text;
    const QString yen_eps = drawn(big_row, eps).text;
    const QString yen_ordinary = drawn(big_row, period_column(FIELD_ORDINARY_PROFIT, 0)).text;
    int small_row = big_row == 0 ? 1 : 0;

    view->setFocus();
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(features->millions_shown());
    EXPECT_EQ(drawn(big_row, period_column(FIELD_NET_PROFIT, 0)).text, QStringLiteral("50"));  // 49,850,000 yen
    EXPECT_EQ(drawn(big_row, period_column(FIELD_ORDINARY_PROFIT, 0)).text, QStringLiteral("700,428"));
    EXPECT_EQ(drawn(big_row, period_column(FIELD_OPERATING_PROFIT, 0)).text, QStringLiteral("-21,800"));
    EXPECT_EQ(drawn(small_row, sales).text, QStringLiteral("0"));  // 100 yen
    // 23,948,091 is too wide for 64 pixels: its compact form carries its unit.
    EXPECT_EQ(drawn(big_row, sales).text, yen_sales);
    EXPECT_EQ(drawn(big_row, eps).text, yen_eps);
    if (shares >= 0) {
        EXPECT_FALSE(drawn(big_row, shares).text.contains(u','));
    }
    EXPECT_EQ(header()->hover_text(sales + RUN), QString::fromUtf8("売上高(百万円)（前期）"));
    EXPECT_EQ(header()->hover_text(eps), QString::fromUtf8("1株当り当期利益（最新期）"));
    EXPECT_TRUE(header()->shown_title(sales).startsWith(QString::fromUtf8("売上高("))) << header()->shown_title(sales).toStdString();
    EXPECT_EQ(view->model()->headerData(sales, Qt::Horizontal).toString(), QString::fromUtf8("売上高"));

    // The cells, copy and sort stay in yen: 100 and 300 both show 0 millions,
    // and still sort as 100 before 300.
    view->selectAll();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("\t700428000000\t"))) << copied.toStdString();
    EXPECT_FALSE(copied.contains(QString::fromUtf8("百万円")));
    click_title(sales);
    EXPECT_EQ(codes(), "1301 1332 9984");
    QString whole = text(0, sales);
    EXPECT_EQ(whole, QStringLiteral("100"));

    // And back: yen as the cells hold them, the titles as the list has them.
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(features->millions_shown());
    EXPECT_EQ(drawn(0, sales).text, QStringLiteral("0"));  // 100 yen, in the column's unit as before
    EXPECT_EQ(drawn(2, period_column(FIELD_ORDINARY_PROFIT, 0)).text, yen_ordinary);
    EXPECT_EQ(header()->hover_text(sales + RUN), QString::fromUtf8("売上高（前期）"));
}

// The cells as Qt's item view style draws them from their fitted texts,
// laying each out on every paint: how the list drew before it kept them.
class StyleDrawnCells : public QStyledItemDelegate {
public:
    explicit StyleDrawnCells(const CellDelegate *fitting) : fitting(fitting) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        CompanyColumn column = company_column(index.column());
        if (column.band != NO_BAND && !(cell.state & QStyle::State_Selected))
            cell.backgroundBrush = band_cell_colour(column.band);
        if (!shown_as_text(column.kind)) {
            DrawnCell drawn = fitting->drawn_cell(cell.text, column.kind, cell.rect.width(), cell.font, cell.widget, index);
            cell.textElideMode = Qt::ElideNone;
            cell.text = drawn.text;
            cell.font = drawn.font;
            cell.fontMetrics = QFontMetrics(drawn.font);
        }
        cell.widget->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        if (column.band != NO_BAND && index.column() == band_first_column(column.band)) {
            painter->setPen(band_title_colour(column.band));
            painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        }
        if (index.column() == fixed_column_count() - 1) {
            painter->setPen(fixed_edge_colour());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
    }

private:
    const CellDelegate *fitting;
};

// Whether view draws the same pixels with its own delegate as with the style's every-paint layout.
bool drawn_as_by_the_style(QTableView *view)
{
    QAbstractItemDelegate *own = view->itemDelegate();
    QImage ours = view->viewport()->grab().toImage();
    StyleDrawnCells style_drawn(dynamic_cast<const CellDelegate *>(own));
    view->setItemDelegate(&style_drawn);
    QImage theirs = view->viewport()->grab().toImage();
    view->setItemDelegate(own);
    return !ours.isNull() && ours == theirs;
}

TEST_F(GridCells, TheListDrawsWhatTheStyleDrawsFromTheFittedTexts)
{
    ASSERT_NO_FATAL_FAILURE(open_companies());
    view->setFocus();
    view->selectionModel()->setCurrentIndex(view->model()->index(big_row, SALES),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTableView *fixed = features->fixed_view();
    // Each look after the ones before it: drawn twice, the second time from what the first laid out.
    struct Look {
        const char *what;
        std::function<void()> set;
    };
    const Look looks[] = {
        {"opening widths, a row selected, a cell current", [] {}},
        {"drawn again", [] {}},
        {"figures and names cut",
         [this, fixed] {
             for (int column : {1, SALES, period_column(FIELD_ANNOUNCED, 0), period_column(FIELD_EPS, 0)}) {
                 view->setColumnWidth(column, 30);
                 fixed->setColumnWidth(column, 30);
             }
         }},
        {"sideways to the older periods", [this] { view->scrollTo(view->model()->index(big_row, SALES + 2 * RUN)); }},
        {"amounts in millions", [this] { QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"no row selected", [this] { view->clearSelection(); }},
        {"another font", [this, fixed] {
             QFont larger = view->font();
             larger.setPointSize(larger.pointSize() + 3);
             view->setFont(larger);
             fixed->setFont(larger);
         }},
    };
    for (const Look &look : looks) {
        look.set();
        EXPECT_TRUE(drawn_as_by_the_style(view)) << look.what;
        EXPECT_TRUE(drawn_as_by_the_style(fixed)) << look.what << " (fixed columns)";
    }
}

// What LibreOffice Calc makes of the copied HTML: every row of the list
// selected and copied, the HTML flavour read by Calc's HTML import and written
// back as CSV with its texts quoted. Skipped where LibreOffice is not installed.
TEST_F(GridCells, ASpreadsheetReadsTheCopiedFiguresAsNumbersAndTheRestAsText)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "no soffice (LibreOffice) to paste into";
    ASSERT_NO_FATAL_FAILURE(open_companies());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);  // what is drawn does not matter
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile html(folder.filePath(QStringLiteral("copy.html")));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QGuiApplication::clipboard()->mimeData()->html().toUtf8());
    html.close();

    QProcess calc;
    calc.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                         QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarCalc)"),
                         QStringLiteral("--convert-to"),
                         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,false,true"),
                         QStringLiteral("--outdir"), folder.path(), html.fileName()});
    ASSERT_TRUE(calc.waitForFinished(120000)) << "soffice did not finish";
    QFile csv(folder.filePath(QStringLiteral("copy.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << calc.readAllStandardError().toStdString();
    QList<QList<CsvField>> lines = read_csv(QString::fromUtf8(csv.readAll()));
    ASSERT_EQ(lines.size(), 1 + rows());

    const QStringList titles = QGuiApplication::clipboard()->text().split(u'\n')[0].split(u'\t');
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        ASSERT_EQ(lines[0].size(), LIST_COLUMN_COUNT);
        EXPECT_EQ(lines[0][column].value, titles[column]);
    }
    EXPECT_EQ(titles[SALES + RUN], QString::fromUtf8("前期 売上高"));
    for (int row = 0; row < rows(); row++) {
        ASSERT_EQ(lines[row + 1].size(), LIST_COLUMN_COUNT) << row;
        for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
            const CsvField &read = lines[row + 1][column];
            QString whole = text(row, column);
            SCOPED_TRACE(std::to_string(row) + " " + std::to_string(column) + ": " + whole.toStdString() + " read " +
                         read.value.toStdString());
            if (whole.isEmpty()) {
                EXPECT_TRUE(read.value.isEmpty());
            } else if (copied_as_text(company_column(column).kind)) {
                EXPECT_TRUE(read.quoted);
                EXPECT_EQ(read.value, whole);
            } else {
                EXPECT_FALSE(read.quoted);
                EXPECT_EQ(read.value.toDouble(), whole.toDouble());
                // Two decimals stay two decimals: 0.00 is not read as 0.
                qsizetype point = whole.indexOf(u'.');
                if (point >= 0 && point == whole.size() - 3) {
                    EXPECT_EQ(read.value.indexOf(u'.'), read.value.size() - 3);
                }
            }
        }
    }
}

}  // namespace
