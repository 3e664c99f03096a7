// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/overviewcurve.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <QFileInfo>

namespace corvelle::render {

namespace {

// Each plot point becomes a curve point with its x, level and label, in the same order.
std::vector<CurvePoint> pointsOf(const std::vector<PlotPoint> &points)
{
    std::vector<CurvePoint> curve;
    curve.reserve(points.size());
    for (const PlotPoint &p : points)
        curve.push_back({ p.x, p.level, QString::fromStdString(p.label) });
    return curve;
}

} // namespace

CurveSeries curveSeriesOf(const CurvePlot &plot)
{
    return { pointsOf(plot.trainers), pointsOf(plot.leaders) };
}

CurveData curveDataOf(const CurvePlot &now, const std::optional<CurvePlot> &saved)
{
    CurveData data;
    data.now = curveSeriesOf(now);
    // The saved series is kept only when a saved plot exists and sameLevels says some level
    // differs; otherwise data.saved stays empty and no faint series is drawn.
    if (saved && !sameLevels(now, *saved))
        data.saved = curveSeriesOf(*saved);
    return data;
}

QString curveTitle(const Document &document, const QString &filter)
{
    // Only the file name of the document's path goes into the title, without its folders, and the
    // filter is trimmed first.
    return QString::fromStdString(messages::chartTitle(QFileInfo(document.path()).fileName().toStdString(),
        document.gameName(), filter.trimmed().toStdString()));
}

std::optional<CurveFormat> curveFormatOfName(const QString &path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return CurveFormat::Png;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return CurveFormat::Svg;
    return std::nullopt;
}

void saveCurve(const CurveData &data, const QSize &size, const QString &path)
{
    const std::optional<CurveFormat> format = curveFormatOfName(path);
    // The name is checked before anything is written, so a refused name creates no file.
    if (!format)
        throw ERefusedEdit(messages::chartNameRefused());
    if (*format == CurveFormat::Png)
        saveCurvePng(data, size, path);
    else
        saveCurveSvg(data, size, path);
}

} // namespace corvelle::render
