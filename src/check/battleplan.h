// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/battlerunner.h"
#include "document/document.h"
#include "document/trainerkey.h"
#include "rom/romimage.h"

#include <string>
#include <vector>

// One trainer's battle as the document shows it: the image with every
// unsaved change made (built in memory, never written) and what the battle
// sets. Planned on the document's thread, run anywhere.
namespace corvelle::check {

struct BattlePlan {
    RomImage image;
    BattleSetup setup;
    std::string trainer; // "Brock 00"
};

// Throws ERefusedEdit where the changes cannot be made (as a save would
// refuse them) and EBattleNotReached for a class that is not the game's own.
BattlePlan planBattle(const Document &document, TrainerKey key, std::vector<PlayerMember> party);

// A party that can win the battle: the three starters' lines, evolved as
// the level lets them, two levels above the trainer's strongest.
std::vector<PlayerMember> defaultParty(const Document &document, TrainerKey key);

} // namespace corvelle::check
