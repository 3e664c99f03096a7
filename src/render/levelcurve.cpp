// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/levelcurve.h"

#include <QFontMetricsF>
#include <QPainter>

namespace corvelle::render {

namespace {

// A fill-only ink. Its invalid stroke makes PainterCanvas::use set no pen and makes SvgCanvas
// write no stroke attributes, so the width of 1 goes unused.
CurveInk filled(const QColor &colour)
{
    return { colour, QColor(), 1, false };
}

// A stroke-only ink. Its invalid fill gives painters no brush, so a polyline drawn with it stays
// open rather than filled in; round asks for round caps and joins.
CurveInk stroked(const QColor &colour, double width, bool round = false)
{
    return { QColor(), colour, width, round };
}

// A series' points: trainers, then the leaders' line, then the leaders on it.
void drawMarks(CurveCanvas &canvas, const CurveMarks &marks, const QString &prefix, const CurveLook &look,
    const QColor &trainer, const QColor &leader, double leaderSize, bool titled)
{
    // Passed as the title when titled is false, so SvgCanvas writes no title element for those
    // points, because it skips empty titles.
    const QString none;
    for (const CurveMark &m : marks.trainers)
        canvas.circle(m.centre, look.radius, prefix + QStringLiteral("trainer"), filled(trainer),
            titled ? m.text : none);
    // A line needs at least two points to make a segment; with zero or one leader only the
    // diamonds are drawn.
    if (marks.line.size() >= 2)
        canvas.polyline(
            marks.line, prefix + QStringLiteral("leaders"), stroked(leader, look.lineWidth, true));
    // Leaders come after their line so the diamonds sit on top of it. Each diamond is filled in
    // the leader colour and outlined 1 px in the ground colour, which keeps neighbouring diamonds
    // apart.
    for (const CurveMark &m : marks.leaders)
        canvas.polygon(leaderDiamond(m.centre, leaderSize), prefix + QStringLiteral("leader"),
            { leader, look.ground, 1, false }, titled ? m.text : none);
}

// Nothing is drawn, not even the group, when there are no entries. Otherwise a box filled in the
// legend ground and outlined in the grid colour comes first, then each entry's sample and text on
// top of it.
void drawLegend(CurveCanvas &canvas, const CurveGeometry &g)
{
    const CurveLook &look = g.look;
    if (g.legend.entries.empty())
        return;
    const QString none;
    canvas.beginGroup(QStringLiteral("legend"));
    canvas.rect(g.legend.box, QStringLiteral("legend-box"), { look.legendGround, look.grid, 1, false });
    for (const CurveLegendEntry &e : g.legend.entries) {
        // The sample spans sampleHalfWidth on either side of the entry's centre. For example, a
        // centre of (100, 20) with a half width of 12 gives a line from (88, 20) to (112, 20). The
        // Trainer case does not use it.
        const QLineF sample(e.sampleCentre - QPointF(g.legend.sampleHalfWidth, 0),
            e.sampleCentre + QPointF(g.legend.sampleHalfWidth, 0));
        switch (e.sample) {
        case CurveLegendEntry::Sample::Trainer:
            canvas.circle(
                e.sampleCentre, look.radius, QStringLiteral("legend-trainer"), filled(look.trainer), none);
            break;
        case CurveLegendEntry::Sample::Leaders:
            canvas.line(sample, QStringLiteral("legend-leaders"), stroked(look.leader, look.lineWidth, true));
            // Line first, then diamond, in the same order drawMarks uses, so the legend looks like
            // the chart.
            canvas.polygon(leaderDiamond(e.sampleCentre, look.leaderSize), QStringLiteral("legend-leader"),
                { look.leader, look.ground, 1, false }, none);
            break;
        case CurveLegendEntry::Sample::Saved:
            canvas.line(sample, QStringLiteral("legend-saved"), stroked(look.saved, look.lineWidth, true));
            canvas.circle(
                e.sampleCentre, look.radius, QStringLiteral("legend-saved"), filled(look.saved), none);
            break;
        case CurveLegendEntry::Sample::Target:
            canvas.line(sample, QStringLiteral("legend-target"), stroked(look.target, look.lineWidth, true));
            break;
        }
        canvas.text(e.text, QStringLiteral("legend-text"), look.text);
    }
    canvas.endGroup();
}

// Draws each shape straight onto a QPainter and ignores classes, titles and groups. Every shape
// sets pen and brush afresh through use, so no ink carries over from the shape before.
class PainterCanvas : public CurveCanvas {
public:
    // The metrics are made for the painter's device, so text widths are measured at that device's
    // resolution and anchoring matches what drawText lays out.
    PainterCanvas(QPainter &painter, const QFont &font)
        : painter_(painter)
        , metrics_(font, painter.device())
    {
    }

    // Groups only give structure to SVG output; a painter has nothing to do for them.
    void beginGroup(const QString &) override { }
    void endGroup() override { }

    void rect(const QRectF &rect, const QString &, const CurveInk &ink) override
    {
        // A fill-only rectangle, such as the ground or a band, goes through fillRect, which paints
        // without changing the painter's pen or brush.
        if (!ink.stroke.isValid()) {
            painter_.fillRect(rect, ink.fill);
            return;
        }
        use(ink);
        painter_.drawRect(rect);
    }

