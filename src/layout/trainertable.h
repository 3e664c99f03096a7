// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's trainer pointer table as a ROM holds it, checked against a
// release before any party is moved: every class's records where its entry
// points, inside one area, apart from the others, and nothing but zeros in
// the bytes no class uses, except Yellow's special-move list where a layout
// moved it into the unused space. Those bytes are ours to fill; any other
// byte may belong to someone.
namespace corvelle {

enum class PartyArea { Records, Unused };

struct ClassSpan {
    int classId = 0; // 1 to 47, in table order
    std::int32_t offset = 0; // where its entry points
    int trainers = 0; // from the layout data; the ROM keeps no count
    std::int32_t length = 0; // its records' bytes, terminators included
    PartyArea area = PartyArea::Records;

    bool operator==(const ClassSpan &) const = default;
};

struct TrainerTable {
    std::vector<ClassSpan> classes; // classes[id - 1]
    std::int32_t recordsLeft = 0; // bytes of the record area no class uses
    std::int32_t unusedLeft = 0; // bytes of the unused space no class uses

    const ClassSpan &of(int classId) const { return classes.at(static_cast<std::size_t>(classId - 1)); }
    bool operator==(const TrainerTable &) const = default;
};

// A checked table, or a one-line reason why there is none, in lower case
// and without a full stop ("Lass (class 3) and Sailor (class 4) overlap").
struct TableCheck {
    std::optional<TrainerTable> table;
    std::string problem;
    // The ROM is of the release's games but not the English release (its
    // title and its table say so): not a ROM to edit with the release's data.
    bool otherRelease = false;
};

// A ROM of another release, or one whose letter names a game of this
// release but whose title is not the release's and whose table is not where
// the release keeps it (a release in another language), never checks.
TableCheck checkTrainerTable(const RomImage &image, const Release &release);

// The address the table entry of a class id holds; none for an id outside
// 1 to 47 or an entry outside the image.
std::optional<std::int32_t> tableEntry(const RomImage &image, int classId, const Release &release);

} // namespace corvelle
