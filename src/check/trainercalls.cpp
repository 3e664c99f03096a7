// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/trainercalls.h"

#include "game/movefacts.h"

#include <variant>

namespace corvelle::check {

TrainerCall trainerCall(const Release &release, int classId, std::int32_t index)
{
    // The call starts with no gym entry and no rival starter. Only releases whose special moves
    // are GymAndClassMoveFacts fill either of them.
    TrainerCall call { classId, static_cast<int>(index), 0, 0 };
    const auto *facts
        = release.moves ? std::get_if<GymAndClassMoveFacts>(&release.moves->specialMoves) : nullptr;
    if (!facts)
        return call;
    // LoneMoves entries count from 1; 0 is no gym's battle.
    for (std::size_t entry = 0; entry < facts->gymUsers.size(); ++entry) {
        // The entry is stored as its position plus one, so a match at position 0 gives 1. If
        // several entries match, the last one wins.
        if (facts->gymUsers[entry] == TrainerRef { classId, index })
            call.gymEntry = static_cast<std::uint8_t>(entry + 1);
    }
    const ChampionFacts &champion = facts->champion;
    // The champion's index picks that party's rival starter. A negative index, or one past the end
    // of the starters, leaves it at 0.
    if (classId == champion.classId && index >= 0
        && static_cast<std::size_t>(index) < champion.starters.size())
        call.rivalStarter = champion.starters[static_cast<std::size_t>(index)];
    return call;
}

} // namespace corvelle::check
