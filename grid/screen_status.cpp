// What the status line says of the screen.
#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/screen_status.h"
#include "platform/window/qt_text.h"

// Turns the condition strings held per column, together with the counts, into a list of text
// pieces, and joins such a list into one line. Conditions are built first by
// screen_condition_parts; screen_status_parts then puts the pause before them and adds refused
// texts, the lacking count and the total after them. Each piece carries the column a click leads
// to, or a negative PART_ value. Nothing is kept between calls.
static const char ALL_PERIODS[] = "全期";
static const char PAUSED[] = "条件を一時停止中: 全社を表示 (Ctrl+Shift+L で再開)";
static const char HIDDEN[] = "%1 %2 は条件で隠れています";
static const char SEPARATOR[] = " · ";
static const char LOADED[] = "%1 社";
static const char NO_BLOCK_FILE[] = "このフォルダに %1 がありません";
static const char NOT_APPLIED[] = "%1 の「%2」は条件として読めないため使っていません";
static const char LACKING[] = "その期のない %1 社を除外 (クリックで含める)";

// Whether column is the latest period's column of a title whose every period holds the same condition.
static bool same_in_every_period(const QString *conditions, int column_count, int column)
{
    CompanyColumn at = company_column(column);
    if (at.band == NO_BAND) return false;
    // Fails as soon as one band has no such column, lies beyond column_count or differs, so a true
    // result also vouches for each index that band_column gives.
    for (int band = 0; band < MAX_PERIODS; band++) {
        int other = band_column(column, band);
        if (other < 0 || other >= column_count || conditions[other] != conditions[column]) return false;
    }
    return true;
}

// An empty condition leaves a blank at the end, which the caller for refused texts trims. A column
// outside the bands gets no period, even when every_period is set.
static QString condition_part(int column, const QString &condition, bool every_period)
{
    CompanyColumn at = company_column(column);
    QString title = unicode_text(column_title(column));
    if (at.band == NO_BAND) return title + u' ' + condition;
    QString period = every_period ? QString::fromUtf8(ALL_PERIODS) : QString::fromUtf8(band_name(at.band));
    return period + u' ' + title + u' ' + condition;
}

std::vector<StatusPart> screen_condition_parts(const QString *conditions, int column_count)
{
    std::vector<StatusPart> parts;
    std::vector<bool> told(static_cast<size_t>(column_count), false);
    for (int column = 0; column < column_count; column++) {
        if (conditions[column].isEmpty() || told[static_cast<size_t>(column)]) continue;
        // Columns run band by band, so the first one met of such a title is
        // the latest period's: a click on 全期 goes to its field.
        bool every = same_in_every_period(conditions, column_count, column);
        // Marks the other periods' columns as told, so the loop passes over them. The indexes need
        // no check here: same_in_every_period has compared each one with column_count.
        if (every)
            for (int band = 0; band < MAX_PERIODS; band++) told[static_cast<size_t>(band_column(column, band))] = true;
        parts.push_back({condition_part(column, conditions[column], every), column});
    }
    return parts;
}

std::vector<StatusPart> screen_status_parts(const QString *conditions, const QString *not_understood, int column_count,
                                            const ScreenCounts &counts)
{
    if (counts.no_block_file) return {{QString::fromUtf8(NO_BLOCK_FILE).arg(QString::fromUtf8(BLOCK_FILE_NAME)), PART_NO_LINK}};
    std::vector<StatusPart> parts = screen_condition_parts(conditions, column_count);
    // Taken before the pause is inserted: a pause with no condition kept adds no part, and the
    // line ends in the plain company count.
    bool kept = !parts.empty();
    if (kept && counts.paused) parts.insert(parts.begin(), {QString::fromUtf8(PAUSED), PART_NO_LINK});
    // A null not_understood ends this loop before its first step. The two-argument arg fills both
    // places at once, so a typed %1 stays as typed.
    for (int column = 0; not_understood && column < column_count; column++)
        if (!not_understood[column].isEmpty())
            parts.push_back({QString::fromUtf8(NOT_APPLIED).arg(condition_part(column, QString(), false).trimmed(),
                                                                not_understood[column]),
                             column});
    if (!kept) {
        parts.push_back({QString::fromUtf8(LOADED).arg(counts.all), PART_NO_LINK});
        return parts;
    }
    if (counts.lacking > 0 && !counts.paused)
        parts.push_back({QString::fromUtf8(LACKING).arg(counts.lacking), PART_KEEP_LACKING});
    // The count goes last because StatusLine sets the last part at the right end.
    parts.push_back({QStringLiteral("%1 / %2").arg(counts.shown).arg(counts.all), PART_NO_LINK});
    return parts;
}

std::vector<StatusPart> screen_status_parts(const QString *conditions, int column_count, int shown, int all,
                                            bool paused)
{
    return screen_status_parts(conditions, nullptr, column_count, ScreenCounts{shown, all, paused});
}

QString screen_status_text(const std::vector<StatusPart> &parts)
{
    QString line;
    for (size_t k = 0; k < parts.size(); k++) {
        if (k) line += QString::fromUtf8(SEPARATOR);
        line += parts[k].text;
    }
    return line;
}

QString every_period_name()
{
    return QString::fromUtf8(ALL_PERIODS);
}

QString hidden_company_text(const QString &code, const QString &name)
{
    return QString::fromUtf8(HIDDEN).arg(code, name);
}
