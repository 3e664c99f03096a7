// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/trainertable.h"

#include <cstdint>
#include <vector>

// Which of the two party areas each class's records go to, given their
// sizes in table order. Earlier classes keep to the record area: it is
// filled in table order, and a class that no longer fits there goes to the
// unused space. Only when that leaves too much for the unused space is
// another split looked for, the one that fills the record area best.
namespace corvelle {

struct Placement {
    std::vector<PartyArea> areas; // one per class; empty when no split fits
    std::int64_t missing = 0; // bytes beyond the best split when none fits
};

Placement placeClasses(
    const std::vector<std::int32_t> &sizes, std::int32_t recordsCapacity, std::int32_t unusedCapacity);

} // namespace corvelle
