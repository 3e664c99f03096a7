// SPDX-License-Identifier: GPL-3.0-or-later

// curve ROM -o FILE.svg|FILE.png [--width W] [--height H]: the whole game's
// level curve, as All Trainers draws it.
#include "commandsupport.h"

#include "application.h"
#include "cli.h"
#include "overview/curveplot.h"
#include "overview/trainerrow.h"
#include "render/overviewcurve.h"

namespace corvelle::cli {

int runCurve(const CommandLine &line, std::ostream &, std::ostream &)
{
    const QString output = *line.value("o");
    if (!render::curveFormatOfName(output))
        throw line.usage("-o must name a .svg or .png file");
    QSize size = render::chartFileSize;
    if (const std::optional<QString> width = line.value("width"))
        size.setWidth(wholeNumber(line, *width, 1, render::curveMaxSide, "--width"));
    if (const std::optional<QString> height = line.value("height"))
        size.setHeight(wholeNumber(line, *height, 1, render::curveMaxSide, "--height"));
    // Text is laid out by Qt Gui, on the offscreen platform.
    needDrawing();
    const std::unique_ptr<Document> document = openRom(line);
    const std::vector<TrainerRow> rows = trainerRows(*document);
    std::vector<const TrainerRow *> all;
    all.reserve(rows.size());
    for (const TrainerRow &row : rows)
        all.push_back(&row);
    render::CurveData chart = render::curveDataOf(curvePlot(all));
    chart.title = render::curveTitle(*document);
    render::saveCurve(chart, size, output);
    return exitOk;
}

} // namespace corvelle::cli
