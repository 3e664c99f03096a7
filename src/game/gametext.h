// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The games' character map: the byte of each letter the text engine prints,
// the same in Red, Blue and Yellow.
namespace corvelle {

// A byte's letter as text (UTF-8); none for any other byte (a control code,
// a tile of a picture or a box).
std::optional<std::string_view> letterOf(std::uint8_t byte);

} // namespace corvelle
