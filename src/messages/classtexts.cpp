// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/classtexts.h"

#include "messages/messages.h"
#include "messages/wording.h"

namespace corvelle::messages {

std::string aiSummary(const Release &release, const ClassAi &ai)
{
    // Takes the release's class facts as present.
    const ClassFacts &facts = *release.classFacts;
    const std::string name = aiName(facts, release, ai.address);
    const AiRoutine *routine = aiRoutineAt(facts, ai.address);
    // A known routine that uses no items needs no use count. An unknown address falls through and
    // shows one.
    if (routine && !routine->usesItems)
        return name;
    // A zero count reads as "no limit".
    if (ai.uses == 0)
        return name + ", no limit";
    return name + ", " + counted(ai.uses, "use", "uses");
}

std::string multiplierText(const std::optional<int> &multiplier)
{
    // No multiplier reads "not BCD". Otherwise the text is the number per level.
    return multiplier ? std::to_string(*multiplier) + " per level" : std::string("not BCD");
}

std::string prizeText(int prize)
{
    return "¥" + std::to_string(prize);
}

std::string prizeAndAi(const std::optional<int> &prize, const std::string &ai)
{
    // The prize text comes from messages::prize, not prizeText. Each part is left out when
    // missing, and the two are joined by " · " only when both are there, so with neither the line
    // is empty.
    std::string line = prize ? messages::prize(*prize) : std::string();
    if (!ai.empty())
        line += (line.empty() ? "" : " · ") + ("AI: " + ai);
    return line;
}

std::string classNameStep(const std::string &className, const std::string &name)
{
    return "Name of " + className + " to " + name;
}

std::string multiplierStep(const std::string &className, int multiplier)
{
    // The int is wrapped as a present optional, so this step always reads "N per level".
    return "Prize of " + className + " to " + multiplierText(multiplier);
}

std::string aiStep(const std::string &className, const std::string &ai)
{
    return "AI of " + className + " to " + ai;
}

std::string layersStep(const std::string &className, const std::string &layers)
{
    return "Layers of " + className + " to " + layers;
}

std::string classStep(const std::string &className)
{
    return "Class " + className;
}

std::string classChange(const std::string &className)
{
    return className + ": the class as the file gives it";
}

std::string layersInOrder(const std::string &layers)
{
    // The layers text is placed as given, followed by the rule that ticked boxes keep their order
    // and appear once.
    return "The game runs the layers as " + layers + ": ticking a box lists them in order, each once.";
}

std::string classTablesNotFound(const std::string &why)
{
    // The `why` text is lower case, placed after a colon, and the sentence ends with a full stop.
    return "The trainer classes of this ROM cannot be changed: " + why + ".";
}

std::string noSuchGameClass(int classId)
{
    return "There is no trainer class " + std::to_string(classId) + " in the game.";
}

std::string renamedClass(const std::string &name, const std::string &listName)
{
    return name + " (" + listName + ")";
}

} // namespace corvelle::messages
