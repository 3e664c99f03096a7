// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/gametext.h"

namespace corvelle {

std::optional<std::string_view> letterOf(std::uint8_t byte)
{
    static constexpr std::string_view upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::string_view lower = "abcdefghijklmnopqrstuvwxyz";
    static constexpr std::string_view digits = "0123456789";
    if (byte >= 0x80 && byte <= 0x99)
        return upper.substr(byte - 0x80, 1);
    if (byte >= 0xA0 && byte <= 0xB9)
        return lower.substr(byte - 0xA0, 1);
    if (byte >= 0xF6)
        return digits.substr(byte - 0xF6, 1);
    switch (byte) {
    case 0x7F:
        return " ";
    case 0x9A:
        return "(";
    case 0x9B:
        return ")";
    case 0x9C:
        return ":";
    case 0x9D:
        return ";";
    case 0x9E:
        return "\xE2\x80\x9C"; // “
    case 0x9F:
        return "\xE2\x80\x9D"; // ”
    case 0xBA:
        return "\xC3\xA9"; // é
    case 0xE0:
        return "'";
    case 0xE3:
        return "-";
    case 0xE6:
        return "?";
    case 0xE7:
        return "!";
    case 0xE8:
        return ".";
    case 0xEF:
        return "\xE2\x99\x82"; // ♂
    case 0xF0:
        return "\xC2\xA5"; // ¥
    case 0xF1:
        return "\xC3\x97"; // ×
    case 0xF3:
        return "/";
    case 0xF4:
        return ",";
    case 0xF5:
        return "\xE2\x99\x80"; // ♀
    default:
        return std::nullopt;
    }
}

} // namespace corvelle
