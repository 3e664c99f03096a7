// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/curvegeometry.h"

#include "messages/messages.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvelle::render {

namespace {

constexpr int levelStep = 10;

QString text(const std::string &words)
{
    return QString::fromStdString(words);
}

// Game Boy restraint: dark points on a pale ground, one green for the
// leaders, light grey for what was saved.
CurveLook lookFor(const QFont &font, const QRectF &plot)
{
    CurveLook look;
    look.font = font;
    look.ground = QColor(0xF7, 0xF8, 0xF2);
    look.band = QColor(0xEC, 0xEF, 0xE3);
    look.grid = QColor(0xD9, 0xDD, 0xD0);
    look.axis = QColor(0x6B, 0x72, 0x66);
    look.text = QColor(0x2B, 0x30, 0x2A);
    look.trainer = QColor(0x1E, 0x26, 0x20, 150);
    look.leader = QColor(0x2E, 0x7D, 0x4F);
    look.saved = QColor(0xB9, 0xBD, 0xB6, 200);
    look.target = QColor(0xC2, 0x6A, 0x1F, 190);
    look.legendGround = QColor(0xFF, 0xFF, 0xFF, 220);
    // Small enough that a crowded stage keeps its points apart, large
    // enough to point at.
    const double column = plot.width() / curveStages;
    look.radius = std::clamp(std::min(plot.height() / 130, column / 14), 1.5, 6.0);
    look.leaderSize = look.radius * 1.9;
    look.savedLeaderSize = look.leaderSize * 0.8;
    look.lineWidth = std::max(2.0, look.radius);
    return look;
}

// A one-pixel line on a pixel's middle stays sharp when antialiased.
double crisp(double v)
{
    return std::floor(v) + 0.5;
}

// Where progress and levels fall in the plot. Each stage is a column; its
// points keep `inset` pixels from the column's sides and the plot's top and
// bottom, so that none is cut by an axis or strays into the next column.
class Scale {
public:
    Scale(const QRectF &plot, double inset)
        : plot_(plot)
        , inset_(inset)
    {
    }

    double column() const { return plot_.width() / curveStages; }

    double xOf(double x) const
    {
        if (!std::isfinite(x))
            x = 0;
        x = std::clamp(x, 0.0, double(curveStages));
        const double stage = std::min(std::floor(x), double(curveStages - 1));
        const double within = std::min(x - stage, 1.0);
        const double room = std::max(0.0, column() - 2 * inset_);
        return plot_.left() + stage * column() + (column() - room) / 2 + within * room;
    }

