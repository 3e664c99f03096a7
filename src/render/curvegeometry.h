// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// The level curve's geometry: each trainer's highest level against the
// badges the player usually holds when meeting the trainer. The caller
// computes the points; they are laid out here once for a size, as shapes
// with their colours, which levelcurve.h draws. Text needs a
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
    // Gym leaders, Elite Four, Champion: a line, in order. Leaders at the
    // same x are the parties of one battle, of which the player meets one:
    // the line passes them once, at the highest.
    std::vector<CurvePoint> leaders;
};

struct CurveData {
    CurveSeries now;
    std::optional<CurveSeries> saved; // the levels as saved, drawn faintly behind
    QString savedLabel = {}; // what the legend calls them; empty: "As saved"
    // A target line through these points (the balance assistant's), drawn
    // behind the points; none where empty.
    std::vector<CurvePoint> target = {};
    QString title = {}; // above the chart; none where empty
};

// How the chart looks at one size: colours, strokes and the font.
struct CurveLook {
    QFont font;
    QColor ground, band, grid, axis, text;
    QColor trainer, leader, saved, target; // with their opacity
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
    QPolygonF line; // through the leaders' battles, in order
};

struct CurveLegendEntry {
    enum class Sample { Trainer, Leaders, Saved, Target };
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
    std::optional<CurveText> title;
    std::vector<QRectF> bands; // every other stage column, shaded
    std::vector<QLineF> grid;
    std::optional<CurveMarks> saved;
    QPolygonF target;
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

// The point of the current series under `at`: the nearest one whose edge is
// within `reach` pixels.
struct CurveHit {
    bool leader = false; // an index into now.leaders, else into now.trainers
    int index = 0;
};
std::optional<CurveHit> curveHitAt(const CurveGeometry &geometry, const QPointF &at, double reach);

} // namespace corvelle::render
