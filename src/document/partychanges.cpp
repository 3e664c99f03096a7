// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/partychanges.h"

#include <algorithm>

namespace corvelle {

// A change whose party is the same before and after is dropped here, before any join, so a step
// made only of such changes has nothing to apply.
PartyChanges::PartyChanges(std::string text, std::vector<Change> changes, std::optional<TypedLevel> typed)
    : Edit(std::move(text))
    , changes_(std::move(changes))
    , typed_(typed)
{
    std::erase_if(changes_, [](const Change &change) { return change.before == change.after; });
}

std::vector<TrainerKey> PartyChanges::apply(EditTarget &target, bool forward) const
{
    // Each changed trainer's whole party, after or before, is passed in the order the changes were
    // made. The target answers which trainers that touched.
    EditTarget::Parties parties;
    for (const Change &change : changes_)
        parties.emplace_back(change.key, forward ? change.after : change.before);
    return target.setPartiesNow(parties);
}

bool PartyChanges::changesNothing() const
{
    // After joins, a change can come back to its start (40, then 4, then 40 again), so each change
    // is checked again here. An empty list also counts as changing nothing.
    return std::all_of(
        changes_.begin(), changes_.end(), [](const Change &change) { return change.before == change.after; });
}

bool PartyChanges::join(const Edit &next)
{
    const auto *same = dynamic_cast<const PartyChanges *>(&next);
    // Only typed steps on the very same field join. A step with no merge key, or one for another
    // trainer or member, stays a step of its own.
    if (!same || !typed_ || same->typed_ != typed_)
        return false;
    // A trainer already in this step keeps its first `before` and takes next's `after`. A trainer
    // new to it comes in whole. For example, typing 4 and then 42 into a level at 40 joins 40→4
    // and 4→42 into 40→42.
    for (const Change &change : same->changes_) {
        auto joined = std::find_if(
            changes_.begin(), changes_.end(), [&](const Change &mine) { return mine.key == change.key; });
        if (joined == changes_.end())
            changes_.push_back(change);
        else
            joined->after = change.after;
    }
    setText(next.text());
    return true;
}

} // namespace corvelle
