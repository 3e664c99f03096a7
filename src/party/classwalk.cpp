// SPDX-License-Identifier: GPL-3.0-or-later

#include "party/classwalk.h"

#include "messages/commandline.h"

namespace corvelle {

ClassWalk walkClass(const RomImage &image, std::int32_t offset, std::int32_t number,
    const std::function<void(const Party &)> &visit)
{
    ClassWalk walk;
    // Walking each record from the end of the one before finds the same
    // records as walking every index from the class offset, in one pass.
    std::int32_t start = offset;
    for (std::int32_t index = 0; index < number; ++index) {
        Party party;
        if (!findParty(image, start, party)) {
            walk.lost = party;
            walk.lost.partyindex = index;
            walk.whyLost = index == 0 && !image.byteAt(offset) ? messages::offsetOutsideRom()
                                                               : messages::romEndsInRecord();
            return walk;
        }
        party.partyindex = index;
        visit(party);
        ++walk.found;
        // The terminator lies inside the image, whose size fits 32 bits.
        start = party.partyoffset + party.partylen + 1;
    }
    walk.complete = true;
    walk.end = start;
    return walk;
}

} // namespace corvelle
