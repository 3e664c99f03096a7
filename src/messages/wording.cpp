// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/wording.h"

#include <cstdio>

namespace corvelle::messages {

std::string hex(std::int64_t value, int digits, std::string_view mark)
{
    char text[16];
    std::snprintf(
        text, sizeof text, "%0*X", digits, static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return std::string(mark) + text;
}

std::string counted(std::int64_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace corvelle::messages
