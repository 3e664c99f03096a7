// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classnames.h"
#include "game/classtables.h"
#include "game/movechoice.h"
#include "game/prize.h"
#include "game/trainerai.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A trainer class as a whole, as the game reads it from its tables: the
// name the battle texts print, the prize multiplier, the battle AI and the
// move-choice layers.
namespace corvelle {

struct ClassProperties {
    NameBytes name;
    std::optional<int> multiplier; // none where the table's digits are not BCD
    ClassAi ai;
    Layers layers;

    bool operator==(const ClassProperties &) const = default;
};

struct ClassesRead {
    std::optional<ClassTables> tables;
    std::vector<ClassProperties> classes; // classes[id - 1]; empty where there are no tables
    // Before a defeat speech: each class's word, and the RAM address the
    // game keeps the name already chosen at (the word of a class that
    // prints that name); none where no word leads to RAM.
    std::vector<std::uint16_t> speechWords;
    std::optional<std::uint16_t> chosenName;
    // The battle AI routines a class may be given (trainerai.h's aiChoices).
    std::vector<std::uint16_t> aiRoutines;
    // The bytes the two tables without pointers take, ends included.
    std::int32_t namesSize = 0;
    std::int32_t layersSize = 0;
    std::string problem; // why no classes, in lower case
};

ClassesRead readClasses(const RomImage &image, const Release &release);

// Where the class's own defeat-speech string lies (the strings follow the
// words in the order of the release's owners) and its address; none for
// a class without one.
std::optional<std::uint16_t> ownSpeechString(
    const RomImage &image, const ClassesRead &read, const ClassFacts &facts, int classId);

// The name's bytes that a defeat speech string holds (up to its 0x50);
// none where the word leads to RAM or outside the image.
std::optional<NameBytes> speechName(const RomImage &image, const ClassesRead &read, int classId);

} // namespace corvelle
