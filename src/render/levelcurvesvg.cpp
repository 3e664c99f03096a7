// SPDX-License-Identifier: GPL-3.0-or-later

// The level curve as plain SVG: one element per shape of the drawing walk,
// each with its colours on it and a class saying what it is, so that the
// file opens in any SVG editor and its points can be counted.
#include "render/levelcurve.h"

#include "messages/messages.h"

#include <QFontInfo>
#include <QXmlStreamWriter>

namespace corvelle::render {

namespace {

// Formats to two decimals, then drops trailing zeros and a bare point. For example, 12.50 gives
// "12.5" and 3.00 gives "3". A value such as -0.001 becomes "-0.00", then "-0", and is written as
// "0".
QString number(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Builds an SVG points list of space-separated "x,y" pairs. For example, (1, 2.5) and (3, 4) give
// "1,2.5 3,4".
QString pointsOf(const QPolygonF &polygon)
{
    QStringList points;
    points.reserve(polygon.size());
    for (const QPointF &p : polygon)
        points << number(p.x()) + QLatin1Char(',') + number(p.y());
    return points.join(QLatin1Char(' '));
}

// Each shape an element, with its class, its colours on it and, for a
// point, its title.
class SvgCanvas : public CurveCanvas {
public:
    // Writes into the caller's byte array, which must outlive the canvas. Auto-formatting indents
    // nested elements by two spaces.
    explicit SvgCanvas(QByteArray &bytes)
        : xml_(&bytes)
    {
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    // Exposes the writer so curveSvg can write the document start, the root element and the title
    // around the drawing walk.
    QXmlStreamWriter &xml() { return xml_; }

    // Each beginGroup opens a g element that the next endGroup closes, so the walk must pair them
    // or elements nest wrongly.
    void beginGroup(const QString &cls) override { start(QStringLiteral("g"), cls); }
    void endGroup() override { xml_.writeEndElement(); }

    void rect(const QRectF &r, const QString &cls, const CurveInk &ink) override
    {
        start(QStringLiteral("rect"), cls);
        xml_.writeAttribute(QStringLiteral("x"), number(r.x()));
        xml_.writeAttribute(QStringLiteral("y"), number(r.y()));
        xml_.writeAttribute(QStringLiteral("width"), number(r.width()));
        xml_.writeAttribute(QStringLiteral("height"), number(r.height()));
        // Attributes must all come before any child or text, so paint runs before the element is
        // closed or given content.
        paint(ink);
        xml_.writeEndElement();
    }

    void line(const QLineF &l, const QString &cls, const CurveInk &ink) override
    {
        start(QStringLiteral("line"), cls);
        xml_.writeAttribute(QStringLiteral("x1"), number(l.x1()));
        xml_.writeAttribute(QStringLiteral("y1"), number(l.y1()));
        xml_.writeAttribute(QStringLiteral("x2"), number(l.x2()));
        xml_.writeAttribute(QStringLiteral("y2"), number(l.y2()));
        paint(ink);
        // A single line has no joins, so only its caps are rounded.
        if (ink.round)
            xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        xml_.writeEndElement();
    }

    void polyline(const QPolygonF &points, const QString &cls, const CurveInk &ink) override
    {
        start(QStringLiteral("polyline"), cls);
        xml_.writeAttribute(QStringLiteral("points"), pointsOf(points));
        // SVG fills a polyline black by default, while the painter's stroke-only ink leaves it
        // unfilled; "none" makes the two match.
        xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        paint(ink);
        if (ink.round) {
            xml_.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
            xml_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        }
        xml_.writeEndElement();
    }

    void polygon(
        const QPolygonF &points, const QString &cls, const CurveInk &ink, const QString &title) override
    {
        start(QStringLiteral("polygon"), cls);
        xml_.writeAttribute(QStringLiteral("points"), pointsOf(points));
        paint(ink);
        // The title becomes a child element after all attributes, where SVG viewers show it as a
        // tooltip.
        end(title);
    }

    void circle(const QPointF &centre, double radius, const QString &cls, const CurveInk &ink,
        const QString &title) override
    {
        start(QStringLiteral("circle"), cls);
        xml_.writeAttribute(QStringLiteral("cx"), number(centre.x()));
        xml_.writeAttribute(QStringLiteral("cy"), number(centre.y()));
        xml_.writeAttribute(QStringLiteral("r"), number(radius));
        paint(ink);
        end(title);
    }

    void text(const CurveText &t, const QString &cls, const QColor &colour) override
    {
        start(QStringLiteral("text"), cls);
        xml_.writeAttribute(QStringLiteral("x"), number(t.at.x()));
        xml_.writeAttribute(QStringLiteral("y"), number(t.at.y()));
        // Start is SVG's default anchor, so it is left out.
        if (t.anchor != CurveText::Anchor::Start) {
            xml_.writeAttribute(QStringLiteral("text-anchor"),
                t.anchor == CurveText::Anchor::Middle ? QStringLiteral("middle") : QStringLiteral("end"));
        }
        // Rotating about the text's own point matches PainterCanvas, which turns -90 degrees about
        // the anchor.
        if (t.vertical) {
            xml_.writeAttribute(QStringLiteral("transform"),
                QStringLiteral("rotate(-90 %1 %2)").arg(number(t.at.x()), number(t.at.y())));
        }
        // SVG text takes its colour from fill, not from stroke.
        paint(filledWith(colour));
        xml_.writeCharacters(t.text);
        xml_.writeEndElement();
    }

private:
    static CurveInk filledWith(const QColor &colour) { return { colour, QColor(), 1, false }; }

    void start(const QString &element, const QString &cls)
    {
        xml_.writeStartElement(element);
        xml_.writeAttribute(QStringLiteral("class"), cls);
    }

    void end(const QString &title)
    {
        if (!title.isEmpty())
            xml_.writeTextElement(QStringLiteral("title"), title);
        xml_.writeEndElement();
    }

    // QColor::name gives #rrggbb without alpha, so translucency goes in a separate opacity
    // attribute only when alpha is below 255. For example, alpha 128 gives an alphaF of about
    // 0.502, written "0.5". The stroke width is written only when there is a stroke.
    void paint(const CurveInk &ink)
    {
        if (ink.fill.isValid()) {
            xml_.writeAttribute(QStringLiteral("fill"), ink.fill.name());
            if (ink.fill.alpha() < 255)
                xml_.writeAttribute(QStringLiteral("fill-opacity"), number(ink.fill.alphaF()));
        }
        if (ink.stroke.isValid()) {
            xml_.writeAttribute(QStringLiteral("stroke"), ink.stroke.name());
            if (ink.stroke.alpha() < 255)
                xml_.writeAttribute(QStringLiteral("stroke-opacity"), number(ink.stroke.alphaF()));
            xml_.writeAttribute(QStringLiteral("stroke-width"), number(ink.width));
        }
    }

    QXmlStreamWriter xml_;
};

// The family QFontInfo actually resolves for the font, quoted, with sans-serif as the fallback for
// a viewer that lacks it.
QString fontFamilies(const QFont &font)
{
    return QLatin1Char('\'') + QFontInfo(font).family() + QStringLiteral("', sans-serif");
}

// A font sized in points reports a pixel size of -1, so the resolved pixel size from QFontInfo is
// used instead.
int pixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

} // namespace

// The root's width, height and viewBox are equal, so one user unit is one pixel. The title is the
// chart's title text or the untitled message. writeEndDocument closes every element still open,
// including the root.
QByteArray curveSvg(const CurveGeometry &g)
{
    const CurveLook &look = g.look;
    QByteArray bytes;
    SvgCanvas svg(bytes);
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
    xml.writeTextElement(
        QStringLiteral("title"), g.title ? g.title->text : QString::fromStdString(messages::curveUntitled()));
    drawCurve(g, svg);
    xml.writeEndDocument();
    return bytes;
}

} // namespace corvelle::render
