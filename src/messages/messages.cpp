// SPDX-License-Identifier: GPL-3.0-or-later

#include "messages/messages.h"

#include "messages/errors.h"
#include "messages/trainerindex.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace corvelle::messages {

namespace {

// Held once so every message in this file spells the name the same way, including the ones built
// by the helpers below.
const std::string pokemon = "Pok\xC3\xA9mon";

// Adds a full stop unless the text already ends with '.', '!' or '?'. An empty text stays empty,
// so an absent reason adds nothing, not a lone stop.
std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

// "Red, Blue or Yellow": names joined as a sentence joins them, or by
// another mark.
std::string joined(
    const std::vector<std::string> &names, const std::string &last, const std::string &between = ", ")
{
    // The first name takes no mark, the last takes `last` and the rest take `between`. {Red, Blue,
    // Yellow} with " or " gives "Red, Blue or Yellow", two names give "Red or Blue", and an empty
    // list gives "".
    std::string list;
    for (std::size_t k = 0; k < names.size(); ++k)
        list += (k == 0 ? "" : k + 1 == names.size() ? last : between) + names[k];
    return list;
}

// "Pokémon Red" is named by its colour after "Pokémon".
std::vector<std::string> colours(const std::vector<std::string> &games)
{
    std::vector<std::string> colours;
    // Keeps what follows the last space. For a name with no space, rfind gives npos and npos + 1
    // wraps to 0, so the whole name is kept.
    for (const std::string &game : games)
        colours.push_back(game.substr(game.rfind(' ') + 1));
    return colours;
}

// An offset or address as the status bar shows offsets: "$39CBA".
std::string hex(long value)
{
    // 24 bytes hold "$", the hex digits of any unsigned long and the terminator. Digits print in
    // capitals, so 236730 prints as "$39CBA".
    char digits[24];
    std::snprintf(digits, sizeof digits, "$%lX", static_cast<unsigned long>(value));
    return digits;
}

// Upper-cases only a leading ASCII a to z, so a table name such as "the class move table" can open
// a sentence as "The class move table". Any other first character is left as it is.
std::string capitalised(std::string text)
{
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

// "Bide in the 3rd slot of the 2nd Pokémon"
std::string moveInSlot(const std::string &move, int slot, int member)
{
    return move + " in the " + ordinal(slot) + " slot of the " + ordinal(member) + " " + pokemon;
}

} // namespace

// Puts one newline between parts, added only once the text holds something. Leading empty parts
// therefore vanish, while an empty part further on still leaves a blank line.
std::string lines(const std::vector<std::string> &parts)
{
    // Appended, not concatenated: GCC 12 warns falsely of "\n" + a string.
    std::string text;
    for (const std::string &part : parts) {
        if (!text.empty())
            text.push_back('\n');
        text.append(part);
    }
    return text;
}

std::string saved()
{
    return "Trainer Battle data saved successfully!";
}

std::string changesKept()
{
    return "Nothing was written; your changes are still here.";
}

std::string nothingWritten()
{
    return "Nothing was written.";
}

// Builds the text the error display shows: the exception's message as a sentence, then the
// system's reason on its own line for file errors, then the safety line unless it would repeat
// what was already said.
std::string failure(const std::exception &error, const std::string &safety)
{
    std::string text = sentence(error.what());
    // Only EFileError carries reason(). Other exceptions, and file errors whose reason is empty,
    // get no second line.
    if (const auto *file = dynamic_cast<const EFileError *>(&error); file && !file->reason().empty())
        text += "\n" + sentence(file->reason());
    // A refusal says already that nothing was written: it is not said twice.
    const bool said
        = text.find("nothing was") != std::string::npos || text.find("Nothing was") != std::string::npos;
    // When the message already says nothing was written and the safety line is changesKept(), only
    // that line's second half is added. ENoRoom's "...so nothing was written." then ends with
    // "Your changes are still here." alone.
    if (said && safety == changesKept())
        return text + "\nYour changes are still here.";
    // Any other non-empty safety line is appended, except nothingWritten() after a message that
    // already says it. An empty safety line adds nothing.
    if (!safety.empty() && !(said && safety == nothingWritten()))
        text += "\n" + safety;
    return text;
}

std::string noRomLoaded()
{
    return "No ROM Loaded";
}

std::string invalidRomStatus()
{
    return "Invalid ROM";
}

std::string offsetsMissingStatus()
{
    return "INI File Missing";
}

std::string offsetsEmptyStatus()
{
    return "INI File Empty";
}

std::string offsetsInvalidStatus()
{
    return "INI File Invalid";
}

std::string invalidRom()
{
    return "Invalid ROM.\nPlease select a " + pokemon + " Red, Blue or Yellow ROM.";
}

std::string offsetsNotFound(
    const std::string &fileName, const std::vector<std::string> &searched, const std::string &homepage)
{
    // The searched folders get a line of their own only when there are some; with none, the text
    // goes straight from "not found." to the download line.
    const std::string where = searched.empty() ? std::string() : offsetsLookedFor(searched) + "\n";
    return "Configuration file, " + fileName + ", not found.\n" + where + "Please re-download from "
        + homepage;
}

std::string offsetsEmpty(const std::string &fileName)
{
    return "The offsets file " + fileName + " lists no trainer class.";
}

std::string offsetsLookedFor(const std::vector<std::string> &folders)
{
    std::string list;
    // Folders are named in search order, each after the first preceded by ", then ": {A, B, C}
    // gives "It was looked for in A, then B, then C."
    for (std::size_t k = 0; k < folders.size(); ++k)
        list += (k == 0 ? "" : ", then ") + folders[k];
    return "It was looked for in " + list + ".";
}

std::string offsetsMendAndReopen()
{
    return "The ROM is open, but no trainer can be chosen until the offsets file is mended and the ROM is "
           "opened again.";
}

std::string previousStaysOpen()
{
    return "The ROM that was open stays open, with its changes.";
}

std::string noOpener(const std::string &path)
{
    return "The desktop has no program to open " + path + " with. Open it in a text editor yourself; the "
        + "changes count from the next ROM open.";
}

std::string readOnlyStatus()
{
    return "Read-only";
}

std::string readOnlyReason(const std::string &reason)
{
    return "The ROM file cannot be saved: " + sentence(reason);
}

namespace {

// The shared ending of a read-only opening. It begins with a comma so it can follow the bracketed
// reason in openedReadOnly directly.
const std::string readOnlyTail
    = ", so it is open read-only: you can look at it and export a patch, and keep your "
      "changes in another file with File \xE2\x80\xBA Save ROM As.";

// "1048576 bytes (1 MiB)": the count, and in the largest unit it reaches.
std::string inUnits(long long bytes)
{
    // Four units at most: the loop stops at TiB, so larger counts print as thousands of TiB rather
    // than moving to a further unit.
    static const char *const units[] = { "KiB", "MiB", "GiB", "TiB" };
    double value = static_cast<double>(bytes);
    // unit stays -1 for fewer than 1024 bytes. No unit is reached and an empty text is returned,
    // which byteCount takes as "leave the bracket out".
    int unit = -1;
    while (value >= 1024 && unit < 3) {
        value /= 1024;
        ++unit;
    }
    if (unit < 0)
        return {};
    char text[32];
    // Whole values print without decimals and others with one: 1048576 gives "1 MiB", 1536 gives
    // "1.5 KiB" and 1100 gives "1.1 KiB".
    std::snprintf(text, sizeof text,
        value == static_cast<double>(static_cast<long long>(value)) ? "%.0f %s" : "%.1f %s", value,
        units[unit]);
    return text;
}

} // namespace

// reason is the system's wording, set in brackets between the quoted path and the shared ending.
std::string openedReadOnly(const std::string &path, const std::string &reason)
{
    return "\"" + path + "\" cannot be written (" + reason + ")" + readOnlyTail;
}

// Worded as a lowercase clause without a full stop, so it can stand inside another sentence.
std::string folderReadOnly(const std::string &reason)
{
    return "its folder cannot be written (" + reason + ")";
}

std::string openedInReadOnlyFolder(
    const std::string &folder, const std::string &path, const std::string &reason)
{
    return "The folder \"" + folder + "\" cannot be written (" + reason
        + "), so no file in it can be saved: \"" + path
        + "\" is open read-only. You can look at it and export a patch, and keep your changes in "
        + "another folder with File \xE2\x80\xBA Save ROM As.";
}

std::string folderNotWritable(const std::string &folder, const std::string &reason)
{
    return "The folder \"" + folder + "\" cannot be written: " + reason;
}

std::string byteCount(long long bytes)
{
    // The exact count comes first, singular only for 1, then the unit form in brackets when
    // inUnits gives one: "1 byte", "512 bytes", "2097152 bytes (2 MiB)".
    const std::string units = inUnits(bytes);
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes")
        + (units.empty() ? "" : " (" + units + ")");
}

std::string romTooLarge(const std::string &path, long long bytes, long long largest)
{
    // The file's size is given both exactly and in units; the limit is given in units only.
    return "\"" + path + "\" holds " + byteCount(bytes) + ", more than the largest Game Boy ROM ("
        + inUnits(largest) + "), so it was not opened.";
}

std::string romCutShort(const std::string &path, const std::string &game, long long bytes, long long claimed)
{
    return "\"" + path + "\" is shorter than a " + game + " ROM: it holds " + byteCount(bytes)
        + ", and its header gives " + byteCount(claimed) + ". The file is cut short.";
}

// Bare numbers without units, in a lowercase clause: 1000 of 2048 gives "it is cut short (1000 of
// 2048 bytes)".
std::string cutShortReason(long long bytes, long long claimed)
{
    return "it is cut short (" + std::to_string(bytes) + " of " + std::to_string(claimed) + " bytes)";
}

std::string openedCutShort(const std::string &cutShort)
{
    return cutShort + "\nIt is open read-only: you can look at what it holds, but not save it.";
}

std::string headerChecksumRefused(int stored, int computed)
{
    char bytes[48];
    // Both checksum bytes print as two capital hex digits, so a stored 0x3A against a sum of 0x3B
    // reads "$3A, but the header sums to $3B". 48 bytes hold that with room to spare.
    std::snprintf(bytes, sizeof bytes, "$%02X, but the header sums to $%02X", stored, computed);
    return std::string("The header checksum at 0x14D reads ") + bytes
        + ": a real Game Boy will not start this ROM, though emulators may.";
}

std::string patchNameRefused()
{
    return "Name the patch with .bps or .ips at its end.";
}

std::string patchWritten(const std::string &original, const std::string &target)
{
    return "The patch from " + original + " was written to " + target + ".";
}

std::string patchAgainstOpened(const std::string &rom)
{
    return rom + " as it was opened";
}

std::string patchHoldsUnsaved(bool unsaved)
{
    return unsaved ? "It holds the ROM as shown, with the changes not saved yet."
                   : "It holds the ROM as saved.";
}

std::string patchPassesForeignBackups(const std::vector<std::string> &backups)
{
    // One backup reads "X holds another ROM, ... against it."; several are joined as "A, B and C"
    // and take "hold" and "them".
    return joined(backups, " and ") + (backups.size() == 1 ? " holds" : " hold")
        + " another ROM, so the patch was not made against " + (backups.size() == 1 ? "it." : "them.");
}

std::string outputIsInput(const std::string &output)
{
    return "The patched ROM would be written over " + output
        + ", which the patch is read with; name another file, so nothing was written.";
}

std::string backupWritten(const std::string &backup)
{
    return "The untouched ROM was kept as " + backup + ".";
}

std::string foreignBackups(const std::vector<std::string> &foreign, const std::string &backup)
{
    // Every verb and pronoun follows the count of foreign files: one reads "it was kept as it is",
    // more read "they were kept as they are".
    return joined(foreign, " and ") + (foreign.size() == 1 ? " holds" : " hold")
        + " another ROM, not this one as it was opened; " + (foreign.size() == 1 ? "it was" : "they were")
        + " kept as " + (foreign.size() == 1 ? "it is" : "they are") + ", and the untouched ROM was kept as "
        + backup + ".";
}

std::string backupNameIsFolder()
{
    return "A folder has its name.";
}

std::string backupNameIsBrokenLink()
{
    return "A link to nothing has its name.";
}

std::string backupNamesTaken(const std::string &last)
{
    return "Every name up to " + last + " holds another ROM.";
}

std::string saveAsCaption()
{
    return "Save ROM As";
}

std::string saveAsOwnBackup(const std::string &backup)
{
    return "\"" + backup
        + "\" is the backup of the ROM open, kept so that you can go back to it; save the ROM under another "
          "name";
}

std::string savedAs(const std::string &path)
{
    return "The ROM was saved as " + path + ", the file open from now on.";
}

std::string keptChanged(const std::string &kept)
{
    return "The version another program had written was kept as " + kept + ".";
}

std::string overwriteQuestion(const std::string &changed)
{
    return changed + "\nOverwrite it with your changes?";
}

// Record bytes come first and unused-space bytes second, the same order roomLeftDetail spells out:
// 120 and 40 give "120 + 40".
std::string roomLeft(long records, long unused)
{
    return std::to_string(records) + " + " + std::to_string(unused);
}

std::string roomLeftDetail(long records, long unused)
{
    return "Bytes left for parties: " + std::to_string(records) + " in the party records, "
        + std::to_string(unused) + " in the bank's unused space";
}

std::string sizesFixed()
{
    return "Sizes fixed";
}

std::string notEnglishStatus()
{
    return "Not English";
}

std::string openCaption(const std::vector<std::string> &games)
{
    // Only the last word of each game name is kept, so three games ending in Red, Blue and Yellow
    // give "Open Pokémon Red, Blue or Yellow ROM".
    return "Open " + pokemon + " " + joined(colours(games), " or ") + " ROM";
}

std::string noKnownGame(const std::vector<std::string> &games)
{
    return "The ROM is none of " + joined(games, " and ");
}

std::string sizesFixedDetail(const std::string &why)
{
    return "Party sizes cannot change: " + why + ".";
}

std::string trainerName(const std::string &className, long index)
{
    // The class name and indexText's form of the index, separated by a single space.
    return className + " " + indexText(index);
}

std::string levelStep(const std::string &trainer, int level)
{
    return "Level of " + trainer + " to " + std::to_string(level);
}

std::string memberLevelStep(const std::string &trainer, int member, const std::string &species, int level)
{
    // Without a species name, the member is named by its number ("Level of Lass 02's Pokémon 3 to
    // 12"); with one, the species name stands in its place.
    return "Level of " + trainer + "'s "
        + (species.empty() ? pokemon + " " + std::to_string(member) : species) + " to "
        + std::to_string(level);
}

std::string speciesStep(const std::string &trainer, int member, const std::string &species)
{
    return trainer + "'s " + pokemon + " " + std::to_string(member) + " to " + species;
}

std::string addStep(const std::string &trainer)
{
    return "Add " + pokemon + " to " + trainer;
}

std::string removeStep(const std::string &trainer)
{
    return "Remove " + pokemon + " from " + trainer;
}

std::string perMemberStep(const std::string &trainer)
{
    return "A level for each " + pokemon + " of " + trainer;
}

std::string sharedLevelStep(const std::string &trainer, int level)
{
    return "One level for " + trainer + "'s " + pokemon + ": " + std::to_string(level);
}

std::string partyStep(const std::string &trainer)
{
    return "Party of " + trainer;
}

std::string pasteStep(const std::string &trainer)
{
    return "Paste Party to " + trainer;
}

std::string noPartyToPaste()
{
    return "The clipboard holds no party. Copy one with Edit \xE2\x80\xBA Copy Party, or copy a trainer's "
           "line "
           "of a file that corvelle-cli export wrote.";
}

std::string cannotPasteHere(const std::string &trainer)
{
    return trainer + " has no party that can be changed, so nothing was pasted.";
}

// Only the parts that change something appear. A scale of exactly 1 and an add of 0 are both left
// out, leaving just "Levels of 3 trainers".
std::string levelsStep(std::size_t trainers, double scale, int add)
{
    std::string text = "Levels of " + std::to_string(trainers) + (trainers == 1 ? " trainer" : " trainers");
    if (scale != 1.0) {
        char factor[32];
        // %g drops trailing zeros, so 1.5 prints as 1.5 and 2.0 prints as 2.
        std::snprintf(factor, sizeof factor, "%g", scale);
        text += " \xC3\x97" + std::string(factor);
    }
    // The add is printed as a sign chosen here followed by its magnitude, so a negative add never
    // shows two minus signs.
    if (add != 0)
        text += (add > 0 ? " +" : " \xE2\x88\x92") + std::to_string(add > 0 ? add : -add);
    return text;
}

std::string unsavedCount(std::size_t trainers)
{
    return std::to_string(trainers) + (trainers == 1 ? " trainer changed" : " trainers changed");
}

std::string levelChangeSummary(std::size_t trainers, int levels, int clamped)
{
    // No change and no clamping get a sentence of their own. Otherwise 3 levels of 2 trainers with
    // 1 clamped reads "3 levels of 2 trainers change; 1 level is held at 1 or 100."
    if (levels == 0 && clamped == 0)
        return "No level changes.";
    // The verb agrees with the level count, not the trainer count, so "1 level of 2 trainers
    // changes".
    std::string text = std::to_string(levels) + (levels == 1 ? " level of " : " levels of ")
        + std::to_string(trainers) + (trainers == 1 ? " trainer" : " trainers")
        + (levels == 1 ? " changes" : " change");
    if (clamped > 0)
        text += "; " + std::to_string(clamped) + (clamped == 1 ? " level is" : " levels are")
            + " held at 1 or 100";
    return text + ".";
}

std::string levelChangeRule()
{
    return "Each level becomes level \xC3\x97 scale + add, rounded to the nearest whole level (halves up), "
           "then kept within 1 to 100.";
}

std::string unsavedQuestion(const std::vector<std::string> &trainers)
{
    // At most four trainers are named: six give "A, B, C, D and 2 more", four give "A, B, C and
    // D", and three give "A, B and C".
    constexpr std::size_t named = 4;
    std::string list;
    for (std::size_t k = 0; k < trainers.size() && k < named; ++k) {
        // " and " goes before a trainer only when that trainer is the last of the whole list. With
        // more than four, the fourth takes ", " and the " and N more" tail follows.
        if (k > 0)
            list += k + 1 == trainers.size() ? " and " : ", ";
        list += trainers[k];
    }
    if (trainers.size() > named)
        list += " and " + std::to_string(trainers.size() - named) + " more";
    return "Save the changes to the " + std::string(trainers.size() == 1 ? "party" : "parties") + " of "
        + list + "?";
}

std::string differentLevelsQuestion()
{
    return "The " + pokemon + " have different levels. Which level will they share?";
}

std::string prize(int money)
{
    return "Prize: \xC2\xA5" + std::to_string(money);
}

std::string pictureFailed(const std::string &what, const std::string &problem)
{
    return sentence(what + ": " + problem);
}

std::string pngNameRefused(const std::string &file)
{
    return "\"" + file
        + "\" is not a PNG file's name: the picture is written as PNG, so give a name that ends in .png.";
}

std::string cardWritten(const std::string &trainer, const std::string &file)
{
    return "The party card of " + trainer + " was written to " + file + ".";
}

std::string picturesCaption()
{
    return "Trainer and " + pokemon;
}

std::string exportCardCaption()
{
    return "Export Party Card";
}

std::string cardFilterGreys()
{
    return "PNG pictures, Game Boy greys (*.png)";
}

std::string cardFilterGreen()
{
    return "PNG pictures, Game Boy green (*.png)";
}

std::string trainersShown(std::size_t shown, std::size_t total, std::size_t selected)
{
    // The noun follows the total. The selection is added only when something is selected: "12 of
    // 40 trainers, 3 selected".
    std::string text
        = std::to_string(shown) + " of " + std::to_string(total) + (total == 1 ? " trainer" : " trainers");
    if (selected > 0)
        text += ", " + std::to_string(selected) + " selected";
    return text;
}

std::string levelChangeScope(std::size_t trainers, bool selected)
{
    const std::string count = std::to_string(trainers) + (trainers == 1 ? " trainer" : " trainers");
    // selected picks between the selection and the rows the table shows; the count takes the
    // singular only for one trainer.
    return selected ? "Changes the levels of the " + count + " selected."
                    : "Changes the levels of the " + count + " the table shows.";
}

std::string noTrainerMatches()
{
    return "No trainer matches the selection: nothing to change.";
}

std::string noSuchClass(const std::string &className)
{
    return "There is no trainer class \"" + className + "\" in the offsets file.";
}

std::string noSuchTrainer(const std::string &className, long trainers, long index)
{
    // The highest index is trainers - 1, written by indexText. A class with no trainers says "has
    // no trainer" instead of giving a range.
    return className + " has "
        + (trainers > 0 ? "trainers 00 to " + indexText(trainers - 1) : std::string("no trainer"))
        + ": there is no trainer " + indexText(index) + ".";
}

std::string chartNameRefused()
{
    return "Name the chart with .png or .svg at its end.";
}

std::string chartTitle(const std::string &romFile, const std::string &game, const std::string &filter)
{
    // Starts from curveUntitled(), so the chart's title and its untitled default share their
    // words. The game and the filter are each added only when they are not empty.
    std::string title = curveUntitled() + " of " + romFile;
    if (!game.empty())
        title += ", " + game;
    if (!filter.empty())
        title += ": trainers matching \"" + filter + "\"";
    return title;
}

std::string curvePointLevel(int level)
{
    return "Level " + std::to_string(level);
}

std::string curveTrainers()
{
    return "Trainers";
}

std::string curveLeaders(bool narrow)
{
    // narrow picks the short label; otherwise the label names every group of leaders.
    return narrow ? "Leaders" : "Gym leaders, Elite Four, Champion";
}

std::string curveTarget()
{
    return "Target";
}

std::string curveSaved()
{
    return "As saved";
}

std::string curveBadgesAxis()
{
    return "Badges";
}

std::string curveLevelAxis()
{
    return "Level";
}

std::string curveUntitled()
{
    return "Level curve";
}

std::string strongestMeasure()
{
    return "The party's strongest " + pokemon
        + ": the one whose five stats as the game builds them (HP, Attack, Defense, Speed and Special) "
          "add up to the most, with that total in brackets; of equal totals, the first in the party.";
}

std::string movesCaption()
{
    return "Moves and Stats";
}

std::string statsMeaning()
{
    return "Maximum HP, Attack, Defense, Speed and Special, as the game works them out from the species' "
           "base "
           "stats and the level, with the fixed DVs every trainer's Pok\xC3\xA9mon gets";
}

std::string noMove()
{
    return "\xE2\x80\x94";
}

std::string unknownMove(int id)
{
    char text[32];
    // The id prints as at least two capital hex digits: 0xA6 gives "Unknown move ($A6)".
    std::snprintf(text, sizeof text, "Unknown move ($%02X)", static_cast<unsigned>(id));
    return text;
}

std::string movesUnknown()
{
    return "Moves unknown";
}

std::string statsUnknown()
{
    return "Stats unknown";
}

std::string statsTotal(int hp, int attack, int defense, int speed, int special, int total)
{
    // total is printed as passed in; it is not summed from the five stats here.
    return "HP " + std::to_string(hp) + ", Attack " + std::to_string(attack) + ", Defense "
        + std::to_string(defense) + ", Speed " + std::to_string(speed) + ", Special "
        + std::to_string(special) + ": " + std::to_string(total) + " in all";
}

std::string specialMoveMark()
{
    return "\xE2\x98\x85";
}

std::string asLearned()
{
    return "As learned";
}

std::string chooseSpecialMove()
{
    return "Click to choose the move the game gives here.";
}

std::string specialMoveLegend()
{
    return "set by the game for this trainer, not learned";
}

// The suffix comes from the last digit, except that 11 to 13 as the last two digits always take
// "th": 1st, 2nd, 3rd, 4th, 11th, 21st, 102nd, 112th.
std::string ordinal(int n)
{
    const int tens = n % 100;
    const char *suffix = "th";
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return std::to_string(n) + suffix;
}

std::string notAPokemon(const std::string &species)
{
    // The literal is split after the escape because 'd' is a hex digit: written together, the 'd'
    // would be read as part of the escape.
    return species + " is not a " + pokemon
        + ": the ROM's Pok\xC3\xA9"
          "dex table gives it no number.";
}

std::string noBaseStatsEntry(const std::string &species, int number)
{
    // Split for the same reason as in notAPokemon: the text that follows the escape begins with
    // the hex digit 'd'.
    return species
        + " has Pok\xC3\xA9"
          "dex number "
        + std::to_string(number) + ", which has no entry in the base-stats table.";
}

std::string baseStatsOutside(const std::string &species)
{
    return "The base-stats entry of " + species + " lies outside the ROM.";
}

std::string learnsetPointerOutside(const std::string &species)
{
    return "The learnset pointer of " + species + " lies outside the ROM.";
}

std::string learnsetPointerBroken(const std::string &species, int pointer)
{
    char address[16];
    // The pointer prints as four capital hex digits, for example "$4000". 16 bytes hold that and
    // the terminator.
    std::snprintf(address, sizeof address, "$%04X", static_cast<unsigned>(pointer));
    return "The learnset pointer of " + species + ", " + address + ", points outside its bank.";
}

std::string learnsetRunsOff(const std::string &species)
{
    return "The learnset of " + species + " runs past the end of its bank.";
}

std::string evolutionsBroken(const std::string &species)
{
    return "The evolutions of " + species + " cannot be read as the game reads them.";
}

std::string dvsNotFound(long offset)
{
    return "The trainers' DVs are not where the game's code keeps them (" + hex(offset) + ").";
}

std::string dvsDisagree(long first, long second)
{
    return "The trainers' DVs at " + hex(first) + " and " + hex(second) + " differ.";
}

std::string gymMoveTable()
{
    return "the gym leaders' move table";
}

std::string classMoveTable()
{
    return "the class move table";
}

std::string trainerMoveTable()
{
    return "the special-move table";
}

std::string specialTableNotFound(const std::string &table, long operand)
{
    // table is a lowercase table name placed mid-sentence, and the operand's address is shown with
    // hex.
    return "The game's code does not lead to " + table + " (its address at " + hex(operand)
        + " is not this release's), so the special moves it gives are unknown.";
}

std::string specialTableRunsOff(const std::string &table)
{
    // capitalised lets the same lowercase table names open this sentence and the one in
    // specialTableMalformed.
    return capitalised(table) + " runs past the end of its bank, so the special moves it gives are unknown.";
}

std::string specialTableMalformed(const std::string &table, long offset)
{
    return capitalised(table) + " holds a 0x00 inside an entry at " + hex(offset)
        + ", so the special moves from there on are unknown.";
}

std::string championMovesNotFound(long operand)
{
    return "The champion's moves are not where the game's code keeps them (" + hex(operand)
        + "), so they are unknown.";
}

std::string moveSlotOutside(const std::string &trainer, int slot)
{
    return "The special moves of " + trainer + " write into move slot " + std::to_string(slot)
        + ", which is none of the four, so the moves are unknown.";
}

// The gym, class, champion and trainer forms below each put who gives the move in front of
// moveInSlot's wording. championStarterMove also names the starter.
std::string gymMove(const std::string &className, const std::string &move, int slot, int member)
{
    return className + "'s gym: " + moveInSlot(move, slot, member);
}

std::string classMove(const std::string &className, const std::string &move, int slot, int member)
{
    return className + "'s class: " + moveInSlot(move, slot, member);
}

std::string championMove(const std::string &className, const std::string &move, int slot, int member)
{
    return className + ", the champion: " + moveInSlot(move, slot, member);
}

std::string championStarterMove(
    const std::string &className, const std::string &starter, const std::string &move, int slot, int member)
{
    return className + ", the champion who chose " + starter + ": " + moveInSlot(move, slot, member);
}

std::string trainerMove(const std::string &trainer, const std::string &move, int slot, int member)
{
    return trainer + "'s special moves: " + moveInSlot(move, slot, member);
}

std::string specialMoveStep(const std::string &trainer)
{
    return "Special Move of " + trainer;
}

std::string specialMovesNeedPerMember()
{
    return "The game gives special moves only to parties with a level for each " + pokemon
        + "; this party shares one level.";
}

std::string noSuchMember(const std::string &trainer, int members, int member)
{
    // members prints as a count and member as an ordinal: "Lass 02's party has 3 Pokémon: there is
    // no 4th."
    return trainer + "'s party has " + std::to_string(members) + " " + pokemon + ": there is no "
        + ordinal(member) + ".";
}

std::string noSuchMoveSlot(int slot)
{
    return "A " + pokemon + " has four move slots: there is no " + ordinal(slot) + ".";
}

std::string notAMove(int id)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "$%02X", static_cast<unsigned>(id));
    // An id that names no move prints as two capital hex digits: "$FF is not a move."
    return std::string(digits) + " is not a move.";
}

