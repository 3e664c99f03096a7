// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/movenames.h"

#include "game/bankreader.h"
#include "game/gametext.h"
#include "messages/messages.h"

#include <algorithm>
#include <cctype>
#include <span>

namespace corvelle {

namespace {

// Entry i names move id i + 1. The names are already in display form, so no displayForm pass is
// needed when the constructor copies them.
constexpr std::array<std::string_view, carriedMoveCount> carried {
    "Pound",
    "Karate Chop",
    "Doubleslap",
    "Comet Punch",
    "Mega Punch",
    "Pay Day",
    "Fire Punch",
    "Ice Punch",
    "Thunderpunch",
    "Scratch",
    "Vicegrip",
    "Guillotine",
    "Razor Wind",
    "Swords Dance",
    "Cut",
    "Gust",
    "Wing Attack",
    "Whirlwind",
    "Fly",
    "Bind",
    "Slam",
    "Vine Whip",
    "Stomp",
    "Double Kick",
    "Mega Kick",
    "Jump Kick",
    "Rolling Kick",
    "Sand-Attack",
    "Headbutt",
    "Horn Attack",
    "Fury Attack",
    "Horn Drill",
    "Tackle",
    "Body Slam",
    "Wrap",
    "Take Down",
    "Thrash",
    "Double-Edge",
    "Tail Whip",
    "Poison Sting",
    "Twineedle",
    "Pin Missile",
    "Leer",
    "Bite",
    "Growl",
    "Roar",
    "Sing",
    "Supersonic",
    "Sonicboom",
    "Disable",
    "Acid",
    "Ember",
    "Flamethrower",
    "Mist",
    "Water Gun",
    "Hydro Pump",
    "Surf",
    "Ice Beam",
    "Blizzard",
    "Psybeam",
    "Bubblebeam",
    "Aurora Beam",
    "Hyper Beam",
    "Peck",
    "Drill Peck",
    "Submission",
    "Low Kick",
    "Counter",
    "Seismic Toss",
    "Strength",
    "Absorb",
    "Mega Drain",
    "Leech Seed",
    "Growth",
    "Razor Leaf",
    "Solarbeam",
    "Poisonpowder",
    "Stun Spore",
    "Sleep Powder",
    "Petal Dance",
    "String Shot",
    "Dragon Rage",
    "Fire Spin",
    "Thundershock",
    "Thunderbolt",
    "Thunder Wave",
    "Thunder",
    "Rock Throw",
    "Earthquake",
    "Fissure",
    "Dig",
    "Toxic",
    "Confusion",
    "Psychic",
    "Hypnosis",
    "Meditate",
    "Agility",
    "Quick Attack",
    "Rage",
    "Teleport",
    "Night Shade",
    "Mimic",
    "Screech",
    "Double Team",
    "Recover",
    "Harden",
    "Minimize",
    "Smokescreen",
    "Confuse Ray",
    "Withdraw",
    "Defense Curl",
    "Barrier",
    "Light Screen",
    "Haze",
    "Reflect",
    "Focus Energy",
    "Bide",
    "Metronome",
    "Mirror Move",
    "Selfdestruct",
    "Egg Bomb",
    "Lick",
    "Smog",
    "Sludge",
    "Bone Club",
    "Fire Blast",
    "Waterfall",
    "Clamp",
    "Swift",
    "Skull Bash",
    "Spike Cannon",
    "Constrict",
    "Amnesia",
    "Kinesis",
    "Softboiled",
    "Hi Jump Kick",
    "Glare",
    "Dream Eater",
    "Poison Gas",
    "Barrage",
    "Leech Life",
    "Lovely Kiss",
    "Sky Attack",
    "Transform",
    "Bubble",
    "Dizzy Punch",
    "Spore",
    "Flash",
    "Psywave",
    "Splash",
    "Acid Armor",
    "Crabhammer",
    "Explosion",
    "Fury Swipes",
    "Bonemerang",
    "Rest",
    "Rock Slide",
    "Hyper Fang",
    "Sharpen",
    "Conversion",
    "Tri Attack",
    "Super Fang",
    "Slash",
    "Substitute",
    "Struggle",
};

// A ROM name longer than this is taken as unreadable.
constexpr std::size_t longestName = 20; // the game's name buffer

std::optional<std::string> textOf(std::span<const std::uint8_t> name)
{
    // An empty name gives none, as does one over 20 bytes. An empty name comes from two end marks
    // back to back. The caller then keeps the carried name for that id.
    if (name.empty() || name.size() > longestName)
        return std::nullopt;
    std::string text;
    for (const std::uint8_t byte : name) {
        // A single byte with no letter rejects the whole name rather than being dropped from it.
        const std::optional<std::string_view> letter = letterOf(byte);
        if (!letter)
            return std::nullopt;
        text += *letter;
    }
    return text;
}

bool isLetter(char c)
{
    // Only ASCII letters count, so a byte of any other character breaks a run and keeps its case.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters and digits in lower case: what a name typed on the command line
// is matched by.
std::string folded(std::string_view name)
{
    std::string key;
    for (const char c : name) {
        // Everything but ASCII letters and digits is dropped: "Double-Edge" gives "doubleedge" and
        // "Hi Jump Kick" gives "hijumpkick".
        if (isLetter(c) || (c >= '0' && c <= '9'))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

} // namespace

const std::array<std::string_view, carriedMoveCount> &carriedMoveNames()
{
    return carried;
}

std::string displayForm(std::string_view text)
{
    std::string shown(text);
    bool inRun = false;
    for (char &c : shown) {
        // A letter is upper case where the character before it was not a letter, and lower case
        // otherwise. So "HI JUMP KICK" gives "Hi Jump Kick" and "DOUBLE-EDGE" gives "Double-Edge".
        const bool letter = isLetter(c);
        if (letter)
            c = static_cast<char>(inRun ? std::tolower(static_cast<unsigned char>(c))
                                        : std::toupper(static_cast<unsigned char>(c)));
        inRun = letter;
    }
    return shown;
}

MoveNames::MoveNames()
{
    // Ids 1 to 165 take the carried names; id 0 and ids 166 to 255 stay empty, meaning no name.
    for (int id = 1; id <= carriedMoveCount; ++id)
        names_[std::size_t(id)] = carried[std::size_t(id - 1)];
}

std::optional<std::string_view> MoveNames::nameOf(std::uint8_t id) const
{
    const std::string &name = names_[id];
    return name.empty() ? std::nullopt : std::optional<std::string_view>(name);
}

std::string MoveNames::labelOf(std::uint8_t id) const
{
    // Id 0 is handled first because names_[0] is always empty and would otherwise read as an
    // unknown move.
    if (id == 0)
        return messages::noMove();
    const std::optional<std::string_view> name = nameOf(id);
    // An id with no name is shown with its number.
    return name ? std::string(*name) : messages::unknownMove(id);
}

std::optional<std::uint8_t> MoveNames::idOf(std::string_view name) const
{
    const std::string key = folded(name);
    // A name of only spaces or punctuation folds to nothing. It is refused here so it cannot match
    // a stored name that also folds to nothing.
    if (key.empty())
        return std::nullopt;
    // The scan goes upward, so where two names fold alike the lower id is returned. Each call
    // refolds every stored name.
    for (std::size_t id = 1; id < names_.size(); ++id) {
        if (!names_[id].empty() && folded(names_[id]) == key)
            return static_cast<std::uint8_t>(id);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> MoveNames::ids() const
{
    std::vector<std::uint8_t> named;
    for (std::size_t id = 1; id < names_.size(); ++id) {
        if (!names_[id].empty())
            named.push_back(static_cast<std::uint8_t>(id));
    }
    return named;
}

MoveNames readMoveNames(const RomImage &image, const MoveNamePlaces &places)
{
    MoveNames names;
    const auto bank = image.byteAt(places.bankAt);
    const auto low = image.byteAt(places.addressAt);
    const auto high = image.byteAt(places.addressAt + 1);
    // The address is little-endian: low 0x00, high 0x40 give 0x4000. A bank of 0, or any operand
    // byte outside the image, leaves the carried names.
    const std::optional<BankReader> list
        = bank && *bank != 0 && low && high ? BankReader::at(image, *bank, *low | *high << 8) : std::nullopt;
    // A list starting at or past its limit has no bytes, so nothing is read.
    if (!list || list->offset() >= list->limit())
        return names;
    // Searched in the bytes themselves: past the list, the search for its
    // end mark runs to the bank's end.
    const std::vector<std::uint8_t> &bytes = image.bytes();
    const auto limit = bytes.begin() + list->limit();
    auto at = bytes.begin() + list->offset();
    // The name of move n follows the (n − 1)th end mark, as the game counts.
    for (std::size_t id = 1; id < names.names_.size() && at < limit; ++id) {
        const auto end = std::find(at, limit, nameEnd);
        // A name with no end mark before the limit stops the reading; that id and all later ones
        // keep their carried names.
        if (end == limit)
            break;
        // An unreadable name keeps the carried one for its id, but the reading still moves past
        // its end mark. This keeps later ids counted as the game counts them.
        if (const std::optional<std::string> text = textOf({ at, end }))
            names.names_[id] = displayForm(*text);
        at = end + 1;
    }
    return names;
}

} // namespace corvelle
