/*
 * Emits clicked when the left button is released inside the label, so dragging off the label first
 * sends nothing.
 */
#include "linklabel.h"

#include <QMouseEvent>

namespace corvelle::ui {

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace corvelle::ui
