// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/partycode.h"
#include "game/release.h"
#include "offsets/classentries.h"
#include "rom/romimage.h"

#include <optional>
#include <string>
#include <vector>

// Whether the parties Corvelle would write lie where the game's own code
// reads them. Corvelle walks the trainer table at the release's address;
// a write lands where the game reads only when the ROM's party routine
// reads that very table, and the class's offset is the one its entry
// holds. Where either cannot be shown, the parties are not written: a hack
// may keep code where the release kept parties.
namespace corvelle {

struct GameReads {
    // Why none of the ROM's parties may be written, in full; none where
    // its party routine reads the table Corvelle walks.
    std::optional<std::string> rom;
    // For each class of the offsets file: why its parties may not be
    // written, in a few words; empty where they may.
    std::vector<std::string> classes;

    // A few words on why the class's parties may not be written; empty where they may.
    std::string lockOf(int row) const;
};

GameReads gameReadsOf(
    const RomImage &image, const Release &release, const PartyCodeSearch &code, const RomClasses &classes);

} // namespace corvelle
