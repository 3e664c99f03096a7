// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/curveplot.h"

#include "messages/messages.h"

#include <algorithm>
#include <map>
#include <utility>

namespace corvelle {

namespace {

std::string labelOf(const TrainerRow &row)
{
    std::string label = messages::trainerName(row.className, row.key.index);
    if (!row.location.empty())
        label += ", " + row.location;
    return label;
}

// Points of one stage evenly across its column, in the order given. With
// `battles`, rows of one battle (the Champion's three parties) are one place.
void spread(std::vector<PlotPoint> &points, const std::vector<const TrainerRow *> &rows, bool battles)
{
    std::map<int, std::vector<std::vector<const TrainerRow *>>> placesByStage;
    for (const TrainerRow *row : rows) {
        auto &places = placesByStage[*row->stage];
        if (battles && !places.empty() && places.back().front()->leader == row->leader)
            places.back().push_back(row);
        else
            places.push_back({ row });
    }
    for (const auto &[stage, places] : placesByStage) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const double x = stage + (static_cast<double>(i) + 0.5) / static_cast<double>(places.size());
            for (const TrainerRow *row : places[i])
                points.push_back({ x, row->highest, labelOf(*row), row->key });
        }
    }
}

} // namespace

CurvePlot curvePlot(const std::vector<const TrainerRow *> &rows)
{
    std::vector<const TrainerRow *> trainers;
    std::vector<const TrainerRow *> leaders;
    for (const TrainerRow *row : rows) {
        if (!row->stage || row->highest == 0)
            continue;
        (row->leader >= 0 ? leaders : trainers).push_back(row);
    }
    // The line goes as a play-through does: by stage, and within one as the
    // release lists its leaders (Lorelei before Bruno, who comes first in
    // the table).
    std::stable_sort(leaders.begin(), leaders.end(), [](const TrainerRow *a, const TrainerRow *b) {
        return std::pair(*a->stage, a->leader) < std::pair(*b->stage, b->leader);
    });
    CurvePlot plot;
    spread(plot.trainers, trainers, false);
    spread(plot.leaders, leaders, true);
    return plot;
}

bool sameLevels(const CurvePlot &a, const CurvePlot &b)
{
    const auto same = [](const std::vector<PlotPoint> &x, const std::vector<PlotPoint> &y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
            [](const PlotPoint &p, const PlotPoint &q) { return p.key == q.key && p.level == q.level; });
    };
    return same(a.trainers, b.trainers) && same(a.leaders, b.leaders);
}

} // namespace corvelle
