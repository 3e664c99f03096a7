// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/builtpokemon.h"
#include "game/movefacts.h"
#include "game/movenames.h"
#include "rom/romimage.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The special moves the game writes over some move slots once a party is
// built: plain values read from the ROM, so that edited copies can stand
// beside them, and applied to a party as the game applies them. They
// belong to party slots, not species: a shorter party drops them.
namespace corvelle {

// Red and Blue's kind: LoneMoves, TeamMoves and the champion's operands;
// only parties with a level for each Pokémon take them.
struct LoneMove {
    TrainerRef trainer; // whose gym's script picks the entry
    std::uint8_t member = 0; // counted from 0, as stored
    std::uint8_t move = 0;

    bool operator==(const LoneMove &) const = default;
};

struct TeamMove {
    std::uint8_t classId = 0;
    std::uint8_t move = 0;

    bool operator==(const TeamMove &) const = default;
};

struct ChampionMoves {
    std::uint8_t firstMove = 0;
    std::uint8_t starterA = 0;
    std::uint8_t moveA = 0;
    std::uint8_t starterB = 0;
    std::uint8_t moveB = 0;
    std::uint8_t otherwise = 0;

    bool operator==(const ChampionMoves &) const = default;
};

struct GymTeamMoves {
    std::vector<LoneMove> lone; // in the table's order
    std::vector<TeamMove> team; // up to the 0xFF that ends them
    ChampionMoves champion;
    // Why a part could not be read; empty where it was read whole.
    std::string loneProblem;
    std::string teamProblem;
    std::string championProblem;

    bool operator==(const GymTeamMoves &) const = default;
};

// Yellow's kind: one list keyed by class and trainer number, for parties
// of either kind. Numbers as stored: members 1 to 6, move slots 1 to 4.
struct MoveWrite {
    std::uint8_t member = 0;
    std::uint8_t slot = 0;
    std::uint8_t move = 0;

    bool operator==(const MoveWrite &) const = default;
};

struct TrainerMoves {
    std::uint8_t classId = 0;
    std::uint8_t number = 0; // the trainer's index + 1
    std::vector<MoveWrite> writes;

    bool operator==(const TrainerMoves &) const = default;
};

struct TrainerMoveList {
    std::vector<TrainerMoves> entries; // up to the 0xFF that ends them
    std::string problem; // why the list could not be read on from there

    bool operator==(const TrainerMoveList &) const = default;
};

using SpecialMoves = std::variant<GymTeamMoves, TrainerMoveList>;

// The tables of the kind the release has, found through the game's code.
SpecialMoves readSpecialMoves(const RomImage &image, const MoveFacts &facts);

// Whose party it is, as the game and the user know the trainer.
struct PartyOwner {
    int classId = 0; // 1 to 47; 0: a class that is not the game's, which takes none
    std::int32_t index = 0;
    bool perMember = false;
    std::string className; // "Brock", for the sentences
    std::string trainerName; // "Brock 00"
};

// Writes the special moves the game writes into the built party, each slot
// marked with where it came from. Where the tables could not be read as
// far as the game reads them for this party, its members' moves become
// unknown, with the reason.
void applySpecialMoves(BuiltParty &party, const SpecialMoves &moves, const MoveFacts &facts,
    const PartyOwner &owner, const MoveNames &names);

} // namespace corvelle
