// A file written whole or not at all.
#include <QDir>
#include <QSaveFile>

#include "grid/file_out.h"

// Unbuffered, so that a short write (a full disk) is seen at once and the
// next write says why: through Qt's buffer a short write was seen to commit
// a cut file as whole.
static bool write_all(QSaveFile *file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 wrote = file->write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0) return false;
        done += wrote;
    }
    return true;
}

bool write_whole_file(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && write_all(&file, bytes) && file.commit())
        return true;
    *error = QStringLiteral("%1 に書けません: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    file.cancelWriting();
    return false;
}
