// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/speciesdata.h"

#include "game/bankreader.h"
#include "game/species.h"
#include "messages/messages.h"

namespace corvelle {

namespace {

// Builds a read with no data and only the reason; readSpecies returns one for every failure that
// leaves it without base stats.
SpeciesRead none(std::string problem)
{
    return { std::nullopt, std::move(problem) };
}

// The file offset of an entry: the Red/Blue Mew apart, or the table entry
// of the Pokédex number the ROM's own table gives the id.
std::variant<std::int32_t, std::string> entryOf(
    const RomImage &image, const BaseStatsPlaces &places, std::uint8_t id)
{
    // The entry kept apart is tested first, so its id never needs the Pokédex-order table.
    if (places.apart && id == places.apart->id)
        return places.apart->entry;
    // Ids run from 1 to places.ids, and the byte at dexOrder + id - 1 is the id's Pokédex number,
    // so id 1 reads dexOrder itself; an id outside that range, or a byte outside the image, gives
    // no number.
    const auto number = id >= 1 && id <= places.ids ? image.byteAt(places.dexOrder + id - 1) : std::nullopt;
    // Entries count from 1, so a number of 0 has none.
    if (!number || *number == 0)
        return messages::notAPokemon(species::labelOf(id));
    if (*number > places.entries)
        return messages::noBaseStatsEntry(species::labelOf(id), *number);
    // Entries are of one size and numbered from 1: with an entrySize of 10, number 4 lies at table
    // + 30.
    return places.table + places.entrySize * (*number - 1);
}

// The pairs after the evolutions.
void readLearnset(BankReader bytes, std::uint8_t id, SpeciesData &data)
{
    // The code skips the evolutions to their 0x00 without reading them.
    for (std::optional<std::uint8_t> byte = bytes.next(); byte != 0; byte = bytes.next()) {
        // An unreadable byte compares unequal to 0, so the loop comes here instead of ending and
        // the learnset is reported as running off.
        if (!byte) {
            data.learnsetProblem = messages::learnsetRunsOff(species::labelOf(id));
            return;
        }
    }
    // Each pair is a level byte then a move byte; a level of 0 ends the list where a move would be
    // read.
    for (;;) {
        const std::optional<std::uint8_t> level = bytes.next();
        // An unread level is not equal to 0, so it falls through to the test below.
        if (level == 0)
            return;
        // The move is read only after a level was; an unread level leaves both empty.
        const std::optional<std::uint8_t> move = level ? bytes.next() : std::nullopt;
        if (!move) {
            // A level read without its move is kept: bytes 20 and then nothing readable give
            // cutLevel 20 and no new pair.
            if (level)
                data.cutLevel = *level;
            data.learnsetProblem = messages::learnsetRunsOff(species::labelOf(id));
            return;
        }
        data.learnset.push_back({ *level, *move });
    }
}

} // namespace

SpeciesRead readSpecies(const RomImage &image, const MoveFacts &facts, std::uint8_t id)
{
    const auto entry = entryOf(image, facts.baseStats, id);
    if (const auto *problem = std::get_if<std::string>(&entry))
        return none(*problem);
    const std::int32_t at = std::get<std::int32_t>(entry);
    SpeciesData data;
    std::array<int, 5> base {};
    // The five stat bytes from statsAt fill data.base as HP, Attack, Defense, Speed and Special;
    // one byte outside the image drops the whole species.
    for (int k = 0; k < 5; ++k) {
        const auto byte = image.byteAt(at + facts.baseStats.statsAt + k);
        if (!byte)
            return none(messages::baseStatsOutside(species::labelOf(id)));
        base[std::size_t(k)] = *byte;
    }
    data.base = { base[0], base[1], base[2], base[3], base[4] };
    for (int k = 0; k < 4; ++k) {
        const auto byte = image.byteAt(at + facts.baseStats.movesAt + k);
        if (!byte)
            return none(messages::baseStatsOutside(species::labelOf(id)));
        data.startingMoves[std::size_t(k)] = *byte;
    }

    const LearnsetPlaces &learnsets = facts.learnsets;
    // Pointers are two bytes each, indexed from id 1: id 3 reads at pointers + 4. For id 0 this
    // lands before the table, and the test below rejects that id.
    const std::int32_t pointerAt = learnsets.pointers + 2 * (id - 1);
    const auto low = image.byteAt(pointerAt);
    const auto high = image.byteAt(pointerAt + 1);
    // Without its learnset a species still has its stats.
    if (id == 0 || id > facts.baseStats.ids || !low || !high) {
        data.learnsetProblem = messages::learnsetPointerOutside(species::labelOf(id));
        return { std::move(data), {} };
    }
    // The pointer is little-endian: a low byte 0x34 and a high byte 0x12 give 0x1234.
    const int pointer = *low | *high << 8;
    const std::optional<BankReader> learnset = BankReader::at(image, learnsets.bank, pointer);
    // A reader that cannot be made still leaves the stats and moves returned, with the reason.
    if (!learnset)
        data.learnsetProblem = messages::learnsetPointerBroken(species::labelOf(id), pointer);
    else {
        // The reader is const, so readEvolutions cannot move it on; readLearnset gets its own copy
        // from the pointer and skips the evolutions to their 0x00 itself.
        EvolutionsRead evolutions = readEvolutions(*learnset, id);
        data.evolutions = std::move(evolutions.entries);
        data.evolutionsProblem = std::move(evolutions.problem);
        readLearnset(*learnset, id, data);
    }
    return { std::move(data), {} };
}

DvsRead readDvs(const RomImage &image, const DvPlaces &places)
{
    // With no places the result has neither DVs nor a problem.
    std::optional<Dvs> agreed;
    for (const std::int32_t at : places.places) {
        const auto loadA = image.byteAt(at);
        const auto attackDefense = image.byteAt(at + 1);
        const auto loadB = image.byteAt(at + 2);
        const auto speedSpecial = image.byteAt(at + 3);
        // Each place is four bytes: a load opcode, the Attack/Defense byte, another load opcode
        // and the Speed/Special byte; an unread opcode compares unequal and fails the place.
        if (loadA != loadAOpcode || loadB != loadBOpcode || !attackDefense || !speedSpecial)
            return { std::nullopt, messages::dvsNotFound(at) };
        // High nibble first, low nibble second: 0xA9 gives Attack 10 and Defense 9.
        const Dvs dvs { *attackDefense >> 4, *attackDefense & 0x0F, *speedSpecial >> 4,
            *speedSpecial & 0x0F };
        // Every place must agree; the reason names the first place and the first one that differs.
        if (agreed && *agreed != dvs)
            return { std::nullopt, messages::dvsDisagree(places.places[0], at) };
        agreed = dvs;
    }
    return { agreed, {} };
}

} // namespace corvelle