    double yOf(int level) const
    {
        const double clamped = std::clamp(level, 0, curveTopLevel);
        const double room = std::max(0.0, plot_.height() - 2 * inset_);
        return plot_.bottom() - (plot_.height() - room) / 2 - clamped / curveTopLevel * room;
    }

private:
    QRectF plot_;
    double inset_;
};

QString markText(const CurvePoint &point)
{
    const QString level = text(messages::curvePointLevel(point.level));
    return point.label.isEmpty() ? level : point.label + QLatin1Char('\n') + level;
}

CurveMarks marksOf(const CurveSeries &series, const Scale &scale)
{
    CurveMarks marks;
    marks.trainers.reserve(series.trainers.size());
    for (const CurvePoint &p : series.trainers)
        marks.trainers.push_back({ QPointF(scale.xOf(p.x), scale.yOf(p.level)), markText(p) });
    marks.leaders.reserve(series.leaders.size());
    for (std::size_t k = 0; k < series.leaders.size(); ++k) {
        const CurvePoint &p = series.leaders[k];
        marks.leaders.push_back({ QPointF(scale.xOf(p.x), scale.yOf(p.level)), markText(p) });
        // The parties of one battle share its x: one vertex, at the highest.
        const QPointF centre = marks.leaders.back().centre;
        if (k > 0 && p.x == series.leaders[k - 1].x)
            marks.line.last().setY(std::min(marks.line.last().y(), centre.y()));
        else
            marks.line << centre;
    }
    return marks;
}

// The text's baseline that centres it on y.
double baselineFor(double y, const QFontMetricsF &metrics)
{
    return y + (metrics.ascent() - metrics.descent()) / 2;
}

int marksWithin(const QRectF &box, const CurveMarks &marks)
{
    const auto inside = [&](const CurveMark &m) { return box.contains(m.centre); };
    return int(std::count_if(marks.trainers.begin(), marks.trainers.end(), inside)
        + std::count_if(marks.leaders.begin(), marks.leaders.end(), inside));
}

// In the top left corner, where a rising curve leaves room, unless the
// bottom right covers fewer points. The leaders' long name gives way to a
// short one in a narrow chart, and the legend to the points in a tiny one.
CurveLegend legendFor(
    const CurveData &data, const QRectF &plot, const QFontMetricsF &metrics, const CurveMarks &now)
{
    QStringList texts { text(messages::curveTrainers()), text(messages::curveLeaders(false)) };
    std::vector<CurveLegendEntry::Sample> samples { CurveLegendEntry::Sample::Trainer,
        CurveLegendEntry::Sample::Leaders };
    if (data.saved) {
        texts << (data.savedLabel.isEmpty() ? text(messages::curveSaved()) : data.savedLabel);
        samples.push_back(CurveLegendEntry::Sample::Saved);
    }
    if (!data.target.empty()) {
        texts << text(messages::curveTarget());
        samples.push_back(CurveLegendEntry::Sample::Target);
    }
    const double pad = std::round(metrics.height() * 0.5);
    const double row = std::round(metrics.height() * 1.3);
    const double sample = std::round(metrics.height() * 1.8);
    const auto sizeFor = [&](const QStringList &lines) {
        double textWidth = 0;
        for (const QString &line : lines)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        return QSizeF(std::ceil(pad + sample + pad + textWidth + pad),
            std::ceil(pad * 2 + lines.size() * row - (row - metrics.height())));
    };
    QSizeF size = sizeFor(texts);
    if (size.width() > plot.width() * 0.6) {
        texts[1] = text(messages::curveLeaders(true));
        size = sizeFor(texts);
    }
    CurveLegend legend;
    if (size.width() + 2 * pad > plot.width() * 0.6 || size.height() + 2 * pad > plot.height() * 0.6)
        return legend;

    const QRectF topLeft(plot.topLeft() + QPointF(pad, pad), size);
    const QRectF bottomRight(plot.bottomRight() - QPointF(pad + size.width(), pad + size.height()), size);
    const QRectF box = marksWithin(bottomRight, now) < marksWithin(topLeft, now) ? bottomRight : topLeft;
    legend.box = QRectF(QPointF(crisp(box.left()), crisp(box.top())), size);
    legend.sampleHalfWidth = sample / 2;
    for (int i = 0; i < texts.size(); ++i) {
        const double y = legend.box.top() + pad + metrics.height() / 2 + i * row;
        const QPointF centre(legend.box.left() + pad + sample / 2, y);
        legend.entries.push_back({ samples[std::size_t(i)], centre,
            { QPointF(centre.x() + sample / 2 + pad, baselineFor(y, metrics)), texts[i] } });
    }
    return legend;
}

} // namespace

QPolygonF leaderDiamond(const QPointF &centre, double size)
{
    return QPolygonF({ centre + QPointF(0, -size), centre + QPointF(size, 0), centre + QPointF(0, size),
        centre + QPointF(-size, 0) });
}

