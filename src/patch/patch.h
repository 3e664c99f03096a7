// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <vector>

class QString;

// IPS and BPS patches: made from an original and an edited file, applied to
// a ROM. The bytes are those other patching tools read and write. Patches
// come from anywhere, so applying checks every length and offset against
// the bytes at hand and refuses with EPatchError; it never changes its
// inputs. Making a patch gives the same bytes for the same inputs.
namespace corvelle {

enum class PatchFormat { Ips, Bps };

// From the first bytes: "PATCH" is IPS, "BPS1" is BPS.
std::optional<PatchFormat> patchFormatOf(const std::vector<std::uint8_t> &patch);
// From a file name's extension, .ips or .bps in any letter case.
std::optional<PatchFormat> patchFormatOfName(const QString &fileName);

// The largest ROM applying a patch may give. A BPS header that asks for more
// is refused before anything is allocated.
inline constexpr std::int64_t maxPatchedSize = std::int64_t { 64 } << 20;

// IPS offsets have 24 bits: a change that no record starting at 0xFFFFFF or
// before reaches, or an edited file shorter than the original but longer
// than 0xFFFFFF bytes, throws EPatchError.
std::vector<std::uint8_t> makeIps(
    const std::vector<std::uint8_t> &original, const std::vector<std::uint8_t> &edited);
// With empty metadata.
std::vector<std::uint8_t> makeBps(
    const std::vector<std::uint8_t> &original, const std::vector<std::uint8_t> &edited);
std::vector<std::uint8_t> makePatch(
    PatchFormat format, const std::vector<std::uint8_t> &original, const std::vector<std::uint8_t> &edited);

// IPS has no checksums: any ROM takes any well-formed IPS patch.
std::vector<std::uint8_t> applyIps(
    const std::vector<std::uint8_t> &rom, const std::vector<std::uint8_t> &patch);
// Checks the patch's own checksum first, then that the ROM is the one the
// patch was made from (size and CRC-32), and at the end the result's CRC-32.
std::vector<std::uint8_t> applyBps(
    const std::vector<std::uint8_t> &rom, const std::vector<std::uint8_t> &patch);
// The format from the patch's first bytes.
std::vector<std::uint8_t> applyPatch(
    const std::vector<std::uint8_t> &rom, const std::vector<std::uint8_t> &patch);
RomImage applyPatch(const RomImage &rom, const std::vector<std::uint8_t> &patch);

} // namespace corvelle
