// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/bulkchanges.h"

#include "game/speciesdata.h"
#include "messages/wording.h"
#include "party/party.h"

#include "messages/messages.h"

namespace corvelle::messages {

std::string partyChange(const std::string &trainer, const std::string &before, const std::string &after)
{
    // Example: "Brock: A -> B".
    return trainer + ": " + before + " -> " + after;
}

// The first slot follows ": " and each later one follows "; ". An empty list leaves the bare
// "trainer: special moves".
std::string specialMovesChange(const std::string &trainer, const std::vector<std::string> &changedSlots)
{
    std::string text = trainer + ": special moves";
    for (std::size_t k = 0; k < changedSlots.size(); ++k)
        text += (k == 0 ? ": " : "; ") + changedSlots[k];
    return text;
}

std::string specialSlotChange(int slot, int member, const std::string &before, const std::string &after)
{
    // An empty move name stands for the slot keeping what the species learns, shown as "as
    // learned".
    const auto named
        = [](const std::string &move) { return move.empty() ? std::string("as learned") : move; };
    return "the " + ordinal(slot) + " slot of the " + ordinal(member) + " " + pokemon + ", " + named(before)
        + " -> " + named(after);
}

// Prefixes the reason with the trainer, as partyChange does.
std::string refusalOf(const std::string &trainer, const std::string &why)
{
    return trainer + ": " + why;
}

// Ends with the sentence that says nothing was written, since one refusal stops every write.
std::string refusalCount(std::size_t refusals)
{
    return counted(refusals, "refusal", "refusals") + ", so nothing was written.";
}

std::string nothingToChange()
{
    return "Nothing to change.";
}

std::string wouldChange(std::size_t trainers)
{
    // Used when changes are only reported, so the count names trainers while nothing is written.
    return counted(trainers, "trainer", "trainers") + " would change; nothing was written.";
}

std::string applyStep(std::size_t trainers)
{
    return "Apply " + counted(trainers, "trainer", "trainers");
}

std::string notJson(const std::string &error, long long byte)
{
    // `byte` is the position the parser reported, given as a whole number in the text.
    return "The file is not a trainer export: " + error + " at byte " + std::to_string(byte) + ".";
}

std::string noTrainerList()
{
    return "The file is not a trainer export: it holds no \"trainers\" list.";
}

std::string entryKindRefused()
{
    // Both accepted kind names come from kindName, so the text follows any renaming there.
    return "\"kind\" must be \"" + kindName(PartyKind::Simple) + "\" or \"" + kindName(PartyKind::PerMember)
        + "\", so nothing was written.";
}

std::string entryWholeNumber(const std::string &what)
{
    return what + " must be a whole number, so nothing was written.";
}

std::string entryLevelsCount()
{
    return "\"levels\" must give one level for each species, so nothing was written.";
}

std::string entryKeepsUnknownId(int member, const std::string &label)
{
    // The label stands for an id no species has, which an entry may only keep in place.
    return pokemon + " " + std::to_string(member) + " is " + label
        + ", which no species has and which only stays where it was, so nothing was written.";
}

std::string entrySpecialForm()
{
    // The slot range in the text comes from moveSlotCount.
    return "\"special\" must list, for each Pokemon, null or its special moves by move slot, such as "
           "{\"3\": \"Bide\"} (slots 1 to "
        + std::to_string(moveSlotCount) + "), so nothing was written.";
}

std::string entrySpecialCount()
{
    return "\"special\" lists more Pokemon than the party has, so nothing was written.";
}

std::string entryNoMove(int member, const std::string &name)
{
    return "\"" + name + "\" (" + pokemon + " " + std::to_string(member)
        + ") is not the name of a move, so nothing was written.";
}

std::string entryNoSpecies(int member, const std::string &name)
{
    // One name a member: "Rattata, Mew" is no species, not two.
    return "\"" + name + "\" (" + pokemon + " " + std::to_string(member)
        + ") is not the name of a species, so nothing was written.";
}

std::string entryIndexRefused()
{
    // The examples show hex indexes of two or three digits as the window lists them.
    return "\"index\" must be a trainer index in hex, as the window lists it (00, 0A, 100).";
}

std::string entryListedTwice()
{
    // Lower case with no trainer name, for use after refusalOf's prefix.
    return "the file lists this trainer more than once.";
}

std::string levelsForSharedParty()
{
    // Names both ways out, a single --level or a change of kind with the per-member kind's name.
    return "This trainer's party shares one level: give it with --level N (or turn it into one with a level "
           "for each with --kind "
        + kindName(PartyKind::PerMember) + "). Nothing was written.";
}

} // namespace corvelle::messages
