// The screen as one line of text, and such a line read back whole or not at all.
#include <string>
#include <vector>

#include "common/edition.h"
#include "grid/column_reading.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/screen_line.h"
#include "grid/screen_status.h"
#include "grid/text_fold.h"
#include "platform/window/qt_text.h"

// A title named with 全期: the same column in every period.
static const int EVERY_BAND = MAX_PERIODS;

// A column named at the start of a text.
struct Reference {
    int band;       // NO_BAND, a period, or EVERY_BAND
    int column;     // for EVERY_BAND the latest period's
    qsizetype end;  // where the name ends in the text
};

// Why a text names no column.
enum ReferenceFault {
    REFERENCE_OK,
    REFERENCE_NONE,       // it does not start with a column's name
    REFERENCE_UNKNOWN,    // a period, then no title of this edition
    REFERENCE_NO_PERIOD   // a period's title without its period
};

// A name as typed and folded, so that full-width forms and letter case read alike.
struct Name {
    QString folded;
    qsizetype length;  // of the name as shown: folding keeps our titles' lengths
};

static Name name_of(const QString &shown)
{
    return Name{fold_text(shown), shown.size()};
}

// Every column's title, made once.
static const std::vector<Name> &titles()
{
    static const std::vector<Name> all = [] {
        std::vector<Name> names;
        for (int column = 0; column < ALL_COLUMN_COUNT; column++) names.push_back(name_of(unicode_text(column_title(column))));
        return names;
    }();
    return all;
}

// The periods as a part names them: 最新期, 前期, 前々期, then 全期 (EVERY_BAND).
static const std::vector<Name> &periods()
{
    static const std::vector<Name> all = [] {
        std::vector<Name> names;
        for (int band = 0; band < MAX_PERIODS; band++) names.push_back(name_of(QString::fromUtf8(band_name(band))));
        names.push_back(name_of(every_period_name()));
        return names;
    }();
    return all;
}

static qsizetype skip_blanks(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace()) at++;
    return at;
}

static bool names_at(QStringView text, qsizetype at, const Name &name)
{
    return at + name.length <= text.size() && fold_text(text.mid(at, name.length)) == name.folded;
}

// The column of those given whose title, the longest if several, text has at at; -1 for none.
static int title_at(QStringView text, qsizetype at, const std::vector<int> &columns)
{
    int found = -1;
    for (int column : columns) {
        const Name &title = titles()[static_cast<size_t>(column)];
        if (names_at(text, at, title) && (found < 0 || title.length > titles()[static_cast<size_t>(found)].length))
            found = column;
    }
    return found;
}

// The columns of a band as a part may name them: its figures, then its measures.
static std::vector<int> band_columns(int band)
{
    std::vector<int> columns;
    for (int column = 0; column < ALL_COLUMN_COUNT; column++)
        if (company_column(column).band == band) columns.push_back(column);
    return columns;
}

static ReferenceFault read_reference(QStringView text, qsizetype at, Reference *reference)
{
    at = skip_blanks(text, at);
    int band = NO_BAND;
    for (int p = 0; p <= EVERY_BAND && band == NO_BAND; p++)
        if (names_at(text, at, periods()[static_cast<size_t>(p)])) {
            band = p;
            at = skip_blanks(text, at + periods()[static_cast<size_t>(p)].length);
        }
    int column = title_at(text, at, band_columns(band == EVERY_BAND ? 0 : band));
    if (column < 0) {
        if (band != NO_BAND) return REFERENCE_UNKNOWN;
        return title_at(text, at, band_columns(0)) >= 0 ? REFERENCE_NO_PERIOD : REFERENCE_NONE;
    }
    *reference = Reference{band, column, at + titles()[static_cast<size_t>(column)].length};
    return REFERENCE_OK;
}

static QString fault_text(ReferenceFault fault)
{
    switch (fault) {
    case REFERENCE_NONE: return QStringLiteral("列の名前で始まっていません（最新期 売上高 >0 のように書きます）");
    case REFERENCE_UNKNOWN: return QStringLiteral("この版にない列です");
    case REFERENCE_NO_PERIOD: return QStringLiteral("期（最新期、前期、前々期、全期）がついていません");
    default: return QString();
    }
}

static QString quoted(QStringView text)
{
    return QStringLiteral("「") + text.toString() + QStringLiteral("」");
}

// The columns a reference names: one, or with 全期 the title in every period.
static std::vector<int> named_columns(const Reference &reference)
{
    if (reference.band != EVERY_BAND) return {reference.column};
    std::vector<int> columns;
    for (int band = 0; band < MAX_PERIODS; band++) columns.push_back(band_column(reference.column, band));
    return columns;
}

