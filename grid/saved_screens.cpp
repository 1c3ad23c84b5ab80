// Screens kept under a name in a plain text file, one a line, the last saved first.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "common/edition.h"
#include "grid/file_out.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/saved_screens.h"
#include "grid/screen_line.h"
#include "grid/screen_status.h"
#include "platform/window/qt_text.h"

// Written after the sort column's name and matched at the end of the field by read_sort. Both
// direction words are two UTF-16 units long, a length read_sort relies on when it cuts the word
// off.
static const char16_t ASCENDING[] = u"昇順";
static const char16_t DESCENDING[] = u"降順";
static const char16_t MEASURES_ON[] = u"指標あり";
static const char16_t MEASURES_OFF[] = u"指標なし";
const int FIELD_COUNT_MAX = 5;

QString saved_screens_path()
{
    // GenericConfigLocation takes no application name into the path, so programs with the same
    // EDITION_NAME share one file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelm/screens-%1.txt").arg(QString::fromUtf8(EDITION_NAME));
}

// What goes into one field: no tab or line end of its own, no blanks around.
static QString field_text(const QString &text)
{
    // A tab inside a name would shift the fields after it, and a line end would split the screen
    // in two. Each such character becomes one space, so "a<TAB>b" is kept as "a b".
    QString clean = text;
    for (QChar &c : clean)
        if (c < u' ' || c == u'\u2028' || c == u'\u2029') c = u' ';
    return clean.trimmed();
}

// Typed files may hold any of these three dots between hidden columns; hidden_text writes just the
// first.
static bool is_part_dot(QChar c)
{
    return c == u'\u00B7' || c == u'\u30FB' || c == u'\uFF65';  // · ・ ･
}

// The hidden columns in column order, a title hidden in every period once as 全期.
static QString hidden_text(const std::vector<int> &hidden)
{
    // told marks columns already covered by an entry for every period, so their title is not
    // written again at a later period.
    std::vector<bool> is(static_cast<size_t>(ALL_COLUMN_COUNT), false), told(is);
    for (int column : hidden)
        if (column >= 0 && column < ALL_COLUMN_COUNT) is[static_cast<size_t>(column)] = true;
    QStringList parts;
    for (int column = 0; column < ALL_COLUMN_COUNT; column++) {
        if (!is[static_cast<size_t>(column)] || told[static_cast<size_t>(column)]) continue;
        // A column outside the period bands can't be folded and starts as false. For the others
        // the loop stops at the first period still shown, and the column is then written by its
        // own reference.
        bool every = company_column(column).band != NO_BAND;
        for (int band = 0; band < MAX_PERIODS && every; band++) every = is[static_cast<size_t>(band_column(column, band))];
        if (!every) {
            parts << column_reference(column);
            continue;
        }
        for (int band = 0; band < MAX_PERIODS; band++) told[static_cast<size_t>(band_column(column, band))] = true;
        parts << every_period_name() + u' ' + unicode_text(column_title(column));
    }
    return parts.join(QStringLiteral(" · "));
}

QString saved_screen_text(const SavedScreen &screen)
{
    int count = std::min(static_cast<int>(screen.conditions.size()), ALL_COLUMN_COUNT);
    QString sort;
    // A sort column out of range leaves the field empty, which reads back as no sort.
    if (screen.sort_column >= 0 && screen.sort_column < ALL_COLUMN_COUNT)
        sort = column_reference(screen.sort_column) + u' ' +
               QString::fromUtf16(screen.sort_descending ? DESCENDING : ASCENDING);
    // The order must match the indexes in read_saved_screen. Empty fields are still joined, so a
    // written line has four tabs and later fields keep their places.
    QStringList fields = {field_text(screen.name), field_text(screen_line_text(screen.conditions.data(), count)), sort,
                          QString::fromUtf16(screen.measures_shown ? MEASURES_ON : MEASURES_OFF),
                          hidden_text(screen.hidden_columns)};
    return fields.join(u'\t');
}

static bool read_sort(QStringView text, SavedScreen *screen, QString *message)
{
    screen->sort_column = -1;
    screen->sort_descending = false;
    if (text.isEmpty()) return true;
    // The direction is looked for at the end because the column's name may hold blanks itself: "前期
    // 売上高 降順" gives 降順, and the rest goes to read_column_reference.
    bool descending = text.endsWith(QStringView(DESCENDING));
    if (!descending && !text.endsWith(QStringView(ASCENDING))) {
        *message = QStringLiteral("並べ替え: 列の名前のあとに 昇順 か 降順 を書きます");
        return false;
    }
    std::vector<int> columns;
    if (!read_column_reference(text.chopped(2), &columns, message)) {
        *message = QStringLiteral("並べ替え: ") + *message;
        return false;
    }
    // One reference can name several columns, as 全期 does, but a sort needs exactly one.
    if (columns.size() != 1) {
        *message = QStringLiteral("並べ替え: 並べ替える列は1つです（全期ではなく、期を書きます）");
        return false;
    }
    screen->sort_column = columns[0];
    screen->sort_descending = descending;
    return true;
}

static bool read_hidden(QStringView text, std::vector<int> *hidden, QString *message)
{
    hidden->clear();
    qsizetype start = 0;
    // at runs one past the last character so that the final part, which has no dot after it, is
    // closed too. The size test must come before text[at].
    for (qsizetype at = 0; at <= text.size(); at++) {
        if (at < text.size() && !is_part_dot(text[at])) continue;
        QStringView part = text.mid(start, at - start).trimmed();
        start = at + 1;
        // An empty field or a stray dot at either end adds nothing and is no error.
        if (part.isEmpty()) continue;
        std::vector<int> columns;
        if (!read_column_reference(part, &columns, message)) {
            *message = QStringLiteral("隠した列: ") + *message;
            return false;
        }
        hidden->insert(hidden->end(), columns.begin(), columns.end());
    }
    // A title given for 全期 and again for one period yields the same column twice. Sorting first
    // puts equal numbers side by side, which std::unique needs.
    std::sort(hidden->begin(), hidden->end());
    hidden->erase(std::unique(hidden->begin(), hidden->end()), hidden->end());
    return true;
}

