// A file written whole or not at all: into a temporary file beside it, then renamed over it.
#ifndef ZELM_GRID_FILE_OUT_H
#define ZELM_GRID_FILE_OUT_H

#include <QByteArray>
#include <QString>

// Writes bytes as the file at path. On any failure (a folder that cannot be
// written, a full disk) the file at path is as it was, no temporary file is
// left, and error says which file and why, as the system words it.
bool write_whole_file(const QString &path, const QByteArray &bytes, QString *error);

#endif
