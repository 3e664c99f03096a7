// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classfacts.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A class's battle AI: one of the routines of its release that the game
// calls before each enemy move (an item or a switch, or nothing), and how
// many times it may act for each Pokémon the trainer sends out.
namespace corvelle {

struct AiRoutine {
    std::string_view label; // the routine's name in the game's source, "BrockAI"
    std::uint16_t address = 0; // in the class tables' bank
    int owner = 0; // the class whose routine it is; 0 for the one most classes share
    std::string_view does; // in plain words, this release's behaviour
    bool usesItems = false; // whether its actions count against the uses
};

// What the AI entry of a class holds.
struct ClassAi {
    std::uint16_t address = 0;
    int uses = 0; // 0: no limit

    bool operator==(const ClassAi &) const = default;
};

inline constexpr int maxAiUses = 255;

// The release's routine at the address; none for an address of no routine
// of it (another release's, a hack's own code).
const AiRoutine *aiRoutineAt(const ClassFacts &facts, std::uint16_t address);

// The AI in a sentence: "Uses a Super Potion when its HP falls under a
// fifth, one turn in two; at most 2 times for each Pokémon."
std::string aiSentence(const ClassFacts &facts, const ClassAi &ai);
// The routine's name for a list, "Brock's" or "None"; an address of no
// routine of the release as "code at 0E:1234".
std::string aiName(const ClassFacts &facts, const Release &release, std::uint16_t address);

// The routines a class may be given in a ROM whose AI entries lead to
// `inRom`: the release's, where every entry leads to one of them; else (a
// hack whose routines lie elsewhere) only those its entries lead to, which
// are surely code of its own.
std::vector<std::uint16_t> aiChoices(const ClassFacts &facts, const std::vector<std::uint16_t> &inRom);

// Why the entry cannot be written, or none: an address of none of the
// choices (another release's routine), uses outside 0 to 255.
std::optional<std::string> aiRefusal(const ClassAi &ai, const std::vector<std::uint16_t> &choices);

} // namespace corvelle
