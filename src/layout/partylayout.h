// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"
#include "game/specialmoves.h"
#include "layout/trainertable.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <vector>

// Lays the parties of every class out anew, so that a party can change its
// size or kind: each class's records back to back from where its table
// entry points, classes in table order, in the release's record area first
// and its bank's unused space where needed; then the table is written to
// match.
namespace corvelle {

struct RecordChange {
    int classId = 0; // 1 to 47, as the trainer table counts them
    std::int32_t trainer = 0; // from 0, as the trainer index list counts them
    std::vector<std::uint8_t> record; // terminator excluded, as editedRecord makes it
};

struct LaidOut {
    RomImage image;
    TrainerTable table;
};

// A new image with the changes made, in order, and every other record
// byte for byte as it was. Only the table, the record area and the unused
// space change; what no class uses there becomes 0x00. The new image is
// walked as the game walks it, trainer by trainer, before it is returned.
// The table must be the image's own, checked against the release. Throws ENoRoom when the
// records no longer fit, and ERefusedEdit for a change of no trainer, a
// record holding 0x00, or a result that does not read back as asked; the
// image given is never changed.
// Yellow's special-move list, given (edited) or where it lies in the unused
// space, is written too (specialmovelayout.h): where it no longer fits its
// home, the parties keep off the end of the unused space that it takes,
// and the list, its home and its operand are read back as well.
LaidOut layOutParties(const RomImage &image, const TrainerTable &table,
    const std::vector<RecordChange> &changes, const Release &release,
    const std::optional<TrainerMoveList> &moveList = std::nullopt);

} // namespace corvelle
