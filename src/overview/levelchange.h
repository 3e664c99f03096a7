// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "overview/trainerrow.h"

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

// level × scale + add, rounded to the nearest whole level (halves up), then
// kept within 1 to 100.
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
// Document::changeParties. Parties that cannot be written are left as they are.
LevelChangePlan planLevelChange(
    const Document &document, const std::vector<TrainerKey> &keys, const LevelChange &change);

} // namespace corvelle
