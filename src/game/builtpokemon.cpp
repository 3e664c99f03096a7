// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/builtpokemon.h"

#include <algorithm>

namespace corvelle {

namespace {

int limited(int stat)
{
    return std::min(stat, maxStat);
}

// Integer division truncates: base 50, DV 8, level 10 gives (58 × 2 × 10) / 100 = 11, plus 5, so
// 16.
int otherStat(int base, int dv, int level)
{
    return limited((base + dv) * 2 * level / 100 + 5);
}

} // namespace

// HP adds level + 10 where the others add 5: base 45, DV 8, level 10 gives 1060 / 100 = 10, plus
// 20, so 30.
Stats statsAt(const BaseStats &base, const Dvs &dvs, int level)
{
    return {
        limited((base.hp + dvs.hp()) * 2 * level / 100 + level + 10),
        otherStat(base.attack, dvs.attack, level),
        otherStat(base.defense, dvs.defense, level),
        otherStat(base.speed, dvs.speed, level),
        otherStat(base.special, dvs.special, level),
    };
}

MovesAt movesAt(const SpeciesData &data, int level)
{
    MoveIds moves = data.startingMoves;
    for (const LevelMove &pair : data.learnset) {
        // The list stops here even where a later pair's level is lower.
        if (pair.level > level)
            return { moves, {} };
        if (std::find(moves.begin(), moves.end(), pair.move) != moves.end())
            continue;
        const auto empty = std::find(moves.begin(), moves.end(), std::uint8_t(0));
        if (empty != moves.end()) {
            *empty = pair.move;
        } else {
            // All four slots full: rotating [A,B,C,D] left gives [B,C,D,A], and the new move E
            // then overwrites the last slot, giving [B,C,D,E].
            std::rotate(moves.begin(), moves.begin() + 1, moves.end());
            moves.back() = pair.move;
        }
    }
    // A learnset problem counts only where the read was not cut above this level; a cut higher up
    // means every pair the game reaches at this level was read.
    if (!data.learnsetProblem.empty() && !(data.cutLevel && *data.cutLevel > level))
        return { std::nullopt, data.learnsetProblem };
    return { moves, {} };
}

BuiltMember buildMember(const SpeciesRead &species, const DvsRead &dvs, std::uint8_t id, int level)
{
    BuiltMember member;
    member.species = id;
    member.level = level;
    // Without species data, moves and stats are both unknown for the same reason, and special
    // stays all zero.
    if (!species.data) {
        member.movesProblem = member.statsProblem = species.problem;
        return member;
    }
    const MovesAt moves = movesAt(*species.data, level);
    if (moves.moves) {
        member.moves.emplace();
        for (std::size_t k = 0; k < member.moves->size(); ++k)
            (*member.moves)[k].move = (*moves.moves)[k];
    } else {
        member.movesProblem = moves.problem;
    }
    // Stats depend only on the base stats, the DVs and the level, so they can be known while the
    // moves are not, and the other way round.
    if (dvs.dvs)
        member.stats = statsAt(species.data->base, *dvs.dvs, level);
    else
        member.statsProblem = dvs.problem;
    return member;
}

} // namespace corvelle
