// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/builtpokemon.h"
#include "game/movefacts.h"
#include "game/movenames.h"
#include "game/specialmoves.h"
#include "game/speciesdata.h"
#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <vector>

// What one ROM image gives to build its trainers' Pokémon, read once and
// kept: every species' data, the DVs, the move names and the special
// moves. Building a party from them reads no byte of the image, so it can
// be done on every redraw; read them anew after the image changes.
namespace corvelle {

struct SpeciesAtLevel {
    std::uint8_t species = 0;
    int level = 0;
};

class MoveTables {
public:
    // The facts must outlive the tables; the image need not.
    MoveTables(const RomImage &image, const MoveFacts &facts);

    const MoveFacts &facts() const { return *facts_; }
    const MoveNames &names() const { return names_; }
    // As the image holds them.
    const SpecialMoves &specialMoves() const { return specialMoves_; }
    const SpeciesRead &species(std::uint8_t id) const { return species_[id]; }
    const DvsRead &dvs() const { return dvs_; }
    // The move's power and effect; none where the move table cannot be read.
    const std::optional<MoveData> &moveData(std::uint8_t id) const { return moveData_[id]; }

    // A Pokémon of the species at the level, before any special move.
    BuiltMember member(std::uint8_t species, int level) const;
    // The members in party order, then the special moves given (the
    // image's, or an edited copy of them).
    BuiltParty party(
        const std::vector<SpeciesAtLevel> &members, const PartyOwner &owner, const SpecialMoves &moves) const;
    BuiltParty party(const std::vector<SpeciesAtLevel> &members, const PartyOwner &owner) const
    {
        return party(members, owner, specialMoves_);
    }

private:
    const MoveFacts *facts_;
    std::array<SpeciesRead, 256> species_; // by id
    DvsRead dvs_;
    std::array<std::optional<MoveData>, 256> moveData_;
    MoveNames names_;
    SpecialMoves specialMoves_;
};

} // namespace corvelle