std::string notAGameClass()
{
    return "This class is not one of the game's, so it has no special moves.";
}

std::string noSpecialMovesHere()
{
    return "Only the gym leaders, the Elite Four and the champion have special moves in this game.";
}

std::string gymMoveSlotOnly(const std::string &className, int slot)
{
    return className + "'s gym gives its special move in the " + ordinal(slot) + " move slot only.";
}

std::string specialMoveAsked(const std::string &move, int slot, int member)
{
    // An empty move means the slot as learned. The other texts keep moveInSlot's wording, so
    // specialMovesConflict can join either kind.
    if (move.empty())
        return "the " + ordinal(slot) + " slot of the " + ordinal(member) + " " + pokemon + " as learned";
    return moveInSlot(move, slot, member);
}

std::string specialMovesConflict(const std::string &first, const std::string &second)
{
    // first opens the sentence and is capitalised; second stays as it was worded, so two
    // specialMoveAsked texts join into one sentence.
    return capitalised(first) + " and " + second + " cannot both be given: the game keeps only one of them.";
}

std::string gymMoveLeaves(const std::string &className, int member)
{
    return className + "'s gym gives one special move, now to the " + ordinal(member) + " " + pokemon
        + ": a move put here leaves it.";
}

std::string specialMovesLeftBehind(const std::string &trainer, const std::string &why)
{
    return "The party was pasted to " + trainer + " without its special moves: " + why;
}

