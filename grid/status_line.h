// The status line along the bottom of the main window, which scrolling never
// moves: the screen's conditions (a click goes to a condition's field), the
// count of companies shown at its right end, and a word for the last key.
#ifndef ZELM_GRID_STATUS_LINE_H
#define ZELM_GRID_STATUS_LINE_H

#include <functional>
#include <vector>

#include <QWidget>

#include "grid/screen_status.h"

class StatusLine : public QWidget {
public:
    // clicked: a condition's part was clicked, with its column.
    StatusLine(QWidget *parent, std::function<void(int)> clicked);

    // The screen's parts (screen_status_parts); the last one, the count, sits
    // at the right end. The line shows while it has something to say.
    // Drawn with the list's rows: after the list has laid out the rows a
    // change of the screen gives it, so both reach the screen in one frame.
    void set_parts(std::vector<StatusPart> parts);
    // A word beside the count until the next one ("" for none).
    void set_notice(const QString &notice);
    // Whether there is anything to say.
    bool has_text() const { return !parts.empty() || !notice.isEmpty(); }
    // What the line says: the parts, then the notice.
    QString text() const;
    QString notice_text() const { return notice; }
    int line_height() const;
    QSize sizeHint() const override;
    // Where part k is drawn, in the line's coordinates (empty when cut off).
    QRect part_rect(int k) const;
    int part_count() const { return static_cast<int>(parts.size()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void lay_out();
    int part_at(QPoint point) const;
    std::function<void(int)> clicked;
    std::vector<StatusPart> parts;
    std::vector<QRect> rects;  // one per part, set by lay_out
    QRect notice_rect;
    QString notice;
};

#endif
