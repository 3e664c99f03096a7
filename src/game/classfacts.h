// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Where a release keeps what makes a trainer class as a whole — its name,
// its prize money, its battle AI and its move-choice layers — as data: the
// code that finds each table, written as byte patterns, and the places the
// release itself keeps them, which tell a table still at home from one a
// layout moved. The tables themselves are always read from the user's ROM.
namespace corvelle {

// Code that leads to a table: the bank it lies in (the release's own), and
// its bytes with `<table>` where the table's address is its operand.
struct TableCode {
    int bank = 0;
    std::string_view pattern;
};

struct AiRoutine;

struct ClassFacts {
    // One list of layer numbers for each class, each ended by 0x00.
    TableCode moveChoice;
    Area moveChoiceHome;
    // The four layer routines' addresses.
    TableCode layerPointers;
    // A picture pointer and three BCD money bytes for each class; `<bank>`
    // is the bank the code switches to before it reads the table.
    TableCode money;
    Area moneyHome;
    // The class names, each ended by 0x50: the word `nameListIndex` (from
    // 0) of the name-list pointers that `namePointers` leads to, read in
    // the bank of `nameBank`'s operand.
    TableCode namePointers;
    int nameListIndex = 6;
    TableCode nameBank; // searched in every bank
    Area namesHome;
    // Three bytes for each class: uses, then the routine's address.
    TableCode ai;
    Area aiHome;
    // One word for each class before the defeat speech, then the strings
    // the words lead to.
    TableCode speech;
    Area speechHome;
    // The classes whose word leads to a string of its own, in the order the
    // strings follow the words.
    std::span<const int> speechOwners;
    std::span<const AiRoutine> routines; // the release's own, in the order the game keeps them
};

// The names every release gives its classes, in class order, as the
// battle texts print them: a class whose name differs was renamed.
extern const std::array<std::string_view, 47> releaseClassNames;

extern const ClassFacts redBlueClassFacts;
extern const ClassFacts yellowClassFacts;

// The rival's classes, whose name in battle is the one the player chose.
inline constexpr std::array<int, 3> rivalClasses { 25, 42, 43 };
bool isRivalClass(int classId);

} // namespace corvelle
