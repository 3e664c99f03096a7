// SPDX-License-Identifier: GPL-3.0-or-later

// Patches from anywhere applied to a small ROM: applying either gives a
// result the patch vouches for or throws EPatchError, never anything else,
// and never reads, writes or allocates out of bounds. And a patch made from
// two files turns the first into the second, in both formats.
//
// Input: a mode byte, a 2-byte little-endian ROM size (taken modulo what is
// left, plus one), the ROM, then the rest:
//   mode bit 0 clear: the rest is a patch to apply.
//     bit 1: put a header before it, "BPS1" when bit 2 is set, else "PATCH";
//     bit 3: set a BPS patch's source and patch checksums right, so that
//            its actions are read.
//   mode bit 0 set: the rest is the edited file; with bit 1 it is XORed
//     over the ROM, so that zeros keep the ROM's bytes.

#include "finding.h"

#include "messages/errors.h"
#include "patch/patch.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace corvelle;

namespace {

using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fail(const char *what)
{
    finding("patch", what);
}

std::uint32_t crcOf(const std::uint8_t *data, std::size_t size)
{
    return static_cast<std::uint32_t>(crc32_z(0, data, size));
}

std::uint32_t le32At(const Bytes &bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

void setLe32(Bytes &bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void checkApply(const Bytes &rom, const Bytes &patch)
{
    Bytes result;
    try {
        result = applyPatch(rom, patch);
    } catch (const EPatchError &) {
        return;
    }
    if (patchFormatOf(patch) == PatchFormat::Ips) {
        // Records reach 0xFFFFFF + 0xFFFF at most.
        if (result.size() > std::max<std::size_t>(rom.size(), 0xFFFFFF + 0xFFFF))
            fail("an IPS patch grew the ROM past its records' reach");
        return;
    }
    const std::size_t footer = patch.size() - 12;
    if (crcOf(rom.data(), rom.size()) != le32At(patch, footer))
        fail("a BPS patch was applied to a ROM of another checksum");
    if (crcOf(result.data(), result.size()) != le32At(patch, footer + 4))
        fail("a BPS result does not have the patch's target checksum");
    if (result.size() > static_cast<std::size_t>(maxPatchedSize))
        fail("a BPS result is larger than the cap");
}

void checkRoundTrip(const Bytes &original, const Bytes &edited)
{
    for (const PatchFormat format : { PatchFormat::Ips, PatchFormat::Bps }) {
        const Bytes patch = makePatch(format, original, edited);
        if (patchFormatOf(patch) != format)
            fail("a patch made does not start with its format's header");
        if (applyPatch(original, patch) != edited)
            fail("a patch made does not turn the original into the edited file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t mode = data[0];
    const std::size_t left = size - 3;
    const std::size_t romSize = (std::size_t { data[1] } | std::size_t { data[2] } << 8) % (left + 1);
    const Bytes rom(data + 3, data + 3 + romSize);
    Bytes rest(data + 3 + romSize, data + size);

    if (mode & 1) {
        if (mode & 2) {
            for (std::size_t i = 0; i < std::min(rest.size(), rom.size()); ++i)
                rest[i] ^= rom[i];
        }
        checkRoundTrip(rom, rest);
        return 0;
    }

    if (mode & 2) {
        const char *header = (mode & 4) ? "BPS1" : "PATCH";
        rest.insert(rest.begin(), header, header + std::strlen(header));
    }
    if ((mode & 8) && patchFormatOf(rest) == PatchFormat::Bps && rest.size() >= 16) {
        setLe32(rest, rest.size() - 12, crcOf(rom.data(), rom.size()));
        setLe32(rest, rest.size() - 4, crcOf(rest.data(), rest.size() - 4));
    }
    checkApply(rom, rest);
    return 0;
}
