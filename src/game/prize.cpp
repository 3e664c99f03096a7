// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/prize.h"

namespace corvelle {

namespace {

std::optional<int> digits(std::uint8_t byte)
{
    // Rejects any nibble above 9, so 0x3A has no value.
    if ((byte >> 4) > 9 || (byte & 0x0F) > 9)
        return std::nullopt;
    return (byte >> 4) * 10 + (byte & 0x0F);
}

std::uint8_t bcd(int twoDigits)
{
    // Takes 0 to 99 and puts one digit in each nibble: 47 becomes 0x47.
    return static_cast<std::uint8_t>(twoDigits / 10 << 4 | twoDigits % 10);
}

} // namespace

std::optional<int> multiplierOf(std::uint8_t high, std::uint8_t low)
{
    const auto hundreds = digits(high);
    const auto units = digits(low);
    if (!hundreds || !units)
        return std::nullopt;
    return *hundreds * 100 + *units;
}

std::array<std::uint8_t, 2> multiplierBytes(int multiplier)
{
    // Splits at 100: 1234 becomes 0x12, 0x34. The range is checked by multiplierRefusal, not here.
    return { bcd(multiplier / 100), bcd(multiplier % 100) };
}

int prizeFor(int multiplier, int lastLevel)
{
    // A plain product without the game's 9999 stop, so a caller can compare it with maxPrize.
    return multiplier * lastLevel;
}

std::optional<std::string> multiplierRefusal(int multiplier)
{
    if (multiplier < 0 || multiplier > maxPrize)
        return "A prize multiplier is 0 to " + std::to_string(maxPrize)
            + " (four digits the game keeps), not " + std::to_string(multiplier) + ".";
    return std::nullopt;
}

std::string prizeOverflow(const std::string &trainer, int multiplier, int lastLevel)
{
    // Builds the message whatever the numbers are; whether the prize really passes maxPrize is for
    // the caller to decide.
    return trainer + " would pay " + std::to_string(multiplier) + " × " + std::to_string(lastLevel) + " = "
        + std::to_string(prizeFor(multiplier, lastLevel)) + ", past " + std::to_string(maxPrize)
        + ": the game stops at " + std::to_string(maxPrize) + " and writes over the RAM after the prize.";
}

} // namespace corvelle
