// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/codepattern.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <string>

// The routine a trainer battle calls to read the enemy's party, found in a
// ROM by its code's shape wherever a hack moved it, with the caller that
// proves the game far-calls it. Its operands say where the game really
// reads parties from: the trainer pointer table and the bank its pointers
// point into. Nothing else tells that; an offsets file or the release's
// addresses only guess it.
namespace corvelle {

// Which byte the routine takes the class from.
enum class ClassSelector {
    Opponent, // the current-opponent byte, class + 200 (Red and Blue)
    TrainerClass, // the trainer-class byte (Yellow)
};

struct PartyCode {
    std::int32_t routine = 0; // file offset of its first byte
    int bank = 0; // the routine's bank: the records' and the table's
    std::int32_t table = 0; // file offset of the trainer pointer table
    ClassSelector selector = ClassSelector::Opponent;
    // RAM the routine reads and writes, as the CPU addresses it.
    std::uint16_t linkState = 0;
    std::uint16_t partyCount = 0;
    std::uint16_t classByte = 0; // the byte `selector` names
    std::uint16_t trainerNumber = 0;
    // The far call in the battle's start-up that reaches the routine.
    std::int32_t caller = 0; // file offset
    std::uint16_t trainerClass = 0; // the trainer-class byte the caller stores
    std::uint16_t trainerInformation = 0; // the routine the caller calls first, in bank 0
};

struct PartyCodeSearch {
    std::optional<PartyCode> code;
    // Why none was found, in words that follow "Corvelle cannot find ...";
    // empty when found.
    std::string problem;
};

// The routine must be found once in banks 1 and up, and its caller once
// anywhere, naming its bank and address: anything else finds none.
PartyCodeSearch findPartyCode(const RomImage &image);

} // namespace corvelle
