// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/movechoice.h"

#include "game/gametext.h"

#include <array>

namespace corvelle {

namespace {

// Layer n's sentence sits at index n − 1, so the order here must follow the layer numbers.
constexpr std::array<std::string_view, layerCount> sentences {
    "Avoids moves that only put a status on your Pokémon when it already has one.",
    "On its Pokémon's second turn out, favours moves that raise its stats, lower yours, heal or shield.",
    "Favours moves that are super effective against your Pokémon, and avoids ones that are not very "
    "effective where it has a better move.",
    "Does nothing (a placeholder).",
};

} // namespace

std::string_view layerSentence(int layer)
{
    // A number outside 1 to layerCount gets its own sentence instead of indexing past the array.
    if (layer < 1 || layer > layerCount)
        return "Makes the game jump into code that is not a layer.";
    return sentences[std::size_t(layer - 1)];
}

std::string layersText(const Layers &layers)
{
    if (layers.empty())
        return "none";
    std::string text;
    // Layers {1, 3} give "1, 3"; the separator is added only after the first number.
    for (const int layer : layers)
        text += (text.empty() ? "" : ", ") + std::to_string(layer);
    return text;
}

std::optional<std::string> layersRefusal(const Layers &layers)
{
    for (const int layer : layers) {
        // Only the first number out of range is reported: {2, 5, 0} yields the text naming 5.
        if (layer < 1 || layer > layerCount)
            return "Move-choice layers are 1 to " + std::to_string(layerCount) + ", not "
                + std::to_string(layer) + ": the game would jump into code that is not a layer.";
    }
    return std::nullopt;
}

std::optional<std::vector<Layers>> readLayerLists(const std::vector<std::uint8_t> &bytes, int count)
{
    // A list is read up to each 0x00. Where the bytes run out before `count` lists, the whole read
    // gives none.
    const auto lists = readEndedList(bytes, 0x00, count);
    if (!lists)
        return std::nullopt;
    std::vector<Layers> layers;
    for (const std::vector<std::uint8_t> &list : *lists)
        layers.emplace_back(list.begin(), list.end());
    return layers;
}

std::vector<std::uint8_t> layerListBytes(const std::vector<Layers> &lists)
{
    std::vector<std::uint8_t> bytes;
    for (const Layers &layers : lists) {
        for (const int layer : layers)
            bytes.push_back(static_cast<std::uint8_t>(layer));
        // Every list gets its end byte, even an empty one, so readLayerLists counts the same lists
        // back: {1, 3} and {} give 01 03 00 00.
        bytes.push_back(0x00);
    }
    return bytes;
}

} // namespace corvelle
