// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/specialmoverules.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>
#include <tuple>

namespace corvelle {

namespace {

// The four move slots a Pokémon has; specialMoveSlot refuses a slot outside 0 to 3 before any
// table is looked at.
constexpr int moveSlots = 4;

// The special move the game writes into the slot, found by letting the
// game's own rules write into an empty party of that size.
std::optional<std::uint8_t> givenAt(const SpecialMoves &moves, const MoveFacts &facts,
    const PartyOwner &owner, int members, int member, int slot)
{
    // Built once and kept across calls. Its labels only go into the reason text, and givenAt
    // checks that text just for being empty.
    static const MoveNames names;
    BuiltParty party;
    party.members.resize(std::size_t(members));
    // Every member gets an empty, known move list so that write() fills `moves` as well as
    // `special`. With `moves` left unset, the slot read below would always come back as none.
    for (BuiltMember &each : party.members)
        each.moves = MoveSlots {};
    applySpecialMoves(party, moves, facts, owner, names);
    const std::optional<MoveSlots> &slots = party.members[std::size_t(member)].moves;
    // An empty reason marks a slot no rule wrote to. `slots` is none where unknown() cleared the
    // list because a table could not be read. Either way the slot counts as holding no special
    // move.
    if (!slots || (*slots)[std::size_t(slot)].special.empty())
        return std::nullopt;
    return (*slots)[std::size_t(slot)].move;
}

bool isLoneUser(const GymTeamMoveFacts &facts, const PartyOwner &owner)
{
    const TrainerRef self { owner.classId, owner.index };
    return std::find(facts.loneUsers.begin(), facts.loneUsers.end(), self) != facts.loneUsers.end();
}

// The gym's entry of the trainer, where its gym picks one.
template <typename Moves> auto *loneEntry(Moves &moves, const PartyOwner &owner)
{
    // Written once for const and non-const tables, so withGymTeamMove gets a pointer it can change
    // the entry through.
    const TrainerRef self { owner.classId, owner.index };
    const auto entry = std::find_if(
        moves.lone.begin(), moves.lone.end(), [&](const LoneMove &lone) { return lone.trainer == self; });
    return entry == moves.lone.end() ? nullptr : &*entry;
}

// The class's entry the game takes: its first.
template <typename Moves> auto *teamEntry(Moves &moves, int classId)
{
    // A later entry of the same class is never reached by the game, so only the first is found or
    // changed.
    const auto entry = std::find_if(
        moves.team.begin(), moves.team.end(), [&](const TeamMove &team) { return team.classId == classId; });
    return entry == moves.team.end() ? nullptr : &*entry;
}

// Red and Blue, in the order the game looks: the gym's entry, the class's,
// then the champion's code.
SpecialMoveSlot gymTeamSlot(const GymTeamMoves &moves, const GymTeamMoveFacts &facts, const PartyOwner &owner,
    int member, int slot, SpecialMoveSlot rule)
{
    // `rule` arrives with `move` and `asLearned` already filled by specialMoveSlot. Each path
    // below fills in the rest and returns a copy of it.
    const auto refused = [&](std::string why) {
        rule.why = std::move(why);
        return rule;
    };
    // A slot holding a move cannot be emptied, because the fixed-size tables have no entry to take
    // away. So asLearned drops to false and `stays` says why; a slot with no move keeps asLearned
    // true.
    const auto settable = [&](std::string stays) {
        rule.set = true;
        if (rule.move) {
            rule.asLearned = false;
            rule.why = std::move(stays);
        }
        return rule;
    };
    // A party without a move list per member is never reached by these tables, and applyGymTeam
    // skips it the same way.
    if (!owner.perMember)
        return refused(messages::specialMovesNeedPerMember());
    const int moveSlot = facts.moveSlot;
    if (isLoneUser(facts, owner)) {
        if (!loneEntry(moves, owner))
            return refused(moves.loneProblem.empty() ? messages::noSpecialMovesHere() : moves.loneProblem);
        if (slot != moveSlot)
            return refused(messages::gymMoveSlotOnly(owner.className, moveSlot + 1));
        // The gym keeps one member for its move, so setting it here takes it off member `on`. For
        // example, an entry on member 2 and a request for member 3 report that member 2 loses it.
        if (const int on = loneEntry(moves, owner)->member; on != member)
            rule.shared = messages::gymMoveLeaves(owner.className, on + 1);
        return settable(messages::gymMoveStays(owner.className));
    }
    // Only the member and slot the facts fix can be used. The move belongs to the class, so every
    // trainer of the class gets the change.
    if (teamEntry(moves, owner.classId)) {
        if (member != facts.teamMember || slot != moveSlot)
            return refused(messages::classMoveSlotOnly(owner.className, moveSlot + 1, facts.teamMember + 1));
        rule.shared = messages::classMoveShared(owner.className);
        return settable(messages::classMoveStays(owner.className));
    }
    // The class may have an entry past the point where reading stopped, so no change is allowed.
    if (!moves.teamProblem.empty())
        return refused(moves.teamProblem);
    const ChampionFacts &champion = facts.champion;
    if (owner.classId != champion.classId)
        return refused(messages::noSpecialMovesHere());
    if (!moves.championProblem.empty())
        return refused(moves.championProblem);
    // The first-member move is one operand for every champion party. The starter-member slot also
    // needs an index that has a starter in the facts, because withGymTeamMove looks the starter up
    // by that index.
    const bool first = member == champion.firstMember && slot == moveSlot;
    const bool starter = member == champion.starterMember && slot == moveSlot && owner.index >= 0
        && owner.index < static_cast<std::int32_t>(champion.starters.size());
    if (!first && !starter)
        return refused(messages::championSlotsOnly(
            owner.className, moveSlot + 1, champion.firstMember + 1, champion.starterMember + 1));
    if (first)
        rule.shared = messages::championMoveShared(owner.className);
    return settable(messages::championMoveStays(owner.className));
}

SpecialMoveSlot trainerListSlot(const TrainerMoveList &list, const PartyOwner &owner, SpecialMoveSlot rule)
{
    // Index 254 gives number 255, the highest a byte holds; index 255 would wrap the number to 0,
    // which readTrainerList treats as malformed. A slot that passes every check may be both set
    // and cleared, since the list can add and drop writes freely.
    if (owner.classId == 0)
        rule.why = messages::notAGameClass();
    else if (!list.problem.empty())
        rule.why = list.problem;
    else if (owner.index < 0 || owner.index >= 0xFF)
        rule.why = messages::trainerNumberTooHigh(owner.trainerName);
    else
        rule.set = rule.asLearned = true;
    return rule;
}

// Called only once specialMoveSlot has allowed the change. So a lone user has an entry here, and a
// champion starter slot has an index within `starters`. No slot is passed, because each of these
// tables reaches only facts.moveSlot.
GymTeamMoves withGymTeamMove(
    GymTeamMoves moves, const GymTeamMoveFacts &facts, const PartyOwner &owner, int member, std::uint8_t move)
{
    if (isLoneUser(facts, owner)) {
        LoneMove *entry = loneEntry(moves, owner);
        entry->member = static_cast<std::uint8_t>(member);
        entry->move = move;
    } else if (TeamMove *team = teamEntry(moves, owner.classId)) {
        team->move = move;
    } else if (member == facts.champion.firstMember) {
        moves.champion.firstMove = move;
    } else {
        ChampionMoves &given = moves.champion;
        // The game picks the operand by comparing the party's starter with starterA, then with
        // starterB. Writing `otherwise` therefore also changes every other champion party whose
        // starter matches neither.
        const std::uint8_t starter = facts.champion.starters[std::size_t(owner.index)];
        (starter == given.starterA          ? given.moveA
                : starter == given.starterB ? given.moveB
                                            : given.otherwise)
            = move;
    }
    return moves;
}

bool sameSlot(const MoveWrite &write, int member, int slot)
{
    // Writes count members and slots from 1, while the rules count from 0. For example, member 0,
    // slot 2 matches a write of (1, 3).
    return write.member == member + 1 && write.slot == slot + 1;
}

TrainerMoveList withTrainerMove(
    TrainerMoveList list, const PartyOwner &owner, int member, int slot, std::optional<std::uint8_t> move)
{
    // Index 0 is number 1. trainerListSlot keeps the index below 255, so the byte does not wrap.
    const auto number = static_cast<std::uint8_t>(owner.index + 1);
    // Only the trainer's first entry is looked at, as applyTrainerList does.
    const auto entry = std::find_if(list.entries.begin(), list.entries.end(),
        [&](const TrainerMoves &moves) { return moves.classId == owner.classId && moves.number == number; });
    if (!move) {
        if (entry == list.entries.end())
            return list;
        // Every write at this slot goes, duplicates included. An entry left with no writes is
        // dropped rather than kept empty.
        std::erase_if(entry->writes, [&](const MoveWrite &write) { return sameSlot(write, member, slot); });
        if (entry->writes.empty())
            list.entries.erase(entry);
        return list;
    }
    const MoveWrite added { static_cast<std::uint8_t>(member + 1), static_cast<std::uint8_t>(slot + 1),
        *move };
    if (entry == list.entries.end()) {
        // A trainer with no entry gets a new one at the end of the list.
        list.entries.push_back({ static_cast<std::uint8_t>(owner.classId), number, { added } });
        return list;
    }
    bool found = false;
    // Every write at the slot is changed, so any duplicates stay in step.
    for (MoveWrite &write : entry->writes) {
        if (sameSlot(write, member, slot)) {
            write.move = *move;
            found = true;
        }
    }
    if (!found) {
        // In member and slot order, where the entry keeps that order.
        const auto after
            = std::find_if(entry->writes.begin(), entry->writes.end(), [&](const MoveWrite &write) {
                  // For example, with writes (1,1) and (2,3), an added (2,1) goes before (2,3).
                  // Where no write sorts later, it goes at the end.
                  return std::tie(write.member, write.slot) > std::tie(added.member, added.slot);
              });
        entry->writes.insert(after, added);
    }
    return list;
}

} // namespace

SpecialMoveSlot specialMoveSlot(const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner,
    int members, int member, int slot)
{
    // On a bad slot or member, the rule returns with both set and asLearned false.
    SpecialMoveSlot rule;
    if (slot < 0 || slot >= moveSlots) {
        rule.why = messages::noSuchMoveSlot(slot + 1);
        return rule;
    }
    if (member < 0 || member >= members) {
        rule.why = messages::noSuchMember(owner.trainerName, members, member + 1);
        return rule;
    }
    // Found by running the game's own rules rather than by reading the tables, so it matches what
    // applySpecialMoves builds.
    rule.move = givenAt(moves, facts, owner, members, member, slot);
    rule.asLearned = !rule.move;
    // Gym tables without gym facts fall through to the rule as built, which allows no change.
    const auto *gymFacts = std::get_if<GymTeamMoveFacts>(&facts.specialMoves);
    if (const auto *gym = std::get_if<GymTeamMoves>(&moves); gym && gymFacts)
        return gymTeamSlot(*gym, *gymFacts, owner, member, slot, rule);
    if (const auto *list = std::get_if<TrainerMoveList>(&moves))
        return trainerListSlot(*list, owner, rule);
    return rule;
}

SpecialMoves withSpecialMove(const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner,
    int members, int member, int slot, std::optional<std::uint8_t> move)
{
    const SpecialMoveSlot rule = specialMoveSlot(moves, facts, owner, members, member, slot);
    // Taking a move from a slot that has none is a no-op, even where the slot would refuse the
    // edit.
    if (!move && !rule.move)
        return moves;
    // Putting a move needs `set`; clearing one needs `asLearned`. A Red/Blue slot holding a move
    // has asLearned false, so by the gym call below `move` always holds a value.
    if (move ? !rule.set : !rule.asLearned)
        throw ERefusedEdit(rule.why);
    if (const auto *gym = std::get_if<GymTeamMoves>(&moves))
        return withGymTeamMove(*gym, std::get<GymTeamMoveFacts>(facts.specialMoves), owner, member, *move);
    return withTrainerMove(std::get<TrainerMoveList>(moves), owner, member, slot, move);
}

TrainerMoveList withPartyInserted(TrainerMoveList list, int classId, std::int32_t index)
{
    for (TrainerMoves &entry : list.entries) {
        // The trainer at `index` has number index + 1, so numbers above `index` belong to that
        // trainer and the later ones. For example, inserting at 2 turns number 3 into 4. A number
        // of 255 is left as it is so it never wraps to 0.
        if (entry.classId == classId && entry.number > index && entry.number < 0xFF)
            ++entry.number;
    }
    return list;
}

TrainerMoveList withPartyRemoved(TrainerMoveList list, int classId, std::int32_t index)
{
    // The removed trainer's own entries go first, then the numbers above it move back. For
    // example, removing index 2 drops number 3 and turns 4 into 3.
    std::erase_if(list.entries,
        [&](const TrainerMoves &entry) { return entry.classId == classId && entry.number == index + 1; });
    for (TrainerMoves &entry : list.entries) {
        if (entry.classId == classId && entry.number > index + 1)
            --entry.number;
    }
    return list;
}

} // namespace corvelle
