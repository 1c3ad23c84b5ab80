// What the status line says of the screen.
#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/screen_status.h"
#include "platform/window/qt_text.h"

static const char ALL_PERIODS[] = "全期";
static const char PAUSED[] = "条件を一時停止中: 全社を表示 (Ctrl+Shift+L で再開)";
static const char HIDDEN[] = "%1 %2 は条件で隠れています";
static const char SEPARATOR[] = " · ";

// Whether column is the latest period's column of a title whose every period holds the same condition.
static bool same_in_every_period(const QString *conditions, int column_count, int column)
{
    CompanyColumn at = company_column(column);
    if (at.band == NO_BAND) return false;
    for (int band = 0; band < MAX_PERIODS; band++) {
        int other = band_column(column, band);
        if (other < 0 || other >= column_count || conditions[other] != conditions[column]) return false;
    }
    return true;
}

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
        if (every)
            for (int band = 0; band < MAX_PERIODS; band++) told[static_cast<size_t>(band_column(column, band))] = true;
        parts.push_back({condition_part(column, conditions[column], every), column});
    }
    return parts;
}

std::vector<StatusPart> screen_status_parts(const QString *conditions, int column_count, int shown, int all,
                                            bool paused)
{
    std::vector<StatusPart> parts = screen_condition_parts(conditions, column_count);
    if (parts.empty()) return {};
    if (paused) parts.insert(parts.begin(), {QString::fromUtf8(PAUSED), -1});
    parts.push_back({QStringLiteral("%1 / %2").arg(shown).arg(all), -1});
    return parts;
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
