// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/evolutionpaths.h"

#include <algorithm>
#include <limits>

namespace corvelle {

namespace {

// The sentinel for a species no chain reaches yet; it is never lowered by an entry from an
// unreached source.
constexpr int unreached = std::numeric_limits<int>::max();

} // namespace

// Species that no entry targets start at level 1 as roots. Targeted ones start unreached and are
// lowered pass after pass, and the best step into each one is kept.
EvolutionPaths::EvolutionPaths(Entries entries)
    : entries_(std::move(entries))
{
    // Relaxed until nothing lowers: a species reached by an entry at
    // the higher of the entry's level and its source's lowest one.
    std::array<int, 256> lowest {};
    std::array<std::optional<EvolutionStep>, 256> best {};
    std::array<bool, 256> entered {};
    for (const auto &list : entries_)
        for (const Evolution &entry : list)
            entered[entry.species] = true;
    for (std::size_t id = 0; id < lowest.size(); ++id)
        lowest[id] = entered[id] ? unreached : 1;
    // Every lowering makes a finite level smaller, so the passes stop.
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (std::size_t from = 0; from < entries_.size(); ++from) {
            if (lowest[from] == unreached)
                continue;
            for (const Evolution &entry : entries_[from]) {
                // Example: a root at 1 with an entry at 16 gives 16; from there an entry at 36
                // gives 36, and an entry at 10 would still give 16.
                const int level = std::max(lowest[from], entry.level);
                if (level < lowest[entry.species]) {
                    lowest[entry.species] = level;
                    best[entry.species] = EvolutionStep { std::uint8_t(from), entry };
                    lowered = true;
                }
            }
        }
    }
    // Species left unreached, fed only by loops that nothing enters, get no Earliest.
    for (std::size_t id = 0; id < lowest.size(); ++id) {
        if (lowest[id] == unreached)
            continue;
        Earliest earliest { lowest[id], {} };
        // Back along the best steps; each lowers the level or keeps it, so
        // no species comes twice unless the table loops, which stops it.
        for (std::uint8_t at = std::uint8_t(id); best[at] && earliest.path.size() < entries_.size();
             at = best[at]->from)
            earliest.path.insert(earliest.path.begin(), *best[at]);
        // The path is built by prepending, so it runs from the root to the species; its length is
        // capped at the table size.
        earliest_[id] = std::move(earliest);
    }
}

// Id 0 is skipped and keeps an empty list.
EvolutionPaths EvolutionPaths::of(const MoveTables &tables)
{
    Entries entries;
    for (std::size_t id = 1; id < entries.size(); ++id) {
        if (const auto &data = tables.species(std::uint8_t(id)).data)
            entries[id] = data->evolutions;
    }
    return EvolutionPaths(std::move(entries));
}

// Only Level entries count; on a tie the first one listed is kept.
std::optional<Evolution> EvolutionPaths::nextByLevel(std::uint8_t id) const
{
    std::optional<Evolution> next;
    for (const Evolution &entry : entries_[id]) {
        if (entry.kind == EvolutionKind::Level && (!next || entry.level < next->level))
            next = entry;
    }
    return next;
}

// Sources are scanned from id 0 upwards, so when several species evolve into id, the lowest source
// id wins.
std::optional<EvolutionStep> EvolutionPaths::previousByLevel(std::uint8_t id) const
{
    for (std::size_t from = 0; from < entries_.size(); ++from) {
        for (const Evolution &entry : entries_[from]) {
            if (entry.kind == EvolutionKind::Level && entry.species == id)
                return EvolutionStep { std::uint8_t(from), entry };
        }
    }
    return std::nullopt;
}

} // namespace corvelle
