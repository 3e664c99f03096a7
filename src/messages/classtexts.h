// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/trainerclass.h"

#include <optional>
#include <string>

// A trainer class as the user reads it, worded once for the window, the
// party card and the command line.
namespace corvelle::messages {

// "Brock's, 5 uses"; "Brock's, no limit"; "None" (uses say nothing there).
std::string aiSummary(const Release &release, const ClassAi &ai);
// "99 per level"; "not BCD" where the table's digits are none.
std::string multiplierText(const std::optional<int> &multiplier);
// A class listed by its new name: "GYM BOSS (Brock)".
std::string renamedClass(const std::string &name, const std::string &listName);
// The history's steps: "Name of Brock to GYM BOSS", "Prize of Brock to 120
// per level", "AI of Youngster to Brock's, 2 uses", "Layers of Bug Catcher
// to 1, 3".
std::string classNameStep(const std::string &className, const std::string &name);
std::string multiplierStep(const std::string &className, int multiplier);
std::string aiStep(const std::string &className, const std::string &ai);
std::string layersStep(const std::string &className, const std::string &layers);
std::string classStep(const std::string &className); // "Class Brock": several of its properties at once
// What apply changes of a class: "Brock: the class as the file gives it".
std::string classChange(const std::string &className);
// The window's layer boxes show a list in the game's order only: "The
// game runs the layers as 3, 1: ticking a box lists them in order."
std::string layersInOrder(const std::string &layers);
// Why a class cannot change.
std::string classTablesNotFound(const std::string &why);
std::string noSuchGameClass(int classId);
// "¥1386"
std::string prizeText(int prize);
// "Prize: ¥1386 · AI: Brock's, 5 uses": the party card's line; either
// part left out where unknown (empty).
std::string prizeAndAi(const std::optional<int> &prize, const std::string &ai);

} // namespace corvelle::messages