    void line(const QLineF &line, const QString &, const CurveInk &ink) override
    {
        use(ink);
        painter_.drawLine(line);
    }

    void polyline(const QPolygonF &points, const QString &, const CurveInk &ink) override
    {
        use(ink);
        painter_.drawPolyline(points);
    }

    void polygon(const QPolygonF &points, const QString &, const CurveInk &ink, const QString &) override
    {
        use(ink);
        painter_.drawPolygon(points);
    }

    void circle(
        const QPointF &centre, double radius, const QString &, const CurveInk &ink, const QString &) override
    {
        use(ink);
        painter_.drawEllipse(centre, radius, radius);
    }

    // Anchored at its baseline; a vertical text reads upwards, turned about it.
    void text(const CurveText &text, const QString &, const QColor &colour) override
    {
        painter_.setPen(colour);
        // The anchor shifts the text left along its baseline: by half its advance for Middle, by
        // all of it for End. For example, a 40 px wide label anchored Middle at x = 200 starts at
        // x = 180.
        double shift = 0;
        if (text.anchor == CurveText::Anchor::Middle)
            shift = -metrics_.horizontalAdvance(text.text) / 2;
        else if (text.anchor == CurveText::Anchor::End)
            shift = -metrics_.horizontalAdvance(text.text);
        if (!text.vertical) {
            painter_.drawText(text.at + QPointF(shift, 0), text.text);
            return;
        }
        // The origin moves to the anchor and the axes turn -90 degrees, so the baseline runs
        // upward and the same shift applies along it. Save and restore undo the transform before
        // the next shape.
        painter_.save();
        painter_.translate(text.at);
        painter_.rotate(-90);
        painter_.drawText(QPointF(shift, 0), text.text);
        painter_.restore();
    }

private:
    // With no valid stroke there is no pen. A round ink gets round caps and joins, and any other
    // ink a plain pen of its width. The brush is always set too, so a fill from an earlier shape
    // never remains.
    void use(const CurveInk &ink)
    {
        if (!ink.stroke.isValid())
            painter_.setPen(Qt::NoPen);
        else if (ink.round)
            painter_.setPen(QPen(ink.stroke, ink.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter_.setPen(QPen(ink.stroke, ink.width));
        painter_.setBrush(ink.fill.isValid() ? QBrush(ink.fill) : QBrush(Qt::NoBrush));
    }

    QPainter &painter_;
    QFontMetricsF metrics_;
};

} // namespace

// Later shapes cover earlier ones, so the walk goes from back to front: ground, title, bands,
// grid, saved series, target, axes and ticks, labels, current points, legend. Each canvas receives
// exactly these calls in this order.
void drawCurve(const CurveGeometry &g, CurveCanvas &canvas)
{
    const CurveLook &look = g.look;
    // The ground covers the whole size from (0, 0), and everything after is drawn over it.
    canvas.rect(QRectF(QPointF(0, 0), g.size), QStringLiteral("ground"), filled(look.ground));
    if (g.title)
        canvas.text(*g.title, QStringLiteral("chart-title"), look.text);
    canvas.beginGroup(QStringLiteral("bands"));
    for (const QRectF &band : g.bands)
        canvas.rect(band, QStringLiteral("band"), filled(look.band));
    canvas.endGroup();
    canvas.beginGroup(QStringLiteral("grid"));
    for (const QLineF &l : g.grid)
        canvas.line(l, QStringLiteral("grid"), stroked(look.grid, 1));
    canvas.endGroup();
    if (g.saved) {
        canvas.beginGroup(QStringLiteral("saved"));
        // The saved series uses one colour for trainers and leaders, its own leader size, no
        // titles and classes prefixed "saved-". It lies behind the current points.
        drawMarks(canvas, *g.saved, QStringLiteral("saved-"), look, look.saved, look.saved,
            look.savedLeaderSize, false);
        canvas.endGroup();
    }
    // With no target polyline, no target shape is emitted at all.
    if (!g.target.isEmpty())
        canvas.polyline(g.target, QStringLiteral("target"), stroked(look.target, look.lineWidth, true));
    canvas.beginGroup(QStringLiteral("axes"));
    canvas.polyline(g.axes, QStringLiteral("axis"), stroked(look.axis, 1));
    for (const QLineF &l : g.ticks)
        canvas.line(l, QStringLiteral("tick"), stroked(look.axis, 1));
    canvas.endGroup();
    canvas.beginGroup(QStringLiteral("labels"));
    for (const CurveText &t : g.tickLabels)
        canvas.text(t, QStringLiteral("tick-label"), look.text);
    for (const CurveText &t : g.titles)
        canvas.text(t, QStringLiteral("axis-title"), look.text);
    canvas.endGroup();
    canvas.beginGroup(QStringLiteral("points"));
    // Only the current series is titled, and its classes have no prefix.
    drawMarks(canvas, g.now, QString(), look, look.trainer, look.leader, look.leaderSize, true);
    canvas.endGroup();
    drawLegend(canvas, g);
}

// Save and restore keep the render hints and font set here from leaking to the caller. The canvas
// measures text with the same font the painter draws with.
void paintCurve(QPainter &painter, const CurveGeometry &geometry)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setFont(geometry.look.font);
    PainterCanvas canvas(painter, geometry.look.font);
    drawCurve(geometry, canvas);
    painter.restore();
}

} // namespace corvelle::render
