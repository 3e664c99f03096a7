// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/battleplan.h"

#include "check/trainercalls.h"
#include "game/species.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle::check {

BattlePlan planBattle(const Document &document, TrainerKey key, std::vector<PlayerMember> party)
{
    const std::optional<GameClass> gameClass = document.gameClass(key.row);
    // Without a game class there is no battle to call, so planning stops here before any image is
    // built.
    if (!gameClass)
        throw EBattleNotReached(
            messages::battleNotReached(messages::battleNoGameClass(document.className(key.row))));
    // The image comes from editedImage(), so the unsaved changes are in the battle; the trainer
    // call takes the class id and the key's index.
    return { document.editedImage().image,
        { trainerCall(document.release(), gameClass->classId, key.index), std::move(party) },
        document.trainerName(key) };
}

std::vector<PlayerMember> defaultParty(const Document &document, TrainerKey key)
{
    // Starting from minLevel gives an empty party a level too. A strongest of 14 gives 16, and the
    // clamp keeps the result between 5 and maxLevel.
    int strongest = minLevel;
    for (const BuiltMember &member : document.builtPartyOf(document.trainer(key)).members)
        strongest = std::max(strongest, member.level);
    const int level = std::clamp(strongest + 2, 5, maxLevel);
    // Pokédex numbers of each line and the levels its evolutions take.
    struct Line {
        // Each line lists the first number, the level it evolves at, the second number, the next
        // evolution level, and the third number.
        int first, evolvesAt, second, evolvesAgainAt, third;
    };
    constexpr Line lines[] = { { 7, 16, 8, 36, 9 }, { 1, 16, 2, 32, 3 }, { 4, 16, 5, 36, 6 } };
    std::vector<PlayerMember> party;
    for (const Line &line : lines) {
        // At 33, the middle line, which evolves again at 32, is in its third form, while the other
        // two lines, which evolve again at 36, are in their second.
        const int dex = level >= line.evolvesAgainAt ? line.third
            : level >= line.evolvesAt                ? line.second
                                                     : line.first;
        party.push_back({ species::idOf(dex), level });
    }
    return party;
}

} // namespace corvelle::check