static bool is_part_dot(QChar c)
{
    return c == u'\u00B7' || c == u'\u30FB' || c == u'\uFF65';  // · ・ ･
}

// Whether a part starts at at: a period's name or any column's title, even
// one this edition lacks or without its period, so that the part itself is
// refused with its reason rather than read into the condition before it.
static bool part_starts(QStringView text, qsizetype at)
{
    at = skip_blanks(text, at);
    for (const Name &period : periods())
        if (names_at(text, at, period)) return true;
    for (const Name &title : titles())
        if (names_at(text, at, title)) return true;
    for (const Measure &m : ALL_MEASURES)
        if (names_at(text, at, name_of(unicode_text(m.title)))) return true;
    return false;
}

// The line's parts: parted at a dot that a column's name follows, so a
// name such as ソニー・ミュージック in a condition stays whole.
static std::vector<QStringView> split_parts(QStringView line)
{
    std::vector<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype at = 0; at < line.size(); at++) {
        if (!is_part_dot(line[at]) || !part_starts(line, at + 1)) continue;
        parts.push_back(line.mid(start, at - start).trimmed());
        start = at + 1;
    }
    parts.push_back(line.mid(start).trimmed());
    return parts;
}

static QString first_line(const QString &text)
{
    qsizetype end = text.indexOf(u'\n');
    return end < 0 ? text : text.left(end);
}

// Reads one part into read; false with message when it is wrong.
static bool read_part(QStringView part, ScreenLine *read, QString *message)
{
    if (part.isEmpty()) {
        *message = QStringLiteral("「·」の前か後ろに条件がありません");
        return false;
    }
    Reference reference;
    ReferenceFault fault = read_reference(part, 0, &reference);
    if (fault != REFERENCE_OK) {
        *message = quoted(part) + QStringLiteral(": ") + fault_text(fault);
        return false;
    }
    QStringView field = part.mid(reference.end).trimmed();
    if (field.isEmpty()) {
        *message = quoted(part) + QStringLiteral(": 条件がありません");
        return false;
    }
    ScreenReading reading = column_reading(reference.column);
    ScreenCondition condition;
    if (parse_screen_condition(&condition, field, reading) != SCREEN_ON) {
        *message = quoted(part) + QStringLiteral(": ") + first_line(screen_fault_text(&condition));
        return false;
    }
    QString plain = plain_condition_text(field, reading);
    for (int column : named_columns(reference)) {
        QString &held = read->conditions[static_cast<size_t>(column)];
        if (!held.isEmpty()) {
            *message = quoted(column_reference(column)) + QStringLiteral("の条件が2度書かれています");
            return false;
        }
        held = plain;
        if (column >= LIST_COLUMN_COUNT) read->names_measure = true;
    }
    return true;
}

bool read_screen_line(QStringView line, ScreenLine *screen, QString *message)
{
    ScreenLine read;
    read.conditions.assign(static_cast<size_t>(ALL_COLUMN_COUNT), QString());
    QStringView whole = line.trimmed();
    if (!whole.isEmpty())
        for (QStringView part : split_parts(whole))
            if (!read_part(part, &read, message)) return false;
    *screen = read;
    message->clear();
    return true;
}

QString screen_line_text(const QString *fields, int column_count)
{
    if (column_count > ALL_COLUMN_COUNT) column_count = ALL_COLUMN_COUNT;
    std::vector<QString> plain(static_cast<size_t>(column_count > 0 ? column_count : 0));
    for (int column = 0; column < column_count; column++)
        plain[static_cast<size_t>(column)] = plain_condition_text(fields[column], column_reading(column));
    return screen_status_text(screen_condition_parts(plain.data(), column_count));
}

bool looks_like_screen_line(QStringView text)
{
    Reference reference;
    QStringView whole = text.trimmed();
    return read_reference(whole, 0, &reference) == REFERENCE_OK && skip_blanks(whole, reference.end) < whole.size();
}

QString column_reference(int column)
{
    std::string title;
    append_column_title_with_period(&title, column);
    return QString::fromStdString(title);
}

bool read_column_reference(QStringView text, std::vector<int> *columns, QString *message)
{
    QStringView whole = text.trimmed();
    Reference reference;
    ReferenceFault fault = read_reference(whole, 0, &reference);
    if (fault != REFERENCE_OK) {
        *message = quoted(whole) + QStringLiteral(": ") + fault_text(fault);
        return false;
    }
    if (reference.end != whole.size()) {
        *message = quoted(whole) + QStringLiteral(": 列の名前のあとに余分な文字があります");
        return false;
    }
    *columns = named_columns(reference);
    return true;
}
