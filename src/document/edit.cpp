// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/edit.h"

#include <algorithm>

namespace corvelle {

// Edits never merge by default.
bool Edit::join(const Edit &)
{
    return false;
}

EditGroup::EditGroup(std::string text, std::vector<std::unique_ptr<Edit>> steps)
    : Edit(std::move(text))
    , steps_(std::move(steps))
{
}

// Steps are applied in order when going forward and in reverse when going back, so later steps are
// undone first. Keys are deduplicated in the order they are first seen.
std::vector<TrainerKey> EditGroup::apply(EditTarget &target, bool forward) const
{
    std::vector<TrainerKey> keys;
    const auto applyOne = [&](const std::unique_ptr<Edit> &step) {
        for (const TrainerKey &key : step->apply(target, forward)) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
    };
    if (forward)
        std::for_each(steps_.begin(), steps_.end(), applyOne);
    else
        std::for_each(steps_.rbegin(), steps_.rend(), applyOne);
    return keys;
}

bool EditGroup::changesNothing() const
{
    // A group with no steps changes nothing.
    return std::all_of(steps_.begin(), steps_.end(),
        [](const std::unique_ptr<Edit> &step) { return step->changesNothing(); });
}

// Drops steps that are null or change nothing. None left gives null, which run ignores. A single
// step is returned as it is, without the text, and two or more become one group.
std::unique_ptr<Edit> oneStep(std::string text, std::vector<std::unique_ptr<Edit>> steps)
{
    std::erase_if(steps, [](const std::unique_ptr<Edit> &step) { return !step || step->changesNothing(); });
    if (steps.empty())
        return nullptr;
    if (steps.size() == 1)
        return std::move(steps.front());
    return std::make_unique<EditGroup>(std::move(text), std::move(steps));
}

} // namespace corvelle
