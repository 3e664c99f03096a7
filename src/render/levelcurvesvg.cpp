// SPDX-License-Identifier: GPL-3.0-or-later

// The level curve as plain SVG: one element per shape the painter draws,
// each with its colours on it and a class saying what it is, so that the
// file opens in any SVG editor and its points can be counted.
#include "render/levelcurve.h"

#include <QFontInfo>
#include <QXmlStreamWriter>

namespace corvelle::render {

namespace {

QString number(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString pointsOf(const QPolygonF &polygon)
{
    QStringList points;
    points.reserve(polygon.size());
    for (const QPointF &p : polygon)
        points << number(p.x()) + QLatin1Char(',') + number(p.y());
    return points.join(QLatin1Char(' '));
}

class SvgWriter {
public:
    SvgWriter(QByteArray &bytes, const CurveLook &look)
        : xml_(&bytes)
        , look_(look)
    {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    QXmlStreamWriter &xml() { return xml_; }

    void fill(const QColor &colour)
    {
        xml_.writeAttribute(QStringLiteral("fill"), colour.name());
        if (colour.alpha() < 255)
            xml_.writeAttribute(QStringLiteral("fill-opacity"), number(colour.alphaF()));
    }

    void stroke(const QColor &colour, double width)
    {
        xml_.writeAttribute(QStringLiteral("stroke"), colour.name());
        if (colour.alpha() < 255)
            xml_.writeAttribute(QStringLiteral("stroke-opacity"), number(colour.alphaF()));
        xml_.writeAttribute(QStringLiteral("stroke-width"), number(width));
    }

    void start(const QString &element, const QString &cls)
    {
        xml_.writeStartElement(element);
        xml_.writeAttribute(QStringLiteral("class"), cls);
    }

    void group(const QString &cls) { start(QStringLiteral("g"), cls); }
    void end() { xml_.writeEndElement(); }

    void rect(const QRectF &r, const QString &cls, const QColor &colour)
    {
        start(QStringLiteral("rect"), cls);
        xml_.writeAttribute(QStringLiteral("x"), number(r.x()));
        xml_.writeAttribute(QStringLiteral("y"), number(r.y()));
        xml_.writeAttribute(QStringLiteral("width"), number(r.width()));
        xml_.writeAttribute(QStringLiteral("height"), number(r.height()));
        fill(colour);
    }

    // Round ends for the legend's samples, as the painter draws them.
    void line(const QLineF &l, const QString &cls, const QColor &colour, double width, bool round = false)
    {
        start(QStringLiteral("line"), cls);
        xml_.writeAttribute(QStringLiteral("x1"), number(l.x1()));
        xml_.writeAttribute(QStringLiteral("y1"), number(l.y1()));
        xml_.writeAttribute(QStringLiteral("x2"), number(l.x2()));
        xml_.writeAttribute(QStringLiteral("y2"), number(l.y2()));
        stroke(colour, width);
        if (round)
            xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        end();
    }

    void polyline(const QPolygonF &points, const QString &cls, const QColor &colour, double width, bool round)
    {
        start(QStringLiteral("polyline"), cls);
        xml_.writeAttribute(QStringLiteral("points"), pointsOf(points));
        xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        stroke(colour, width);
        if (round) {
            xml_.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
            xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        }
        end();
    }

    // Left open for a <title>.
    void circle(const QPointF &centre, const QString &cls, const QColor &colour)
    {
        start(QStringLiteral("circle"), cls);
        xml_.writeAttribute(QStringLiteral("cx"), number(centre.x()));
        xml_.writeAttribute(QStringLiteral("cy"), number(centre.y()));
        xml_.writeAttribute(QStringLiteral("r"), number(look_.radius));
        fill(colour);
    }

    // Left open for a <title>.
    void diamondAt(const QPointF &centre, double size, const QString &cls, const QColor &colour)
    {
        start(QStringLiteral("polygon"), cls);
        xml_.writeAttribute(QStringLiteral("points"), pointsOf(leaderDiamond(centre, size)));
        fill(colour);
        stroke(look_.ground, 1);
    }

    void text(const CurveText &t, const QString &cls)
    {
        start(QStringLiteral("text"), cls);
        xml_.writeAttribute(QStringLiteral("x"), number(t.at.x()));
        xml_.writeAttribute(QStringLiteral("y"), number(t.at.y()));
        if (t.anchor != CurveText::Anchor::Start) {
            xml_.writeAttribute(QStringLiteral("text-anchor"),
                t.anchor == CurveText::Anchor::Middle ? QStringLiteral("middle") : QStringLiteral("end"));
        }
        if (t.vertical) {
            xml_.writeAttribute(QStringLiteral("transform"),
                QStringLiteral("rotate(-90 %1 %2)").arg(number(t.at.x()), number(t.at.y())));
        }
        fill(look_.text);
        xml_.writeCharacters(t.text);
        end();
    }

    // Class names "trainer", "leader", "leaders", or with "saved-" before.
    void marks(const CurveMarks &marks, const QString &prefix, const QColor &trainer, const QColor &leader,
        double leaderSize, bool titled)
    {
        for (const CurveMark &m : marks.trainers) {
            circle(m.centre, prefix + QStringLiteral("trainer"), trainer);
            if (titled)
                xml_.writeTextElement(QStringLiteral("title"), m.text);
            end();
        }
        if (marks.line.size() >= 2)
            polyline(marks.line, prefix + QStringLiteral("leaders"), leader, look_.lineWidth, true);
        for (const CurveMark &m : marks.leaders) {
            diamondAt(m.centre, leaderSize, prefix + QStringLiteral("leader"), leader);
            if (titled)
                xml_.writeTextElement(QStringLiteral("title"), m.text);
            end();
        }
    }

private:
    QXmlStreamWriter xml_;
    const CurveLook &look_;
};

void writeLegend(SvgWriter &svg, const CurveGeometry &g)
{
    const CurveLook &look = g.look;
    if (g.legend.entries.empty())
        return;
    svg.group(QStringLiteral("legend"));
    svg.rect(g.legend.box, QStringLiteral("legend-box"), look.legendGround);
    svg.stroke(look.grid, 1);
    svg.end();
    for (const CurveLegendEntry &e : g.legend.entries) {
        const QLineF stroke(e.sampleCentre - QPointF(g.legend.sampleHalfWidth, 0),
            e.sampleCentre + QPointF(g.legend.sampleHalfWidth, 0));
        switch (e.sample) {
        case CurveLegendEntry::Sample::Trainer:
            svg.circle(e.sampleCentre, QStringLiteral("legend-trainer"), look.trainer);
            svg.end();
            break;
        case CurveLegendEntry::Sample::Leaders:
            svg.line(stroke, QStringLiteral("legend-leaders"), look.leader, look.lineWidth, true);
            svg.diamondAt(e.sampleCentre, look.leaderSize, QStringLiteral("legend-leader"), look.leader);
            svg.end();
            break;
        case CurveLegendEntry::Sample::Saved:
            svg.line(stroke, QStringLiteral("legend-saved"), look.saved, look.lineWidth, true);
            svg.circle(e.sampleCentre, QStringLiteral("legend-saved"), look.saved);
            svg.end();
            break;
        }
        svg.text(e.text, QStringLiteral("legend-text"));
    }
    svg.end();
}

QString fontFamilies(const QFont &font)
{
    return QLatin1Char('\'') + QFontInfo(font).family() + QStringLiteral("', sans-serif");
}

int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

QByteArray curveSvg(const CurveGeometry &g)
{
    const CurveLook &look = g.look;
    QByteArray bytes;
    SvgWriter svg(bytes, look);
    QXmlStreamWriter &xml = svg.xml();
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), number(g.size.width()));
    xml.writeAttribute(QStringLiteral("height"), number(g.size.height()));
    xml.writeAttribute(QStringLiteral("viewBox"),
        QStringLiteral("0 0 %1 %2").arg(number(g.size.width()), number(g.size.height())));
    xml.writeAttribute(QStringLiteral("font-family"), fontFamilies(look.font));
    xml.writeAttribute(QStringLiteral("font-size"), QString::number(pixelSizeOf(look.font)));
    xml.writeTextElement(QStringLiteral("title"), QStringLiteral("Level curve"));

    svg.rect(QRectF(QPointF(0, 0), g.size), QStringLiteral("ground"), look.ground);
    svg.end();
    svg.group(QStringLiteral("bands"));
    for (const QRectF &band : g.bands) {
        svg.rect(band, QStringLiteral("band"), look.band);
        svg.end();
    }
    svg.end();
    svg.group(QStringLiteral("grid"));
    for (const QLineF &l : g.grid)
        svg.line(l, QStringLiteral("grid"), look.grid, 1);
    svg.end();
    if (g.saved) {
        svg.group(QStringLiteral("saved"));
        svg.marks(*g.saved, QStringLiteral("saved-"), look.saved, look.saved, look.savedLeaderSize, false);
        svg.end();
    }
    svg.group(QStringLiteral("axes"));
    svg.polyline(g.axes, QStringLiteral("axis"), look.axis, 1, false);
    for (const QLineF &l : g.ticks)
        svg.line(l, QStringLiteral("tick"), look.axis, 1);
    svg.end();
    svg.group(QStringLiteral("labels"));
    for (const CurveText &t : g.tickLabels)
        svg.text(t, QStringLiteral("tick-label"));
    for (const CurveText &t : g.titles)
        svg.text(t, QStringLiteral("axis-title"));
    svg.end();
    svg.group(QStringLiteral("points"));
    svg.marks(g.now, QString(), look.trainer, look.leader, look.leaderSize, true);
    svg.end();
    writeLegend(svg, g);
    xml.writeEndDocument();
    return bytes;
}

} // namespace corvelle::render
