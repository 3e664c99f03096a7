// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/trainerai.h"

#include "messages/wording.h"

#include <algorithm>

namespace corvelle {

// A linear search by address; the pointer is into facts.routines and lives as long as facts does.
const AiRoutine *aiRoutineAt(const ClassFacts &facts, std::uint16_t address)
{
    for (const AiRoutine &routine : facts.routines) {
        if (routine.address == address)
            return &routine;
    }
    return nullptr;
}

std::string aiSentence(const ClassFacts &facts, const ClassAi &ai)
{
    const AiRoutine *routine = aiRoutineAt(facts, ai.address);
    // An address that is no routine of the release is still described, by its four hex digits.
    if (!routine) {
        return "Runs code at " + messages::hex(ai.address, 4, "")
            + " that is none of the game's battle AI routines.";
    }
    std::string sentence(routine->does);
    if (!routine->usesItems)
        return sentence;
    // Only routines that count uses get the clause, put in before the last character of `does`,
    // which is taken to be its full stop.
    sentence.pop_back(); // its full stop
    // uses 0 reads as no limit and 1 as once; any other count is spelled out: 3 gives "at most 3
    // times".
    if (ai.uses == 0)
        return sentence + "; with no limit.";
    if (ai.uses == 1)
        return sentence + "; at most once for each Pokémon.";
    return sentence + "; at most " + std::to_string(ai.uses) + " times for each Pokémon.";
}

std::string aiName(const ClassFacts &facts, const Release &release, std::uint16_t address)
{
    const AiRoutine *routine = aiRoutineAt(facts, address);
    if (!routine) {
        return "code at " + messages::hex(address, 4, "");
    }
    // Owner 0 is the routine most classes share; any other owner is named by that class's name
    // from the release.
    if (routine->owner == 0)
        return "None";
    return std::string(release.classFact(routine->owner)->name) + "'s";
}

std::vector<std::uint16_t> aiChoices(const ClassFacts &facts, const std::vector<std::uint16_t> &inRom)
{
    std::vector<std::uint16_t> choices;
    // all_of is true on an empty list, so a ROM with no entries is offered the release's full
    // list.
    const bool release = std::all_of(
        inRom.begin(), inRom.end(), [&](std::uint16_t address) { return aiRoutineAt(facts, address); });
    if (release) {
        for (const AiRoutine &routine : facts.routines)
            choices.push_back(routine.address);
        return choices;
    }
    // A hack's addresses keep the order they first appear in, each only once.
    for (const std::uint16_t address : inRom) {
        if (std::find(choices.begin(), choices.end(), address) == choices.end())
            choices.push_back(address);
    }
    return choices;
}

std::optional<std::string> aiRefusal(const ClassAi &ai, const std::vector<std::uint16_t> &choices)
{
    // The address is checked before the uses, so an entry wrong in both gives only this reason.
    if (std::find(choices.begin(), choices.end(), ai.address) == choices.end()) {
        return messages::hex(ai.address, 4, "")
            + " is none of this game's battle AI routines (another game's routines lie elsewhere).";
    }
    if (ai.uses < 0 || ai.uses > maxAiUses)
        return "A battle AI is used 0 to " + std::to_string(maxAiUses) + " times (0 for no limit), not "
            + std::to_string(ai.uses) + ".";
    return std::nullopt;
}

} // namespace corvelle
