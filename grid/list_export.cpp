// Ctrl+E: the rows and columns shown written to a CSV file the user names.
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>

#include "grid/csv_export.h"
#include "grid/filter_model.h"
#include "grid/list_export.h"
#include "grid/shown_columns.h"
#include "grid/viewer_commands.h"
#include "platform/window/qt_window.h"

static const char WRITTEN[] = "%1 社を %2 に書き出しました";
static const char DIALOG_TITLE[] = "表示中の行と列を CSV に書き出す";
static const char CSV_FILES[] = "CSV (*.csv)";
static const char DEFAULT_NAME[] = "zelm.csv";

ListExport::ListExport(QWidget *window, const FilterModel *shown, const ShownColumns *columns,
                       ViewerCommands *commands, std::function<void(const QString &)> tell)
    : QObject(window), window(window), rows(shown), columns(columns), tell(std::move(tell)),
      last_folder(QDir::currentPath())
{
    commands->add(this, GROUP_LIST, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("表示中の行と列を CSV に書き出す"),
                  {QKeySequence(Qt::CTRL | Qt::Key_E)}, [this]() { ask_and_export(); });
}

bool ListExport::export_to(const QString &path, QString *error) const
{
    std::vector<int> shown = columns->shown_in_order();
    std::vector<int> sources(static_cast<size_t>(rows->rowCount()));
    for (int row = 0; row < rows->rowCount(); row++)
        sources[static_cast<size_t>(row)] = rows->mapToSource(rows->index(row, 0)).row();
    const QAbstractItemModel *all = rows->sourceModel();
    QByteArray kept;  // the bytes are the list's own, in place while it stands still
    CsvCell cell = [&](int row, int column, char *) {
        kept = all->index(sources[static_cast<size_t>(row)], column).data(LIST_CELL_BYTES_ROLE).toByteArray();
        return kept.constData();
    };
    return export_csv(path, shown.data(), static_cast<int>(shown.size()), static_cast<int>(sources.size()), cell, error);
}

// Qt's own dialog rather than the desktop's: it is the same wherever the
// program runs, a display without a desktop too, and takes a typed path.
void ListExport::ask_and_export()
{
    QFileDialog dialog(window, QString::fromUtf8(DIALOG_TITLE), last_folder, QString::fromUtf8(CSV_FILES));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QString::fromUtf8(DEFAULT_NAME));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    last_folder = QFileInfo(path).absolutePath();
    QString error;
    if (export_to(path, &error))
        tell(QString::fromUtf8(WRITTEN).arg(rows->rowCount()).arg(QDir::toNativeSeparators(path)));
    else
        tell(error);
}
