// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/levelcurve.h"

#include <QWidget>

#include <optional>

namespace corvelle::ui {

// The level curve in a window, in the widget's font. A tooltip names the
// trainer under the mouse; a click on a point says which one it is.
class LevelCurveWidget : public QWidget {
    Q_OBJECT
public:
    explicit LevelCurveWidget(QWidget *parent = nullptr);

    void setCurve(render::CurveData data);
    const render::CurveData &curve() const { return data_; }
    // The shapes as drawn at the widget's present size.
    const render::CurveGeometry &chart() const;

    QSize sizeHint() const override { return { 600, 400 }; }
    QSize minimumSizeHint() const override { return { 300, 200 }; }

    // How far from a point's edge the mouse still points at it.
    static constexpr double reach = 4;

signals:
    void trainerClicked(int index); // into curve().now.trainers
    void leaderClicked(int index); // into curve().now.leaders

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<render::CurveHit> hitAt(const QPointF &at) const;

    render::CurveData data_;
    mutable std::optional<render::CurveGeometry> chart_; // none until drawn at the present size
    std::optional<render::CurveHit> pressed_;
};

} // namespace corvelle::ui