CurveGeometry curveGeometry(const CurveData &data, const QSizeF &size, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double line = metrics.height();
    const double margin = std::max(4.0, std::round(line * 0.6));
    const double gap = std::max(2.0, std::round(line * 0.25));
    const double tick = std::max(3.0, std::round(line * 0.35));
    const double labelWidth = metrics.horizontalAdvance(QString::number(curveTopLevel));

    CurveGeometry g;
    g.size = size;
    const double left = std::round(margin + line + gap + labelWidth + gap + tick);
    const double bottom = std::round(tick + gap + line + gap + line + margin);
    // An exported chart says above the plot what it shows.
    double top = margin;
    if (!data.title.isEmpty()) {
        // A long title gives way in its middle where the chart is narrow.
        const QString text
            = metrics.elidedText(data.title, Qt::ElideMiddle, std::max(0.0, size.width() - 2 * margin));
        g.title = CurveText { QPointF(size.width() / 2, margin + metrics.ascent()), text,
            CurveText::Anchor::Middle };
        top = std::round(margin + line + gap);
    }
    g.plot = QRectF(
        left, top, std::max(0.0, size.width() - left - margin), std::max(0.0, size.height() - top - bottom));
    g.look = lookFor(font, g.plot);
    const Scale scale(g.plot, std::ceil(std::max(g.look.radius, g.look.leaderSize) + 1));

    for (int s = 1; s < curveStages; s += 2)
        g.bands.emplace_back(
            g.plot.left() + s * scale.column(), g.plot.top(), scale.column(), g.plot.height());
    // A label on every grid line, or on every other one where they crowd.
    const double stepHeight = scale.yOf(0) - scale.yOf(levelStep);
    const int labelStep = stepHeight >= line * 1.4 ? levelStep : 2 * levelStep;
    for (int level = 0; level <= curveTopLevel; level += levelStep) {
        const double y = crisp(scale.yOf(level));
        g.grid.emplace_back(g.plot.left(), y, g.plot.right(), y);
        if (level % labelStep != 0)
            continue;
        g.ticks.emplace_back(g.plot.left() - tick, y, g.plot.left(), y);
        g.tickLabels.push_back({ QPointF(g.plot.left() - tick - gap, baselineFor(y, metrics)),
            QString::number(level), CurveText::Anchor::End });
    }
    const double axisY = crisp(g.plot.bottom());
    const double axisX = crisp(g.plot.left());
    g.axes
        = QPolygonF({ QPointF(axisX, g.plot.top()), QPointF(axisX, axisY), QPointF(g.plot.right(), axisY) });
    for (int s = 0; s <= curveStages; ++s) {
        const double x = crisp(g.plot.left() + s * scale.column());
        g.ticks.emplace_back(x, axisY, x, axisY + tick);
    }
    const double labelBaseline = axisY + tick + gap + metrics.ascent();
    for (int s = 0; s < curveStages; ++s) {
        g.tickLabels.push_back({ QPointF(g.plot.left() + (s + 0.5) * scale.column(), labelBaseline),
            QString::number(s), CurveText::Anchor::Middle });
    }
    g.titles.push_back({ QPointF(g.plot.center().x(), labelBaseline + gap + line),
        text(messages::curveBadgesAxis()), CurveText::Anchor::Middle });
    g.titles.push_back({ QPointF(margin + metrics.ascent(), g.plot.center().y()),
        text(messages::curveLevelAxis()), CurveText::Anchor::Middle, true });

    if (data.saved)
        g.saved = marksOf(*data.saved, scale);
    for (const CurvePoint &p : data.target)
        g.target << QPointF(scale.xOf(p.x), scale.yOf(p.level));
    g.now = marksOf(data.now, scale);
    g.legend = legendFor(data, g.plot, metrics, g.now);
    return g;
}

QFont curveFont(const QSizeF &size)
{
    QFont font = QGuiApplication::font();
    // 13 pixels at 600 × 400, growing more slowly than the picture.
    const double side = std::min(size.height(), size.width() * 2 / 3);
    font.setPixelSize(std::clamp(int(std::lround(side / 40 + 3)), 9, 48));
    return font;
}

std::optional<CurveHit> curveHitAt(const CurveGeometry &g, const QPointF &at, double reach)
{
    std::optional<CurveHit> best;
    double nearest = std::numeric_limits<double>::infinity();
    const auto consider = [&](const std::vector<CurveMark> &marks, bool leader, double size) {
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const double distance = QLineF(at, marks[i].centre).length();
            if (distance <= size + reach && distance <= nearest) {
                nearest = distance;
                best = CurveHit { leader, int(i) };
            }
        }
    };
    consider(g.now.trainers, false, g.look.radius);
    // Drawn on top, so a leader wins a tie.
    consider(g.now.leaders, true, g.look.leaderSize);
    return best;
}

} // namespace corvelle::render
