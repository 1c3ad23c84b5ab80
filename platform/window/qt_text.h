// Shift_JIS bytes as Qt's Unicode strings, for everything the Qt host draws or hands out.
#ifndef ZELM_QT_TEXT_H
#define ZELM_QT_TEXT_H

#include <string>
#include <vector>

#include <QString>

#include "platform/window/sjis_text.h"

inline QString unicode_text(const char *sjis)
{
    char utf8[UTF8_TEXT_SIZE];
    size_t length = sjis_to_utf8(sjis, utf8, sizeof utf8);
    return QString::fromUtf8(utf8, static_cast<qsizetype>(length));
}

// A text of any length, converted in one go. The room for the worst case
// (three bytes for each input byte) is left uninitialised, so only what is
// written takes memory: a copy of every row is tens of megabytes.
inline QByteArray utf8_text(const std::string &sjis)
{
    QByteArray utf8(static_cast<qsizetype>(3 * sjis.size() + 1), Qt::Uninitialized);
    size_t length = sjis_to_utf8(sjis.c_str(), utf8.data(), static_cast<size_t>(utf8.size()));
    utf8.truncate(static_cast<qsizetype>(length));
    return utf8;
}

#endif
