// SPDX-License-Identifier: GPL-3.0-or-later

// Base stats, learnsets and the trainers' DVs read from random table
// bytes, and a party's moves and stats built from them: a synthetic Red or
// Yellow image (tests/gamefacts) whose tables the input overwrites in part.
// Every member built has its moves or why not, and its stats or why not;
// stats within what the game's formula gives at the level; only moves it
// starts with or learns by its level, none twice that it did not start with
// twice; the special moves change move slots only, each marked.
//
// Input: a 20-byte header (see Header), then the bytes written over the
// tables from the place it names.

#include "finding.h"
#include "gameimage.h"

#include "game/partybuildtables.h"
#include "game/release.h"
#include "gamefacts/gamefactsrom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("moves", what);
}

struct Header {
    std::uint8_t game; // bit 0: Yellow; bits 1-7: the party's class id (mod 48)
    std::uint8_t place; // where the bytes go: see placeOf
    std::uint16_t at; // from that place
    std::array<std::uint8_t, 12> members; // species id, level; a level of 0 ends the party
    std::uint8_t owner; // bits 0-6: the trainer's index; bit 7: a level for each member
    std::array<std::uint8_t, 3> unused;
};
constexpr std::size_t headerSize = 20;
static_assert(sizeof(Header) == headerSize);

std::int32_t placeOf(const MoveFacts &facts, std::uint8_t place)
{
    switch (place % 6) {
    case 0:
        return facts.learnsets.pointers;
    case 1:
        return facts.baseStats.table;
    case 2:
        return facts.baseStats.dexOrder;
    case 3:
        return facts.dvs.places[0] - 1;
    case 4:
        return facts.baseStats.apart ? facts.baseStats.apart->entry : facts.dvs.places[1] - 1;
    default:
        return facts.names.bankAt - 1;
    }
}

bool learnable(const SpeciesData &data, std::uint8_t move, int level)
{
    if (std::find(data.startingMoves.begin(), data.startingMoves.end(), move) != data.startingMoves.end())
        return true;
    return std::any_of(data.learnset.begin(), data.learnset.end(),
        [&](const LevelMove &pair) { return pair.move == move && pair.level <= level; });
}

void checkMember(const PartyBuildTables &tables, const BuiltMember &member)
{
    const SpeciesRead &read = tables.species(member.species);
    if (!member.moves && member.movesProblem.empty())
        fail("moves unknown without a reason");
    if (!member.stats && member.statsProblem.empty())
        fail("stats unknown without a reason");
    if ((member.moves || member.stats) && !read.data)
        fail("moves or stats of a species whose data was not read");
    if (const std::optional<Stats> &stats = member.stats) {
        // (base + DV) * 2 * level / 100 + 5, and the level + 10 for HP; at most 999.
        const std::array<int, 5> values = statValues(*stats);
        if (std::any_of(values.begin(), values.end(), [](int stat) { return stat < 5 || stat > maxStat; }))
            fail("a stat outside 5 to 999");
        if (stats->hp < std::min(maxStat, member.level + 10))
            fail("HP below the level + 10");
    }
    if (const std::optional<MoveSlots> &moves = member.moves) {
        const SpeciesData &data = *read.data;
        for (const MoveSlot &slot : *moves) {
            if (slot.move == 0)
                continue;
            if (!learnable(data, slot.move, member.level))
                fail("a move neither a starting move nor learned by the level");
            const auto times = std::count_if(
                moves->begin(), moves->end(), [&](const MoveSlot &other) { return other.move == slot.move; });
            const auto started = std::count(data.startingMoves.begin(), data.startingMoves.end(), slot.move);
            if (times > std::max<std::ptrdiff_t>(1, started))
                fail("a move twice that the species does not start with twice");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < headerSize)
        return 0;
    Header h;
    std::memcpy(&h, data, headerSize);
    const bool yellow = h.game & 1;
    const Release &release = yellow ? yellowRelease : redBlueRelease;
    const MoveFacts &facts = *release.moves;

    std::vector<std::uint8_t> bytes = gameImage(yellow);
    const std::size_t from = static_cast<std::size_t>(placeOf(facts, h.place)) + h.at;
    for (std::size_t k = headerSize; k < size && from + k - headerSize < bytes.size(); ++k)
        bytes[from + k - headerSize] = data[k];
    const PartyBuildTables tables(RomImage(std::move(bytes)), facts);

    std::vector<SpeciesAtLevel> members;
    for (std::size_t k = 0; k + 1 < h.members.size() && h.members[k + 1] != 0; k += 2)
        members.push_back({ h.members[k], h.members[k + 1] });
    PartyOwner owner;
    owner.classId = (h.game >> 1) % (trainerClassCount + 1);
    owner.index = h.owner & 0x7F;
    owner.perMember = h.owner & 0x80;
    owner.className = "Class";
    owner.trainerName = "Class 00";

    const BuiltParty party = tables.party(members, owner);
    if (party.members.size() != members.size())
        fail("the party has another number of members");
    for (std::size_t k = 0; k < members.size(); ++k) {
        const BuiltMember alone = tables.member(members[k].species, members[k].level);
        checkMember(tables, alone);
        const BuiltMember &built = party.members[k];
        if (built.species != alone.species || built.level != alone.level || built.stats != alone.stats)
            fail("a special move changed more than moves");
        if (built.moves && alone.moves) {
            for (std::size_t s = 0; s < built.moves->size(); ++s) {
                const MoveSlot &was = (*alone.moves)[s];
                const MoveSlot &is = (*built.moves)[s];
                if (is.special.empty() && is.move != was.move)
                    fail("a move slot changed without a mark");
            }
        } else if (alone.moves && built.movesProblem.empty()) {
            fail("moves became unknown without a reason");
        } else if (!alone.moves && built.moves) {
            fail("special moves made unknown moves known");
        }
    }
    return 0;
}
