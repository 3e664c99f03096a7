// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/curvegeometry.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;
class QPainter;

// The level curve drawn: one walk over its geometry, back to front, that a
// painter (the window, PNG) and the SVG writer both follow, so they draw the
// same shapes in the same colours in the same order.
namespace corvelle::render {

// How a shape is filled and outlined; an invalid colour is none.
struct CurveInk {
    QColor fill;
    QColor stroke;
    double width = 1; // of the stroke
    bool round = false; // round ends and joins
};

// What the walk draws on. Each shape comes with a class that says what it
// is ("trainer", "leaders", "grid"; "saved-" before those of the levels as
// saved) and each point of the current series with its title, the trainer
// and its level; groups gather shapes of a kind. A painter draws only the
// shapes.
class CurveCanvas {
public:
    virtual ~CurveCanvas() = default;
    virtual void beginGroup(const QString &cls) = 0;
    virtual void endGroup() = 0;
    virtual void rect(const QRectF &rect, const QString &cls, const CurveInk &ink) = 0;
    virtual void line(const QLineF &line, const QString &cls, const CurveInk &ink) = 0;
    virtual void polyline(const QPolygonF &points, const QString &cls, const CurveInk &ink) = 0;
    virtual void polygon(
        const QPolygonF &points, const QString &cls, const CurveInk &ink, const QString &title)
        = 0;
    virtual void circle(
        const QPointF &centre, double radius, const QString &cls, const CurveInk &ink, const QString &title)
        = 0;
    virtual void text(const CurveText &text, const QString &cls, const QColor &colour) = 0;
};

// Every shape of the chart onto the canvas, back to front.
void drawCurve(const CurveGeometry &geometry, CurveCanvas &canvas);

// Draws onto the painter's device from (0, 0); the painter is left as given.
void paintCurve(QPainter &painter, const CurveGeometry &geometry);
// As plain SVG: one element a shape, with its colours and its class.
QByteArray curveSvg(const CurveGeometry &geometry);

// The chart as a picture, in the font curveFont gives; a null image for a
// side outside 1 to curveMaxSide pixels.
inline constexpr int curveMaxSide = 10000;
QImage curveImage(const CurveData &data, const QSize &size);

// The chart as a PNG file's bytes (throws EWriteError for a size that
// curveImage refuses) and as an SVG file's.
QByteArray curvePng(const CurveData &data, const QSize &size);
QByteArray curveSvg(const CurveData &data, const QSize &size);

// Those bytes to an open device (throws EWriteError), or replacing a file
// atomically (throws EFCreateError or EWriteError; the old file stays).
void writeCurvePng(const CurveData &data, const QSize &size, QIODevice &device);
void saveCurvePng(const CurveData &data, const QSize &size, const QString &path);
void writeCurveSvg(const CurveData &data, const QSize &size, QIODevice &device);
void saveCurveSvg(const CurveData &data, const QSize &size, const QString &path);

} // namespace corvelle::render
