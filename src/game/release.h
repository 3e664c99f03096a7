// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Where the English Red and Blue keep their trainer parties, as data: one
// instance, read by the table check and the party layout. Both games hold
// the same bytes in this region.
namespace corvelle {

// A run of file offsets, end excluded.
struct Area {
    std::int32_t begin = 0;
    std::int32_t end = 0;

    std::int32_t size() const { return end - begin; }
    bool contains(std::int32_t offset) const { return offset >= begin && offset < end; }
    bool operator==(const Area &) const = default;
};

struct ClassFact {
    std::string_view name;
    int trainers = 0;
    std::int32_t offset = 0; // of its first record in the release
};

inline constexpr int trainerClassCount = 47;

struct GameLayout {
    int bank = 0;
    std::int32_t tableOffset = 0; // one 16-bit little-endian address per class
    Area records; // the parties, back to back, class after class
    Area unused; // read by nothing in the game
    std::array<ClassFact, trainerClassCount> classes;

    static constexpr std::int32_t bankSize = 0x4000;
    static constexpr std::int32_t windowBegin = 0x4000; // where a switched bank is seen

    Area bankArea() const { return { bank * bankSize, (bank + 1) * bankSize }; }
    Area tableArea() const { return { tableOffset, tableOffset + 2 * trainerClassCount }; }
    // Class ids count from 1, in table order; none outside 1 to 47.
    const ClassFact *classFact(int classId) const;
    // The file offset the game reads at an address while this bank is in;
    // none for an address outside 0x4000 to 0x7FFF.
    std::optional<std::int32_t> offsetOf(std::int32_t address) const;
    // The address of an offset inside the bank.
    std::uint16_t addressOf(std::int32_t offset) const;
};

extern const GameLayout redBlueLayout;

} // namespace corvelle
