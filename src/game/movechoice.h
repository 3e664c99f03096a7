// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A class's move-choice layers: the scoring steps the game runs over the
// enemy's moves, in list order, before it picks one of the best-scored.
// Each class's list is its layer numbers ended by 0x00, the lists back to
// back with no pointer, so the game finds a class's list by counting ends.
namespace corvelle {

inline constexpr int layerCount = 4;

using Layers = std::vector<int>; // each 1 to layerCount, in the game's order

// What a layer does, in a sentence.
std::string_view layerSentence(int layer);
// "1, 3"; "none" for an empty list.
std::string layersText(const Layers &layers);

// Why the list cannot be written, or none: a number outside 1 to 4 makes
// the game jump into code that is not a layer.
std::optional<std::string> layersRefusal(const Layers &layers);

// Every class's list as the game reads it from `bytes` (the table's first
// byte on): `count` lists; none where the bytes end first.
std::optional<std::vector<Layers>> readLayerLists(const std::vector<std::uint8_t> &bytes, int count);
// The bytes of the lists, each ended by 0x00.
std::vector<std::uint8_t> layerListBytes(const std::vector<Layers> &lists);

} // namespace corvelle
