// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classnames.h"
#include "rom/romimage.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// What the game's own code fetches for a trainer class as a battle starts:
// GetTrainerInformation (which calls GetTrainerName) run in the emulated
// Game Boy for the class, and the name it left in wTrainerName and the two
// money bytes in wTrainerBaseMoney read back. What the battle texts print
// and what the prize is multiplied from, whatever the editor believes.
namespace corvelle::check {

struct ClassByGame {
    int classId = 0;
    bool returned = false; // the routine came back within the hang limit
    NameBytes name; // up to its 0x50, at most the 13 bytes the game copies
    std::optional<int> multiplier; // none where the bytes are not BCD
};

// Each class of `classIds`, from one boot of the image. Throws
// EGameCheckRefused for an image of no known release or whose routine does
// not begin with the release's bytes, EGameCheckUnavailable where mGBA's
// library cannot be loaded.
std::vector<ClassByGame> classesByGame(const RomImage &image, const std::vector<int> &classIds);

} // namespace corvelle::check
