// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/evolutionpaths.h"

#include <cstdint>
#include <string>
#include <vector>

// Every sentence of the hints and the balance assistant, written once for
// the window and the command line.
namespace corvelle::hinttexts {

// "Pidgeot at level 12"
std::string memberAt(std::uint8_t species, int level);
// "Pidgeotto becomes Pidgeot at 36", "Graveler becomes Golem by trade",
// "Pikachu becomes Raichu with a Thunder Stone"
std::string step(const EvolutionStep &step);
// "Nidoking at level 12: Nidoran (m) becomes Nidorino at 16, then Nidoking
// with a Moon Stone": the steps from the one that sets the level.
std::string earlyEvolution(std::uint8_t species, int level, const std::vector<EvolutionStep> &steps);
// "Caterpie at level 30: evolves at 7"
std::string lateEvolution(std::uint8_t species, int level, int evolvesAt);
// "Metapod at level 10 knows only Harden, no attacking move"
std::string noDamage(std::uint8_t species, int level, const std::vector<std::string> &moves);
// "Magikarp at level 5 knows no move: the game makes it use Struggle"
std::string noMove(std::uint8_t species, int level);
// "Highest level 30, 12 above the other battles of stage 2 (18)"
std::string offCurve(int highest, int stage, int others);
// "Strongest Starmie Lv21 (276) is weaker than Rival 1 01's Pidgeotto Lv17
// (289), met before"
std::string weakLeader(const std::string &strongest, const std::string &trainer, const std::string &theirs);
// "Level 200 is above 100: the game builds it by its formula, untried in battle"
std::string oddLevel(int level);
// "Unknown ($1F) is no Pokémon the game knows: it builds it from other data"
std::string oddSpecies(std::uint8_t id);
// "Brock 00: ..." for a list
std::string named(const std::string &trainer, const std::string &hint);
// "3 hints (1 warning, 2 notes)", "No hints"
std::string hintCount(std::size_t warnings, std::size_t notes);

} // namespace corvelle::hinttexts

namespace corvelle::hinttexts {

// What a target is, after "toward": "the game's curve ×1.2", "the levels
// typed", "a smooth curve through the leaders' aces".
std::string scaledTarget(double scale);
std::string typedTarget();
std::string leadersTarget();
// The step of the history: "Balance of 120 trainers toward the game's curve ×1.2".
std::string balanceStep(std::size_t trainers, const std::string &target);
// "120 trainers change: 310 levels, 12 Pokémon evolved, 3 de-evolved";
// "Nothing changes: every trainer is within 3 levels of the target".
std::string balanceSummary(std::size_t trainers, int levels, int evolved, int devolved, int within);
// What the assistant's rules are, for its dialog and help.
std::string balanceRule();

} // namespace corvelle::hinttexts

namespace corvelle::hinttexts {

// What the balance preview's chart calls the levels it would change: "Now".
const char *levelsNow();
// "Stage levels now -> target: 0: 8 -> 10, 1: 14 -> 17, ..."
std::string stagesLine(const std::string &stages);

} // namespace corvelle::hinttexts
