// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/classtables.h"

#include <sstream>

namespace corvelle {

namespace {

constexpr std::int32_t bankSize = Release::bankSize;

std::optional<std::uint16_t> wordAt(const RomImage &image, std::int32_t offset)
{
    const auto low = image.byteAt(offset);
    const auto high = image.byteAt(offset + 1);
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::uint16_t>(*low | *high << 8);
}

// The one place the code matches, in its bank (every bank for -1); none
// where it matches nowhere or more than once (a hack whose code cannot be
// told apart).
std::optional<CodeMatch> onlyMatch(const RomImage &image, const TableCode &code)
{
    const std::int32_t begin = code.bank < 0 ? 0 : code.bank * bankSize;
    const std::int32_t end
        = code.bank < 0 ? image.size() : std::min(image.size(), (code.bank + 1) * bankSize);
    UniqueMatch found = CodePattern(code.pattern).unique(image, begin, end);
    return found.found == Uniqueness::Unique ? found.match : std::nullopt;
}

// Where an operand lies in the bytes a pattern matched: the bytes the
// pattern gives before it (patterns here have no choice before it).
std::int32_t operandPlace(std::string_view pattern, std::string_view name)
{
    std::int32_t at = 0;
    std::istringstream words { std::string(pattern) };
    for (std::string word; words >> word;) {
        if (word.front() != '<') {
            ++at;
            continue;
        }
        const std::string inside = word.substr(1, word.size() - 2);
        if (inside.substr(0, inside.find(':')) == name)
            return at;
        at += inside.find(":1") != std::string::npos ? 1 : 2;
    }
    return -1;
}

// The table a code's `<table>` operand leads to, in the bank given.
std::optional<FoundTable> tableOf(const RomImage &image, const TableCode &code, int bank, const Area &home)
{
    const auto match = onlyMatch(image, code);
    const auto address = match ? match->operand("table") : std::nullopt;
    const auto offset = address ? offsetInBank(bank, *address) : std::nullopt;
    if (!offset || *offset >= image.size())
        return std::nullopt;
    return FoundTable { *offset, match->at + operandPlace(code.pattern, "table"), *offset == home.begin };
}

} // namespace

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
    const auto moneyBank = money ? money->operand("bank") : std::nullopt;
    const auto moneyTable
        = moneyBank ? tableOf(image, facts.money, *moneyBank, facts.moneyHome) : std::nullopt;
    if (!moneyTable)
        return fail("prize money");
    tables.money = *moneyTable;

    // The names are one of the lists of the name-list pointers, in the
    // bank the trainer-name code switches to.
    const auto pointers = tableOf(image, facts.namePointers, 0, {});
    const auto nameBank = onlyMatch(image, facts.nameBank);
    const auto namesBank = nameBank ? nameBank->operand("bank") : std::nullopt;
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
