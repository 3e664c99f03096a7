// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "party/party.h"

#include <cstdint>
#include <functional>
#include <string>

// All the trainers of one class, found the way the window finds each of
// them: the record of trainer k + 1 begins after the terminator of trainer k.
namespace corvelle {

struct ClassWalk {
    std::int32_t found = 0; // records found, trainers 0 to found - 1
    // When found < number: the walk of trainer `found`, which ran off the image.
    Party lost;
    // Why it ran off, in words: the class offset lies outside the image, or
    // the image ends inside that trainer's record.
    std::string whyLost;
    bool complete = false;
    std::int32_t end = 0; // when complete: the offset after the last terminator
};

// Calls visit with each found record in order (partyindex set to the
// trainer's index). One pass over the image, whatever number says.
ClassWalk walkClass(const RomImage &image, std::int32_t offset, std::int32_t number,
    const std::function<void(const Party &)> &visit);

} // namespace corvelle
