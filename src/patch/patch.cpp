// SPDX-License-Identifier: GPL-3.0-or-later

#include "patch/patch.h"

#include "messages/errors.h"

#include <QString>

#include <algorithm>
#include <string_view>

namespace corvelle {

namespace {

bool startsWith(const std::vector<std::uint8_t> &bytes, std::string_view magic)
{
    // The size check runs first so std::equal never reads past a shorter input, such as a 3-byte
    // file tested against "PATCH".
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

} // namespace

// Only the leading magic decides the format, so a file that starts with "PATCH" but is otherwise
// malformed still counts as IPS and is refused later by applyIps.
std::optional<PatchFormat> patchFormatOf(const std::vector<std::uint8_t> &patch)
{
    if (startsWith(patch, "PATCH"))
        return PatchFormat::Ips;
    if (startsWith(patch, "BPS1"))
        return PatchFormat::Bps;
    return std::nullopt;
}

std::optional<PatchFormat> patchFormatOfName(const QString &fileName)
{
    // Only the final extension counts: "a.IPS" gives Ips, while "a.ips.bak" gives nothing.
    if (fileName.endsWith(QLatin1String(".ips"), Qt::CaseInsensitive))
        return PatchFormat::Ips;
    if (fileName.endsWith(QLatin1String(".bps"), Qt::CaseInsensitive))
        return PatchFormat::Bps;
    return std::nullopt;
}

std::vector<std::uint8_t> makePatch(
    PatchFormat format, const std::vector<std::uint8_t> &original, const std::vector<std::uint8_t> &edited)
{
    // Any format other than Ips falls through to makeBps.
    return format == PatchFormat::Ips ? makeIps(original, edited) : makeBps(original, edited);
}

std::vector<std::uint8_t> applyPatch(
    const std::vector<std::uint8_t> &rom, const std::vector<std::uint8_t> &patch)
{
    const auto format = patchFormatOf(patch);
    // Unknown magic throws before either applier runs.
    if (!format)
        throw EPatchError::notAPatch();
    return *format == PatchFormat::Ips ? applyIps(rom, patch) : applyBps(rom, patch);
}

RomImage applyPatch(const RomImage &rom, const std::vector<std::uint8_t> &patch)
{
    // The patched bytes become a new RomImage.
    return RomImage(applyPatch(rom.bytes(), patch));
}

} // namespace corvelle