bool read_saved_screen(QStringView line, SavedScreen *screen, QString *message)
{
    // Fields left off at the end are filled in below as empty views, so the fixed indexes 0 to 4
    // hold and each missing field takes its empty meaning.
    QList<QStringView> fields = line.split(u'\t');
    if (fields.size() > FIELD_COUNT_MAX) {
        *message = QStringLiteral("欄が多すぎます（名前、条件、並べ替え、指標、隠した列の5つまで）");
        return false;
    }
    while (fields.size() < FIELD_COUNT_MAX) fields.append(QStringView());
    // Filled apart from *screen and copied over once every field has passed, so a failure halfway
    // changes nothing for the caller.
    SavedScreen read;
    read.name = fields[0].trimmed().toString();
    if (read.name.isEmpty()) {
        *message = QStringLiteral("名前がありません");
        return false;
    }
    ScreenLine line_read;
    if (!read_screen_line(fields[1], &line_read, message)) {
        *message = QStringLiteral("条件: ") + *message;
        return false;
    }
    read.conditions = line_read.conditions;
    if (!read_sort(fields[2].trimmed(), &read, message)) return false;
    QStringView measures = fields[3].trimmed();
    if (!measures.isEmpty() && measures != QStringView(MEASURES_ON) && measures != QStringView(MEASURES_OFF)) {
        *message = QStringLiteral("指標: 指標あり か 指標なし を書きます");
        return false;
    }
    // A condition on a measure needs the measures shown.
    read.measures_shown = measures == QStringView(MEASURES_ON) || line_read.names_measure;
    if (!read_hidden(fields[4], &read.hidden_columns, message)) return false;
    *screen = read;
    message->clear();
    return true;
}

// The file's lines; false with error when it is there but cannot be read.
static bool read_lines(const QString &path, QStringList *lines, QString *error)
{
    lines->clear();
    QFile file(path);
    // A missing file counts as an empty one, which lets save_screen create it.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 を読めません: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(u'\uFEFF')) text.remove(0, 1);  // an editor's byte-order mark
    *lines = text.split(u'\n');
    for (QString &line : *lines)
        if (line.endsWith(u'\r')) line.chop(1);
    // The line end closing the file gives one empty string after the split, dropped here so that
    // saving does not add a blank line each time. Blank lines before it stay.
    if (!lines->isEmpty() && lines->last().isEmpty()) lines->removeLast();
    return true;
}

static bool is_note(const QString &line)
{
    // Trimmed first, so a # after leading blanks also makes a note.
    QString trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

bool load_saved_screens(const QString &path, std::vector<SavedScreen> *screens, std::vector<QString> *problems)
{
    screens->clear();
    problems->clear();
    QStringList lines;
    QString error;
    if (!read_lines(path, &lines, &error)) {
        problems->push_back(error);
        return false;
    }
    // Notes are skipped but still counted, so the number in a problem is the line an editor shows.
    for (qsizetype n = 0; n < lines.size(); n++) {
        if (is_note(lines[n])) continue;
        SavedScreen screen;
        QString message;
        if (read_saved_screen(lines[n], &screen, &message)) screens->push_back(screen);
        else problems->push_back(QStringLiteral("%1行目: %2").arg(n + 1).arg(message));
    }
    return true;
}

static QStringList new_file_notes()
{
    // Both lines must start with # or they would be read as screens.
    return {QStringLiteral("# zelm_grid の保存した画面 (%1): 1行に1つ、新しいものが上").arg(QString::fromUtf8(EDITION_NAME)),
            QStringLiteral("# 名前<TAB>条件<TAB>並べ替え<TAB>指標<TAB>隠した列")};
}

// The name a line is kept under, read even when the rest of it is wrong.
static QString line_name(const QString &line)
{
    return line.section(u'\t', 0, 0).trimmed();
}

static bool write_lines(const QString &path, const QStringList &lines, QString *error)
{
    QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    return write_whole_file(path, (lines.join(u'\n') + u'\n').toUtf8(), error);
}

bool save_screen(const QString &path, const SavedScreen &screen, QString *error)
{
    // Cleaned the same way as in saved_screen_text, so it equals what line_name finds in a line
    // saved before.
    QString name = field_text(screen.name);
    // A line starting with # would be taken for a note and the screen never loaded.
    if (name.isEmpty() || name.startsWith(u'#')) {
        *error = name.isEmpty() ? QStringLiteral("名前がありません") : QStringLiteral("名前は # で始められません");
        return false;
    }
    QStringList old;
    // Stopping here keeps a file that exists but can't be read from being replaced by one holding
    // just this screen.
    if (!read_lines(path, &old, error)) return false;
    QFile present(path);
    QStringList lines = present.exists() ? QStringList() : new_file_notes();
    qsizetype at = 0;
    while (at < old.size() && is_note(old[at])) lines << old[at++];  // the notes on top stay on top
    // With a note, B and C in the file, saving C writes the note, C, B.
    lines << saved_screen_text(screen);
    // Lines are compared by name alone, so a faulty line under this name is replaced as well, and
    // so are repeated ones.
    for (; at < old.size(); at++)
        if (is_note(old[at]) || line_name(old[at]) != name) lines << old[at];
    return write_lines(path, lines, error);
}
