// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/evolutionpaths.h"
#include "balance/hint.h"
#include "game/movedata.h"
#include "game/movenames.h"
#include "overview/trainerrow.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

// The rules that find hints. Each is a function of one trainer's row and
// the scene of the whole game; a new rule is a new function in the list.
namespace corvelle {

// How far a party's highest level may stand from its stage's other
// battles, and a species above its level evolution, before a hint says so.
inline constexpr int offCurveMargin = 10;
inline constexpr int lateEvolutionMargin = 15;
// How much stronger, in percent of the leader's total, a Pokémon met
// before must be: stat totals a few points apart are no oddity.
inline constexpr int weakLeaderMargin = 5;

// What the rules know of the game: its evolutions, its moves, and every
// trainer as it is now.
struct HintScene {
    EvolutionPaths evolutions;
    std::array<std::optional<MoveData>, 256> moves {};
    MoveNames names;
    std::vector<TrainerRow> rows; // in the game's table order

    // The highest levels of each stage's battles other than the leaders',
    // by trainer; made by prepare().
    std::map<int, std::vector<std::pair<TrainerKey, int>>> stageLevels;
    void prepare();
};

using HintRuleFunction = void (*)(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);

void earlyEvolutions(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);
void lateEvolutions(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);
void noDamage(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);
void offCurve(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);
void weakLeader(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);
void oddStored(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out);

// Every rule, in the order a trainer's hints are listed.
std::span<const HintRuleFunction> hintRules();

// The hints of one row, and of all rows in order.
std::vector<Hint> hintsOf(const TrainerRow &row, const HintScene &scene);
std::vector<Hint> allHints(const HintScene &scene);

} // namespace corvelle
