// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamechecker.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the editor says of a trainer's party beside what the game built for
// it, the differences told in words for the command line and the window.
namespace corvelle::check {

struct EditorMember {
    std::uint8_t species = 0;
    int level = 0;
    // None: not compared, Corvelle could not compute them, for the reason given.
    std::optional<MoveIds> moves;
    std::optional<Stats> stats;
    std::string movesProblem;
    std::string statsProblem;
};

struct EditorParty {
    std::string trainer; // as the user reads it, "Lass 02"
    std::vector<EditorMember> members;
};

struct PartyDifference {
    std::string trainer;
    std::string editorSays;
    std::string gameBuilt;

    // The whole line: "Lass 02: the editor says …; the game built …."
    std::string sentence() const;
    bool operator==(const PartyDifference &) const = default;
};

// A move's name by its id: the ROM's own names where the caller has read
// them; the releases' names the program carries where none is given.
using MoveLabel = std::function<std::string(std::uint8_t)>;

// What the comparison of a party that agrees left out: the moves or the
// stats of members that Corvelle could not compute, and why.
struct NotCompared {
    bool moves = false;
    bool stats = false;
    std::string why; // each reason once, in members' order

    bool any() const { return moves || stats; }
    // "Brock 00: compared on species, levels and stats only, as …".
    std::string sentence(const std::string &trainer) const;
    bool operator==(const NotCompared &) const = default;
};

NotCompared notCompared(const EditorParty &editor);

// None where they agree. A party of another size is one difference, both
// parties in full; otherwise each member whose species or level differs,
// then, for members that agree, moves and stats where the editor gives them.
std::vector<PartyDifference> compareParty(
    const EditorParty &editor, const CallResult &game, const MoveLabel &moveLabel = {});

} // namespace corvelle::check
