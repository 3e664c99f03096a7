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
// "¥1386"
std::string prizeText(int prize);
// "Prize ¥1386 · AI Brock's, 5 uses": the party card's line.
std::string prizeAndAi(const std::optional<int> &prize, const Release &release, const ClassAi &ai);

} // namespace corvelle::messages
