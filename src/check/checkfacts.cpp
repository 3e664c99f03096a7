// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/checkfacts.h"

namespace corvelle::check {

namespace {

// The party-reading routine is in the parties' bank in both releases; its
// first instruction is `ld a, [link state]`.
const std::array<CheckFacts, 2> facts { {
    {
        .release = &redBlueRelease,
        .routineBank = 0x0E,
        .routine = 0x5C53,
        .routineStart = { 0xFA, 0x2B, 0xD1 },
        .linkState = 0xD12B,
        .inBattle = 0xD057,
        .gymEntry = 0xD05C,
        .trainerClass = 0xD031,
        .opponent = 0xD059,
        .trainerNumber = 0xD05D,
        .rivalStarter = 0xD715,
        .returnAddress = 0xDEE2, // unused bytes before the stack
        .partyCount = 0xD89C,
        .firstMember = 0xD8A4,
        .member = {},
    },
    {
        .release = &yellowRelease,
        .routineBank = 0x0E,
        .routine = 0x5BB6,
        .routineStart = { 0xFA, 0x2A, 0xD1 },
        .linkState = 0xD12A,
        .inBattle = 0xD056,
        .gymEntry = 0xD05B,
        .trainerClass = 0xD030,
        .opponent = 0xD058,
        .trainerNumber = 0xD05C,
        .rivalStarter = 0xD714,
        .returnAddress = 0xDEE1, // colour-palette RAM, unused on a plain Game Boy
        .partyCount = 0xD89B,
        .firstMember = 0xD8A3,
        .member = {},
    },
} };

} // namespace

const CheckFacts *checkFactsOf(const Release &release)
{
    for (const CheckFacts &fact : facts) {
        if (fact.release == &release)
            return &fact;
    }
    return nullptr;
}

std::int32_t routineOffset(const CheckFacts &facts)
{
    return facts.routineBank * Release::bankSize + (facts.routine - Release::windowBegin);
}

} // namespace corvelle::check
