// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/specialmoveschange.h"

#include <algorithm>

namespace corvelle {

// The whole tables are kept before and after, since one change to them can move what other
// trainers get too.
SpecialMovesChange::SpecialMovesChange(
    std::string text, TrainerKey key, SpecialMoves before, SpecialMoves after)
    : Edit(std::move(text))
    , key_(key)
    , before_(std::move(before))
    , after_(std::move(after))
{
}

std::vector<TrainerKey> SpecialMovesChange::apply(EditTarget &target, bool forward) const
{
    // Whichever trainers the target says were touched, the step's own trainer is listed once and
    // first: it is erased wherever it stood and put at the front.
    std::vector<TrainerKey> keys = target.setSpecialMovesNow(forward ? after_ : before_);
    std::erase(keys, key_);
    keys.insert(keys.begin(), key_);
    return keys;
}

} // namespace corvelle
