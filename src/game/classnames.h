// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/gametext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The class names as the battle texts print them: one string for each
// class, each ended by 0x50, back to back with no pointer, so the game
// finds a class's name by counting ends; it then copies 13 bytes of it to
// the buffer every battle text prints, which leaves room for 12 characters
// and the end.
namespace corvelle {

inline constexpr int maxClassNameLength = 12;

using NameBytes = std::vector<std::uint8_t>; // the characters, without the end byte

// Why a typed name cannot be the class's name, or none: characters the
// game cannot print (each named), an empty name, more than 12 characters.
std::optional<std::string> classNameRefusal(std::string_view typed);
// The name's bytes; throws ERefusedEdit with classNameRefusal's reason.
NameBytes classNameBytes(std::string_view typed);

// Every class's name as the game reads it from `bytes` (the table's first
// byte on): `count` names; none where the bytes end first.
std::optional<std::vector<NameBytes>> readNameList(const std::vector<std::uint8_t> &bytes, int count);
// The bytes of the names, each ended by 0x50.
std::vector<std::uint8_t> nameListBytes(const std::vector<NameBytes> &names);

// What the battle texts print for the rival's classes: the name the player
// chose, not the table's; and why such a name is not edited here.
std::string rivalNameShown(); // "the rival's name (the player's choice)"
std::string rivalNameNotEdited();

// What the battle screen says on meeting the class: "BROCK wants to fight!".
std::string meetingText(const std::string &name);

} // namespace corvelle
