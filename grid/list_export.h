// Ctrl+E: the rows and columns shown written to a CSV file the user names
// (csv_export.h), through a file dialog in which a typed path and Enter suffice.
#ifndef ZELM_GRID_LIST_EXPORT_H
#define ZELM_GRID_LIST_EXPORT_H

#include <functional>

#include <QObject>
#include <QString>

class FilterModel;
class QWidget;
class ShownColumns;
class ViewerCommands;

class ListExport : public QObject {
public:
    // The rows of shown (the list's rows that the screen shows, in their
    // order) and the columns columns shows; what came of it goes to tell.
    ListExport(QWidget *window, const FilterModel *shown, const ShownColumns *columns, ViewerCommands *commands,
               std::function<void(const QString &)> tell);

    // Asks for a file name (Qt's own dialog, which works wherever the
    // program does) and writes the file; nothing when the dialog is cancelled.
    void ask_and_export();
    // Writes the file at path; false with error saying why.
    bool export_to(const QString &path, QString *error) const;

private:
    QWidget *window;
    const FilterModel *rows;
    const ShownColumns *columns;
    std::function<void(const QString &)> tell;
    QString last_folder;
};

#endif
