// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "render/levelcurve.h"

#include <array>

// A level curve shaped like a whole game's: 340 trainers over the nine
// stages (80 at the most crowded one), their levels rising within each stage,
// and 13 leaders. Made up, the same every time.
namespace fixture {

inline corvelle::render::CurveData gameCurve(int levelShift = 0)
{
    using corvelle::render::CurvePoint;
    constexpr std::array<int, 9> perStage { 24, 45, 80, 58, 48, 38, 26, 12, 9 };
    constexpr std::array<int, 9> lowest { 6, 10, 16, 20, 26, 31, 34, 38, 42 };
    corvelle::render::CurveData data;
    unsigned seed = 12345;
    for (int stage = 0; stage < 9; ++stage) {
        for (int i = 0; i < perStage[stage]; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int spread = int(seed >> 16) % 9;
            const int level = lowest[stage] + i * 10 / perStage[stage] + spread + levelShift;
            data.now.trainers.push_back({ stage + (i + 0.5) / perStage[stage], level,
                QStringLiteral("Trainer %1-%2").arg(stage).arg(i) });
        }
    }
    constexpr std::array<std::pair<double, int>, 13> leaders { { { 0.9, 14 }, { 1.9, 21 }, { 2.9, 24 },
        { 3.9, 29 }, { 4.9, 43 }, { 5.9, 43 }, { 6.9, 47 }, { 7.9, 50 }, { 8.2, 56 }, { 8.4, 58 },
        { 8.6, 60 }, { 8.8, 62 }, { 8.95, 65 } } };
    for (std::size_t i = 0; i < leaders.size(); ++i)
        data.now.leaders.push_back(
            { leaders[i].first, leaders[i].second + levelShift, QStringLiteral("Leader %1").arg(i) });
    return data;
}

} // namespace fixture
