// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "overview/trainerrow.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Levels changed in bulk: scaled by a factor and moved by a number, each
// kept within 1 to 100, for the trainers chosen.
namespace corvelle {

struct LevelChange {
    double scale = 1.0;
    int add = 0;
};

// What the window's fields and the command line's options take: a factor
// from 0 to 10 (0 % to 1000 %; 0 with an added number sets every level to
// it), a number from -99 to 99, a stage from 0 to 8.
inline constexpr double maxScale = 10.0;
inline constexpr int maxAdd = 99;
inline constexpr int maxStage = 8;

// A factor as the user writes it: "1.2", or a percentage, "120%"; none for
// anything else or a factor outside 0 to maxScale.
std::optional<double> parseScale(const QString &text);

// level × scale + add, rounded to the nearest whole level (halves up), then
// kept within 1 to 100. The rounding forgives the last bits of a binary
// fraction: 29 % of 50 is 14.5, though 0.29 × 50 comes a hair below it in
// a double, and rounds up to 15.
int changedLevel(int level, const LevelChange &change);

// Which trainers a bulk change takes, as the command line names them; an
// unset field takes all.
struct TrainerSelection {
    std::optional<int> fromStage; // trainers met at this stage or later (never an unused party)
    std::optional<std::string> className; // offsets.ini lookups match it
    std::optional<std::string> location; // part of the location, as the overview's filter matches
};
std::vector<TrainerKey> selectTrainers(
    const std::vector<TrainerRow> &rows, const TrainerSelection &selection);

struct LevelChangePlan {
    std::vector<std::pair<TrainerKey, PartyEdit>> parties; // the trainers whose levels change
    int levels = 0; // levels that change
    int clamped = 0; // levels held at 1 or 100
    std::string text; // the step's text: "Levels of 214 trainers ×1.2"
};

// The parties the change makes of the trainers given, for
// Document::changeParties. Parties that cannot be written are left as they
// are, and so is a level the change leaves alone (another tool's stored
// level above 100 stays until a change moves it).
LevelChangePlan planLevelChange(
    const Document &document, const std::vector<TrainerKey> &keys, const LevelChange &change);

// The row with the levels of a planned party, as a preview shows it before
// the change is made; marked as changed.
TrainerRow withLevels(TrainerRow row, const PartyEdit &edit);

} // namespace corvelle
