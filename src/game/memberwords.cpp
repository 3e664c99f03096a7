// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/memberwords.h"

#include "game/species.h"
#include "messages/messages.h"

namespace corvelle {

// The species id is turned into its label before the message formats it with the level.
std::string memberLabel(std::uint8_t species, int level)
{
    return messages::memberLabel(species::labelOf(species), level);
}

std::string moveLabel(const MoveSlot &slot, const MoveNames &names)
{
    const std::string name = names.labelOf(slot.move);
    // Any non-empty `special` marks the move; the name itself is the same either way.
    return slot.special.empty() ? name : messages::specialMoveLabel(name);
}

std::string movesLine(const MoveSlots &slots, const MoveNames &names)
{
    std::string line;
    for (const MoveSlot &slot : slots) {
        // Slots holding move 0 are skipped, and a separator goes in only once the line has a name,
        // so slots Tackle, 0, Screech give "Tackle, Screech" with no doubled comma.
        if (slot.move != 0)
            line += (line.empty() ? "" : ", ") + moveLabel(slot, names);
    }
    return line;
}

} // namespace corvelle
