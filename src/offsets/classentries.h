// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"
#include "layout/partychange.h"
#include "layout/trainertable.h"
#include "offsets/classtable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Which entry of the game's trainer table each section of an offsets file
// is, for the release the file describes. Once parties have changed size,
// the ROM's table is the one true record of where each class begins; the
// offsets in the file may be those of the unchanged game, and a class is
// found through its entry instead.
namespace corvelle {

struct SectionEntry {
    std::optional<int> classId; // the table entry, 1 to 47; none when unknown
    std::int32_t fileOffset = 0; // the offset offsets.ini gives
    std::optional<int> trainers; // the game's count for the entry
    // Information, not a fault: the file's offset is not the table's, and
    // the table's is used. Empty when they agree.
    std::string offsetNote;
    // The file's number is not the game's count. Empty when they agree.
    std::string numberNote;
};

struct ClassEntries {
    const Release *release = nullptr; // the one they were resolved for
    std::vector<SectionEntry> sections; // one per class of the class table
    bool sizeChanges = false; // every section has its entry, with the game's number
    std::string whyNoSizeChanges; // one line when sizeChanges is false
};

// A section's `class` key names its entry. A section without one is
// matched by its offset: against the ROM's checked table when every such
// section finds its entry there, else against the release's offsets (a file
// written for the unchanged game); where neither finds all, by whichever
// finds more, and the rest keep their own offsets. Where several entries
// share an offset, the one with trainers is taken. With a checked table,
// each section with an entry takes the table's offset; `classentry` is left
// holding every entry found, and none where there is none.
// The check must be of the release's table.
ClassEntries resolveClassEntries(ClassTable &classes, const TableCheck &check, const Release &release);

// The game's class that a section describes: its table entry in the
// release the entries were resolved for, where the section gives the
// game's trainer count for it. None for a section of another release or a
// class the game does not have.
std::optional<GameClass> gameClassOf(const ClassEntries &entries, int row);

// The classes of an offsets file as they apply to one image of a release:
// its trainer table checked, and each section's offset taken from it where
// the section's entry is known.
struct RomClasses {
    ClassTable classes;
    TableCheck table;
    ClassEntries entries;
};
RomClasses classesForRom(const RomImage &image, ClassTable classes, const Release &release);

// Where parties may change size: the checked table, when every section has
// its entry; else none, with the reason.
SizeChange sizeChangeOf(const ClassEntries &entries, const TableCheck &table);

} // namespace corvelle
