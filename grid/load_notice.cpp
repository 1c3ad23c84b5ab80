// The line across the top of the main window that tells of companies the table had no room for.
#include <cstdio>

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include "common/company_table.h"
#include "grid/load_notice.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// The first %1 companies only were loaded; the %2 more past the limit were not.
static const char LOAD_NOTICE_FORMAT[] = "先頭の%1社だけを読み込みました。上限を超える残りの%2社は読み込んでいません。";

// Goes with its window; the pointer then reads null.
static QPointer<QLabel> notice;

void show_load_notice(HWND window)
{
    if (company_table.left_out <= 0) return;
    QWidget *parent = window_widget(window);
    if (!parent) return;
    QString text = QString::fromUtf8(LOAD_NOTICE_FORMAT).arg(company_table.company_count).arg(company_table.left_out);
    notice = new QLabel(text, parent);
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
