// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/movedata.h"

#include <algorithm>

namespace corvelle {

bool cannotDamage(const MoveData &move)
{
    // A power-0 move whose effect is listed in damageOfItsOwn still counts as able to damage, so
    // this returns false for it.
    return move.power == 0
        && std::find(damageOfItsOwn.begin(), damageOfItsOwn.end(), move.effect) == damageOfItsOwn.end();
}

std::array<std::optional<MoveData>, 256> readMoveData(const RomImage &image, const MoveDataPlaces &places)
{
    std::array<std::optional<MoveData>, 256> moves {};
    // A table offset of 0 leaves every id with no data.
    if (places.table == 0)
        return moves;
    // Ids run from 1 to places.moves but stop below 256.
    for (int id = 1; id <= places.moves && id < int(moves.size()); ++id) {
        const std::int32_t at = places.table + places.entrySize * (id - 1);
        const auto own = image.byteAt(at);
        const auto effect = image.byteAt(at + 1);
        const auto power = image.byteAt(at + 2);
        // One entry that does not start with its own id, or that lies outside the image, discards
        // the whole table, including entries already read.
        if (own != id || !effect || !power)
            return {};
        moves[std::size_t(id)] = MoveData { *effect, *power };
    }
    return moves;
}

} // namespace corvelle
