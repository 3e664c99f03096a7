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
// "¥1386"
std::string prizeText(int prize);
// "Prize: ¥1386 · AI: Brock's, 5 uses": the party card's line; either
// part left out where unknown (empty).
std::string prizeAndAi(const std::optional<int> &prize, const std::string &ai);

} // namespace corvelle::messages
