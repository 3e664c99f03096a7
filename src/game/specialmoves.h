// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/builtpokemon.h"
#include "game/movefacts.h"
#include "game/movenames.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The special moves the game writes over some move slots once a party is
// built: plain values read from the ROM, so that edited copies can stand
// beside them, and applied to a party as the game applies them. They
// belong to party slots, not species: a shorter party drops them.
namespace corvelle {

// Red and Blue's kind: the gym moves (the game's LoneMoves), the class
// moves (its TeamMoves) and the champion's operands; only parties with a
// level for each Pokémon take them.
struct GymMove {
    TrainerRef trainer; // whose gym's script picks the entry
    std::uint8_t member = 0; // counted from 0, as stored
    std::uint8_t move = 0;

    bool operator==(const GymMove &) const = default;
};

struct ClassMove {
    std::uint8_t classId = 0;
    std::uint8_t move = 0;

    bool operator==(const ClassMove &) const = default;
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

struct GymAndClassMoves {
    std::vector<GymMove> gyms; // in the table's order
    std::vector<ClassMove> classes; // up to the 0xFF that ends them
    ChampionMoves champion;
    // Why a part could not be read; empty where it was read whole.
    std::string gymProblem;
    std::string classProblem;
    std::string championProblem;

    bool operator==(const GymAndClassMoves &) const = default;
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

using SpecialMoves = std::variant<GymAndClassMoves, TrainerMoveList>;

// The tables of the kind the release has, found through the game's code.
SpecialMoves readSpecialMoves(const RomImage &image, const MoveFacts &facts);

// Where an `ld hl` of the code leads, as a file offset in its bank; none
// where the code is not the release's or the address is outside the
// bank's window.
std::optional<std::int32_t> tableOffsetOf(const RomImage &image, const Operand &operand, int bank);

// Where the list of Yellow's kind lies, its 0xFF included; none where the
// game's walk of it does not reach its end.
std::optional<Area> trainerMoveListArea(const RomImage &image, const TrainerMoveFacts &facts);

// The bytes an edit of the special moves may write, outside the bank's
// unused space: the release's tables where it keeps them, and the code's
// operands.
std::vector<Area> specialMoveAreas(const MoveFacts &facts);

// A trainer whose special moves differ between two values of the tables:
// its class id, and its index where only that trainer's differ (none: every
// trainer of the class, where the class shares an entry).
struct SpecialMovesOwner {
    int classId = 0;
    std::optional<std::int32_t> index;

    bool operator==(const SpecialMovesOwner &) const = default;
};
std::vector<SpecialMovesOwner> ownersChanged(
    const SpecialMoves &before, const SpecialMoves &after, const MoveFacts &facts);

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
