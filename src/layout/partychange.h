// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/specialmoves.h"
#include "layout/trainertable.h"
#include "party/party.h"
#include "rom/romimage.h"

#include <optional>
#include <string>
#include <vector>

// Edits of parties, whatever they change: in place where every record keeps
// its size and kind, by laying the parties out anew where one does not.
namespace corvelle {

// Where parties may change size or kind: the image's own checked trainer
// table. Without it, sizes are fixed, for the reason given.
struct SizeChange {
    const TrainerTable *table = nullptr;
    std::string whyNot;
};

// One found party and its edit; classId is the class's entry in the table,
// needed only to lay the parties out anew.
struct PartyChange {
    Party party;
    PartyEdit edit;
    std::optional<int> classId;
};

struct EditedImage {
    RomImage image;
    std::optional<TrainerTable> table; // the new table, when the parties were laid out anew
};

// Refuses one change as editedImage would refuse it for what it asks of its
// own party: no party, a rule of the writer, another size or kind where sizes
// are fixed or the class has no table entry. (Whether all the changes fit
// together is for editedImage to tell.) Throws ERefusedEdit.
void checkChange(const RomImage &image, const PartyChange &change, const SizeChange &sizes);

// The image with every change made, all or nothing. Where each edit keeps
// its record's size and kind they are written in place; otherwise all are
// laid out anew in one go, which needs `sizes` (where sizes are fixed an edit
// of another size is refused as writeParty refuses it, with the reason they
// are fixed); the table is the release's. Special moves given are written
// too (specialmovelayout.h): where Yellow's list needs the end of the
// unused space and a party lies there, the parties are laid out anew where
// they can be. Throws ERefusedEdit or ENoRoom; the image given never
// changes.
EditedImage editedImage(const RomImage &image, const std::vector<PartyChange> &changes,
    const SizeChange &sizes, const Release &release, const SpecialMoves *specialMoves = nullptr);

} // namespace corvelle
