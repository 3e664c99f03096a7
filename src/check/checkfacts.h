// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <array>
#include <cstdint>

// What running a release's own party-reading routine takes, as data: the
// routine and the first bytes that prove it is the release's, the RAM bytes
// a battle sets before calling it, and where the party it builds lies.
// Addresses are the Game Boy's, as its CPU sees them.
namespace corvelle::check {

// One member of the party the game builds; the same in every release.
struct MemberLayout {
    int size = 0x2C;
    int species = 0x00;
    int moves = 0x08; // four move ids
    int level = 0x21;
    int stats = 0x22; // five big-endian 16-bit: max HP, Attack, Defense, Speed, Special
};

struct CheckFacts {
    const Release *release = nullptr;
    int routineBank = 0;
    std::uint16_t routine = 0; // in routineBank
    std::array<std::uint8_t, 3> routineStart {};
    // Set before the call.
    std::uint16_t linkState = 0; // 0, or the routine returns at once
    std::uint16_t inBattle = 0; // 0, or it builds a wild Pokémon's data
    std::uint16_t gymEntry = 0; // the gym leader's special-move entry
    std::uint16_t trainerClass = 0;
    std::uint16_t opponent = 0; // the class id + opponentBase
    std::uint16_t trainerNumber = 0; // counted from 1
    std::uint16_t rivalStarter = 0;
    // The interrupt handlers switch banks and map back in the one this HRAM
    // byte names, so the routine's bank goes here and to the bank register.
    std::uint16_t loadedBank = 0xFFB8;
    std::uint16_t bankRegister = 0x2000;
    // Two bytes of RAM that nothing reads during the call.
    std::uint16_t returnAddress = 0;
    // Built by the call.
    std::uint16_t partyCount = 0;
    std::uint16_t firstMember = 0;
    MemberLayout member;
};

inline constexpr int opponentBase = 200;

// The facts of a release; none for a release the check does not know.
const CheckFacts *checkFactsOf(const Release &release);

// Where the routine lies in the ROM file.
std::int32_t routineOffset(const CheckFacts &facts);

} // namespace corvelle::check
