// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/classchange.h"

#include <algorithm>

namespace corvelle {

ClassChange::ClassChange(std::string text, std::vector<Change> changes, std::optional<TypedField> typed)
    : Edit(std::move(text))
    , changes_(std::move(changes))
    , typed_(typed)
{
}

// Forward applies each class's after properties and backward its before properties, so one object
// serves both redo and undo; the keys setClassesNow returns are passed back to the caller.
std::vector<TrainerKey> ClassChange::apply(EditTarget &target, bool forward) const
{
    EditTarget::Classes classes;
    for (const Change &change : changes_)
        classes.emplace_back(change.classId, forward ? change.after : change.before);
    return target.setClassesNow(classes);
}

bool ClassChange::changesNothing() const
{
    // True only when every class is left as it was; an empty change list also counts as changing
    // nothing.
    return std::all_of(
        changes_.begin(), changes_.end(), [](const Change &change) { return change.before == change.after; });
}

bool ClassChange::join(const Edit &next)
{
    const auto *typed = dynamic_cast<const ClassChange *>(&next);
    // Steps join only when both came from typing into the same field of the same class; changes
    // without a typed field never join.
    if (!typed || !typed_ || typed->typed_ != typed_)
        return false;
    // A class already in this change keeps its first before but takes the newest after, so a
    // single undo returns to the state before the typing began.
    for (const Change &change : typed->changes_) {
        auto same = std::find_if(changes_.begin(), changes_.end(),
            [&](const Change &joined) { return joined.classId == change.classId; });
        if (same == changes_.end())
            changes_.push_back(change);
        else
            same->after = change.after;
    }
    // The joined step is labelled as the latest one.
    setText(next.text());
    return true;
}

} // namespace corvelle
