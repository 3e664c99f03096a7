// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/commandline.h"

#include "messages/messages.h"

namespace corvelle::messages {

namespace {

// The name is held once so every message in this file spells it the same way; the escaped bytes
// keep the source text in plain ASCII.
const std::string pokemon = "Pok\xC3\xA9mon";

// Takes the singular only for exactly one, so 0 and 2 both take the plural: "0 refusals", "1
// trainer", "2 trainers".
std::string counted(std::size_t count, const std::string &one, const std::string &many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string partyChange(const std::string &trainer, const std::string &before, const std::string &after)
{
    return trainer + ": " + before + " -> " + after;
}

// The first changed slot follows ": " and each later one follows "; ", so two slots read "Brock
// 00: special moves: A; B". An empty list leaves only "Brock 00: special moves".
std::string specialMovesChange(const std::string &trainer, const std::vector<std::string> &changedSlots)
{
    std::string text = trainer + ": special moves";
    for (std::size_t k = 0; k < changedSlots.size(); ++k)
        text += (k == 0 ? ": " : "; ") + changedSlots[k];
    return text;
}

// An empty move on either side is worded as the move learned by level, so clearing a slot reads
// "the 3rd slot of the 2nd Pokémon, Bide -> as learned".
std::string specialSlotChange(int slot, int member, const std::string &before, const std::string &after)
{
    const auto named
        = [](const std::string &move) { return move.empty() ? std::string("as learned") : move; };
    return "the " + ordinal(slot) + " slot of the " + ordinal(member) + " " + pokemon + ", " + named(before)
        + " -> " + named(after);
}

std::string refusalOf(const std::string &trainer, const std::string &why)
{
    return trainer + ": " + why;
}

// One refused entry is enough to leave the whole file unwritten, so the count and that outcome
// form one sentence: "1 refusal, so nothing was written."
std::string refusalCount(std::size_t refusals)
{
    return counted(refusals, "refusal", "refusals") + ", so nothing was written.";
}

std::string nothingToChange()
{
    return "Nothing to change.";
}

// Gives the count of trainers a file would change while nothing is written, with the same singular
// rule as the other counts.
std::string wouldChange(std::size_t trainers)
{
    return counted(trainers, "trainer", "trainers") + " would change; nothing was written.";
}

std::string applyStep(std::size_t trainers)
{
    return "Apply " + counted(trainers, "trainer", "trainers");
}

// byte is the position where reading stopped, printed as given after the parser's own error text.
std::string notJson(const std::string &error, long long byte)
{
    return "The file is not a trainer export: " + error + " at byte " + std::to_string(byte) + ".";
}

std::string noTrainerList()
{
    return "The file is not a trainer export: it holds no \"trainers\" list.";
}

std::string entryKindRefused()
{
    return "\"kind\" must be \"simple\" or \"per-member\", so nothing was written.";
}

std::string entryWholeNumber(const std::string &what)
{
    return what + " must be a whole number, so nothing was written.";
}

std::string entryLevelsCount()
{
    return "\"levels\" must give one level for each species, so nothing was written.";
}

// label is placed as it stands between "is" and the explanation; member is the party position as a
// plain number.
std::string entryKeepsUnknownId(int member, const std::string &label)
{
    return pokemon + " " + std::to_string(member) + " is " + label
        + ", which no species has and which only stays where it was, so nothing was written.";
}

std::string entrySpecialForm()
{
    return "\"special\" must list, for each Pokemon, null or its special moves by move slot, such as "
           "{\"3\": \"Bide\"} (slots 1 to 4), so nothing was written.";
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
    return "\"index\" must be a trainer index in hex, as the window lists it (00, 0A, 100).";
}

std::string entryListedTwice()
{
    return "the file lists this trainer more than once.";
}

std::string offsetOutsideRom()
{
    return "the class offset lies outside the ROM";
}

std::string romEndsInRecord()
{
    return "the ROM ends before this record's terminator";
}

// Names both ways out, a shared level or a change of kind, and ends by saying that nothing was
// written.
std::string levelsForSharedParty()
{
    return "This trainer's party shares one level: give it with --level N (or turn it into one with a level "
           "for each with --kind per-member). Nothing was written.";
}

// Counts only the failures; the pictures that did decode were still written, so a count of 1 reads
// "1 picture could not be decoded".
std::string picturesNotDecoded(int pictures)
{
    return counted(std::size_t(pictures), "picture", "pictures")
        + " could not be decoded; the others were written.";
}

} // namespace corvelle::messages
