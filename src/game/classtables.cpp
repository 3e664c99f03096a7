// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/classtables.h"

#include <sstream>

namespace corvelle {

namespace {

constexpr std::int32_t bankSize = Release::bankSize;

struct Token {
    int byte = -1; // -1: any byte, or part of an operand
    std::string operand; // the operand a byte begins
    int width = 0;
};

std::vector<Token> tokensOf(std::string_view pattern)
{
    std::vector<Token> tokens;
    std::istringstream words { std::string(pattern) };
    for (std::string word; words >> word;) {
        if (word == "..") {
            tokens.push_back({});
        } else if (word.front() == '<') {
            std::string name = word.substr(1, word.size() - 2);
            int width = 2;
            if (const auto colon = name.find(':'); colon != std::string::npos) {
                width = std::stoi(name.substr(colon + 1));
                name.resize(colon);
            }
            tokens.push_back({ -1, name, width });
            for (int k = 1; k < width; ++k)
                tokens.push_back({});
        } else {
            tokens.push_back({ std::stoi(word, nullptr, 16), {}, 0 });
        }
    }
    return tokens;
}

std::optional<std::uint16_t> wordAt(const RomImage &image, std::int32_t offset)
{
    const auto low = image.byteAt(offset);
    const auto high = image.byteAt(offset + 1);
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::uint16_t>(*low | *high << 8);
}

std::optional<std::int32_t> operandOf(const PatternMatch &match, std::string_view name)
{
    for (const auto &[operand, at] : match.operands) {
        if (operand == name)
            return at;
    }
    return std::nullopt;
}

// The one place the code matches; none where it matches nowhere or more
// than once (a hack whose code cannot be told apart).
std::optional<PatternMatch> onlyMatch(const RomImage &image, const TableCode &code)
{
    std::vector<PatternMatch> matches = findCode(image, code.bank, code.pattern);
    if (matches.size() != 1)
        return std::nullopt;
    return matches.front();
}

// The table a code's `<table>` operand leads to, in the bank given.
std::optional<FoundTable> tableOf(const RomImage &image, const TableCode &code, int bank, const Area &home)
{
    const auto match = onlyMatch(image, code);
    const auto operand = match ? operandOf(*match, "table") : std::nullopt;
    const auto address = operand ? wordAt(image, *operand) : std::nullopt;
    const auto offset = address ? offsetInBank(bank, *address) : std::nullopt;
    if (!offset || *offset >= image.size())
        return std::nullopt;
    return FoundTable { *offset, *operand, *offset == home.begin };
}

} // namespace

std::optional<std::int32_t> offsetInBank(int bank, std::uint16_t address)
{
    if (bank == 0)
        return address < bankSize ? std::optional<std::int32_t>(address) : std::nullopt;
    if (address < Release::windowBegin || address >= Release::windowBegin + bankSize)
        return std::nullopt;
    return bank * bankSize + (address - Release::windowBegin);
}

std::vector<PatternMatch> findCode(const RomImage &image, int bank, std::string_view pattern)
{
    const std::vector<Token> tokens = tokensOf(pattern);
    const auto size = static_cast<std::int32_t>(tokens.size());
    const std::int32_t begin = bank < 0 ? 0 : bank * bankSize;
    const std::int32_t end = bank < 0 ? image.size() : std::min(image.size(), (bank + 1) * bankSize);
    const auto &bytes = image.bytes();
    std::vector<PatternMatch> matches;
    for (std::int32_t at = begin; at + size <= end; ++at) {
        bool same = true;
        for (std::int32_t k = 0; k < size && same; ++k)
            same = tokens[std::size_t(k)].byte < 0
                || bytes[std::size_t(at + k)] == tokens[std::size_t(k)].byte;
        if (!same)
            continue;
        PatternMatch match { at, {} };
        for (std::int32_t k = 0; k < size; ++k) {
            if (!tokens[std::size_t(k)].operand.empty())
                match.operands.emplace_back(tokens[std::size_t(k)].operand, at + k);
        }
        matches.push_back(std::move(match));
    }
    return matches;
}

ClassTablesRead findClassTables(const RomImage &image, const Release &release)
{
    if (!release.classFacts)
        return { std::nullopt, "the release's class tables are not known" };
    const ClassFacts &facts = *release.classFacts;
    ClassTablesRead read;
    const auto fail = [&](std::string what) {
        return ClassTablesRead { std::nullopt,
            "no code of this ROM leads to the " + what + " as the game's does" };
    };
    const int bank = release.bank;
    ClassTables tables;
    const auto moveChoice = tableOf(image, facts.moveChoice, bank, facts.moveChoiceHome);
    if (!moveChoice)
        return fail("move-choice layers");
    tables.moveChoice = *moveChoice;
    const auto layers = tableOf(image, facts.layerPointers, bank, {});
    if (!layers)
        return fail("layer routines");
    tables.layerPointers = *layers;

    const auto money = onlyMatch(image, facts.money);
    const auto moneyBank = money ? image.byteAt(*operandOf(*money, "bank")) : std::nullopt;
    const auto moneyTable
        = moneyBank ? tableOf(image, facts.money, *moneyBank, facts.moneyHome) : std::nullopt;
    if (!moneyTable)
        return fail("prize money");
    tables.money = *moneyTable;

    // The names are one of the lists of the name-list pointers, in the
    // bank the trainer-name code switches to.
    const auto pointers = tableOf(image, facts.namePointers, 0, {});
    const auto nameBank = onlyMatch(image, facts.nameBank);
    const auto namesBank = nameBank ? image.byteAt(*operandOf(*nameBank, "bank")) : std::nullopt;
    if (!pointers || !namesBank)
        return fail("class names");
    const std::int32_t word = pointers->offset + 2 * facts.nameListIndex;
    const auto namesAddress = wordAt(image, word);
    const auto names = namesAddress ? offsetInBank(*namesBank, *namesAddress) : std::nullopt;
    if (!names || *names >= image.size())
        return fail("class names");
    tables.names = { *names, word, *names == facts.namesHome.begin };
    tables.namesBank = *namesBank;

    const auto ai = tableOf(image, facts.ai, bank, facts.aiHome);
    if (!ai)
        return fail("battle AI");
    tables.ai = *ai;
    const auto speech = tableOf(image, facts.speech, facts.speech.bank, facts.speechHome);
    if (!speech)
        return fail("defeat-speech names");
    tables.speech = *speech;
    read.tables = tables;
    return read;
}

} // namespace corvelle
