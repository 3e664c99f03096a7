// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/hint.h"

namespace corvelle {

// OddSpecies, and any value outside the enum, fall through to "odd-species".
std::string_view ruleName(HintRule rule)
{
    switch (rule) {
    case HintRule::EarlyEvolution:
        return "early-evolution";
    case HintRule::LateEvolution:
        return "late-evolution";
    case HintRule::NoDamage:
        return "no-damage";
    case HintRule::OffCurve:
        return "off-curve";
    case HintRule::WeakLeader:
        return "weak-leader";
    case HintRule::OddLevel:
        return "odd-level";
    case HintRule::OddSpecies:
        break;
    }
    return "odd-species";
}

// Any level other than Warning is named "note".
std::string_view levelName(HintLevel level)
{
    return level == HintLevel::Warning ? "warning" : "note";
}

} // namespace corvelle