std::string gymMoveStays(const std::string &className)
{
    return className
        + "'s gym always gives one special move: choose another move for it, or give it to "
          "another "
        + pokemon + ".";
}

std::string classMoveSlotOnly(const std::string &className, int slot, int member)
{
    return className + "'s class gives its special move in the " + ordinal(slot) + " slot of the "
        + ordinal(member) + " " + pokemon + " only.";
}

std::string classMoveShared(const std::string &className)
{
    return "The move is the class's: every party of " + className + " with a level for each " + pokemon
        + " has it.";
}

std::string classMoveStays(const std::string &className)
{
    return className + "'s class always gives this move: choose another one.";
}

std::string championSlotsOnly(const std::string &className, int slot, int first, int starter)
{
    // slot, first and starter all print as ordinals: "the 1st slot of the 5th and the 6th
    // Pokémon".
    return className + " gets special moves in the " + ordinal(slot) + " slot of the " + ordinal(first)
        + " and the " + ordinal(starter) + " " + pokemon + " only.";
}

std::string championMoveShared(const std::string &className)
{
    return "Every party of " + className + " has this move.";
}

std::string championMoveStays(const std::string &className)
{
    return "The game always gives " + className + " this move: choose another one.";
}

std::string trainerNumberTooHigh(const std::string &trainer)
{
    return "The special-move table counts a class's trainers up to FE, so " + trainer + " cannot have any.";
}

