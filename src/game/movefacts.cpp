// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/movefacts.h"

namespace corvelle {

namespace {

// The champion script picks Rival 3's party by the rival's starter:
// Squirtle, Bulbasaur, Charmander.
constexpr std::array<std::uint8_t, 3> championStarters { 0xB1, 0x99, 0xB0 };

} // namespace

const MoveFacts redBlueMoves {
    .baseStats = {
        .dexOrder = 0x41024,
        .table = 0x383DE,
        .entries = 150, // other data follows the 150th
        .apart = EntryApart { 0x15, 0x425B },
    },
    .learnsets = { 0x3B05C, 0x0E },
    .names = { 0x3065, 0x375F },
    .dvs = { { 0xF36E, 0x3EB26 } },
    .moveData = { 0x38000 },
    .specialMoves = GymTeamMoveFacts {
        .bank = 0x0E,
        .tables = { 0x39D22, 0x39D3B },
        .lone = { 0x39CBA, loadHlOpcode },
        // Each gym's script picks the entry of its badge's number.
        .loneUsers = gymLeaders,
        .team = { 0x39CD2, loadHlOpcode },
        .champion = {
            .classId = 43,
            .firstMove = { 0x39CEA, loadAOpcode },
            .starterA = { 0x39CF2, compareOpcode },
            .moveA = { 0x39CF4, loadBOpcode },
            .starterB = { 0x39CF8, compareOpcode },
            .moveB = { 0x39CFA, loadBOpcode },
            .otherwise = { 0x39CFE, loadBOpcode },
            .starters = championStarters,
        },
    },
};

const MoveFacts yellowMoves {
    .baseStats = {
        .dexOrder = 0x410B1,
        .table = 0x383DE,
        .entries = 151, // Mew is the last entry
        .apart = std::nullopt,
    },
    .learnsets = { 0x3B1E5, 0x0E },
    .names = { 0x2F5A, 0x3756 },
    .dvs = { { 0xF1EA, 0x3ECAC } },
    .moveData = { 0x38000 },
    .specialMoves = TrainerMoveFacts { 0x0E, { 0x39C1A, loadHlOpcode }, { 0x39C6B, 0x39DD1 } },
};

} // namespace corvelle
