// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/trainerclass.h"

#include <algorithm>
#include <map>

namespace corvelle {

namespace {

// The bytes from an offset to the end of its bank.
std::vector<std::uint8_t> toBankEnd(const RomImage &image, std::int32_t offset)
{
    // The end is the next bank boundary, cut at the image's end: were the bank size 0x4000, offset
    // 0x4100 would run to 0x8000.
    const std::int32_t end = std::min(image.size(), (offset / Release::bankSize + 1) * Release::bankSize);
    // A negative offset, or one past the image, gives no bytes.
    if (offset < 0 || offset >= end)
        return {};
    return { image.bytes().begin() + offset, image.bytes().begin() + end };
}

std::int32_t sizeOf(const std::vector<NameBytes> &names)
{
    // The size is taken as the bytes nameListBytes makes of the names read, which writeClasses
    // uses as the table's present length.
    return static_cast<std::int32_t>(nameListBytes(names).size());
}

} // namespace

ClassesRead readClasses(const RomImage &image, const Release &release)
{
    ClassesRead read;
    ClassTablesRead found = findClassTables(image, release);
    if (!found.tables) {
        read.problem = found.problem;
        return read;
    }
    const ClassTables &tables = *found.tables;
    const auto names = readNameList(toBankEnd(image, tables.names.offset), trainerClassCount);
    const auto layers = readLayerLists(toBankEnd(image, tables.moveChoice.offset), trainerClassCount);
    if (!names || !layers) {
        // Names are tested first: the layers' message appears only where the names were read.
        read.problem
            = names ? "the move-choice layers run past their bank" : "the class names run past their bank";
        return read;
    }
    // Bytes outside the image read as 0 here; the bounds test after the loop throws those classes
    // away.
    const auto byteAt = [&](std::int32_t at) { return image.byteAt(at).value_or(0); };
    for (int id = 1; id <= trainerClassCount; ++id) {
        ClassProperties properties;
        properties.name = (*names)[std::size_t(id - 1)];
        properties.layers = (*layers)[std::size_t(id - 1)];
        // Money entries are 5 bytes, with the multiplier's two bytes at 2 and 3 of each: class 2
        // reads at money + 7 and + 8.
        const std::int32_t money = tables.money.offset + 5 * (id - 1) + 2;
        properties.multiplier = multiplierOf(byteAt(money), byteAt(money + 1));
        const std::int32_t ai = tables.ai.offset + 3 * (id - 1);
        // An AI entry is the uses byte, then the routine's address, low byte first.
        properties.ai = { static_cast<std::uint16_t>(byteAt(ai + 1) | byteAt(ai + 2) << 8), byteAt(ai) };
        read.classes.push_back(std::move(properties));
        const std::int32_t word = tables.speech.offset + 2 * (id - 1);
        read.speechWords.push_back(static_cast<std::uint16_t>(byteAt(word) | byteAt(word + 1) << 8));
    }
    if (tables.ai.offset + 3 * trainerClassCount > image.size()
        || tables.money.offset + 5 * trainerClassCount > image.size()) {
        read.classes.clear();
        read.problem = "the class tables run past the end of the ROM";
        return read;
    }
    // The RAM address most words lead to is the name already chosen.
    std::map<std::uint16_t, int> ram;
    // Only words of 0x8000 and above are counted, as RAM addresses.
    for (const std::uint16_t word : read.speechWords) {
        if (word >= 0x8000)
            ++ram[word];
    }
    // The map is ordered and max_element keeps the first of equal counts, so on a tie the lowest
    // address wins.
    if (!ram.empty())
        read.chosenName = std::max_element(ram.begin(), ram.end(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    std::vector<std::uint16_t> inRom;
    for (const ClassProperties &properties : read.classes)
        inRom.push_back(properties.ai.address);
    read.aiRoutines = aiChoices(*release.classFacts, inRom);
    read.namesSize = sizeOf(*names);
    read.layersSize = static_cast<std::int32_t>(layerListBytes(*layers).size());
    read.tables = tables;
    return read;
}

std::optional<std::uint16_t> ownSpeechString(
    const RomImage &image, const ClassesRead &read, const ClassFacts &facts, int classId)
{
    if (!read.tables)
        return std::nullopt;
    // The own strings start right after the word table, two bytes for each class.
    std::int32_t at = read.tables->speech.offset + 2 * trainerClassCount;
    // The strings are walked in the owners' order; each one read moves `at` past its bytes and its
    // end byte.
    for (const int owner : facts.speechOwners) {
        if (owner == classId)
            return Release::windowBegin + at % Release::bankSize;
        const auto names = readNameList(toBankEnd(image, at), 1);
        if (!names)
            return std::nullopt;
        at += static_cast<std::int32_t>(names->front().size()) + 1;
    }
    return std::nullopt;
}

std::optional<NameBytes> speechName(const RomImage &image, const ClassesRead &read, int classId)
{
    if (!read.tables || classId < 1 || classId > static_cast<int>(read.speechWords.size()))
        return std::nullopt;
    // The class's word is turned into a file offset in the speech table's bank; where none comes
    // back, there is no name.
    const auto offset = offsetInBank(
        read.tables->speech.offset / Release::bankSize, read.speechWords[std::size_t(classId - 1)]);
    if (!offset)
        return std::nullopt;
    const auto names = readNameList(toBankEnd(image, *offset), 1);
    if (!names)
        return std::nullopt;
    return names->front();
}

} // namespace corvelle
