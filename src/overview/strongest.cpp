// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/strongest.h"

#include "game/memberwords.h"
#include "messages/messages.h"

namespace corvelle {

int statTotal(const Stats &stats)
{
    return stats.hp + stats.attack + stats.defense + stats.speed + stats.special;
}

Strongest strongestOf(const BuiltParty &party)
{
    Strongest strongest;
    // The strict ">" keeps the first of equal totals, and "member < 0" takes the first member as
    // the starting point. An empty party returns the default: member -1 and nothing unknown.
    for (std::size_t k = 0; k < party.members.size(); ++k) {
        const BuiltMember &member = party.members[k];
        // The first unknown member ends the search and discards any strongest found so far. Its
        // own problem is given, or the general message when it has none.
        if (!member.stats) {
            // One unknown member could be the strongest: none is named.
            return { -1, 0, 0, {}, 0,
                member.statsProblem.empty() ? messages::statsUnknown() : member.statsProblem };
        }
        const int total = statTotal(*member.stats);
        if (strongest.member < 0 || total > strongest.total)
            strongest = { int(k), member.species, member.level, *member.stats, total, {} };
    }
    return strongest;
}

std::string strongestText(const Strongest &strongest)
{
    // Unknown is tested before member < 0, since an unknown result also has member -1.
    if (!strongest.unknown.empty())
        return messages::statsUnknown();
    if (strongest.member < 0)
        return {};
    return memberLabel(strongest.species, strongest.level) + " (" + std::to_string(strongest.total) + ")";
}

std::string strongestDetail(const Strongest &strongest)
{
    if (!strongest.unknown.empty())
        return strongest.unknown;
    if (strongest.member < 0)
        return {};
    return memberLabel(strongest.species, strongest.level) + ": "
        + messages::statsTotal(statValues(strongest.stats), strongest.total);
}

int strongestSortKey(const Strongest &strongest)
{
    if (!strongest.unknown.empty())
        return -1;
    // No member sorts at -2, below stats unknown at -1, and both sort below any total of zero or
    // more.
    return strongest.member < 0 ? -2 : strongest.total;
}

} // namespace corvelle
