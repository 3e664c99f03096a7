// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/release.h"

#include "game/classfacts.h"
#include "game/movefacts.h"
#include "game/picturefacts.h"

#include <algorithm>

namespace corvelle {

namespace {

// releaseOf matches the letter against the image's byte at variantOffset. Letters must differ
// across all releases, because the first match wins.
constexpr std::array<Variant, 2> redBlueVariants { {
    { 'R', "Pok\xC3\xA9mon Red", "POKEMON RED" },
    { 'B', "Pok\xC3\xA9mon Blue", "POKEMON BLUE" },
} };

constexpr std::array<Variant, 1> yellowVariants { {
    { 'Y', "Pok\xC3\xA9mon Yellow", "POKEMON YELLOW" },
} };

// The gym leaders, then Lorelei, Bruno, Agatha, Lance, and the Champion
// with one of his three teams: the same trainers in all three games.
constexpr std::array<Battle, 13> leaders = [] {
    // Class ids count from 1 in `classes`: 44 is Lorelei, 33 Bruno, 46 Agatha, 47 Lance and 43
    // Rival 3.
    constexpr std::array<Battle, 5> eliteFourAndChampion { {
        { { 44, 0 } },
        { { 33, 0 } },
        { { 46, 0 } },
        { { 47, 0 } },
        { { 43, 0 }, 3 },
    } };
    // Gym leaders go first, and the five above are copied in after them, from index
    // gymLeaders.size().
    std::array<Battle, 13> all {};
    for (std::size_t k = 0; k < gymLeaders.size(); ++k)
        all[k] = Battle { gymLeaders[k] };
    std::copy(eliteFourAndChampion.begin(), eliteFourAndChampion.end(), all.begin() + gymLeaders.size());
    return all;
}();

} // namespace

// The table at 0x39D3B, the records from 0x39D99 to 0x3A52E and the unused space all lie in bank
// 0x0E. With 16 KiB banks that bank is file bytes 0x38000 to 0x3BFFF, so the unused space ends at
// the bank's end. Each class's address is where its first party starts, so Youngster's equals
// records.begin, and a class with 0 parties shares the next class's address.
constexpr Release redBlueRelease {
    .games = "Pok\xC3\xA9mon Red or Blue",
    .variants = redBlueVariants,
    .romSize = 0x100000,
    .bank = 0x0E,
    .tableOffset = 0x39D3B,
    .records = { 0x39D99, 0x3A52E },
    .unused = { 0x3BBE6, 0x3C000 },
    .classes = { {
        { "Youngster", 13, 0x39D99 },
        { "Bug Catcher", 14, 0x39DCE },
        { "Lass", 18, 0x39E0C },
        { "Sailor", 8, 0x39E58 },
        { "Jr. Trainer (m)", 9, 0x39E78 },
        { "Jr. Trainer (f)", 24, 0x39E9D },
        { "PokeManiac", 7, 0x39F09 },
        { "Super Nerd", 12, 0x39F26 },
        { "Hiker", 14, 0x39F5E },
        { "Biker", 15, 0x39F9C },
        { "Burglar", 9, 0x39FE4 },
        { "Engineer", 3, 0x3A007 },
        // No parties: it shares the next class's address.
        { "Juggler (unused)", 0, 0x3A013 },
        { "Fisherman", 11, 0x3A013 },
        { "Swimmer", 15, 0x3A049 },
        { "Cue Ball", 9, 0x3A08D },
        { "Gambler", 7, 0x3A0B3 },
        { "Beauty", 15, 0x3A0D1 },
        { "Psychic", 4, 0x3A115 },
        { "Rocker", 2, 0x3A127 },
        { "Juggler", 8, 0x3A130 },
        { "Tamer", 6, 0x3A151 },
        { "Bird Keeper", 17, 0x3A16B },
        { "Blackbelt", 9, 0x3A1BE },
        { "Rival 1", 9, 0x3A1E4 },
        { "Prof. Oak", 3, 0x3A21D },
        { "Chief", 0, 0x3A241 },
        { "Scientist", 13, 0x3A241 },
        { "Giovanni", 3, 0x3A27E },
        { "Rocket", 41, 0x3A29C },
        { "Cooltrainer (m)", 10, 0x3A35A },
        { "Cooltrainer (f)", 8, 0x3A385 },
        { "Bruno", 1, 0x3A3A9 },
        { "Brock", 1, 0x3A3B5 },
        { "Misty", 1, 0x3A3BB },
        { "Lt. Surge", 1, 0x3A3C1 },
        { "Erika", 1, 0x3A3C9 },
        { "Koga", 1, 0x3A3D1 },
        { "Blaine", 1, 0x3A3DB },
        { "Sabrina", 1, 0x3A3E5 },
        { "Gentleman", 5, 0x3A3EF },
        { "Rival 2", 12, 0x3A401 },
        { "Rival 3", 3, 0x3A491 },
        { "Lorelei", 1, 0x3A4BB },
        { "Channeler", 24, 0x3A4C7 },
        { "Agatha", 1, 0x3A516 },
        { "Lance", 1, 0x3A522 },
    } },
    .offsetsFile = "offsets.ini",
    .locationsFile = "red-blue-en-trainer-locations.tsv",
    .progressionFile = "red-blue-en-progression.tsv",
    .leaders = leaders,
    .pictures = &redBluePictures,
    .moves = &redBlueMoves,
    .classFacts = &redBlueClassFacts,
};

// Its special-move table lies just before the trainer table, and the byte
// before the unused space ends a move list: neither is ours.
constexpr Release yellowRelease {
    .games = "Pok\xC3\xA9mon Yellow",
    .variants = yellowVariants,
    .romSize = 0x100000,
    .bank = 0x0E,
    .tableOffset = 0x39DD1,
    .records = { 0x39E2F, 0x3A5B2 },
    .unused = { 0x3BBAB, 0x3C000 },
    .classes = { {
        { "Youngster", 14, 0x39E2F },
        { "Bug Catcher", 15, 0x39E67 },
        { "Lass", 19, 0x39EA9 },
        { "Sailor", 8, 0x39EF8 },
        { "Jr. Trainer (m)", 10, 0x39F17 },
        { "Jr. Trainer (f)", 25, 0x39F3F },
        { "PokeManiac", 7, 0x39FAE },
        { "Super Nerd", 12, 0x39FCB },
        { "Hiker", 14, 0x3A003 },
        { "Biker", 15, 0x3A041 },
        { "Burglar", 9, 0x3A089 },
        { "Engineer", 3, 0x3A0AC },
        // No parties: it shares the next class's address.
        { "Juggler (unused)", 0, 0x3A0B8 },
        { "Fisherman", 11, 0x3A0B8 },
        { "Swimmer", 15, 0x3A0EE },
        { "Cue Ball", 9, 0x3A132 },
        { "Gambler", 7, 0x3A158 },
        { "Beauty", 15, 0x3A176 },
        { "Psychic", 4, 0x3A1BA },
        { "Rocker", 2, 0x3A1CC },
        { "Juggler", 8, 0x3A1D5 },
        { "Tamer", 6, 0x3A1F6 },
        { "Bird Keeper", 17, 0x3A210 },
        { "Blackbelt", 9, 0x3A263 },
        { "Rival 1", 3, 0x3A289 },
        { "Prof. Oak", 3, 0x3A29C },
        { "Chief", 0, 0x3A2C0 },
        { "Scientist", 13, 0x3A2C0 },
        { "Giovanni", 3, 0x3A2FD },
        { "Rocket", 49, 0x3A31B },
        { "Cooltrainer (m)", 10, 0x3A3F9 },
        { "Cooltrainer (f)", 8, 0x3A424 },
        { "Bruno", 1, 0x3A448 },
        { "Brock", 1, 0x3A454 },
        { "Misty", 1, 0x3A45A },
        { "Lt. Surge", 1, 0x3A460 },
        { "Erika", 1, 0x3A464 },
        { "Koga", 1, 0x3A46C },
        { "Blaine", 1, 0x3A476 },
        { "Sabrina", 1, 0x3A47E },
        { "Gentleman", 5, 0x3A486 },
        { "Rival 2", 10, 0x3A499 },
        { "Rival 3", 3, 0x3A515 },
        { "Lorelei", 1, 0x3A53F },
        { "Channeler", 24, 0x3A54B },
        { "Agatha", 1, 0x3A59A },
        { "Lance", 1, 0x3A5A6 },
    } },
    .offsetsFile = "offsets-yellow.ini",
    .locationsFile = "yellow-en-trainer-locations.tsv",
    .progressionFile = "yellow-en-progression.tsv",
    .leaders = leaders,
    .pictures = &yellowPictures,
    .moves = &yellowMoves,
    .classFacts = &yellowClassFacts,
};

// Gives the releases in the order releaseOf tries them.
std::span<const Release *const> knownReleases()
{
    // Static, so the returned span still points at live storage after the call returns.
    static constexpr std::array<const Release *, 2> releases { &redBlueRelease, &yellowRelease };
    return releases;
}

std::optional<RomRelease> releaseOf(const RomImage &image)
{
    // One byte decides the variant; an image too short to hold it has no release.
    const auto letter = image.byteAt(variantOffset);
    if (!letter)
        return std::nullopt;
    for (const Release *release : knownReleases()) {
        for (const Variant &variant : release->variants) {
            // Compared as an unsigned byte, so each letter matches by its character code.
            if (static_cast<std::uint8_t>(variant.letter) == *letter)
                return RomRelease { release, &variant };
        }
    }
    return std::nullopt;
}

std::vector<std::string> knownGames()
{
    // Every variant's name, release by release: Red, Blue, then Yellow.
    std::vector<std::string> games;
    for (const Release *release : knownReleases()) {
        for (const Variant &variant : release->variants)
            games.emplace_back(variant.gameName);
    }
    return games;
}

std::string gameNameOf(const RomImage &image)
{
    const auto rom = releaseOf(image);
    // Empty for an image of no known release.
    return rom ? std::string(rom->variant->gameName) : std::string();
}

std::string titleOf(const RomImage &image)
{
    std::string title;
    // Stops at the first byte that is not printable ASCII (0x20 to 0x7E) or lies past the image,
    // so zero padding ends a shorter title.
    for (std::int32_t at = titleOffset; at < titleOffset + titleLength; ++at) {
        const auto byte = image.byteAt(at);
        if (!byte || *byte < 0x20 || *byte > 0x7E)
            break;
        // The range check above means each byte adds one ASCII character.
        title += static_cast<char>(*byte);
    }
    return title;
}

const ClassFact *Release::classFact(int classId) const
{
    // Class ids are 1-based, so class 1 is classes[0]. Id 0, or any id past trainerClassCount,
    // gives null.
    if (classId < 1 || classId > trainerClassCount)
        return nullptr;
    return &classes[static_cast<std::size_t>(classId - 1)];
}

std::optional<std::int32_t> Release::offsetOf(std::int32_t address) const
{
    // Only addresses inside the switched-bank window map into this release's bank; any other
    // address gives none.
    if (address < windowBegin || address >= windowBegin + bankSize)
        return std::nullopt;
    // The window's first byte is bankArea().begin, so an address maps by its distance from
    // windowBegin.
    return bankArea().begin + (address - windowBegin);
}

std::uint16_t Release::addressOf(std::int32_t offset) const
{
    // Reverses offsetOf: offset % bankSize keeps only the position within a bank and drops the
    // bank number, so offsets in other banks give the same addresses.
    return static_cast<std::uint16_t>(windowBegin + offset % bankSize);
}

} // namespace corvelle
