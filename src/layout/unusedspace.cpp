// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/unusedspace.h"

#include "game/trainerclass.h"
#include "layout/specialmovelayout.h"

#include <algorithm>

namespace corvelle {

// Each table joins the list only when it lies wholly within the unused space.
std::vector<Area> tablesInUnused(const RomImage &image, const Release &release)
{
    std::vector<Area> tables;
    if (const auto list = moveListInUnused(image, release))
        tables.push_back(*list);
    const ClassesRead classes = readClasses(image, release);
    if (classes.tables) {
        const Area names { classes.tables->names.offset, classes.tables->names.offset + classes.namesSize };
        const Area layers { classes.tables->moveChoice.offset,
            classes.tables->moveChoice.offset + classes.layersSize };
        for (const Area &area : { names, layers }) {
            if (release.unused.contains(area.begin) && area.end <= release.unused.end)
                tables.push_back(area);
        }
    }
    return tables;
}

std::optional<Area> spotInUnused(
    const std::vector<Area> &taken, std::int32_t floor, std::int32_t size, const Release &release)
{
    std::vector<Area> sorted = taken;
    // Sorted by start from highest to lowest, so the walk goes down from the space's end.
    std::sort(sorted.begin(), sorted.end(), [](const Area &a, const Area &b) { return a.begin > b.begin; });
    std::int32_t top = release.unused.end;
    // `top` is the lowest start seen so far. The first gap below it that holds `size` and stays at
    // or above `floor` is used, at its high end.
    for (const Area &area : sorted) {
        if (area.end <= top && top - area.end >= size && top - size >= floor)
            return Area { top - size, top };
        top = std::min(top, area.begin);
    }
    // Example: a space ending at 2000 with one table at 1900 to 2000, size 50 and floor 1000 gives
    // 1850 to 1900.
    if (top - size >= std::max(floor, release.unused.begin))
        return Area { top - size, top };
    return std::nullopt;
}

std::vector<Area> without(std::vector<Area> areas, const std::optional<Area> &own)
{
    // std::erase removes every area equal to `own`, duplicates included.
    if (own)
        std::erase(areas, *own);
    return areas;
}

std::int32_t partiesLimit(const std::vector<Area> &taken, const Release &release)
{
    // With no tables taken, the parties may run to the space's end.
    std::int32_t limit = release.unused.end;
    for (const Area &area : taken)
        limit = std::min(limit, area.begin);
    return limit;
}

} // namespace corvelle
