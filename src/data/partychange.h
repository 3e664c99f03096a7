// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "party.h"
#include "romimage.h"
#include "trainertable.h"

#include <optional>
#include <string>

// One edit of a party, whatever it changes: in place when the record keeps
// its size and kind, by laying the parties out anew when it does not.
namespace corvelle {

// Where a party's size or kind may change: the image's own checked trainer
// table and the class's entry in it. Without both, sizes are fixed.
struct SizeChange {
    const TrainerTable *table = nullptr;
    std::optional<int> classId;
    std::string whyNot; // without a table: why there is none, for a refusal to tell
};

struct EditedImage {
    RomImage image;
    std::optional<TrainerTable> table; // the new table, when the parties were laid out anew
};

// The image with the found party edited. An edit that keeps the record's size
// and kind is written in place; any other needs `sizes`, and is laid out anew
// (where sizes are fixed it is refused as writeParty refuses it, with the
// reason they are fixed). Throws ERefusedEdit or ENoRoom; the image given
// never changes.
EditedImage editedImage(
    const RomImage &image, const Party &party, const PartyEdit &edit, const SizeChange &sizes);

} // namespace corvelle
