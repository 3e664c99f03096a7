// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/release.h"

namespace corvelle {

const GameLayout redBlueLayout {
    0x0E,
    0x39D3B,
    { 0x39D99, 0x3A52E },
    { 0x3BBE6, 0x3C000 },
    { {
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
};

const ClassFact *GameLayout::classFact(int classId) const
{
    if (classId < 1 || classId > trainerClassCount)
        return nullptr;
    return &classes[static_cast<std::size_t>(classId - 1)];
}

std::optional<std::int32_t> GameLayout::offsetOf(std::int32_t address) const
{
    if (address < windowBegin || address >= windowBegin + bankSize)
        return std::nullopt;
    return bankArea().begin + (address - windowBegin);
}

std::uint16_t GameLayout::addressOf(std::int32_t offset) const
{
    return static_cast<std::uint16_t>(windowBegin + offset % bankSize);
}

} // namespace corvelle
