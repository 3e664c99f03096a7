// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/hintrules.h"
#include "document/document.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The balance assistant: a target level for each stage of the game, and
// the parties that bring the trainers to it, each trainer's spread kept,
// its species evolved or de-evolved by the game's own level evolutions
// where asked. One plan serves the window's preview and Apply and the
// command line alike.
namespace corvelle {

inline constexpr int balanceStages = 9; // 0 to 8 badges

enum class TargetKind {
    Scaled, // the game's own curve, scaled
    Typed, // a level for each stage
    Leaders, // a smooth curve through the leaders' aces
};

struct BalanceTarget {
    TargetKind kind = TargetKind::Scaled;
    double scale = 1.0;
    std::array<int, balanceStages> levels {};
};

// How far from its stage's target a trainer's highest level may stay:
// what it stood above or below its stage's median, up to that many levels.
inline constexpr int defaultWithin = 3;
inline constexpr int maxWithin = 20;

struct BalanceOptions {
    BalanceTarget target;
    int within = defaultWithin;
    bool evolve = false;
};

// A target as the command line writes it: "leaders", a factor ("1.2" or
// "120%"), or nine levels "8,13,...", one a stage; none for anything else.
std::optional<BalanceTarget> parseTarget(const QString &text);

struct BalanceChange {
    TrainerKey key;
    PartyEdit edit;
    std::string before; // "Lv12 Geodude, Lv14 Onix"
    std::string after;
};

struct BalancePlan {
    // Each stage's median highest level now (of the battles other than the
    // leaders'), and its target; none for a stage without such battles.
    std::array<std::optional<int>, balanceStages> now {};
    std::array<std::optional<int>, balanceStages> target {};
    std::vector<BalanceChange> changes; // in the game's table order
    int levels = 0; // members whose level changes
    int evolved = 0; // members evolved
    int devolved = 0; // members de-evolved
    std::string text; // the step's text

    std::vector<std::pair<TrainerKey, PartyEdit>> parties() const;
};

// The plan for the document as it is now, its rows and evolutions as the
// scene has them.
BalancePlan planBalance(const Document &document, const HintScene &scene, const BalanceOptions &options);

// The level a member of the given level becomes when its party's highest
// level moves by delta, kept within 1 to 100.
int movedLevel(int level, int delta);

// The species a Pokémon of that species becomes at the level by the game's
// level evolutions: evolved while its level reaches one, de-evolved while
// it is below the level that gives it.
std::uint8_t speciesAtLevel(const EvolutionPaths &evolutions, std::uint8_t species, int level);

} // namespace corvelle
