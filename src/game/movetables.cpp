// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/movetables.h"

namespace corvelle {

// Every table is read from the image here and kept by value, so the image may go away afterwards.
// Only the facts are kept, by pointer.
MoveTables::MoveTables(const RomImage &image, const MoveFacts &facts)
    : facts_(&facts)
    , dvs_(readDvs(image, facts.dvs))
    , moveData_(readMoveData(image, facts.moveData))
    , names_(readMoveNames(image, facts.names))
    , specialMoves_(readSpecialMoves(image, facts))
{
    // All 256 ids are read, 0 and non-Pokémon included, so species(id) and member() can index
    // without a check.
    for (std::size_t id = 0; id < species_.size(); ++id)
        species_[id] = readSpecies(image, facts, static_cast<std::uint8_t>(id));
}

BuiltMember MoveTables::member(std::uint8_t species, int level) const
{
    // A uint8_t species always lies within the 256-entry array.
    return buildMember(species_[species], dvs_, species, level);
}

BuiltParty MoveTables::party(
    const std::vector<SpeciesAtLevel> &members, const PartyOwner &owner, const SpecialMoves &moves) const
{
    BuiltParty built;
    built.members.reserve(members.size());
    for (const SpeciesAtLevel &member : members)
        built.members.push_back(this->member(member.species, member.level));
    // Special moves are applied only after every member is built, since they target members by
    // their place in the party.
    applySpecialMoves(built, moves, *facts_, owner, names_);
    return built;
}

} // namespace corvelle