std::string moveListElsewhere(long offset)
{
    return "The special-move table lies at " + hex(offset)
        + ", neither where the game keeps it nor in the bank's unused space, so it is not changed.";
}

std::string unusedSpaceNotFree(const std::string &why)
{
    return "The special-move table no longer fits where the game keeps it, and the bank's unused space "
           "cannot take it: "
        + why + ".";
}

std::string partiesReadElsewhere(long tableOffset)
{
    return "This ROM's party code does not read its trainers from " + hex(tableOffset)
        + ": Corvelle cannot tell where its parties are, so it will not change them.";
}

std::string partyCodeNotFound(const std::string &why)
{
    return "Corvelle cannot find this ROM's party code (" + why
        + "): it cannot tell where its parties are, so it will not change them.";
}

std::string partiesNotReadThere()
{
    return "the game's party code reads no party here";
}

std::string classNotInTable()
{
    return "the game's trainer table points no class here";
}

std::string classReadElsewhere(const std::string &offset)
{
    // offset arrives as hex digits already written; only the "$" is added here.
    return "the game reads this class from $" + offset;
}

std::string partyNotWritable(const std::string &why)
{
    return "This party cannot be written: " + why + ".";
}

std::string noRoomForSpecialMove(long missing)
{
    // Takes the singular only for a single missing byte.
    return "There is no room for this special move: the special moves and the parties need "
        + std::to_string(missing) + (missing == 1 ? " more byte" : " more bytes") + " than the bank holds.";
}

