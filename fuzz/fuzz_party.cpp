// SPDX-License-Identifier: GPL-3.0-or-later

// The party walk and the writer on random images, class offsets, indices and
// edits. The walk is compared with a reference that jumps from terminator to
// terminator with std::find; the writer must change nothing when it refuses,
// and otherwise only bytes of the found record, leaving the record where
// the walk found it.
//
// Input: a 21-byte header (see Header), then the image.

#include "finding.h"

#include "game/release.h"
#include "game/species.h"
#include "messages/errors.h"
#include "party/party.h"
#include "rom/romimage.h"

#include <QBuffer>
#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("party", what);
}

struct Header {
    std::uint8_t mode; // bit 0: offset near the image; bit 1: party made up, not walked; bit 2: per-member
    std::int32_t classOffset; // bit 0 set: taken modulo (size + 16), minus 8
    std::int16_t index;
    std::int16_t level;
    std::array<std::uint8_t, 6> members; // 0xFF: no more; 0xFE: keep the stored byte; else position + 32
    std::uint32_t partylen; // made-up party only: modulo 600, minus 2
    std::uint8_t levelByte; // made-up party only: partybuf[0]
    std::uint8_t found; // made-up party only: bit 0
};
constexpr std::size_t headerSize = 21;

template <typename T> T take(const std::uint8_t *&p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

struct Walk {
    bool found = false;
    std::int32_t offset = 0;
    std::int32_t len = 0;
    std::array<std::uint8_t, 7> buf {};
};

// Record by record: find the terminator, copy the record's first bytes.
Walk referenceWalk(const std::vector<std::uint8_t> &image, std::int32_t classOffset, std::int32_t index,
    std::array<std::uint8_t, 7> buf)
{
    Walk walk { false, classOffset, 0, buf };
    if (index < 0 || classOffset < 0)
        return walk;
    std::size_t start = static_cast<std::size_t>(classOffset);
    for (std::int32_t record = 0; start < image.size(); ++record) {
        const auto begin = image.begin() + static_cast<std::ptrdiff_t>(start);
        const auto terminator = std::find(begin, image.end(), std::uint8_t { 0 });
        const auto length = static_cast<std::size_t>(terminator - begin);
        std::copy_n(begin, std::min<std::size_t>(length, 7), walk.buf.begin());
        walk.offset = static_cast<std::int32_t>(start);
        walk.len = static_cast<std::int32_t>(length);
        if (terminator == image.end())
            return walk;
        if (record == index) {
            walk.found = true;
            return walk;
        }
        start += length + 1;
    }
    // The last terminator was the image's last byte.
    walk.offset = static_cast<std::int32_t>(start);
    walk.len = 0;
    return walk;
}

void checkWriter(
    const RomImage &before, const Party &party, const PartyEdit &edit, std::int32_t classOffset, bool walked)
{
    RomImage image = before;
    const std::vector<std::uint8_t> stored = recordOf(before, party);
    try {
        writeParty(image, party, edit);
    } catch (const ERefusedEdit &) {
        if (image.bytes() != before.bytes())
            fail("a refused edit changed the image");
        return;
    }
    if (!party.found)
        fail("an edit without a found party was not refused");
    if (image.size() != before.size())
        fail("the writer changed the image's size");

    const std::int64_t first = party.partyoffset;
    const std::int64_t last = first + party.partylen - 1;
    for (std::int32_t p = 0; p < image.size(); ++p) {
        if ((p < first || p > last)
            && image.bytes()[static_cast<std::size_t>(p)] != before.bytes()[static_cast<std::size_t>(p)])
            fail("the writer changed a byte outside the record");
    }
    if (recordOf(image, party) != editedRecord(stored, edit))
        fail("the record written is not the edited record");
    if (party.partylen > 0
        && (image.byteAt(party.partyoffset) == perMemberMarker)
            != (before.byteAt(party.partyoffset) == perMemberMarker))
        fail("the writer changed the record's kind");

    // The record keeps its place and length: later trainers do not shift.
    if (walked) {
        Party again;
        again.partyindex = party.partyindex;
        if (!findParty(image, classOffset, again) || again.partyoffset != party.partyoffset
            || again.partylen != party.partylen)
            fail("the written record no longer walks to the same place");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < headerSize)
        return 0;
    const std::uint8_t *p = data;
    Header h;
    h.mode = take<std::uint8_t>(p);
    h.classOffset = take<std::int32_t>(p);
    h.index = take<std::int16_t>(p);
    h.level = take<std::int16_t>(p);
    h.members = take<std::array<std::uint8_t, 6>>(p);
    h.partylen = take<std::uint32_t>(p);
    h.levelByte = take<std::uint8_t>(p);
    h.found = take<std::uint8_t>(p);

    const std::vector<std::uint8_t> bytes(p, data + size);
    const RomImage image(bytes);

    // Reading the bytes through a device gives the same image.
    QByteArray raw(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    if (readRom(buffer).bytes() != bytes)
        fail("readRom differs from the bytes");
    (void)gameNameOf(image);

    std::int32_t classOffset = h.classOffset;
    if (h.mode & 1)
        classOffset = static_cast<std::int32_t>(
            (static_cast<std::int64_t>(static_cast<std::uint32_t>(classOffset)) % (image.size() + 16)) - 8);

    // Members up to the first 0xFF; 0xFE keeps the stored byte. Bit 2 of
    // the mode asks for a level per member.
    PartyEdit edit;
    edit.kind = (h.mode & 4) ? PartyKind::PerMember : PartyKind::Simple;
    edit.level = h.level;
    for (std::size_t k = 0; k < h.members.size() && h.members[k] != 0xFF; ++k) {
        MemberEdit member;
        member.level = h.level + static_cast<int>(k);
        if (h.members[k] != 0xFE)
            member.position = int { h.members[k] } - 32;
        edit.members.push_back(member);
    }

    Party party;
    party.partyindex = h.index;
    party.partybuf = { 1, 2, 3, 4, 5, 6, 7 }; // what an earlier walk left
    const Walk expected = referenceWalk(bytes, classOffset, h.index, party.partybuf);
    const bool found = findParty(image, classOffset, party);
    if (found != expected.found || party.found != found || party.partyoffset != expected.offset
        || party.partylen != expected.len || party.partybuf != expected.buf)
        fail("the walk differs from the reference");

    if (found) {
        const PartyView view = viewParty(image, party);
        if (party.membercount != party.partylen - 1
            || (view.level && (*view.level != party.partybuf[0] || party.perMember())))
            fail("the view differs from the walk");
        if (view.members.size() > static_cast<std::size_t>(maxMembers))
            fail("the view shows more than six members");
    }
    checkWriter(image, party, edit, classOffset, true);

    // A party left by a walk on another image, as after an open whose class
    // table failed to load: anywhere near this image, of any length.
    if (h.mode & 2) {
        Party madeUp;
        madeUp.partyoffset = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(h.classOffset) % (static_cast<std::uint32_t>(image.size()) + 600) - 8);
        madeUp.partylen = static_cast<std::int32_t>(h.partylen % 600) - 2;
        madeUp.partybuf[0] = h.levelByte;
        madeUp.found = h.found & 1;
        (void)recordOf(image, madeUp);
        checkWriter(image, madeUp, edit, classOffset, false);
    }
    return 0;
}
