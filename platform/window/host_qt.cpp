// The host that draws the layer's windows with Qt Widgets: windows are widgets,
// the list-view control is a table view over its data, and the message loop
// waits on Qt's events.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "platform/window/list_view.h"
#include "platform/window/qt_window.h"
#include "platform/window/qt_text.h"
#include "platform/window/window_host.h"

// A window of a registered class: resizes and close requests become messages.
class HostWindow : public QWidget {
public:
    HostWindow(HWND window, QWidget *parent) : QWidget(parent), window(window) {}
    HWND window;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (window) window_client_resized(window, width(), height());
    }
    void closeEvent(QCloseEvent *event) override
    {
        // Only the window procedure decides; by default it destroys the window.
        event->ignore();
        if (window) SendMessageA(window, WM_CLOSE, 0, 0);
    }
};

QWidget *window_widget(HWND window)
{
    return IsWindow(window) ? static_cast<QWidget *>(window->host) : nullptr;
}

// Qt aborts the process when it cannot reach its display; saying so plainly
// and failing the start is kinder. Without a platform chosen Qt takes X, so
// an X display that is named must also answer.
static bool has_display()
{
    const char *platform = getenv("QT_QPA_PLATFORM");
    if (platform && *platform && strncmp(platform, "xcb", 3) != 0) return true;
    const char *x_display = getenv("DISPLAY");
    if (!x_display || !*x_display) {
        const char *wayland = getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland && !platform) return true;
        host_fail(ERROR_NO_DISPLAY, "");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(x_display, nullptr);
    bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!answered) host_fail(ERROR_DISPLAY_UNREACHABLE, x_display);
    return answered;
}

// Qt's start can still fail past the probe (a platform plugin it lacks, a
// display that went away a moment later), and Qt then aborts: the program's
// handler is told instead, and the process ends with status 1, as when no
// display is found.
static QtMessageHandler qt_handler;

static void end_failed_start(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (qt_handler) qt_handler(type, context, message);
        return;
    }
    host_fail(ERROR_HOST_START, message.trimmed().toLocal8Bit().constData());
    if (void (*handler)(DWORD, const char *) = host_failure_handler()) handler(GetLastError(), window_error_detail());
    fflush(nullptr);
    _exit(1);
}

int host_start()
{
    if (QApplication::instance()) return 0;
    if (!has_display()) return -1;
    // Qt keeps argc by reference: both live as long as the process.
    static int argc = 1;
    static char *argv[] = {program_invocation_short_name, nullptr};
    qt_handler = qInstallMessageHandler(end_failed_start);
    QApplication *application = new QApplication(argc, argv);
    qInstallMessageHandler(qt_handler);
    application->setQuitOnLastWindowClosed(false);
    // Qt adopts the user's locale; numbers must stay the C library's own, or a
    // decimal comma would make atof read 45.3 as 45 and the sort go wrong.
    setlocale(LC_NUMERIC, "C");
    return 0;
}

static void apply_class_looks(QWidget *widget, const WindowClassEntry *window_class)
{
    if (window_class->info.hCursor == LoadCursorA(nullptr, IDC_ARROW)) widget->setCursor(Qt::ArrowCursor);
    static const Qt::GlobalColor BRUSH_COLOURS[] = {Qt::white, Qt::lightGray, Qt::gray, Qt::darkGray,
                                                    Qt::black};
    for (int brush = WHITE_BRUSH; brush <= BLACK_BRUSH; brush++) {
        if (window_class->info.hbrBackground != GetStockObject(brush)) continue;
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, BRUSH_COLOURS[brush]);
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

int host_create_window(HWND window)
{
    QWidget *parent = window->parent ? static_cast<QWidget *>(window->parent->host) : nullptr;
    QWidget *widget = nullptr;
    if (window->list) {
        widget = new ListView(window, parent);
    } else {
        widget = new HostWindow(window, parent);
        apply_class_looks(widget, window->window_class);
    }
    window->host = widget;
    if (parent) {
        widget->hide();  // a child shows only when it is told to
        widget->setGeometry(window->x, window->y, window->width, window->height);
    } else {
        widget->setWindowTitle(unicode_text(window->text));
        widget->setObjectName(QString::fromLatin1(window->class_name));
        widget->resize(window->width, window->height);
        if (window->x != CW_USEDEFAULT) widget->move(window->x, window->y);
    }
    return 0;
}

void host_destroy_window(HWND window)
{
    QWidget *widget = static_cast<QWidget *>(window->host);
    if (!widget) return;
    if (window->list) {
        ListView *view = static_cast<ListView *>(widget);
        view->list_model->detach();
        view->window = nullptr;
    } else {
        static_cast<HostWindow *>(widget)->window = nullptr;
    }
    widget->hide();
    // The widget may be inside one of its own event handlers right now.
    widget->deleteLater();
    window->host = nullptr;
}

void host_show_window(HWND window, int show_command)
{
    QWidget *widget = static_cast<QWidget *>(window->host);
    if (!widget) return;
    switch (show_command) {
    case SW_HIDE: widget->hide(); return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: widget->showMinimized(); break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: widget->isWindow() ? widget->showNormal() : widget->show(); break;
    default: widget->show(); break;
    }
}

void host_move_window(HWND window, BOOL repaint)
{
    QWidget *widget = static_cast<QWidget *>(window->host);
    if (!widget) return;
    if (widget->isWindow()) {
        if (window->x != CW_USEDEFAULT) widget->move(window->x, window->y);
        widget->resize(window->width, window->height);
    } else {
        widget->setGeometry(window->x, window->y, window->width, window->height);
    }
    if (repaint) widget->update();
}

// Qt lays a shown window out in steps: each scroll area shows or hides its
// bars in a call it queues to itself, a list lays out its items on a timer,
// and each changes the other's ranges. Taken now, they leave the first paint
// the settled window, with no second one after it to draw the scroll bars
// again. Only those calls: whatever else is queued waits for the loop.
static void settle_layout(QWidget *widget)
{
    const QList<QAbstractScrollArea *> areas = widget->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
    for (QAbstractScrollArea *area : areas)
        if (QAbstractItemView *view = qobject_cast<QAbstractItemView *>(area)) view->doItemsLayout();
    for (QAbstractScrollArea *area : areas) QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
}

void host_update_window(HWND window)
{
    QWidget *widget = static_cast<QWidget *>(window->host);
    if (!widget || !widget->isVisible()) return;
    settle_layout(widget);
    widget->repaint();
}

int host_wait_events()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Windows destroyed from inside their own handlers go now, outside of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

void host_wake()
{
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}