std::string specialMovesNotWritten()
{
    return "The special moves did not read back as they were written, so nothing was written.";
}

std::string gameCheckRefused(const std::vector<std::string> &games)
{
    // The colours are joined by slashes alone, with no " or ", so three games give "Pokémon
    // Red/Blue/Yellow's".
    return "This ROM's party code is not " + pokemon + " " + joined(colours(games), "/", "/")
        + "'s: the check with the game cannot run";
}

std::string gameCheckUnavailable(const std::string &why)
{
    // An empty why ends the sentence at "installed."; otherwise the cause follows a colon and is
    // made a sentence.
    return "The check with the game needs mGBA's library (libmgba), which is not installed"
        + (why.empty() ? std::string(".") : ": " + sentence(why));
}

std::string checkedPokemon(const std::string &species, int level)
{
    return species + " Lv" + std::to_string(level);
}

std::string checkedParty(const std::vector<std::string> &members)
{
    // An empty party reads "no Pokémon". Otherwise the count comes first and all members are
    // joined by commas: "2 Pokémon: Pidgey Lv9, Rattata Lv9".
    if (members.empty())
        return "no " + pokemon;
    return std::to_string(members.size()) + " " + pokemon + ": " + joined(members, ", ");
}

std::string checkedMember(int position, const std::string &member)
{
    return pokemon + " " + std::to_string(position) + ": " + member;
}

