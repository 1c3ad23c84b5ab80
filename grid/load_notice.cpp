// The line across the top of the main window that tells of companies the table had no room for.
#include <cstdio>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include "common/company_table.h"
#include "grid/load_notice.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// 先頭の%i社だけを読み込みました。上限を超える残りの%i社は読み込んでいません。
// (the first %i companies only were loaded; the %i more past the limit were not)
static const char LOAD_NOTICE_FORMAT[] =
    "\x90\xE6\x93\xAA\x82\xCC%i\x8E\xD0\x82\xBE\x82\xAF\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xDC"
    "\x82\xB5\x82\xBD\x81" "B\x8F\xE3\x8C\xC0\x82\xF0\x92\xB4\x82\xA6\x82\xE9\x8E" "c\x82\xE8\x82\xCC%i"
    "\x8E\xD0\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B";

// Goes with its window; the pointer then reads null.
static QPointer<QLabel> notice;

void show_load_notice(HWND window)
{
    if (company_table.left_out <= 0) return;
    QWidget *parent = window_widget(window);
    if (!parent) return;
    char text[256];
    snprintf(text, sizeof text, LOAD_NOTICE_FORMAT, company_table.company_count, company_table.left_out);
    notice = new QLabel(unicode_text(text), parent);
    notice->setObjectName(QStringLiteral("load_notice"));
    notice->setContentsMargins(6, 3, 6, 3);
    // The colours of a warning the user must not miss, but no dialog to click away.
    QPalette palette = notice->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC2));
    palette.setColor(QPalette::WindowText, Qt::black);
    notice->setPalette(palette);
    notice->setAutoFillBackground(true);
    if (QBoxLayout *column = qobject_cast<QBoxLayout *>(parent->layout())) column->insertWidget(0, notice);
    notice->show();
}
