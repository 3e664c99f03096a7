// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What changing many trainers at once tells the user: from a trainer file
// (export and apply) or from the command line's bulk changes. The
// command line's own grammar, its help and usage errors, stays with it.
namespace corvelle::messages {

// "Lass 02: Lv10 Pidgey -> Lv12 Pidgey": a trainer's party before and after.
std::string partyChange(const std::string &trainer, const std::string &before, const std::string &after);
// A trainer named, then why its change was refused.
std::string refusalOf(const std::string &trainer, const std::string &why);
// "Brock 00: special moves: the 3rd slot of the 2nd Pokémon, Bide ->
// Earthquake": a trainer's special moves before and after, slot by slot
// (an empty move: as learned), after its party's change where it has one.
std::string specialMovesChange(const std::string &trainer, const std::vector<std::string> &changedSlots);
std::string specialSlotChange(int slot, int member, const std::string &before, const std::string &after);
// "3 refusals, so nothing was written."
std::string refusalCount(std::size_t refusals);
std::string nothingToChange(); // "Nothing to change."
// "2 trainers would change; nothing was written."
std::string wouldChange(std::size_t trainers);
// The history's step for a trainer file applied: "Apply 2 trainers".
std::string applyStep(std::size_t trainers);

// A trainer file that cannot be read as one.
std::string notJson(const std::string &error, long long byte);
std::string noTrainerList();
// An entry of it that is refused; each but the last two ends by saying
// that nothing was written.
std::string entryKindRefused();
std::string entryWholeNumber(const std::string &what); // what: "\"level\""
std::string entryLevelsCount();
std::string entryKeepsUnknownId(int member, const std::string &label);
std::string entryNoSpecies(int member, const std::string &name);
std::string entryIndexRefused();
std::string entrySpecialForm();
std::string entrySpecialCount();
std::string entryNoMove(int member, const std::string &name);
std::string entryListedTwice();

// Why dump finds no party for some trainers of a class.
std::string offsetOutsideRom(); // "the class offset lies outside the ROM"
std::string romEndsInRecord(); // "the ROM ends before this record's terminator"

// A party that shares one level, given a level for each member.
std::string levelsForSharedParty();
// "2 pictures could not be decoded; the others were written."
std::string picturesNotDecoded(int pictures);

} // namespace corvelle::messages