std::string checkedMoves(int position, const std::vector<std::string> &moves)
{
    return pokemon + " " + std::to_string(position) + "'s moves: " + joined(moves, ", ");
}

std::string checkedStats(int position, const std::vector<int> &stats)
{
    static const char *const names[] = { "HP", "Attack", "Defense", "Speed", "Special" };
    std::vector<std::string> named;
    // Names follow the order HP, Attack, Defense, Speed, Special. Values beyond the fifth are not
    // printed, and a shorter list names only the stats it holds.
    for (std::size_t k = 0; k < stats.size() && k < std::size(names); ++k)
        named.push_back(std::string(names[k]) + " " + std::to_string(stats[k]));
    return pokemon + " " + std::to_string(position) + "'s stats: " + joined(named, ", ");
}

std::string gameHung()
{
    return "no party: its code did not return";
}

std::string gameCountOutside(int count)
{
    return "a party count of " + std::to_string(count) + ", outside 1 to 6";
}

std::string checkDifference(
    const std::string &trainer, const std::string &editorSays, const std::string &gameBuilt)
{
    // Both descriptions are placed as given between fixed words, and one full stop ends the line.
    return trainer + ": the editor says " + editorSays + "; the game built " + gameBuilt + ".";
}

namespace {

// Trainers named in a summary: a long list is cut, each one has its own line above.
std::vector<std::string> namedTrainers(const std::vector<std::string> &trainers)
{
    // Ten trainers are named at most. Eleven give ten names plus "1 more" as one extra item, which
    // joined(..., " and ") prints as "..., T10 and 1 more".
    constexpr std::size_t named = 10;
    std::vector<std::string> names(trainers.begin(), trainers.begin() + std::min(named, trainers.size()));
    if (trainers.size() > named)
        names.push_back(std::to_string(trainers.size() - named) + " more");
    return names;
}

// "species, levels and stats": what a trainer was compared on.
std::string comparedOn(bool withoutMoves, bool withoutStats)
{
    // Both flags leave species and levels; withoutMoves alone keeps the stats. Any call with
    // withoutMoves false keeps the moves and reads as if stats were left out.
    if (withoutMoves && withoutStats)
        return "species and levels";
    return withoutMoves ? "species, levels and stats" : "species, levels and moves";
}

std::string uncomputed(bool withoutMoves, bool withoutStats)
{
    // Names exactly what comparedOn leaves out, so with the same flags the two texts together
    // cover species, levels, moves and stats.
    if (withoutMoves && withoutStats)
        return "moves and stats";
    return withoutMoves ? "moves" : "stats";
}

} // namespace

