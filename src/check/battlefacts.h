// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <cstdint>

// What running a trainer battle takes in each release, as data: the
// routines whose addresses tell what the game is doing, and the RAM bytes
// the intro, the player's party and the battle use. Addresses are the Game
// Boy's; a routine outside bank 0 names its bank too.
namespace corvelle::check {

struct BankedAddress {
    int bank = 0;
    std::uint16_t address = 0;
};

struct BattleFacts {
    const Release *release = nullptr;
    // The overworld's main loop: the intro is over once the CPU is there.
    std::uint16_t overworldLoop = 0;
    // Where the game waits for A or B under a "▼" text box, and for a menu.
    std::uint16_t waitForText = 0;
    std::uint16_t handleMenuInput = 0;
    BankedAddress displayBattleMenu;
    // The instruction after the battle start's call that sends out the
    // trainer's first Pokémon: "X sent out Y!" is on the screen.
    BankedAddress afterSendOut;
    // The button script's menu bytes: a list of 4 entries (the name lists)
    // with its cursor on the first is a "NEW NAME" list.
    std::uint16_t maxMenuItem = 0xCC28;
    std::uint16_t currentMenuItem = 0xCC26;
    // The game's add-Pokémon routine and what it reads.
    std::uint16_t addPartyMon = 0;
    std::uint16_t monDataLocation = 0xCC49; // 0x10: the player's party, no nickname box
    std::uint16_t curPartySpecies = 0;
    std::uint16_t curEnemyLevel = 0;
    std::uint16_t partyCount = 0; // the count, then the species list
    std::uint16_t partyMonNicks = 0; // 11 bytes each
    BankedAddress monsterNames; // 10 bytes per internal species id, id 1 first
    std::uint16_t returnAddress = 0; // as the check's: two bytes nothing reads
    // What the battle's map script would set, and what starts it.
    std::uint16_t curOpponent = 0; // class id + 200
    std::uint16_t trainerNumber = 0; // counted from 1
    std::uint16_t gymEntry = 0; // Red/Blue's gym leaders' special-move entry
    std::uint16_t rivalStarter = 0;
    std::uint16_t rivalName = 0;
    std::uint16_t playerName = 0;
    std::uint16_t linkState = 0;
    std::uint16_t inBattle = 0; // 0 once the battle is over; Red: 0xFF once the player lost
    std::uint16_t battleResult = 0xCF0B; // 1: the player lost
    std::uint16_t options = 0; // the low 3 bits: text speed, 1 the fastest
    std::uint16_t amountMoneyWon = 0; // 3 bytes, BCD
    std::uint16_t loadedBank = 0xFFB8;
};

inline constexpr int partyMonSize = 0x2C;
inline constexpr int nameSize = 11; // a name and its 0x50
inline constexpr int monsterNameSize = 10;

// The facts of a release; none for a release the runner does not know.
const BattleFacts *battleFactsOf(const Release &release);

} // namespace corvelle::check
