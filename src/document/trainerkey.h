// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <tuple>

namespace corvelle {

// A trainer as the user names it: a class of the offsets file (its row, in
// the file's order) and the trainer's index in it. It stays the same
// trainer when parties move.
struct TrainerKey {
    int row = -1;
    std::int32_t index = 0;

    // Written out: Qt's moc does not read the <compare> header.
    bool operator==(const TrainerKey &other) const { return row == other.row && index == other.index; }
    bool operator!=(const TrainerKey &other) const { return !(*this == other); }
    bool operator<(const TrainerKey &other) const
    {
        return std::tie(row, index) < std::tie(other.row, other.index);
    }
};

} // namespace corvelle