std::string comparedInPart(
    const std::string &trainer, bool withoutMoves, bool withoutStats, const std::string &why)
{
    // With withoutStats only: "Lass 02: compared on species, levels and moves only, as Corvelle
    // could not compute the stats: " followed by the reason as a sentence.
    return trainer + ": compared on " + comparedOn(withoutMoves, withoutStats)
        + " only, as Corvelle could not compute the " + uncomputed(withoutMoves, withoutStats) + ": "
        + sentence(why);
}

std::string notComputed(bool withoutMoves, bool withoutStats, const std::string &why)
{
    // capitalised lets the clause open the text: "Moves and stats unknown: " followed by the
    // reason.
    return capitalised(uncomputed(withoutMoves, withoutStats)) + " unknown: " + sentence(why);
}

std::string builtAlike(bool withoutMoves, bool withoutStats)
{
    return "the same " + comparedOn(withoutMoves, withoutStats) + "; "
        + uncomputed(withoutMoves, withoutStats) + " not compared";
}

std::string gameCheckInPart(bool withoutMoves, bool withoutStats, const std::vector<std::string> &trainers)
{
    return std::to_string(trainers.size()) + " compared on " + comparedOn(withoutMoves, withoutStats)
        + " only: " + joined(namedTrainers(trainers), " and ");
}

std::string gameCheckSummary(std::size_t agree, std::size_t total, const std::vector<std::string> &differing,
    const std::vector<std::string> &inPart)
{
    // The agreeing count and the total come first. The differing trainers are named, cut to ten,
    // with the verb agreeing with their count. Each inPart clause is added after a semicolon as
    // given, and one full stop ends the whole.
    std::string text = std::to_string(agree) + " of " + std::to_string(total)
        + " trainers built by the game as Corvelle reads them";
    if (!differing.empty())
        text += "; " + joined(namedTrainers(differing), " and ")
            + (differing.size() == 1 ? " differs" : " differ");
    for (const std::string &clause : inPart)
        text += "; " + clause;
    return text + ".";
}

