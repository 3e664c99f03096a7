// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/movefacts.h"
#include "game/specialmoves.h"

#include <cstdint>
#include <optional>
#include <string>

// What the user may do with the special moves of one move slot of one
// party member, and the tables with such a change made. The rules are the
// game's: Red and Blue reach one slot of a few parties through fixed-size
// tables and operands, so a move is changed or moved but never added or
// taken away; Yellow's list reaches every slot of every trainer. Members
// and slots count from 0.
namespace corvelle {

struct SpecialMoveSlot {
    std::optional<std::uint8_t> move; // the special move the tables put here; none: as learned
    bool set = false; // a special move may be put here
    bool asLearned = false; // the slot may be left as learned: it has no special move, or it can go
    std::string why; // why `set` or `asLearned` is not, a sentence; empty where both are
    std::string shared; // who else has this slot's move, where a table entry is shared
};

// `members`: the party's member count now.
SpecialMoveSlot specialMoveSlot(const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner,
    int members, int member, int slot);

// The tables with the move put at the slot (none: the slot as learned).
// Red/Blue's one move of a gym goes where it is put, leaving the member it
// was on. Yellow's first entry of the trainer changes (an entry is added
// where there is none, and goes when its last move does). Throws
// ERefusedEdit with the slot's reason where it cannot be done; a move
// taken from a slot that has none changes nothing.
SpecialMoves withSpecialMove(const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner,
    int members, int member, int slot, std::optional<std::uint8_t> move);

// Yellow's entries follow each trainer's number within its class: a party
// inserted at `index` moves the entries of the class's later trainers one
// on; a party removed drops its own entries and moves the later ones back.
TrainerMoveList withPartyInserted(TrainerMoveList list, int classId, std::int32_t index);
TrainerMoveList withPartyRemoved(TrainerMoveList list, int classId, std::int32_t index);

} // namespace corvelle
