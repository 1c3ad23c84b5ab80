// The line across the top of the main window that tells of companies the table had no room for.
#include <cstdio>

#include <QLabel>
#include <QPointer>

#include "common/company_table.h"
#include "grid/load_notice.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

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
    notice->show();
}

int lay_out_load_notice(int width)
{
    if (!notice) return 0;
    int height = notice->sizeHint().height();
    notice->setGeometry(0, 0, width, height);
    return height;
}