std::string gameCheckCancelled()
{
    return "The check with the game was cancelled.";
}

std::string gameCheckCutShort(const std::string &cutShort)
{
    // sentence() gives cutShort its full stop, so the second sentence can follow after a single
    // space.
    return sentence(cutShort) + " The check with the game needs the whole ROM";
}

std::string gameCheckUnsavedNotChecked(const std::vector<std::string> &trainers)
{
    return "The unsaved changes of " + joined(namedTrainers(trainers), " and ")
        + " were not checked: Save would refuse them, so the game ran the ROM as saved.";
}

std::string gameCheckBeforeEdits()
{
    return "The parties have been edited since: this is what the game built before those edits.";
}

std::string gameCheckUnsavedIncluded()
{
    return "The game ran the ROM as shown, its unsaved changes included.";
}

std::string gameCheckStatus(std::size_t differing, std::size_t inPart, std::size_t total, bool beforeEdits)
{
    const std::string checked = beforeEdits ? "Checked before your edits: " : "Checked by the game: ";
    const std::string all = std::to_string(total);
    // Differences outrank partial checks. Any differing trainer gives "N of 40 differ"; otherwise
    // 3 partial checks of 40 give "37/40 in full"; otherwise "40/40".
    if (differing > 0)
        return checked + std::to_string(differing) + " of " + all + " differ";
    if (inPart > 0)
        return checked + std::to_string(total - inPart) + "/" + all + " in full";
    return checked + all + "/" + all;
}

std::string gameCheckRunning()
{
    return "Checking with the game\xE2\x80\xA6";
}

std::string gameCheckNotRun()
{
    return "Not checked by the game";
}

std::string gameCheckStatusTip(bool unsavedIncluded)
{
    return std::string("What the game's own code built for each trainer of the ROM as ")
        + (unsavedIncluded ? "shown, unsaved changes included" : "saved") + "; click for the list";
}

std::string gameCheckTitle()
{
    return "Check With the Game";
}

std::string gameCheckAllAgree(std::size_t total)
{
    return "The game built all " + std::to_string(total) + " trainers' parties as Corvelle reads them.";
}

std::string gameDidNotStart(const std::string &why)
{
    return "The game did not start in the emulator: " + why + ".";
}

std::string startScreenOff()
{
    return "its screen stayed off";
}

std::string startCrashed()
{
    return "it crashed (its code loops at rst $38)";
}

std::string startOutsideRom()
{
    return "its code runs from RAM, not from the ROM";
}

std::string battleNotReached(const std::string &why)
{
    return "The game did not reach a battle in the emulator: " + why + ".";
}

std::string introNotFinished(int frames)
{
    // frames is printed as given, with the bracket describing which kind of ROM leads to this
    // failure.
    return "its intro did not reach the overworld within " + std::to_string(frames)
        + " frames (a ROM whose title screen or new-game text is not the game's)";
}

std::string battleScreenBlank()
{
    return "the battle screen stayed blank";
}

std::string battleStalled(int frames)
{
    return "the battle showed no text to wait on for " + std::to_string(frames) + " frames";
}

std::string battleNoGameClass(const std::string &className)
{
    return className + " is none of the game's own trainer classes";
}

std::string playerPartyNotBuilt()
{
    return "the game's own code did not add the player's " + pokemon;
}

std::string battlePartyEmpty()
{
    return "The player's party needs at least one " + pokemon + ".";
}

std::string battlePartyTooLarge()
{
    return "The player's party holds at most six " + pokemon + ".";
}

std::string previewBattleTitle(const std::string &trainer)
{
    return "Battle with " + trainer;
}

std::string showBattleStart()
{
    return "Show the Start";
}

std::string saveScreen()
{
    return "Save PNG\xE2\x80\xA6";
}

std::string screenScale()
{
    return "Zoom:";
}

std::string battleBooting()
{
    return "The game is pressing through its intro\xE2\x80\xA6";
}

std::string previewRunning()
{
    return "The game is playing the battle's start\xE2\x80\xA6";
}

std::string previewScreen(int number, int total)
{
    return "Screen " + std::to_string(number) + " of " + std::to_string(total);
}

std::string previewNoText()
{
    return "(no text)";
}

std::string playerParty()
{
    return "Your party:";
}

std::string playBattle()
{
    return "Play the Battle";
}

std::string restartBattle()
{
    return "Restart";
}

std::string battleKeys()
{
    return "Arrows: the pad \xC2\xB7 Z or Return: A \xC2\xB7 X or Backspace: B \xC2\xB7 Space: Start "
           "\xC2\xB7 "
           "hold Tab: faster";
}

std::string battlePlaying()
{
    return "Playing: the window is the Game Boy.";
}

std::string battleWon(const std::string &player, const std::string &trainer, long prize)
{
    return player + " won against " + trainer + " and got \xE2\x82\xBD" + std::to_string(prize) + ".";
}

std::string battleLost(const std::string &player, const std::string &trainer)
{
    return trainer + " won: " + player + " blacked out.";
}

std::string battleRomChanged()
{
    return "The trainers changed since this battle began. Restart it with them?";
}

std::string previewLine(const std::string &file, const std::string &text)
{
    return file + ": " + text;
}

std::string badPlayerMember(const std::string &text)
{
    return "\"" + text + "\" is not SPECIES:LEVEL (a species the ROM names, a level from 1 to 100)";
}

} // namespace corvelle::messages
