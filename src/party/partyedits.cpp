// SPDX-License-Identifier: GPL-3.0-or-later

#include "party/partyedits.h"

#include "game/species.h"

#include <algorithm>

namespace corvelle::partyedits {

namespace {

bool hasMember(const PartyEdit &party, int member)
{
    return member >= 0 && member < static_cast<int>(party.members.size());
}

} // namespace

std::optional<PartyEdit> withLevel(const PartyEdit &party, int level)
{
    if (party.kind != PartyKind::Simple)
        return std::nullopt;
    PartyEdit edit = party;
    edit.level = level;
    return edit;
}

std::optional<PartyEdit> withMemberLevel(const PartyEdit &party, int member, int level)
{
    if (party.kind != PartyKind::PerMember || !hasMember(party, member))
        return std::nullopt;
    PartyEdit edit = party;
    edit.members[static_cast<std::size_t>(member)].level = level;
    return edit;
}

std::optional<PartyEdit> withSpecies(const PartyEdit &party, int member, int position)
{
    if (!hasMember(party, member) || position < 0 || position >= species::count)
        return std::nullopt;
    PartyEdit edit = party;
    edit.members[static_cast<std::size_t>(member)].position = position;
    return edit;
}

std::optional<PartyEdit> withMemberAdded(const PartyEdit &party)
{
    if (party.members.empty() || party.members.size() >= static_cast<std::size_t>(maxMembers))
        return std::nullopt;
    PartyEdit edit = party;
    // The new member starts as the last one; an id of no species becomes
    // the first species, as the user must pick one anyway.
    MemberEdit added = edit.members.back();
    added.position = std::max(added.position.value_or(1), 1);
    edit.members.push_back(added);
    return edit;
}

std::optional<PartyEdit> withLastMemberRemoved(const PartyEdit &party)
{
    if (party.members.size() <= 1)
        return std::nullopt;
    PartyEdit edit = party;
    edit.members.pop_back();
    return edit;
}

std::optional<PartyEdit> withKind(const PartyEdit &party, PartyKind kind, std::optional<int> sharedLevel)
{
    if (party.kind == kind || party.members.empty())
        return std::nullopt;
    PartyEdit edit = party;
    edit.kind = kind;
    if (kind == PartyKind::PerMember) {
        for (MemberEdit &member : edit.members)
            member.level = party.level;
        edit.level = 0;
        return edit;
    }
    const std::optional<int> level = sharedLevel ? sharedLevel : commonLevel(party);
    if (!level)
        return std::nullopt;
    for (MemberEdit &member : edit.members)
        member.level = 0;
    edit.level = *level;
    return edit;
}

std::optional<int> commonLevel(const PartyEdit &party)
{
    if (party.kind == PartyKind::Simple)
        return party.level;
    if (party.members.empty())
        return std::nullopt;
    const int level = party.members.front().level;
    const bool same = std::all_of(party.members.begin(), party.members.end(),
        [&](const MemberEdit &member) { return member.level == level; });
    return same ? std::optional<int>(level) : std::nullopt;
}

int sharedLevelOffered(const PartyEdit &party)
{
    if (const std::optional<int> level = commonLevel(party))
        return *level;
    int highest = 0;
    for (const MemberEdit &member : party.members)
        highest = std::max(highest, member.level);
    return highest;
}

} // namespace corvelle::partyedits
