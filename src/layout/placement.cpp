// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/placement.h"

#include <numeric>

namespace corvelle {

namespace {

// Sums the sizes of the classes marked Unused, reading `areas` at each index of `sizes`, so
// `areas` must be at least as long. The 64-bit total cannot overflow, however many 32-bit sizes
// there are.
std::int64_t unusedNeed(const std::vector<std::int32_t> &sizes, const std::vector<PartyArea> &areas)
{
    std::int64_t need = 0;
    for (std::size_t c = 0; c < sizes.size(); ++c) {
        if (areas[c] == PartyArea::Unused)
            need += sizes[c];
    }
    return need;
}

// Goes in table order and gives each class that still fits to Records, so a later, smaller class
// can take the room an earlier one left. Example: capacity 10 and sizes 6, 5, 3 give Records (4
// left), Unused, Records (1 left).
std::vector<PartyArea> firstFit(const std::vector<std::int32_t> &sizes, std::int32_t recordsCapacity)
{
    std::vector<PartyArea> areas;
    std::int64_t left = recordsCapacity;
    for (const std::int32_t size : sizes) {
        const bool fits = size <= left;
        areas.push_back(fits ? PartyArea::Records : PartyArea::Unused);
        if (fits)
            left -= size;
    }
    return areas;
}

// Subset sum over the class sizes against the record area's capacity: the
// fullest record area, with later classes the first to leave it.
std::vector<PartyArea> bestFill(
    const std::vector<std::int32_t> &sizes, std::int32_t capacity, std::int32_t &filled)
{
    const std::size_t n = sizes.size();
    const auto width = static_cast<std::size_t>(capacity) + 1;
    // reach[c][s]: some of the first c classes take exactly s bytes.
    std::vector<std::vector<bool>> reach(n + 1, std::vector<bool>(width));
    reach[0][0] = true;
    for (std::size_t c = 0; c < n; ++c) {
        const auto size = static_cast<std::size_t>(sizes[c]);
        for (std::size_t s = 0; s < width; ++s)
            reach[c + 1][s] = reach[c][s] || (s >= size && reach[c][s - size]);
    }
    // reach[n][0] is always true, so this scan down from the capacity stops at the largest sum
    // some subset reaches, at worst 0.
    std::size_t s = width - 1;
    while (!reach[n][s])
        --s;
    filled = static_cast<std::int32_t>(s);
    std::vector<PartyArea> areas(n, PartyArea::Unused);
    // Walking back from the last class, a class stays Unused when the sum is reachable without it,
    // and otherwise it joins Records and its size leaves the sum. Example: sizes 3, 3 with
    // capacity 3 leave class 1 Unused and put class 0 in Records.
    for (std::size_t c = n; c-- > 0;) {
        if (reach[c][s])
            continue;
        areas[c] = PartyArea::Records;
        s -= static_cast<std::size_t>(sizes[c]);
    }
    return areas;
}

} // namespace

Placement placeClasses(
    const std::vector<std::int32_t> &sizes, std::int32_t recordsCapacity, std::int32_t unusedCapacity)
{
    Placement placement;
    std::vector<PartyArea> areas = firstFit(sizes, recordsCapacity);
    // The table-order split is kept whenever the overflow fits the unused space, even if another
    // split would fill the record area better.
    if (unusedNeed(sizes, areas) <= unusedCapacity) {
        placement.areas = std::move(areas);
        return placement;
    }
    std::int32_t filled = 0;
    areas = bestFill(sizes, recordsCapacity, filled);
    const std::int64_t total = std::accumulate(sizes.begin(), sizes.end(), std::int64_t { 0 });
    // These are the bytes that neither area can hold, even with the fullest record area. Example:
    // total 100, filled 60 and unused capacity 30 give 10 missing, and `areas` stays empty.
    const std::int64_t missing = total - filled - unusedCapacity;
    if (missing > 0)
        placement.missing = missing;
    else
        placement.areas = std::move(areas);
    return placement;
}

} // namespace corvelle
