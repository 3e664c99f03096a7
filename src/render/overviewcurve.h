// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "overview/curveplot.h"
#include "render/levelcurve.h"

#include <QSize>
#include <QString>

#include <optional>

// The overview's curve as the chart draws it, and written to a file by its
// name, for the window and the command line alike.
namespace corvelle::render {

// The size of a chart written to a file unless another is asked for.
inline constexpr QSize chartFileSize { 1200, 600 };

CurveSeries curveSeriesOf(const CurvePlot &plot);
// The chart of the points now, with the points as saved drawn faintly
// behind them, but only where some level differs.
CurveData curveDataOf(const CurvePlot &now, const std::optional<CurvePlot> &saved = std::nullopt);

// What an exported chart says above it: the ROM's file name, its game, and
// the filter where one is set.
QString curveTitle(const Document &document, const QString &filter = {});

enum class CurveFormat { Png, Svg };
// By the name's end, in any letter case; none for another.
std::optional<CurveFormat> curveFormatOfName(const QString &path);
// Writes the chart to path in the format its name gives. Throws
// ERefusedEdit for a name of neither, and what saveCurvePng and
// saveCurveSvg throw.
void saveCurve(const CurveData &data, const QSize &size, const QString &path);

} // namespace corvelle::render
