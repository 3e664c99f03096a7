// SPDX-License-Identifier: GPL-3.0-or-later

#include "levelcurvewidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <utility>

namespace corvelle::ui {

namespace {

bool sameHit(const std::optional<render::CurveHit> &a, const std::optional<render::CurveHit> &b)
{
    // Two hits match only when both exist and name the same point of the same list. An empty hit
    // never matches, so a press or release off every point never makes a click.
    return a && b && a->leader == b->leader && a->index == b->index;
}

} // namespace

LevelCurveWidget::LevelCurveWidget(QWidget *parent)
    : QWidget(parent)
{
    // With tracking on, move events arrive with no button held, so the cursor can change over
    // points.
    setMouseTracking(true);
    // Qt skips erasing the background before paintEvent, which leaves the whole area to
    // paintCurve.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LevelCurveWidget::setCurve(render::CurveData data)
{
    data_ = std::move(data);
    // The cached geometry belongs to the old data, and a press held across the change would name a
    // point of the old data. Both are dropped.
    chart_.reset();
    pressed_.reset();
    update();
}

const render::CurveGeometry &LevelCurveWidget::chart() const
{
    // The geometry is built lazily from the data, the present size and the font. resizeEvent and a
    // FontChange reset it, so every reader gets the shapes as now drawn.
    if (!chart_)
        chart_ = render::curveGeometry(data_, QSizeF(size()), font());
    return *chart_;
}

std::optional<render::CurveHit> LevelCurveWidget::hitAt(const QPointF &at) const
{
    return render::curveHitAt(chart(), at, reach);
}

bool LevelCurveWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const auto hit = hitAt(help->pos());
    if (!hit) {
        QToolTip::hideText();
        // The event is marked handled but ignored, so no tooltip stays up off the points.
        event->ignore();
        return true;
    }
    const auto &marks = hit->leader ? chart().now.leaders : chart().now.trainers;
    const render::CurveMark &mark = marks[std::size_t(hit->index)];
    // The tip goes when the mouse leaves the point.
    const int r = int(std::ceil(reach + (hit->leader ? chart().look.leaderSize : chart().look.radius)));
    // The tip's area is a square around the point. For example, reach 4 and a size of 3.5 give r =
    // ceil(7.5) = 8, so the square is 17 pixels wide and centred on the point.
    const QRect area(mark.centre.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    QToolTip::showText(help->globalPos(), mark.text, this, area);
    return true;
}

void LevelCurveWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    render::paintCurve(painter, chart());
}

void LevelCurveWidget::resizeEvent(QResizeEvent *event)
{
    chart_.reset();
    QWidget::resizeEvent(event);
}

void LevelCurveWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        chart_.reset();
    QWidget::changeEvent(event);
}

void LevelCurveWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (hitAt(event->position()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void LevelCurveWidget::mousePressEvent(QMouseEvent *event)
{
    // Clearing first means that a press of another button, or one off every point, leaves nothing
    // to click.
    pressed_.reset();
    if (event->button() == Qt::LeftButton)
        pressed_ = hitAt(event->position());
    QWidget::mousePressEvent(event);
}

// A click is a press and a release on the same point.
void LevelCurveWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // std::exchange empties pressed_ whatever follows, so each press gives at most one click.
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (event->button() == Qt::LeftButton && sameHit(pressed, hitAt(event->position()))) {
        // pressed is non-empty here, because sameHit is false for an empty hit.
        if (pressed->leader)
            emit leaderClicked(pressed->index);
        else
            emit trainerClicked(pressed->index);
    }
    QWidget::mouseReleaseEvent(event);
}

void LevelCurveWidget::leaveEvent(QEvent *event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

} // namespace corvelle::ui
