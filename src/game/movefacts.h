// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/movedata.h"
#include "game/release.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

// Where a release keeps what the game builds a trainer's Pokémon from —
// base stats and starting moves, learnsets, the trainers' DVs, the move
// names — and its special-move tables, as data: one instance per release.
// The tables themselves are always read from the user's ROM, so a hack's
// own learnsets and base stats show.
namespace corvelle {

// An operand the game's code holds: its file offset, and the opcode the
// byte before it holds where the code is the release's.
struct Operand {
    std::int32_t at = 0;
    std::uint8_t opcode = 0;
};

inline constexpr std::uint8_t loadAOpcode = 0x3E; // ld a, n
inline constexpr std::uint8_t loadBOpcode = 0x06; // ld b, n
inline constexpr std::uint8_t compareOpcode = 0xFE; // cp n
inline constexpr std::uint8_t loadHlOpcode = 0x21; // ld hl, nn

// A species whose base-stats entry the code takes from elsewhere than the
// table (Red and Blue's Mew, compared by id before anything else).
struct EntryApart {
    std::uint8_t id = 0;
    std::int32_t entry = 0;
};

struct BaseStatsPlaces {
    std::int32_t dexOrder = 0; // a Pokédex number for each internal id from 1; 0: not a Pokémon
    int ids = 190;
    std::int32_t table = 0; // the entry of Pokédex number 1
    int entries = 0;
    int entrySize = 28;
    int statsAt = 1; // HP, Attack, Defense, Speed, Special
    int movesAt = 15; // the four starting moves
    std::optional<EntryApart> apart;
};

// A 16-bit address for each internal id from 1, into the table's own bank,
// where the id's evolutions and then its level-move pairs lie.
struct LearnsetPlaces {
    std::int32_t pointers = 0;
    int bank = 0;
};

// How the move-name routine finds the list: a bank operand, and the list's
// address in the name-pointer table.
struct MoveNamePlaces {
    std::int32_t bankAt = 0;
    std::int32_t addressAt = 0;
};

// The trainer DVs are operands of `ld a, AD` and `ld b, SS`, both where
// the party is built and where the battle loads a Pokémon; the two must
// agree.
struct DvPlaces {
    std::array<std::int32_t, 2> places {};
};

// The champion's moves, as operands of the party-reading code: a move for
// the 1st Pokémon, and for the 6th one chosen by the rival's starter.
struct ChampionFacts {
    int classId = 0;
    Operand firstMove; // ld a
    Operand starterA; // cp
    Operand moveA; // ld b
    Operand starterB; // cp
    Operand moveB; // ld b
    Operand otherwise; // ld b
    int firstMember = 0; // counted from 0
    int starterMember = 5;
    // The rival's starter the game pairs with each of the class's parties,
    // by index.
    std::span<const std::uint8_t> starters;
};

// Red and Blue: LoneMoves, one entry for each gym whose script picks it,
// TeamMoves by class, then the champion's code; every move into one slot.
struct GymTeamMoveFacts {
    int bank = 0; // where the code and the tables lie
    Area tables; // where the release keeps both tables, back to back
    Operand lone; // ld hl, LoneMoves
    std::span<const TrainerRef> loneUsers; // entry n (from 0) serves that trainer
    Operand team; // ld hl, TeamMoves
    int teamMember = 4; // the 5th Pokémon
    int moveSlot = 2; // the 3rd move
    ChampionFacts champion;
};

// Yellow: one list keyed by class and trainer number, found through an
// `ld hl` operand.
struct TrainerMoveFacts {
    int bank = 0;
    Operand list;
    Area home; // where the release keeps it: between the party code and the trainer table
};

struct MoveFacts {
    BaseStatsPlaces baseStats;
    LearnsetPlaces learnsets;
    MoveNamePlaces names;
    DvPlaces dvs;
    MoveDataPlaces moveData;
    std::variant<GymTeamMoveFacts, TrainerMoveFacts> specialMoves;
};

extern const MoveFacts redBlueMoves;
extern const MoveFacts yellowMoves;

} // namespace corvelle
