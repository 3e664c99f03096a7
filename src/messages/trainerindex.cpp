// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/trainerindex.h"

#include "messages/wording.h"

#include <charconv>
#include <limits>

namespace corvelle {

std::string indexText(std::int64_t index)
{
    // Indices are 32-bit: a negative one, which no trainer has, shows as such.
    return messages::hex(index, 2, "");
}

std::optional<std::int32_t> parseIndex(std::string_view text)
{
    constexpr std::size_t mostDigits = 8;
    if (text.empty() || text.size() > mostDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()
        || value > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace corvelle
