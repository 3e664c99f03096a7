// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/movefacts.h"
#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The move names: read from the ROM's own list, the way the game finds it,
// so that a hack's renamed moves show; the releases' names, which the
// program carries, for an id the ROM's list cannot give.
namespace corvelle {

inline constexpr int carriedMoveCount = 165;

// The releases' names in display form, move 0x01 first.
const std::array<std::string_view, carriedMoveCount> &carriedMoveNames();

// A name as the game writes it, in display form: every run of letters
// capitalised, "DOUBLE-EDGE" to "Double-Edge".
std::string displayForm(std::string_view text);

class MoveNames {
public:
    // The carried names only.
    MoveNames();

    // The name of a move id; none for 0x00 (no move) and for an id that
    // neither the ROM nor the carried list names.
    std::optional<std::string_view> nameOf(std::uint8_t id) const;
    // As a move is shown: its name, "Unknown move ($A6)", or "—" for none.
    std::string labelOf(std::uint8_t id) const;
    // The id of a name given in any letter case, its spaces and punctuation
    // aside ("double edge", "DOUBLEEDGE"); the lowest id where two names
    // read alike; none for no move's name.
    std::optional<std::uint8_t> idOf(std::string_view name) const;
    // Every id with a name, in order: for lists to choose from.
    std::vector<std::uint8_t> ids() const;

private:
    friend MoveNames readMoveNames(const RomImage &image, const MoveNamePlaces &places);
    std::array<std::string, 256> names_; // by id; empty: none
};

// The ROM's names for ids 0x01 up to where its list ends, each in display
// form; a name the game's letters cannot spell in text (or one of more
// than 20 letters) and every id past the list take the carried name,
// where there is one. Reads nothing outside the image or the list's bank.
MoveNames readMoveNames(const RomImage &image, const MoveNamePlaces &places);

} // namespace corvelle
