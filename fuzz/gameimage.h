// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gamefacts/gamefactsrom.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// The tests' synthetic Red or Yellow image (tests/gamefacts), built once.
inline const std::vector<std::uint8_t> &gameImage(bool yellow)
{
    static const auto build = [](const gamefacts::Game &game) {
        const QByteArray bytes = gamefacts::build(game).bytes;
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    // Both statics are initialized the first time control passes them, so the first call builds
    // both images, whichever is asked for, and every later call returns the same const vector.
    static const std::vector<std::uint8_t> red = build(gamefacts::red);
    static const std::vector<std::uint8_t> yellowImage = build(gamefacts::yellow);
    return yellow ? yellowImage : red;
}
