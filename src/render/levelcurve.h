// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;
class QPainter;

// The game's level curve: each trainer's highest level against the badges
// the player usually holds when meeting the trainer. The caller computes the
// points; they are laid out once for a size, then painted (the window, PNG)
// or written as plain SVG, the same shapes either way. Text needs a
// QGuiApplication.
namespace corvelle::render {

inline constexpr int curveStages = 9; // 0 to 8 badges
inline constexpr int curveTopLevel = 100;

// Stage s spans x in [s, s + 1): the caller spreads a stage's trainers within
// it. Outside 0 to 9 and 0 to 100 a point is drawn at the nearest edge.
struct CurvePoint {
    double x = 0;
    int level = 0;
    QString label; // names the trainer in the tooltip and the SVG
};

struct CurveSeries {
    std::vector<CurvePoint> trainers;
    std::vector<CurvePoint> leaders; // gym leaders, Elite Four, Champion: a line, in order
};

struct CurveData {
    CurveSeries now;
    std::optional<CurveSeries> saved; // the levels as saved, drawn faintly behind
};

// How the chart looks at one size: colours, strokes and the font.
struct CurveLook {
    QFont font;
    QColor ground, band, grid, axis, text;
    QColor trainer, leader, saved; // with their opacity
    QColor legendGround;
    double radius = 0; // a trainer's point
    double leaderSize = 0; // half the diagonal of a leader's diamond
    double savedLeaderSize = 0;
    double lineWidth = 0; // the leaders' line
};

// Anchored at its baseline; a vertical text reads upwards, turned about it.
struct CurveText {
    enum class Anchor { Start, Middle, End };
    QPointF at;
    QString text;
    Anchor anchor = Anchor::Start;
    bool vertical = false;
};

struct CurveMark {
    QPointF centre;
    QString text; // the trainer and its level
};

struct CurveMarks {
    std::vector<CurveMark> trainers;
    std::vector<CurveMark> leaders;
    QPolygonF line; // through the leaders, in order
};

struct CurveLegendEntry {
    enum class Sample { Trainer, Leaders, Saved };
    Sample sample;
    QPointF sampleCentre;
    CurveText text;
};

// No entries in a chart too small to hold it.
struct CurveLegend {
    QRectF box;
    double sampleHalfWidth = 0; // the line samples' length, halved
    std::vector<CurveLegendEntry> entries;
};

// Every shape of the chart, back to front.
struct CurveGeometry {
    QSizeF size;
    QRectF plot; // inside the axes
    CurveLook look;
    std::vector<QRectF> bands; // every other stage column, shaded
    std::vector<QLineF> grid;
    std::optional<CurveMarks> saved;
    QPolygonF axes;
    std::vector<QLineF> ticks;
    std::vector<CurveText> tickLabels;
    std::vector<CurveText> titles; // of the axes
    CurveMarks now;
    CurveLegend legend;
};

CurveGeometry curveGeometry(const CurveData &data, const QSizeF &size, const QFont &font);

// A leader's mark: a diamond, `size` from its centre to each corner.
QPolygonF leaderDiamond(const QPointF &centre, double size);

// The application's font at a pixel size that suits a picture of this size.
QFont curveFont(const QSizeF &size);

// Draws onto the painter's device from (0, 0); the painter is left as given.
void paintCurve(QPainter &painter, const CurveGeometry &geometry);

// The point of the current series under `at`: the nearest one whose edge is
// within `reach` pixels.
struct CurveHit {
    bool leader = false; // an index into now.leaders, else into now.trainers
    int index = 0;
};
std::optional<CurveHit> curveHitAt(const CurveGeometry &geometry, const QPointF &at, double reach);

// The chart as a picture, in the font curveFont gives; a null image for a
// side outside 1 to curveMaxSide pixels.
inline constexpr int curveMaxSide = 10000;
QImage curveImage(const CurveData &data, const QSize &size);

// The chart as a PNG file's bytes (throws EWriteError for a size that
// curveImage refuses) and as an SVG file's.
QByteArray curvePng(const CurveData &data, const QSize &size);
QByteArray curveSvg(const CurveData &data, const QSize &size);
QByteArray curveSvg(const CurveGeometry &geometry);

// Those bytes to an open device (throws EWriteError), or replacing a file
// atomically (throws EFCreateError or EWriteError; the old file stays).
void writeCurvePng(const CurveData &data, const QSize &size, QIODevice &device);
void saveCurvePng(const CurveData &data, const QSize &size, const QString &path);
void writeCurveSvg(const CurveData &data, const QSize &size, QIODevice &device);
void saveCurveSvg(const CurveData &data, const QSize &size, const QString &path);

} // namespace corvelle::render
