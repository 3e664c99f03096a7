// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

// The texts the user reads, written once: the window and the command line
// both show these (the error kinds carry their own, in errors.h). Lines are
// separated by "\n"; the window's message boxes show them as they are.
namespace corvelle::messages {

// Lines of one message, in order.
std::string lines(const std::vector<std::string> &parts);
// After a successful save.
std::string saved();
// What a failed save, open or export leaves the user with.
std::string changesKept(); // "Nothing was written; your changes are still here."
std::string nothingWritten(); // "Nothing was written."
// An error the user can cause, in full: its own message, the system's
// reason where there is one, then `safety` (one of the two above, or empty).
std::string failure(const std::exception &error, const std::string &safety);

// The status bar's game panel where there is no game to name.
std::string noRomLoaded(); // "No ROM Loaded"
std::string invalidRomStatus(); // "Invalid ROM"
std::string offsetsMissingStatus(); // "INI File Missing"
std::string offsetsEmptyStatus(); // "INI File Empty"
std::string offsetsInvalidStatus(); // "INI File Invalid"
// A file of no game Corvelle knows, and no offsets file where it was looked for.
std::string invalidRom();
std::string offsetsNotFound(
    const std::string &fileName, const std::vector<std::string> &searched, const std::string &homepage);
// A file that is there but lists no class.
std::string offsetsEmpty(const std::string &fileName);
// Said after an offsets file's problem: the ROM is open, but nothing can be chosen.
std::string offsetsMendAndReopen();
// After a failed open.
std::string previousStaysOpen(); // "The ROM that was open stays open."
// The desktop has no program to open a file with.
std::string noOpener(const std::string &path);

// A ROM that cannot be written is opened to be looked at.
std::string readOnlyStatus(); // for the title and the status bar
std::string readOnlyReason(const std::string &reason); // Save's tooltip
std::string openedReadOnly(const std::string &path, const std::string &reason);
// The same where the file's folder is what cannot be written.
std::string folderReadOnly(const std::string &reason); // "its folder cannot be written (...)"
std::string openedInReadOnlyFolder(
    const std::string &folder, const std::string &path, const std::string &reason);
// Why a file in that folder cannot be made or replaced.
std::string folderNotWritable(const std::string &folder, const std::string &reason);

// Files of a size no ROM of the game has. "3221225472 bytes (3 GiB)".
std::string byteCount(long long bytes);
std::string romTooLarge(const std::string &path, long long bytes, long long largest);
// Shorter than the size its header gives the game it claims to be.
std::string romCutShort(const std::string &path, const std::string &game, long long bytes, long long claimed);
std::string cutShortReason(long long bytes, long long claimed); // "it is cut short (...)"
std::string openedCutShort(const std::string &cutShort);
// A header checksum (0x14D) that a real Game Boy's boot ROM refuses, both
// given as bytes: at open and by check.
std::string headerChecksumRefused(int stored, int computed);

// Where a release's offsets file was looked for, in order.
std::string offsetsLookedFor(const std::vector<std::string> &folders);

// Patches. Export Patch's report: what the patch turns into the ROM as
// shown, and whether that holds changes not saved yet.
std::string patchNameRefused(); // "Name the patch with .bps or .ips at its end."
std::string patchWritten(const std::string &original, const std::string &target);
std::string patchAgainstOpened(const std::string &rom); // "red.gb as it was opened"
std::string patchHoldsUnsaved(bool unsaved);
// Backups there that are another ROM's, and so were not taken.
std::string patchPassesForeignBackups(const std::vector<std::string> &backups);
std::string outputIsInput(const std::string &output);

// Save As.
std::string saveAsCaption(); // "Save ROM As"
std::string saveAsOwnBackup(const std::string &backup);
std::string savedAs(const std::string &path);

// Backups and outside changes, told after a save.
std::string backupWritten(const std::string &backup);
// Files of the backup's name that hold another ROM, each "name (date)": kept
// as they are, beside this ROM's backup under the name given.
std::string foreignBackups(const std::vector<std::string> &foreign, const std::string &backup);
std::string keptChanged(const std::string &kept);
// Why no backup could be written under its name.
std::string backupNameIsFolder(); // "A folder has its name."
std::string backupNameIsBrokenLink();
std::string backupNamesTaken(const std::string &last);
// Asked before a save writes over another program's change.
std::string overwriteQuestion(const std::string &changed);

// Where party sizes can change: the room left ("0 + 1050"), what it means,
// or why they are fixed.
std::string roomLeft(long records, long unused);
std::string roomLeftDetail(long records, long unused);
std::string sizesFixed(); // "Sizes fixed"
std::string notEnglishStatus(); // "Not English": a release in another language
// The open dialog's caption, naming the games given ("Pokémon Red", ...):
// every game Corvelle knows.
std::string openCaption(const std::vector<std::string> &games);
// check's finding for a ROM of no game Corvelle knows: "The ROM is none of
// Pokémon Red, Pokémon Blue and Pokémon Yellow".
std::string noKnownGame(const std::vector<std::string> &games);
std::string sizesFixedDetail(const std::string &why); // "Party sizes cannot change: why."

// Trainers and the steps of the history.
std::string trainerName(const std::string &className, long index); // "Lass 02"
// A class named on the command line that the offsets file does not list.
std::string noSuchClass(const std::string &className);
// "Lass has trainers 00 to 02: there is no trainer 03."
std::string noSuchTrainer(const std::string &className, long trainers, long index);
std::string levelStep(const std::string &trainer, int level); // "Level of Lass 02 to 42"
std::string memberLevelStep(const std::string &trainer, int member, const std::string &species, int level);
std::string speciesStep(const std::string &trainer, int member, const std::string &species);
std::string addStep(const std::string &trainer);
std::string removeStep(const std::string &trainer);
std::string perMemberStep(const std::string &trainer);
std::string sharedLevelStep(const std::string &trainer, int level);
std::string partyStep(const std::string &trainer);
std::string pasteStep(const std::string &trainer); // "Paste Party to Lass 02"
// Paste Party finds no party in the clipboard, or a trainer it cannot change.
std::string noPartyToPaste();
std::string cannotPasteHere(const std::string &trainer);
// "Levels of 214 trainers ×1.2", "… +3", "… ×1.2 +3".
std::string levelsStep(std::size_t trainers, double scale, int add);
std::string unsavedCount(std::size_t trainers); // "3 trainers changed"
// What a bulk change of levels does: "1043 levels of 214 trainers change;
// 12 levels are held at 1 or 100.", or that it changes none.
std::string levelChangeSummary(std::size_t trainers, int levels, int clamped);
// How each level is worked out, for the dialog and the command's help.
std::string levelChangeRule();
// Asked before the document is closed with changes not saved.
std::string unsavedQuestion(const std::vector<std::string> &trainers);
std::string differentLevelsQuestion();

// Pictures and party cards.
std::string prize(int money); // "Prize: ¥165"
// A picture that cannot be shown, named: "Pikachu (025): the picture runs
// past the end of its bank."
std::string pictureFailed(const std::string &what, const std::string &problem);
std::string cardWritten(const std::string &trainer, const std::string &file);
// A picture is written as PNG only: a file named for another format is refused.
std::string pngNameRefused(const std::string &file);
std::string picturesCaption(); // "Trainer and Pokémon", under the party
std::string exportCardCaption(); // "Export Party Card"
// The save dialog's filters, one for each palette a card is drawn in.
std::string cardFilterGreys();
std::string cardFilterGreen();
// The overview of every trainer.
// "214 of 391 trainers", and ", 3 selected" where some are.
std::string trainersShown(std::size_t shown, std::size_t total, std::size_t selected = 0);
// Which trainers Change Levels takes: those selected, or all the table shows.
std::string levelChangeScope(std::size_t trainers, bool selected);
std::string noTrainerMatches(); // the command line's selection takes none
std::string chartNameRefused(); // "Name the chart with .png or .svg at its end."
// Above an exported chart: "Level curve of red.gb, Pokémon Red", and
// ": trainers matching "tower"" where a filter is set.
std::string chartTitle(const std::string &romFile, const std::string &game, const std::string &filter);
// The level curve's words: a point's level, the legend, the axes, and the
// chart's name where it has no title.
std::string curvePointLevel(int level); // "Level 12"
std::string curveTrainers(); // "Trainers"
std::string curveLeaders(bool narrow); // "Gym leaders, Elite Four, Champion", or "Leaders"
std::string curveSaved(); // "As saved"
std::string curveTarget(); // "Target"
std::string curveBadgesAxis(); // "Badges"
std::string curveLevelAxis(); // "Level"
std::string curveUntitled(); // "Level curve"
// How the overview tells a party's strongest member, for its column.
std::string strongestMeasure();

// Moves and stats, as the game builds a trainer's Pokémon.
std::string movesCaption(); // "Moves and Stats", the main window's group
// What the five stats are, and that the game gives every trainer's
// Pokémon the same fixed DVs: a tooltip.
std::string statsMeaning();
std::string noMove(); // "—": an empty move slot
std::string unknownMove(int id); // "Unknown move ($A6)"
std::string movesUnknown(); // "Moves unknown"
std::string statsUnknown(); // "Stats unknown"
// "HP 36, Attack 20, Defense 52, Speed 26, Special 15: 149 in all"
std::string statsTotal(int hp, int attack, int defense, int speed, int special, int total);
// What marks a special move before its name, "★", and what it means.
std::string specialMoveMark();
std::string specialMoveLegend();
std::string ordinal(int n); // "1st", "2nd", "3rd", "4th"
// Why a species' moves or stats cannot be known, named by its label
// ("Geodude", "Unknown ($1F)").
std::string notAPokemon(const std::string &species);
std::string noBaseStatsEntry(const std::string &species, int number);
std::string baseStatsOutside(const std::string &species);
std::string learnsetPointerOutside(const std::string &species);
std::string learnsetPointerBroken(const std::string &species, int pointer);
std::string learnsetRunsOff(const std::string &species);
std::string evolutionsBroken(const std::string &species);
std::string dvsNotFound(long offset);
std::string dvsDisagree(long first, long second);
// The special-move tables, as the sentences below name them.
std::string gymMoveTable(); // "the gym leaders' move table"
std::string classMoveTable(); // "the class move table"
std::string trainerMoveTable(); // "the special-move table"
// Why the special moves of a party cannot be known.
std::string specialTableNotFound(const std::string &table, long operand);
std::string specialTableRunsOff(const std::string &table);
std::string specialTableMalformed(const std::string &table, long offset);
std::string championMovesNotFound(long operand);
std::string moveSlotOutside(const std::string &trainer, int slot);
// Where a special move came from, for a tooltip on it: "Brock's gym: Bide
// in the 3rd slot of the 2nd Pokémon". Slots and members count from 1.
std::string gymMove(const std::string &className, const std::string &move, int slot, int member);
std::string classMove(const std::string &className, const std::string &move, int slot, int member);
std::string championMove(const std::string &className, const std::string &move, int slot, int member);
std::string championStarterMove(
    const std::string &className, const std::string &starter, const std::string &move, int slot, int member);
std::string trainerMove(const std::string &trainer, const std::string &move, int slot, int member);

// Special moves changed by the user: the step, and why a slot takes none
// (tooltips and refusals alike). Slots and members count from 1.
std::string specialMoveStep(const std::string &trainer); // "Special Move of Brock 00"
std::string specialMovesNeedPerMember();
std::string noSuchMember(const std::string &trainer, int members, int member);
std::string noSuchMoveSlot(int slot);
std::string notAMove(int id); // "$A6 is not a move."
std::string notAGameClass();
std::string noSpecialMovesHere();
std::string gymMoveSlotOnly(const std::string &className, int slot);
std::string gymMoveStays(const std::string &className);
std::string classMoveSlotOnly(const std::string &className, int slot, int member);
std::string classMoveShared(const std::string &className);
std::string classMoveStays(const std::string &className);
std::string championSlotsOnly(const std::string &className, int slot, int first, int starter);
std::string championMoveShared(const std::string &className);
std::string championMoveStays(const std::string &className);
std::string trainerNumberTooHigh(const std::string &trainer);
std::string moveListElsewhere(long offset);
std::string unusedSpaceNotFree(const std::string &why);
// Where the ROM's own party code does not read the parties Corvelle would
// write: the whole ROM's reason, in full ("This ROM's party code does not
// read its trainers from $39D3B: ..."), or none found ("Corvelle cannot
// find this ROM's party code (why): ..."); and the few words a party shows
// ("Read-only: " + them + " at $39D99").
std::string partiesReadElsewhere(long tableOffset);
std::string partyCodeNotFound(const std::string &why);
std::string partiesNotReadThere();
// A class whose offset is not the one the game's table holds for it.
std::string classNotInTable();
std::string classReadElsewhere(const std::string &offset);
// Why an edit of a party that Save cannot write is refused.
std::string partyNotWritable(const std::string &why);
std::string noRoomForSpecialMove(long missing);
std::string specialMovesNotWritten(); // they did not read back as written
// A special move asked for, "Earthquake in the 3rd slot of the 2nd Pokémon"
// (an empty move: "the 3rd slot of the 2nd Pokémon as learned"), and two
// such that cannot both be.
std::string specialMoveAsked(const std::string &move, int slot, int member);
std::string specialMovesConflict(const std::string &first, const std::string &second);
// Red and Blue's gym leaders have one special move: put on another member,
// it leaves the one that has it.
std::string gymMoveLeaves(const std::string &className, int member);
// A party pasted without its special moves: to whom, and why.
std::string specialMovesLeftBehind(const std::string &trainer, const std::string &why);
// Choosing a special move in the window: the choice that takes it away,
// and what a slot that takes one says it does.
std::string asLearned(); // "As learned"
std::string chooseSpecialMove();

// The check with the game: the game's own party code run on the ROM.
// Its refusal, naming the games given: "This ROM's party code is not
// Pokémon Red/Blue/Yellow's: the check with the game cannot run".
std::string gameCheckRefused(const std::vector<std::string> &games);
// mGBA's library could not be loaded: which one, and why in its loader's words.
std::string gameCheckUnavailable(const std::string &why);
// What the editor says and what the game built, in words: a Pokémon
// ("Pidgey Lv12"), a party ("2 Pokémon: Pidgey Lv12, Rattata Lv12", "no
// Pokémon"), one
// member ("Pokémon 2: Pidgey Lv12"), its moves ("Pokémon 2's moves: Tackle,
// Growl, —, —") and its stats ("Pokémon 2's stats: HP 35, Attack 20, Defense
// 18, Speed 25, Special 16", given in that order).
std::string checkedPokemon(const std::string &species, int level);
std::string checkedParty(const std::vector<std::string> &members);
std::string checkedMember(int position, const std::string &pokemon);
std::string checkedMoves(int position, const std::vector<std::string> &moves);
std::string checkedStats(int position, const std::vector<int> &stats);
std::string gameHung(); // the game's code did not return
std::string gameCountOutside(int count); // "a party count of 7, outside 1 to 6"
// One difference, whole: "Lass 02: the editor says …; the game built …".
std::string checkDifference(
    const std::string &trainer, const std::string &editorSays, const std::string &gameBuilt);
// A trainer the game built with the species and levels the editor says,
// compared without the moves or the stats that Corvelle could not compute
// (why: a sentence or more). Whole: "Brock 00: compared on species, levels
// and stats only, as Corvelle could not compute the moves: …"; and in the
// list's two columns: "Moves unknown: …" beside "the same species, levels
// and stats; moves not compared".
std::string comparedInPart(
    const std::string &trainer, bool withoutMoves, bool withoutStats, const std::string &why);
std::string notComputed(bool withoutMoves, bool withoutStats, const std::string &why);
std::string builtAlike(bool withoutMoves, bool withoutStats);
// A clause of the summary: "11 compared on species, levels and stats only:
// Brock 00, …".
std::string gameCheckInPart(bool withoutMoves, bool withoutStats, const std::vector<std::string> &trainers);
// After a whole check: "391 of 391 trainers built by the game as Corvelle
// reads them." and, where some differ, the trainers named after it, then
// the clauses of gameCheckInPart.
std::string gameCheckSummary(std::size_t agree, std::size_t total, const std::vector<std::string> &differing,
    const std::vector<std::string> &inPart = {});
std::string gameCheckCancelled(); // the check stopped before the last trainer
// Why a ROM cut short is not checked: its cutShort() sentence, then this.
std::string gameCheckCutShort(const std::string &cutShort);
// Where the ROM the game ran is not the one shown: trainers whose unsaved
// changes it lacks, Save refusing them; and edits made after the check.
std::string gameCheckUnsavedNotChecked(const std::vector<std::string> &trainers);
std::string gameCheckBeforeEdits();
std::string gameCheckUnsavedIncluded(); // it ran the ROM as shown
// The window's status bar after a check: "Checked by the game: 391/391",
// "Checked by the game: 3 of 391 differ", or where some were compared in
// part "Checked by the game: 380/391 in full"; "Checked before your edits:
// …" when the parties shown are not those it checked. While it runs; its
// tooltip, of the ROM as saved or as shown.
std::string gameCheckStatus(std::size_t differing, std::size_t inPart, std::size_t total, bool beforeEdits);
std::string gameCheckRunning();
std::string gameCheckNotRun(); // it failed or was cancelled; the reason in the tooltip
std::string gameCheckStatusTip(bool unsavedIncluded);
// The results dialog's title and its line when all agree.
std::string gameCheckTitle();
std::string gameCheckAllAgree(std::size_t total);

// The game booted in the emulator did not get going: "The game did not
// start in the emulator: its screen stayed off." The reasons follow.
std::string gameDidNotStart(const std::string &why);
std::string startScreenOff();
std::string startCrashed();
std::string startOutsideRom();

// The battle shown by the game's own code.
// Why none was shown: "The game did not reach a battle in the emulator: …".
std::string battleNotReached(const std::string &why);
std::string introNotFinished(int frames); // the button script never reached the overworld
std::string battleScreenBlank();
std::string battleStalled(int frames); // nothing happened that the preview waits for
std::string battleNoGameClass(const std::string &className); // a class of the offsets file only
std::string playerPartyNotBuilt(); // the game's add-Pokémon routine did not return
std::string battlePartyEmpty(); // the player's party has no Pokémon
std::string battlePartyTooLarge(); // more than six
// The preview and the test battle in the window.
std::string previewBattleTitle(const std::string &trainer); // "Battle with Brock 00"
std::string showBattleStart(); // the button that shows the start again
std::string saveScreen(); // "Save PNG…"
std::string screenScale(); // "Zoom:"
std::string previewRunning(); // while the game runs to the battle menu
std::string battleBooting(); // while the game presses through its intro
std::string previewScreen(int number, int total); // "Screen 2 of 4"
std::string previewNoText(); // a screen whose text box is empty
std::string playerParty(); // the label of the party chooser
std::string playBattle(); // the button that plays the battle from the start
std::string restartBattle();
std::string battleKeys(); // which keys are the Game Boy's buttons
std::string battlePlaying();
std::string battleWon(const std::string &player, const std::string &trainer, long prize);
std::string battleLost(const std::string &player, const std::string &trainer);
std::string battleRomChanged(); // an edit or a save since the battle started: restart it?
// The command line's preview: one line per screen, "01.png: BROCK wants to fight!".
std::string previewLine(const std::string &file, const std::string &text);
std::string badPlayerMember(const std::string &text); // "--party": "PIKACHU:x" is not SPECIES:LEVEL

} // namespace corvelle::messages
