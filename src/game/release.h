// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The releases the program knows, as data: how a ROM of each is recognised,
// where it keeps its trainer parties, and the files of facts that go with
// it. Nothing else names a game; everything below the document is given the
// release it works on.
namespace corvelle {

// A run of file offsets, end excluded.
struct Area {
    std::int32_t begin = 0;
    std::int32_t end = 0;

    constexpr std::int32_t size() const { return end - begin; }
    constexpr bool contains(std::int32_t offset) const { return offset >= begin && offset < end; }
    bool operator==(const Area &) const = default;
};

struct ClassFact {
    std::string_view name;
    int trainers = 0;
    std::int32_t offset = 0; // of its first record in the release
};

inline constexpr int trainerClassCount = 47;

// The cartridge header: the title, and the letter in it that tells the
// games of a release apart.
inline constexpr std::int32_t titleOffset = 0x134;
inline constexpr std::int32_t titleLength = 16;
inline constexpr std::int32_t variantOffset = 0x13C;

// One game of a release.
struct Variant {
    char letter = 0; // the byte at variantOffset
    std::string_view gameName; // as the user is told it, "Pokémon Red"
    std::string_view title; // the release's own title at titleOffset
};

struct PictureFacts;
struct MoveFacts;
struct ClassFacts;

// A trainer of the game, by its class's entry in the trainer table.
struct TrainerRef {
    int classId = 0; // 1 to 47
    std::int32_t index = 0;

    bool operator==(const TrainerRef &) const = default;
};

// The gym leaders in the order of their badges, Pewter's first: Brock,
// Misty, Lt. Surge, Erika, Koga, Sabrina, Blaine, and Giovanni at his gym.
// The same trainers in all three games.
inline constexpr std::array<TrainerRef, 8> gymLeaders { {
    { 34, 0 },
    { 35, 0 },
    { 36, 0 },
    { 37, 0 },
    { 38, 0 },
    { 40, 0 },
    { 39, 0 },
    { 29, 2 },
} };

// A battle of a play-through: a trainer of the game, or, where the game
// picks one of several parties (by the player's starter), `parties`
// trainers of the class from that one on.
struct Battle {
    TrainerRef first;
    int parties = 1;

    constexpr bool holds(const TrainerRef &trainer) const
    {
        return trainer.classId == first.classId && trainer.index >= first.index
            && trainer.index < first.index + parties;
    }
};

struct Release {
    std::string_view games; // as a sentence names them, "Pokémon Red or Blue"
    std::span<const Variant> variants;
    std::int64_t romSize = 0; // as released (the header may give more for a hack)
    int bank = 0;
    std::int32_t tableOffset = 0; // one 16-bit little-endian address per class
    Area records; // the parties, back to back, class after class
    Area unused; // read by nothing in the game
    std::array<ClassFact, trainerClassCount> classes;
    std::string_view offsetsFile; // looked up by this name
    // Facts the program carries, by class and trainer index.
    std::string_view locationsFile;
    std::string_view progressionFile;
    // The gym leaders, the Elite Four and the Champion, in the order a usual
    // play-through meets them: the line of the game's level curve.
    std::span<const Battle> leaders;
    // Where the release keeps its pictures and prize money.
    const PictureFacts *pictures = nullptr;
    // Where it keeps what the game builds a trainer's Pokémon from, and
    // its special moves.
    const MoveFacts *moves = nullptr;
    // Where it keeps the classes' names, prize money, battle AI and
    // move-choice layers, and the code that finds them.
    const ClassFacts *classFacts = nullptr;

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

// The English releases: Red and Blue hold the same bytes in the party
// region, so they are one release of two games.
extern const Release redBlueRelease;
extern const Release yellowRelease;

// Every release, in the order a ROM is matched against them.
std::span<const Release *const> knownReleases();

struct RomRelease {
    const Release *release = nullptr;
    const Variant *variant = nullptr;
};

// The release and game the letter at variantOffset names, whatever the
// title says (a ROM whose title another tool changed still opens); none
// for a letter of no known game or an image too short to hold it.
std::optional<RomRelease> releaseOf(const RomImage &image);

// Every game's name, "Pokémon Red" first, in the order of the releases.
std::vector<std::string> knownGames();

// The game's name, or empty for an image of no known game.
std::string gameNameOf(const RomImage &image);

// The title at titleOffset, up to its first byte that is not printable
// ASCII.
std::string titleOf(const RomImage &image);

// A trainer class of a release's game, where its facts are looked up.
struct GameClass {
    const Release *release = nullptr;
    int classId = 0; // 1 to 47, in table order

    bool operator==(const GameClass &) const = default;
};

} // namespace corvelle
