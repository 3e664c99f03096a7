// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "overview/trainerrow.h"

#include <string>
#include <vector>

// The game's level curve as points: each trainer's highest level against
// the stage of the game at which the player meets it. Parties no trainer
// uses have no stage and are left out.
namespace corvelle {

struct PlotPoint {
    double x = 0; // stage s spans [s, s + 1)
    int level = 0;
    std::string label; // "Brock 00, Pewter Gym"
    TrainerKey key;
};

struct CurvePlot {
    std::vector<PlotPoint> trainers; // spread across their stage's column, in table order
    // The line, in the order a play-through meets them; the parties of one
    // battle, of which the player meets one, share their x.
    std::vector<PlotPoint> leaders;
};

// The points of the rows given (the ones a filter lets through).
CurvePlot curvePlot(const std::vector<const TrainerRow *> &rows);

// Whether two plots of the same trainers put every point at the same level.
bool sameLevels(const CurvePlot &a, const CurvePlot &b);

} // namespace corvelle
