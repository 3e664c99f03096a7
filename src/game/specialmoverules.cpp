// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/specialmoverules.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>
#include <tuple>

namespace corvelle {

namespace {

// The special move the game writes into the slot, found by letting the
// game's own rules write into an empty party of that size.
std::optional<std::uint8_t> givenAt(const SpecialMoves &moves, const MoveFacts &facts,
    const PartyOwner &owner, int members, int member, int slot)
{
    static const MoveNames names;
    BuiltParty party;
    party.members.resize(std::size_t(members));
    for (BuiltMember &each : party.members)
        each.moves = MoveSlots {};
    applySpecialMoves(party, moves, facts, owner, names);
    const std::optional<MoveSlots> &slots = party.members[std::size_t(member)].moves;
    if (!slots || (*slots)[std::size_t(slot)].special.empty())
        return std::nullopt;
    return (*slots)[std::size_t(slot)].move;
}

bool isGymUser(const GymAndClassMoveFacts &facts, const PartyOwner &owner)
{
    const TrainerRef self { owner.classId, owner.index };
    return std::find(facts.gymUsers.begin(), facts.gymUsers.end(), self) != facts.gymUsers.end();
}

// The gym's entry of the trainer, where its gym picks one.
template <typename Moves> auto *gymEntry(Moves &moves, const PartyOwner &owner)
{
    const TrainerRef self { owner.classId, owner.index };
    const auto entry = std::find_if(moves.gyms.begin(), moves.gyms.end(),
        [&](const GymMove &gymMove) { return gymMove.trainer == self; });
    return entry == moves.gyms.end() ? nullptr : &*entry;
}

// The class's entry the game takes: its first.
template <typename Moves> auto *classEntry(Moves &moves, int classId)
{
    const auto entry = std::find_if(moves.classes.begin(), moves.classes.end(),
        [&](const ClassMove &classMove) { return classMove.classId == classId; });
    return entry == moves.classes.end() ? nullptr : &*entry;
}

// Red and Blue, in the order the game looks: the gym's entry, the class's,
// then the champion's code.
SpecialMoveSlot gymAndClassSlot(const GymAndClassMoves &moves, const GymAndClassMoveFacts &facts,
    const PartyOwner &owner, int member, int slot, SpecialMoveSlot rule)
{
    const auto refused = [&](std::string why) {
        rule.why = std::move(why);
        return rule;
    };
    const auto settable = [&](std::string stays) {
        rule.set = true;
        if (rule.move) {
            rule.asLearned = false;
            rule.why = std::move(stays);
        }
        return rule;
    };
    if (!owner.perMember)
        return refused(messages::specialMovesNeedPerMember());
    const int moveSlot = facts.moveSlot;
    if (isGymUser(facts, owner)) {
        if (!gymEntry(moves, owner))
            return refused(moves.gymProblem.empty() ? messages::noSpecialMovesHere() : moves.gymProblem);
        if (slot != moveSlot)
            return refused(messages::gymMoveSlotOnly(owner.className, moveSlot + 1));
        if (const int on = gymEntry(moves, owner)->member; on != member)
            rule.shared = messages::gymMoveLeaves(owner.className, on + 1);
        return settable(messages::gymMoveStays(owner.className));
    }
    // An entry of class 0 is no class's: a party of a class the game does not have takes none.
    if (owner.classId != 0 && classEntry(moves, owner.classId)) {
        if (member != facts.classMember || slot != moveSlot)
            return refused(messages::classMoveSlotOnly(owner.className, moveSlot + 1, facts.classMember + 1));
        rule.shared = messages::classMoveShared(owner.className);
        return settable(messages::classMoveStays(owner.className));
    }
    if (!moves.classProblem.empty())
        return refused(moves.classProblem);
    const ChampionFacts &champion = facts.champion;
    if (owner.classId != champion.classId)
        return refused(messages::noSpecialMovesHere());
    if (!moves.championProblem.empty())
        return refused(moves.championProblem);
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

GymAndClassMoves withGymOrClassMove(GymAndClassMoves moves, const GymAndClassMoveFacts &facts,
    const PartyOwner &owner, int member, std::uint8_t move)
{
    if (isGymUser(facts, owner)) {
        GymMove *entry = gymEntry(moves, owner);
        entry->member = static_cast<std::uint8_t>(member);
        entry->move = move;
    } else if (ClassMove *classMove = classEntry(moves, owner.classId)) {
        classMove->move = move;
    } else if (member == facts.champion.firstMember) {
        moves.champion.firstMove = move;
    } else {
        ChampionMoves &given = moves.champion;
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
    return write.member == member + 1 && write.slot == slot + 1;
}

TrainerMoveList withTrainerMove(
    TrainerMoveList list, const PartyOwner &owner, int member, int slot, std::optional<std::uint8_t> move)
{
    const auto number = static_cast<std::uint8_t>(owner.index + 1);
    const auto entry = std::find_if(list.entries.begin(), list.entries.end(),
        [&](const TrainerMoves &moves) { return moves.classId == owner.classId && moves.number == number; });
    if (!move) {
        if (entry == list.entries.end())
            return list;
        std::erase_if(entry->writes, [&](const MoveWrite &write) { return sameSlot(write, member, slot); });
        if (entry->writes.empty())
            list.entries.erase(entry);
        return list;
    }
    const MoveWrite added { static_cast<std::uint8_t>(member + 1), static_cast<std::uint8_t>(slot + 1),
        *move };
    if (entry == list.entries.end()) {
        list.entries.push_back({ static_cast<std::uint8_t>(owner.classId), number, { added } });
        return list;
    }
    bool found = false;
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
    SpecialMoveSlot rule;
    if (slot < 0 || slot >= moveSlotCount) {
        rule.why = messages::noSuchMoveSlot(slot + 1);
        return rule;
    }
    if (member < 0 || member >= members) {
        rule.why = messages::noSuchMember(owner.trainerName, members, member + 1);
        return rule;
    }
    rule.move = givenAt(moves, facts, owner, members, member, slot);
    rule.asLearned = !rule.move;
    const auto *gymFacts = std::get_if<GymAndClassMoveFacts>(&facts.specialMoves);
    if (const auto *gym = std::get_if<GymAndClassMoves>(&moves); gym && gymFacts)
        return gymAndClassSlot(*gym, *gymFacts, owner, member, slot, rule);
    if (const auto *list = std::get_if<TrainerMoveList>(&moves))
        return trainerListSlot(*list, owner, rule);
    return rule;
}

SpecialMoves withSpecialMove(const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner,
    int members, int member, int slot, std::optional<std::uint8_t> move)
{
    const SpecialMoveSlot rule = specialMoveSlot(moves, facts, owner, members, member, slot);
    if (!move && !rule.move)
        return moves;
    if (move ? !rule.set : !rule.asLearned)
        throw ERefusedEdit(rule.why);
    if (const auto *gym = std::get_if<GymAndClassMoves>(&moves))
        return withGymOrClassMove(
            *gym, std::get<GymAndClassMoveFacts>(facts.specialMoves), owner, member, *move);
    return withTrainerMove(std::get<TrainerMoveList>(moves), owner, member, slot, move);
}

TrainerMoveList withPartyInserted(TrainerMoveList list, int classId, std::int32_t index)
{
    for (TrainerMoves &entry : list.entries) {
        if (entry.classId == classId && entry.number > index && entry.number < 0xFF)
            ++entry.number;
    }
    return list;
}

TrainerMoveList withPartyRemoved(TrainerMoveList list, int classId, std::int32_t index)
{
    std::erase_if(list.entries,
        [&](const TrainerMoves &entry) { return entry.classId == classId && entry.number == index + 1; });
    for (TrainerMoves &entry : list.entries) {
        if (entry.classId == classId && entry.number > index + 1)
            --entry.number;
    }
    return list;
}

} // namespace corvelle
