/*
 * Reads and writes trainer party records in a ROM image, where each record ends at a 0x00 byte and
 * a class's records follow one another from the class offset. readpoke walks those records to the
 * wanted index and fills a Party with the record's offset, its length and its first seven bytes.
 * loadstep2 and perMemberEntries then read that Party as a shared-level or a per-member party.
 * writeParty writes a shared-level edit back in place, and refuses a level or species byte that
 * would end the record early or change its kind. offsetText and indexText format numbers in hex
 * for messages.
 */
#include "party.h"

#include "errors.h"
#include "species.h"

#include <cstdio>

namespace corvelle {

// Each 0x00 byte ends a record, and records are counted from 0. For index 2, two terminators move
// partyoffset to the start of the third record, and the third terminator returns true with
// partylen set to that record's byte count. Only the first seven bytes are stored, though all are
// counted.
bool readpoke(const RomImage &image, std::int32_t classOffset, Party &party)
{
    party.partyoffset = classOffset;
    party.partylen = 0;
    party.found = false;
    if (party.partyindex < 0)
        return false;
    std::int32_t record = 0;
    for (;;) {
        // 64-bit so that a class offset near INT32_MAX cannot overflow.
        const std::int64_t p = std::int64_t { party.partyoffset } + party.partylen;
        // Running off either end of the image returns false, with found still false.
        if (p < 0 || p >= image.size())
            return false;
        const std::uint8_t b = *image.byteAt(static_cast<std::int32_t>(p));
        if (b == 0x00) {
            if (record == party.partyindex)
                return party.found = true;
            party.partyoffset = static_cast<std::int32_t>(p + 1);
            party.partylen = 0;
            ++record;
            continue;
        }
        if (party.partylen < 7)
            party.partybuf[static_cast<std::size_t>(party.partylen)] = b;
        ++party.partylen;
    }
}

std::string offsetText(std::int32_t offset)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(offset));
    return buf;
}

std::string indexText(std::int32_t index)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(index));
    return buf;
}

// membercount is partylen - 1 because the first byte is the level. Members are listed only for a
// shared-level party of one to maxMembers. For example, a partylen of 3 gives two members, read
// from partybuf[1] and partybuf[2].
PartyView loadstep2(Party &party)
{
    PartyView view;
    view.statusText = "Trainer Battle Offset: $" + offsetText(party.partyoffset);
    party.membercount = party.partylen - 1;
    view.level = party.partybuf[0];
    view.perMember = party.perMember();
    if (!view.perMember && party.membercount >= 1 && party.membercount <= maxMembers) {
        for (int k = 1; k <= party.membercount; ++k)
            view.members.push_back(species::positionOf(party.partybuf[static_cast<std::size_t>(k)]));
    }
    return view;
}

// Reads level and id pairs from the image, starting one byte after the record's start. k + 1 <
// partylen keeps both bytes of a pair inside the record: a partylen of 5 gives k = 1 and k = 3, so
// two pairs.
std::vector<PerMemberEntry> perMemberEntries(const RomImage &image, const Party &party)
{
    std::vector<PerMemberEntry> entries;
    if (!party.perMember())
        return entries;
    for (std::int32_t k = 1; k + 1 < party.partylen; k += 2) {
        const auto level = image.byteAt(party.partyoffset + k);
        const auto id = image.byteAt(party.partyoffset + k + 1);
        // Stops at the first byte that cannot be read.
        if (!level || !id)
            break;
        entries.push_back({ *level, *id });
    }
    return entries;
}

void writeParty(RomImage &image, const Party &party, const PartyEdit &edit)
{
    if (!party.found)
        throw ERefusedEdit("No party was found at this trainer index, so nothing was written.");
    // A record of no bytes has no level byte: nothing to write.
    if (party.partylen <= 0)
        return;
    if (party.perMember())
        throw ERefusedEdit("This trainer's party has a level for each Pok\xC3\xA9mon. "
                           "Corvelle edits only parties that share one level, so nothing was written.");
    // Only the low byte of the level is kept. 256 becomes 0 and is refused, while 257 becomes 1
    // and is written.
    const auto levelByte = static_cast<std::uint8_t>(edit.level & 0xFF);
    if (levelByte == 0x00)
        throw ERefusedEdit("A level of 0 would end this party early and shift every later trainer "
                           "of the class, so nothing was written. Choose a level from 1 to 100.");
    // 0xFF would turn the record into one with a level per member.
    if (levelByte == perMemberMarker)
        throw ERefusedEdit("A level of 255 would make the game read this party as one with a level for "
                           "each Pok\xC3\xA9mon, so nothing was written. Choose a level from 1 to 100.");

    // Members are written only for a record of one to six members.
    const int count = party.partylen - 1;
    // A record longer than maxMembers + 1 bytes gets only its level written.
    const int members = count <= maxMembers ? count : 0;
    // Every member is checked before any byte is written, so a refusal leaves the image untouched.
    for (int k = 1; k <= members; ++k) {
        const auto &position = edit.members[static_cast<std::size_t>(k - 1)];
        if (position && (*position < 0 || *position >= species::count))
            throw ERefusedEdit(
                "Pok\xC3\xA9mon " + std::to_string(k) + " is not a known species, so nothing was written.");
        if (position && species::idOf(*position) == 0x00)
            throw ERefusedEdit("Missingno. as Pok\xC3\xA9mon " + std::to_string(k)
                + " would end this party early and shift every later trainer "
                  "of the class, so nothing was written. Choose another species.");
    }

    image.setByte(party.partyoffset, levelByte);
    for (int k = 1; k <= members; ++k) {
        const auto &position = edit.members[static_cast<std::size_t>(k - 1)];
        // A member with no position keeps its stored byte.
        if (position)
            image.setByte(party.partyoffset + k, species::idOf(*position));
    }
}

} // namespace corvelle
