// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/battlefacts.h"

#include <array>

namespace corvelle::check {

namespace {

// There is one entry per release, found by battleFactsOf through the address of its Release.
// Fields not set here keep the header's defaults, shared by both releases: the menu bytes, the mon
// data location, the battle result and the loaded bank.
const std::array<BattleFacts, 2> facts { {
    {
        .release = &redBlueRelease,
        .overworldLoop = 0x03FF,
        .waitForText = 0x3865,
        .handleMenuInput = 0x3ABE,
        .displayBattleMenu = { 0x0F, 0x4EB3 },
        .afterSendOut = { 0x0F, 0x4147 },
        .addPartyMon = 0x3927,
        .curPartySpecies = 0xCF91,
        .curEnemyLevel = 0xD127,
        .partyCount = 0xD163,
        .partyMonNicks = 0xD2B5,
        .monsterNames = { 0x07, 0x421E },
        .returnAddress = 0xDEE2,
        .curOpponent = 0xD059,
        .trainerNumber = 0xD05D,
        .gymEntry = 0xD05C,
        .rivalStarter = 0xD715,
        .rivalName = 0xD34A,
        .playerName = 0xD158,
        .linkState = 0xD12B,
        .inBattle = 0xD057,
        .options = 0xD355,
        .amountMoneyWon = 0xD079,
    },
    {
        .release = &yellowRelease,
        .overworldLoop = 0x0242,
        .waitForText = 0x3852,
        .handleMenuInput = 0x3AAB,
        .displayBattleMenu = { 0x0F, 0x4F78 },
        .afterSendOut = { 0x0F, 0x4150 },
        .addPartyMon = 0x391C,
        .curPartySpecies = 0xCF90,
        .curEnemyLevel = 0xD126,
        .partyCount = 0xD162,
        .partyMonNicks = 0xD2B4,
        .monsterNames = { 0x3A, 0x4000 },
        .returnAddress = 0xDEE1,
        .curOpponent = 0xD058,
        .trainerNumber = 0xD05C,
        .gymEntry = 0xD05B,
        .rivalStarter = 0xD714,
        .rivalName = 0xD349,
        .playerName = 0xD157,
        .linkState = 0xD12A,
        .inBattle = 0xD056,
        .options = 0xD354,
        .amountMoneyWon = 0xD078,
    },
} };

} // namespace

const BattleFacts *battleFactsOf(const Release &release)
{
    // Releases are matched by object address, not by content. Only the very objects named in the
    // table match, and any other gives nullptr.
    for (const BattleFacts &fact : facts) {
        if (fact.release == &release)
            return &fact;
    }
    return nullptr;
}

} // namespace corvelle::check
