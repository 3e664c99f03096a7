// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/partycode.h"

#include <cstdio>

namespace corvelle {

namespace {

constexpr std::int32_t bankSize = 0x4000;

// ld a,[link state]; and a; ret nz; ld hl,[party count]; clears it and
// ends the list; the class from the selector byte; the table indexed; the
// trainer number loaded; then the loop that skips records by their 0x00.
const CodePattern &readTrainer()
{
    static const CodePattern pattern(
        "FA <link> A7 C0 21 <count> AF 22 3D 77 FA <sel> (D6 C9|3D) 87 21 <table> 4F "
        "06 00 09 2A 66 6F FA <trainerno> 47 05 28 06 2A A7 20 FC 18 F7");
    return pattern;
}

std::string hex(int value, int digits)
{
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The battle's start-up stores the class, calls the trainer information
// routine, then far-calls the party routine by its address and bank.
CodePattern callerOf(int bank, int address)
{
    const std::string lo = hex(address & 0xFF, 2);
    const std::string hi = hex(address >> 8, 2);
    const std::string bk = hex(bank, 2);
    return CodePattern("EA <class> CD <info> (21 " + lo + " " + hi + " 06 " + bk + "|06 " + bk + " 21 " + lo
        + " " + hi + ") (CD|C7)");
}

std::string where(int bank, int address)
{
    return "$" + hex(bank, 2) + ":" + hex(address, 4);
}

} // namespace

PartyCodeSearch findPartyCode(const RomImage &image)
{
    const UniqueMatch routine = readTrainer().unique(image, bankSize, image.size());
    if (routine.found == Uniqueness::NotFound)
        return { std::nullopt, "no routine of the game's shape reads its trainers" };
    if (routine.found == Uniqueness::Ambiguous)
        return { std::nullopt, "more than one routine of the game's shape reads trainers" };
    const CodeMatch &r1 = *routine.match;
    PartyCode code;
    code.routine = r1.at;
    code.bank = bankOf(r1.at);
    const int address = addressOf(r1.at);
    const std::optional<std::int32_t> table = offsetInBank(code.bank, *r1.operand("table"));
    if (!table || *table + 2 > image.size())
        return { std::nullopt,
            "its party routine at " + where(code.bank, address) + " reads no table in its bank" };
    code.table = *table;
    code.selector = r1.choice(0) == 0 ? ClassSelector::Opponent : ClassSelector::TrainerClass;
    code.linkState = static_cast<std::uint16_t>(*r1.operand("link"));
    code.partyCount = static_cast<std::uint16_t>(*r1.operand("count"));
    code.classByte = static_cast<std::uint16_t>(*r1.operand("sel"));
    code.trainerNumber = static_cast<std::uint16_t>(*r1.operand("trainerno"));

    const UniqueMatch caller = callerOf(code.bank, address).unique(image, 0, image.size());
    if (caller.found != Uniqueness::Unique)
        return { std::nullopt,
            caller.found == Uniqueness::NotFound
                ? "nothing of the battle's code calls its party routine at " + where(code.bank, address)
                : "more than one place calls its party routine at " + where(code.bank, address) };
    code.caller = caller.match->at;
    code.trainerClass = static_cast<std::uint16_t>(*caller.match->operand("class"));
    code.trainerInformation = static_cast<std::uint16_t>(*caller.match->operand("info"));
    if (code.selector == ClassSelector::TrainerClass && code.trainerClass != code.classByte)
        return { std::nullopt, "its party routine reads another class byte than the battle stores" };
    return { code, {} };
}

} // namespace corvelle
