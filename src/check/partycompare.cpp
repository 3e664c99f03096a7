// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/partycompare.h"

#include "game/movenames.h"
#include "game/species.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle::check {

namespace {

std::string pokemon(std::uint8_t species, int level)
{
    return messages::checkedPokemon(species::labelOf(species), level);
}

template <typename Member> std::string party(const std::vector<Member> &members)
{
    std::vector<std::string> words;
    for (const Member &member : members)
        words.push_back(pokemon(member.species, member.level));
    return messages::checkedParty(words);
}

std::string moves(int position, const MoveIds &ids, const MoveLabel &label)
{
    // The program's carried names are built once, on first use. They are used only when the caller
    // gives no label.
    static const MoveNames carried;
    std::vector<std::string> names;
    for (const std::uint8_t id : ids)
        names.push_back(label ? label(id) : carried.labelOf(id));
    return messages::checkedMoves(position, names);
}

std::string stats(int position, const Stats &values)
{
    return messages::checkedStats(
        position, { values.hp, values.attack, values.defense, values.speed, values.special });
}

} // namespace

std::string PartyDifference::sentence() const
{
    return messages::checkDifference(trainer, editorSays, gameBuilt);
}

std::string NotCompared::sentence(const std::string &trainer) const
{
    return messages::comparedInPart(trainer, moves, stats, why);
}

// Marks moves or stats as left out for any member that lacks them. Each non-empty reason is kept
// once, in the order first met, and the reasons are joined with single spaces. For example, three
// members whose stats lack the same reason produce that reason once.
NotCompared notCompared(const EditorParty &editor)
{
    NotCompared left;
    std::vector<std::string> reasons;
    const auto because = [&](const std::string &why) {
        if (!why.empty() && std::find(reasons.begin(), reasons.end(), why) == reasons.end())
            reasons.push_back(why);
    };
    for (const EditorMember &member : editor.members) {
        if (!member.moves) {
            left.moves = true;
            because(member.movesProblem);
        }
        if (!member.stats) {
            left.stats = true;
            because(member.statsProblem);
        }
    }
    for (const std::string &why : reasons)
        left.why += (left.why.empty() ? "" : " ") + why;
    return left;
}

std::vector<PartyDifference> compareParty(
    const EditorParty &editor, const CallResult &game, const MoveLabel &moveLabel)
{
    std::vector<PartyDifference> differences;
    const auto differ = [&](std::string editorSays, std::string gameBuilt) {
        differences.push_back({ editor.trainer, std::move(editorSays), std::move(gameBuilt) });
    };
    // When the routine did not build a party, or the two parties differ in size, the result is a
    // single difference. The editor's whole party goes on one side; the other side is the hang
    // text, the out-of-range count, or the game's whole party. For example, three members against
    // four gives one difference listing both parties.
    if (game.outcome != CallOutcome::Built || game.members.size() != editor.members.size()) {
        differ(party(editor.members),
            game.outcome == CallOutcome::Hang               ? messages::gameHung()
                : game.outcome == CallOutcome::CountOutside ? messages::gameCountOutside(game.count)
                                                            : party(game.members));
        return differences;
    }
    for (std::size_t k = 0; k < editor.members.size(); ++k) {
        const EditorMember &says = editor.members[k];
        const GameMember &built = game.members[k];
        // Positions in the sentences count from 1.
        const int position = static_cast<int>(k) + 1;
        // When species or level differ, that member's moves and stats are not compared.
        if (says.species != built.species || says.level != built.level) {
            differ(messages::checkedMember(position, pokemon(says.species, says.level)),
                messages::checkedMember(position, pokemon(built.species, built.level)));
            continue;
        }
        // Moves and stats are compared only where the editor has values for them; what it lacks is
        // reported by notCompared instead.
        if (says.moves && *says.moves != built.moves)
            differ(moves(position, *says.moves, moveLabel), moves(position, built.moves, moveLabel));
        if (says.stats && *says.stats != built.stats)
            differ(stats(position, *says.stats), stats(position, built.stats));
    }
    return differences;
}

} // namespace corvelle::check
