// The status line along the bottom of the main window.
#include <QMouseEvent>
#include <QPainter>

#include "grid/status_line.h"

// Draws one line of text pieces at the bottom of the window and reports clicks on those that lead
// somewhere. set_parts and set_notice store the text, then lay_out works out a rectangle for each
// piece; painting, the hand cursor and clicks read those rectangles. So rects must match parts in
// length, and a change of text or size has to go through lay_out before the next paint or mouse
// event.
const int MARGIN = 6;  // room at either end and between the pieces
static const char SEPARATOR[] = "·";

StatusLine::StatusLine(QWidget *parent, std::function<void(int)> clicked)
    : QWidget(parent), clicked(std::move(clicked))
{
    setObjectName(QStringLiteral("status line"));
    setAutoFillBackground(true);
    // Move events then come with no button held, which the hand cursor over a link needs.
    setMouseTracking(true);
    hide();
}

int StatusLine::line_height() const
{
    return fontMetrics().height() + 6;
}

QSize StatusLine::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), line_height());
}

void StatusLine::set_parts(std::vector<StatusPart> new_parts)
{
    parts = std::move(new_parts);
    lay_out();
    update();  // the list lays its rows out at once, so one frame draws both
    setVisible(has_text());
}

void StatusLine::set_notice(const QString &new_notice)
{
    if (notice == new_notice) return;
    notice = new_notice;
    lay_out();
    update();
    setVisible(has_text());
}

QString StatusLine::text() const
{
    QString line = screen_status_text(parts);
    if (!notice.isEmpty()) line += (line.isEmpty() ? QString() : QStringLiteral(" · ")) + notice;
    return line;
}

QRect StatusLine::part_rect(int k) const
{
    return k >= 0 && k < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(k)] : QRect();
}

// The count at the right end and the notice before it stay whole; the
// conditions run from the left and the one that meets them is cut.
void StatusLine::lay_out()
{
    QFontMetrics metrics = fontMetrics();
    // Every rectangle starts empty; a part the loop below does not reach stays so and is neither
    // drawn nor clickable.
    rects.assign(parts.size(), QRect());
    int right = width() - MARGIN;
    if (!parts.empty()) {
        // With a width of 400 and a count 60 wide, the count starts at 334 and right drops to 322.
        int w = metrics.horizontalAdvance(parts.back().text);
        rects.back() = QRect(right - w, 0, w, height());
        right -= w + MARGIN * 2;
    }
    notice_rect = QRect();
    if (!notice.isEmpty()) {
        int w = metrics.horizontalAdvance(notice);
        // A notice 100 wide then starts at 222, leaving right at 210. One too long starts at
        // MARGIN and is cut; with no room its width falls to 0 or below and it is not drawn.
        notice_rect = QRect(std::max(MARGIN, right - w), 0, std::min(w, right - MARGIN), height());
        right = notice_rect.left() - MARGIN * 2;
    }
    int x = MARGIN;
    int gap = metrics.horizontalAdvance(QString::fromUtf8(SEPARATOR)) + MARGIN * 2;
    // With a separator 4 wide the gap is 16: a first condition 120 wide ends at 126, the next
    // starts at 142 and gets the 68 left before 210, and a third gets nothing.
    for (size_t k = 0; k + 1 < parts.size() && x < right; k++) {
        int w = std::min(metrics.horizontalAdvance(parts[k].text), right - x);
        rects[k] = QRect(x, 0, w, height());
        x += w + gap;
    }
}

void StatusLine::resizeEvent(QResizeEvent *event)
{
    lay_out();
    QWidget::resizeEvent(event);
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFontMetrics metrics = fontMetrics();
    QColor link = palette().color(QPalette::Link);
    QColor plain = palette().color(QPalette::WindowText);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (size_t k = 0; k < parts.size(); k++) {
        QRect at = rects[k];
        if (at.isEmpty()) continue;
        if (k > 0 && k + 1 < parts.size()) {
            painter.setPen(plain);
            QRect dot(at.left() - MARGIN - metrics.horizontalAdvance(QString::fromUtf8(SEPARATOR)), 0,
                      metrics.horizontalAdvance(QString::fromUtf8(SEPARATOR)), height());
            painter.drawText(dot, Qt::AlignVCenter, QString::fromUtf8(SEPARATOR));
        }
        painter.setPen(parts[k].column != PART_NO_LINK ? link : plain);
        QString shown = metrics.elidedText(parts[k].text, Qt::ElideRight, at.width() + 1);
        painter.drawText(at, Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
    if (!notice_rect.isEmpty()) {
        painter.setPen(QColor(0xC8, 0x32, 0x32));
        painter.drawText(notice_rect, Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(notice, Qt::ElideRight, notice_rect.width() + 1));
    }
}

int StatusLine::part_at(QPoint point) const
{
    // PART_KEEP_LACKING counts as a link here too, since just PART_NO_LINK is passed over.
    for (size_t k = 0; k < rects.size(); k++)
        if (parts[k].column != PART_NO_LINK && rects[k].contains(point)) return static_cast<int>(k);
    return -1;
}

void StatusLine::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(part_at(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void StatusLine::mousePressEvent(QMouseEvent *event)
{
    int k = part_at(event->position().toPoint());
    if (k >= 0 && event->button() == Qt::LeftButton) {
        // The column goes by value and parts is not read again afterwards, so the callback may
        // call set_parts.
        clicked(parts[static_cast<size_t>(k)].column);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
