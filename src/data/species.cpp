/*
 * Maps a species' catalogue position to its display name and to the one-byte id stored in party
 * records. It does this through two parallel arrays indexed by that position, so entry i of each
 * belongs to the same species. idOf and nameOf index the arrays with bounds checks, and positionOf
 * reverses idOf by a linear search. labelOf combines positionOf and nameOf, and gives bytes with
 * no entry a hex label instead of failing.
 */
#include "species.h"

#include <cstdio>

namespace corvelle::species {

// Indexed by catalogue position; it must stay the same length and order as speciesids, because a
// name and an id are paired only by sharing an index.
const std::array<std::string_view, count> speciesnames = {
    "Missingno.", "Bulbasaur", "Ivysaur", "Venusaur",
    "Charmander", "Charmeleon", "Charizard", "Squirtle",
    "Wartortle", "Blastoise", "Caterpie", "Metapod",
    "Butterfree", "Weedle", "Kakuna", "Beedrill",
    "Pidgey", "Pidgeotto", "Pidgeot", "Rattata",
    "Raticate", "Spearow", "Fearow", "Ekans",
    "Arbok", "Pikachu", "Raichu", "Sandshrew",
    "Sandslash", "Nidoran (f)", "Nidorina", "Nidoqueen",
    "Nidoran (m)", "Nidorino", "Nidoking", "Clefairy",
    "Clefable", "Vulpix", "Ninetales", "Jigglypuff",
    "Wigglytuff", "Zubat", "Golbat", "Oddish",
    "Gloom", "Vileplume", "Paras", "Parasect",
    "Venonat", "Venomoth", "Diglett", "Dugtrio",
    "Meowth", "Persian", "Psyduck", "Golduck",
    "Mankey", "Primeape", "Growlithe", "Arcanine",
    "Poliwag", "Poliwhirl", "Poliwrath", "Abra",
    "Kadabra", "Alakazam", "Machop", "Machoke",
    "Machamp", "Bellsprout", "Weepinbell", "Victreebel",
    "Tentacool", "Tentacruel", "Geodude", "Graveler",
    "Golem", "Ponyta", "Rapidash", "Slowpoke",
    "Slowbro", "Magnemite", "Magneton", "Farfetch'd",
    "Doduo", "Dodrio", "Seel", "Dewgong",
    "Grimer", "Muk", "Shellder", "Cloyster",
    "Gastly", "Haunter", "Gengar", "Onix",
    "Drowzee", "Hypno", "Krabby", "Kingler",
    "Voltorb", "Electrode", "Exeggcute", "Exeggutor",
    "Cubone", "Marowak", "Hitmonlee", "Hitmonchan",
    "Lickitung", "Koffing", "Weezing", "Rhyhorn",
    "Rhydon", "Chansey", "Tangela", "Kangaskhan",
    "Horsea", "Seadra", "Goldeen", "Seaking",
    "Staryu", "Starmie", "Mr. Mime", "Scyther",
    "Jynx", "Electabuzz", "Magmar", "Pinsir",
    "Tauros", "Magikarp", "Gyarados", "Lapras",
    "Ditto", "Eevee", "Vaporeon", "Jolteon",
    "Flareon", "Porygon", "Omanyte", "Omastar",
    "Kabuto", "Kabutops", "Aerodactyl", "Snorlax",
    "Articuno", "Zapdos", "Moltres", "Dratini",
    "Dragonair", "Dragonite", "Mewtwo", "Mew",
};

// The byte each catalogue position stores in a party record, in the same order as speciesnames.
const std::array<std::uint8_t, count> speciesids = {
    0x00, 0x99, 0x09, 0x9A, 0xB0, 0xB2, 0xB4, 0xB1,
    0xB3, 0x1C, 0x7B, 0x7C, 0x7D, 0x70, 0x71, 0x72,
    0x24, 0x96, 0x97, 0xA5, 0xA6, 0x05, 0x23, 0x6C,
    0x2D, 0x54, 0x55, 0x60, 0x61, 0x0F, 0xA8, 0x10,
    0x03, 0xA7, 0x07, 0x04, 0x8E, 0x52, 0x53, 0x64,
    0x65, 0x6B, 0x82, 0xB9, 0xBA, 0xBB, 0x6D, 0x2E,
    0x41, 0x77, 0x3B, 0x76, 0x4D, 0x90, 0x2F, 0x80,
    0x39, 0x75, 0x21, 0x14, 0x47, 0x6E, 0x6F, 0x94,
    0x26, 0x95, 0x6A, 0x29, 0x7E, 0xBC, 0xBD, 0xBE,
    0x18, 0x9B, 0xA9, 0x27, 0x31, 0xA3, 0xA4, 0x25,
    0x08, 0xAD, 0x36, 0x40, 0x46, 0x74, 0x3A, 0x78,
    0x0D, 0x88, 0x17, 0x8B, 0x19, 0x93, 0x0E, 0x22,
    0x30, 0x81, 0x4E, 0x8A, 0x06, 0x8D, 0x0C, 0x0A,
    0x11, 0x91, 0x2B, 0x2C, 0x0B, 0x37, 0x8F, 0x12,
    0x01, 0x28, 0x1E, 0x02, 0x5C, 0x5D, 0x9D, 0x9E,
    0x1B, 0x98, 0x2A, 0x1A, 0x48, 0x35, 0x33, 0x1D,
    0x3C, 0x85, 0x16, 0x13, 0x4C, 0x66, 0x69, 0x68,
    0x67, 0xAA, 0x62, 0x63, 0x5A, 0x5B, 0xAB, 0x84,
    0x4A, 0x4B, 0x49, 0x58, 0x59, 0x42, 0x83, 0x15,
};

std::uint8_t idOf(int position)
{
    // at() throws std::out_of_range for a position below 0 or from count upward, instead of
    // reading past the array.
    return speciesids.at(static_cast<std::size_t>(position));
}

std::optional<int> positionOf(std::uint8_t id)
{
    // Scans every entry in position order and stops at the first match, so if an id appeared
    // twice, the lower position would win.
    for (int i = 0; i < count; ++i) {
        if (speciesids[static_cast<std::size_t>(i)] == id)
            return i;
    }
    // Any byte that is not in speciesids maps to no position, which callers treat as an unknown
    // species.
    return std::nullopt;
}

std::string_view nameOf(int position)
{
    // Bounds-checked like idOf, so an out-of-range position throws rather than returning a stray
    // name.
    return speciesnames.at(static_cast<std::size_t>(position));
}

std::string labelOf(std::uint8_t id)
{
    if (const auto position = positionOf(id))
        return std::string(nameOf(*position));
    // "Unknown ($" plus two hex digits, ")" and the terminator take 14 bytes, so any uint8_t fits
    // in 16 without truncation.
    char text[16];
    // %02X gives two upper-case digits, so a byte of 10 reads "Unknown ($0A)".
    std::snprintf(text, sizeof text, "Unknown ($%02X)", id);
    return text;
}

} // namespace corvelle::species
