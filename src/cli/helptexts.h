// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What corvelle-cli --help and COMMAND --help print, one text a command;
// the general help's list of commands is made from the command table.
// They are also the manual page (packaging/man), so they say every option.

#include "game/speciesdata.h"
#include "overview/levelchange.h"
#include "party/party.h"
#include "render/levelcurve.h"

namespace corvelle::cli {

// The limits the texts state in words, as the core has them: a change to
// one of these is a change to the help.
static_assert(maxMembers == 6 && moveSlotCount == 4 && minLevel == 1 && maxLevel == 100);
// These ranges appear in the texts below: maxScale 10 as "0 to 10 (1000%)" for levels and balance,
// maxAdd 99 as "-99 to 99", maxStage 8 as "0 to 8" and the nine targets L0 to L8, and curveMaxSide
// as curve's "1 to 10000", which runCurve also passes to wholeNumber. Changing a limit stops the
// build until the text is checked.
static_assert(maxScale == 10.0 && maxAdd == 99 && maxStage == 8 && render::curveMaxSide == 10000);

// Before the list of commands, and after it: each command's line there is
// its row's.
inline constexpr const char *generalHelpHead = R"text(Usage: corvelle-cli [--ini FILE] COMMAND ...

Dumps, checks and edits the trainer parties of a Pokemon Red, Blue or Yellow
ROM image, finding each trainer class through the offsets file.

Commands:
)text";

// Printed after the command list built from the command table. The exit codes here are the general
// rule. The command texts below say when a finding, rather than a failure, gives 1: check, verify,
// class --game, hints and picture --all.
inline constexpr const char *generalHelpTail = R"text(Options:
  --ini FILE             the offsets file (default: the ROM's release's,
                         offsets.ini for Red and Blue, offsets-yellow.ini for
                         Yellow, in the working directory, else in the user's
                         configuration folder, else the sample installed with
                         Corvelle)
  -h, --help             this help; COMMAND --help tells more about a command
  --version              the program's name and version

Exit codes: 0 done, 1 failed (or check or verify found something wrong), 2 wrong usage.
)text";

// The seven columns listed here are the seven entries of dump's columns table, in the same order.
// A row for lost trainers fills only class, index range, offset and "no party: " with the reason,
// and prints "-" in the other three. The --moves lines use builtMemberText's tab-separated form.
inline constexpr const char *dumpHelp = R"text(Usage: corvelle-cli dump ROM [--json] [--moves] [--ini FILE]

Prints one line per trainer of every class in the offsets file, tab-separated:
class, trainer index (hex, as the window lists it), record offset, format,
level, members, location.

  format   simple, per-member (a level for each member), or
           "no party: " and the reason no record was found
  level    the level all members share; - for a per-member record
  members  species names, "Unknown ($1F)" for an id that no species has;
           "Pidgey Lv9" in a per-member record
  location where the player meets the trainer in the English release
           ("Unused" for a party no trainer uses); - where the offsets
           file does not describe that release's class

When the ROM ends before a class's records do, one line stands for every
trainer that is lost, with an index range such as 0D-0F.

  --json   the same as a JSON object {"rom", "game", "trainers": [...]},
           one trainer object per line, in export's form ("special" names
           the special moves the game gives, by member and move slot)
  --moves  below each trainer, one line per member as the game builds it for
           battle, tab-separated after a tab: species and level, its moves
           (a special move starred: "Tackle, Screech, ★ Bide"), its stats
           ("HP 36 Atk 20 Def 52 Spd 26 Spc 15"). With --json, each trainer
           gains "members": [{"species", "level", "moves": ["Tackle", ...],
           "stats": {"hp", "attack", "defense", "speed", "special"},
           "special": {"3": "Bide"}}, ...], empty move slots left out
)text";

// Lines starting "info: " are reports, not findings, and do not change the exit code. Only
// findings make check exit 1, so a ROM with only info lines still exits 0 with its summary.
inline constexpr const char *checkHelp = R"text(Usage: corvelle-cli check ROM [--ini FILE]

Checks the offsets file against the ROM and prints one line per finding:
a class offset outside the ROM; a class whose trainers cannot all be found
inside the ROM; a record with no member or more than six, or with a level
per member and a last level without a species; a species id that no species
has; a class whose last record does not end where the next listed class
begins, when the two lie back to back (the next one begins after it, at most
256 bytes from its end) and no record of it is broken; a ROM that is none of
Pokemon Red, Blue and Yellow; a header checksum at 0x14D that a real Game Boy
would refuse to start.

Lines that begin "info: " are not findings: whether the game's trainer table
checks, and so whether party sizes can change, with the bytes left for
parties; where offsets.ini gives another offset than the table (the table's
is used) or another trainer count than the game; how many records of a class
have a level per member (the game's own, valid); and a global checksum at
0x14E-0x14F that no longer matches the contents.

Exits 0 with a one-line summary when nothing is wrong, 1 when something is.
)text";

// The second usage form takes only --move, so it changes special moves without touching species or
// levels. Changing party size or kind depends on the trainer table that check reports on. Every
// refusal listed at the end leaves the file exactly as it was.
inline constexpr const char *setHelp
    = R"text(Usage: corvelle-cli set ROM CLASS INDEX (--level N | --levels N[,N...])
                         --species NAME[,NAME...] [--kind K] [--move MEMBER:SLOT=MOVE]...
                         [--no-backup] [--ini FILE]
       corvelle-cli set ROM CLASS INDEX --move MEMBER:SLOT=MOVE... [--no-backup]

Changes one trainer's party and saves the ROM, replacing the file only once
it is written whole.

  CLASS      a section name of the offsets file, such as "Bug Catcher"
  INDEX      the trainer index in hex, as the window lists it: 00, 0A, 100
  --level N  the level all members share, 1 to 100; in a party with a level
             for each member, every member's level
  --levels   one level for each member, separated by commas, in a party with
             a level for each member (the gym leaders, the Elite Four, most
             rival battles): --levels 12,14
  --species  one species name per member of the party, separated by commas,
             in any letter case: --species "Pidgey,Nidoran (m)"
  --kind K   simple (one level shared) or per-member (a level for each); the
             party's own kind unless given
  --move MEMBER:SLOT=MOVE
             a special move: the game puts MOVE into move slot SLOT (1 to 4)
             of Pokemon MEMBER (1 to 6) of this party; MOVE is a move's name
             in any case, spaces and punctuation aside, or "learned" to take
             a special move away. Give it once per slot. Red and Blue reach
             only some slots of a few parties (a gym leader's party: the 3rd
             slot of any member; the Elite Four: the 5th Pokemon's 3rd slot,
             for the whole class; the Champion: the 1st and 6th Pokemon's 3rd
             slot); Yellow any slot of any trainer, its table moved into the
             bank's unused space when it grows past its place
  --no-backup  do not keep the untouched ROM as ROM.bak before the first save

A party keeps its size and kind in place. Another number of species (one to
six) or another kind needs the game's trainer table, which check tells about:
then the parties of all classes are laid out anew, in the party records and,
where needed, the bank's unused space, and the table is rewritten.

Before it first writes a ROM, set keeps the file as it was in ROM.bak beside
it (red.gb.bak for red.gb), unless a file of that name is there already; if
that backup cannot be written, nothing is saved. A ROM changed by another
program between reading and writing is not overwritten.

Nothing is written, and the file stays as it was, for a level of 0 or above
100, for Missingno. (either would end the party early and shift every later
trainer of the class), for --levels on a party that shares one level, for
another size or kind where the table does not check or the parties no longer
fit, and where no party is found.
)text";

// The sample record shows the layout: one trainer per line, with "special" holding one entry per
// member. A member's entry is null or an object keyed by slot number as a string, 1 to 4. Here
// Onix, the second member, gets Bide in slot 3. apply reads this same form back.
inline constexpr const char *exportHelp = R"text(Usage: corvelle-cli export ROM [-o FILE] [--ini FILE]

Writes every trainer's party as JSON, to FILE or to standard output: an
object {"game", "trainers": [...]} with one trainer a line, in class and
index order, so that it keeps well in version control and diffs well:

  {"class":"Brock","index":"00","kind":"per-member","levels":[12,14],
   "location":"Pewter Gym","special":[null,{"3":"Bide"}],
   "species":["Geodude","Onix"]}

A party that shares one level has "level" in place of "levels". A species id
that no species has is written "Unknown ($1F)". "special", written where a
party has special moves, lists for each Pokemon null or the moves the game
puts into its move slots (1 to 4). Edit the file and give it to apply.
)text";

// This describes saveChanges as the commands use it. Refusals are checked before any change, each
// is listed with a count and the exit code is 1. --dry-run prints each party before and after,
// then the summary, and writes nothing. An entry that matches the ROM is not passed on as a
// change.
inline constexpr const char *applyHelp
    = R"text(Usage: corvelle-cli apply ROM FILE [--dry-run] [--no-backup] [--ini FILE]

Reads a file written by export, perhaps edited since, and makes every change
it asks for in one save. Trainers whose entry is as the ROM holds them are
not touched. Every rule of the window's Save applies to each changed trainer
(levels 1 to 100, no Missingno., one to six Pokemon; another size or kind
only where the game's trainer table checks); if any entry is refused, each
refusal is listed with its class and index and nothing is written.
"location" is the game's and is not changed. An entry's "special" gives all
the special moves of that party (a slot it leaves out is as learned; see set
--move for the slots each game reaches); an entry without "special" leaves
them as they are.

  --dry-run    lists what would change, and writes nothing
  --no-backup  as for set: no ROM.bak before the first save
)text";

// The two forms are told apart by --apply. A patch is made from a pair of ROMs, with the format
// chosen by the .ips or .bps suffix of -o. When applying, the format is chosen by the patch's
// first bytes, not its name.
inline constexpr const char *patchHelp = R"text(Usage: corvelle-cli patch ORIGINAL EDITED -o FILE.ips|FILE.bps
       corvelle-cli patch --apply ROM PATCH -o OUT

The first form writes a patch that turns ORIGINAL into EDITED, in the format
the name of FILE gives: IPS (.ips) or BPS (.bps, with the checksums of both
ROMs and of itself). Share the patch, never the ROM.

The second form applies an IPS or BPS patch (told apart by its first bytes)
to ROM and writes the result to OUT. A BPS patch is refused for another ROM
than the one it was made from, or when it is damaged.
)text";

// CLASS and INDEX are read as for set. INDEX is hex and goes through indexOperand's check. The
// palette choice is limited to greys and green, with greys as the default.
inline constexpr const char *cardHelp = R"text(Usage: corvelle-cli card ROM CLASS INDEX -o FILE.png
                         [--palette greys|green] [--ini FILE]

Draws one trainer's party card as a PNG picture, as the window's File >
Export Party Card does: the trainer's picture, name, location and the prize
that beating the party pays, and each Pokemon's picture with its name,
level and four moves as the game gives them (a star marks a move the game
sets for that trainer), in the four shades of the Game Boy. The pictures are
decoded from the ROM itself, so a hack's own pictures show; one that cannot
be decoded leaves its frame empty. No display is needed.

  CLASS      a section name of the offsets file, such as "Bug Catcher"
  INDEX      the trainer index in hex, as the window lists it: 00, 0A, 100
  -o FILE    the PNG file to write
  --palette  greys (white to black; the default) or green (the first Game
             Boy's green screen)
)text";

// There are three exclusive forms: a species, a trainer class, or --all. The counts 151 and 47 set
// the file names, 001 to 151 and 01 to 47. With --all, a picture that fails to decode does not
// stop the others but still makes the exit code 1.
inline constexpr const char *pictureHelp
    = R"text(Usage: corvelle-cli picture ROM SPECIES -o FILE.png [--ini FILE]
       corvelle-cli picture ROM --trainer CLASS -o FILE.png
       corvelle-cli picture ROM --all -o DIR

Writes front pictures that the ROM holds as PNG files: each the 56x56 frame
the game shows it in during a battle, in four greys from white (shade 0) to
black (shade 3).

  SPECIES          a species name in any letter case ("Nidoran (m)"), or a
                   Pokedex number from 1 to 151
  --trainer CLASS  a trainer class's picture: the class's name in the game
                   ("Jr. Trainer (m)", "Juggler (unused)"), or its number
                   from 1 to 47 in the game's trainer table
  --all            every picture into the folder DIR: DIR/pokemon/001.png to
                   151.png by Pokedex number, DIR/trainers/01.png to 47.png
                   by the classes' numbers in the trainer table

A picture that cannot be decoded (a damaged ROM, or a hack's broken picture)
is named on standard error and nothing is written for it; with --all every
other picture is still written, and the exit code is 1.
)text";

// Worked example: with --scale 120% --add -3, level 10 becomes 10 x 1.2 - 3 = 9. Level 90 becomes
// 105 and is held at 100, counted among the held levels. Halves round up, so 115% of 10 is 11.5,
// which becomes 12. With --scale 0 --add 5, every level becomes 5. Refusals and --dry-run follow
// saveChanges.
inline constexpr const char *levelsHelp
    = R"text(Usage: corvelle-cli levels ROM (--scale F | --add N) [--scale F] [--add N]
                         [--from-stage S] [--class C] [--location TEXT]
                         [--dry-run] [--no-backup] [--ini FILE]

Changes the levels of many trainers at once, as the window's Change Levels
does, and saves the ROM in one save. Prints each changed trainer's party
before and after ("Lass 02: Lv10 Pidgey -> Lv12 Pidgey"), then how many
levels changed and how many were held at 1 or 100.

Each level becomes level x scale + add, rounded to the nearest whole level
(halves up: 115% of 10 is 12), then kept within 1 to 100. A level that the
change leaves as it is stays as stored. Without --from-stage, --class and
--location, every trainer's party changes, those no trainer uses too.

  --scale F        a factor (1.2) or a percentage (120%), from 0 to 10
                   (1000%); 0 with --add N sets every level to N
  --add N          levels to add, from -99 to 99: --add -3 takes three off
  --from-stage S   only the trainers the player usually meets holding S
                   badges or more, 0 to 8 (never a party no trainer uses)
  --class C        only the trainers of class C, a section name of the
                   offsets file, such as "Bug Catcher"
  --location TEXT  only the trainers met where the place's name holds TEXT,
                   case and accents aside: --location "Mt. Moon"
  --dry-run        lists what would change, and writes nothing
  --no-backup      as for set: no ROM.bak before the first save

Every rule of the window's Save applies, as for apply: if any party is
refused, each refusal is listed with its class and index and nothing is
written.
)text";

// The default size of 1200 x 600 is render::chartFileSize, which runCurve starts from; only the
// upper bound is asserted above. Each side is checked by wholeNumber from 1 to curveMaxSide, and
// -o must end in .svg or .png, as runCurve requires.
inline constexpr const char *curveHelp
    = R"text(Usage: corvelle-cli curve ROM -o FILE.svg|FILE.png [--width W] [--height H]
                         [--ini FILE]

Draws the game's level curve, as the window's All Trainers shows it: each
trainer's highest level against the badges the player usually holds on
meeting the trainer, and the gym leaders, the Elite Four and the Champion
joined by a line in the order a play-through meets them (the Champion's
three parties, of which the player meets one, stand above each other and
the line meets them once). Parties that no trainer uses are left out; the
ROM's file name and game stand above the chart. The picture is written as
SVG (one element a trainer, with the trainer and its level as its title) or
PNG, by the name of FILE. It needs no display.

  -o FILE      the picture to write, FILE.svg or FILE.png
  --width W    its width in pixels, 1 to 10000 (default 1200)
  --height H   its height in pixels, 1 to 10000 (default 600)
)text";

// The level can reach 255, not 100 as for set, so that a stored byte above 100 can still be built.
// The output line has the same form as builtMemberText but without special moves, which only dump
// --moves adds.
inline constexpr const char *movesHelp = R"text(Usage: corvelle-cli moves ROM SPECIES LEVEL [--ini FILE]

Prints what a Pokemon of SPECIES (a name in any letter case) gets at LEVEL
(1 to 255: a party byte another tool stored above 100 is built as it is)
from the ROM's own tables, as a trainer's Pokemon: tab-separated,
species and level, its moves (the last four it knows by that level, empty
slots left out), and its stats ("HP 36 Atk 20 Def 52 Spd 26 Spc 15"). A
trainer's special moves come on top of these: dump --moves shows them.
)text";

// Exit 1 covers three cases: a difference, a trainer compared only in part, and a check that
// cannot run. A trainer whose moves or stats are unknown is never counted as agreeing, so the
// summary's "N of N" needs every field compared.
inline constexpr const char *verifyHelp = R"text(Usage: corvelle-cli verify ROM [--json] [--ini FILE]

Has the game's own party-reading code build every trainer's party, in an
emulated Game Boy (mGBA's library, libmgba), from the ROM as it is on disk,
and compares what it built with what Corvelle reads: each member's species,
level, four moves and five stats. The gym leaders' and the champion's
parties are built with the bytes their battles set, so their special moves
count. Nothing is written.

Prints one line per difference (the trainer, what Corvelle says, what the
game built), a trainer whose code did not return as a difference of its own,
then a summary: "391 of 391 trainers built by the game as Corvelle reads
them." A trainer whose moves or stats Corvelle could not compute (a learnset
pointer broken, the DVs not found) is compared on the rest only and not
counted as agreeing: a line says what was left out and why, and the summary
names it ("1 compared on species, levels and stats only: Brock 00").

  --json   the results of every trainer as JSON, for scripts ("agrees" only
           where everything was compared; "notCompared" lists "moves" or
           "stats" left out)

The check runs only on a ROM whose party code is the release's own. It says
nothing of the map scripts that start the battles, the pictures or the
battle AI.

Exits 0 when the game built every party as Corvelle reads it, 1 when one or
more differ or were compared in part, or the check cannot run.
)text";

// The prize is the multiplier times the last Pokemon's level. For example, multiplier 150 at level
// 70 gives 10500, which is past 9999 and is warned of. --json and --game are exclusive, and --game
// exits 1 when any class differs.
inline constexpr const char *classHelp
    = R"text(Usage: corvelle-cli class ROM [CLASS] [--json | --game] [--ini FILE]

Prints the trainer classes as the game reads them from the ROM's own tables,
found through the code that reads each one: the name the battle texts print
("BROCK wants to fight!"), the prize multiplier (what beating a trainer pays
for each level of its party's last Pokemon), the battle AI (the routine the
game runs before each enemy move, and how many times it may act for each
Pokemon) and the move-choice layers (the scoring steps the game runs over
the enemy's moves). The rival's classes print the name the player chose.

Without CLASS, one tab-separated line per class. With CLASS (the offsets
file's name or the game's, in any letter case), the class in full: what
each of its trainers pays, a warning where a party's last level would push
the prize past 9999, the AI and each layer in a sentence.

  --json   as JSON: {"class", "id", "name", "multiplier", "ai", "uses",
           "layers"}, "ai" naming the class whose routine it is ("None" for
           the one most classes share); no "name" for the rival's classes
  --game   has the game's own code fetch each class's name and prize from the
           ROM as it is on disk (GetTrainerInformation, run in an emulated
           Game Boy as verify runs the party code; mGBA's library): one line
           a class, the name it printed, the multiplier, and "as read" or
           "differs" beside what Corvelle reads. Exits 1 where any differs.
)text";

// The bounds stated here are name 1 to 12 characters, prize 0 to 9999, uses 0 to 255 with 0
// meaning no limit, and each layer 1 to 4. A name or layer list that outgrows its place is moved,
// and its pointer is rewritten, before the table is read back.
inline constexpr const char *setClassHelp
    = R"text(Usage: corvelle-cli set-class ROM CLASS [--name N] [--prize N] [--ai CLASS2 [--uses N]]
       [--layers L[,L...]] [--no-backup] [--ini FILE]

Changes a trainer class as a whole and saves the ROM, as the window's Save
does: every table written, then read back as the game reads it, before
anything reaches the file.

  --name N       the name the battle texts print: 1 to 12 of the game's
                 characters (A-Z a-z 0-9, space and . - ' ! ? / , ( ) : ;
                 [ ] é ♂ ♀ ¥ ×); the defeat speech says it too. Not for the
                 rival's classes, named by the player
  --prize N      the prize multiplier, 0 to 9999; a party whose last level
                 would push the prize past 9999 is warned of
  --ai CLASS2    the battle AI that CLASS2 has in this release ("Brock": a
                 Full Heal when a status strikes; "None": no item)
  --uses N       how many times the AI may act for each Pokemon, 0 to 255
                 (0: no limit)
  --layers L,... the move-choice layers, each 1 to 4, in the game's order;
                 "none" for no layer
  --no-backup    keep no copy of the untouched ROM

Names and layer lists that no longer fit where the game keeps them move to
the bank's unused space, the code's pointer to them rewritten.
)text";

// Without --party, the starters are set two levels above the trainer's strongest member. Against a
// strongest Lv14 they are Lv16. --party takes one to six SPECIES:LEVEL pairs. Exit 1 means the
// battle menu was never reached.
inline constexpr const char *previewHelp
    = R"text(Usage: corvelle-cli preview ROM CLASS INDEX [--party SPECIES:LEVEL,...] -o DIR [--ini FILE]

Has the game's own code play the start of that trainer's battle in an
emulated Game Boy (mGBA's library, libmgba) and writes each screen it stops
on into DIR as a PNG file of the Game Boy's 160 x 144 pixels: every text box
that waits for A ("BROCK wants to fight!"), each Pokemon the trainer sends
out, and the battle menu, where it ends. Prints one line per screen: the
file's name and the text its text box shows, read from the screen.

The game presses through its own title screen and new-game intro to the
player's bedroom (about a second), adds the player's party with its own
routine, sets what the battle's map script would set (a gym leader's
special move, the champion's rival starter, the rival's name "BLUE") and
lets the overworld start the battle. The ROM file is read, never written.

  --party SPECIES:LEVEL,...  the player's party, one to six Pokemon
                             ("Pikachu:20,Pidgey:12"); without it, the three
                             starters' lines two levels above the trainer's
                             strongest Pokemon
  -o DIR                     where the PNG files go (made if missing)

Exits 0 when the battle reached its menu, 1 when the game did not reach the
battle (its intro or battle screen is not the game's, or it stalled).
)text";

// The thresholds in worked form: late-evolution notes a Caterpie from level 22, which is 7 + 15.
// weak-leader warns when a total of 400 faces an earlier total of 421, a gap of 21, more than 5%
// of 421. off-curve needs a gap of more than 10 from the stage median. Any hint makes the exit
// code 1.
inline constexpr const char *hintsHelp = R"text(Usage: corvelle-cli hints ROM [--json] [--ini FILE]

Lists where the parties break the game's own logic, as the window's View >
Hints does, one line per hint, tab-separated: the trainer, the member (from
1; - for the whole party), warning or note, the rule, and the sentence.
Then how many there are. Nothing is written.

The rules:
  early-evolution  a species below the lowest level at which the game's
                   evolutions can give it ("Pidgeot at level 12: Pidgeotto
                   becomes Pidgeot at 36"); item and trade steps are named
                   as such, with the least level their entries hold
  late-evolution   a note: a species 15 levels or more past its own level
                   evolution ("Caterpie at level 30: evolves at 7"); item
                   and trade evolutions never count
  no-damage        a Pokemon whose moves at its level, special moves
                   included, are all status moves (power 0 in the game's
                   move table, and no effect that hurts all the same, such
                   as Night Shade, Bide or Metronome), or that knows none
  weak-leader      a gym leader, one of the Elite Four or the Champion
                   whose strongest Pokemon (the highest total of its five
                   stats) is weaker, by more than 5% of its total, than a
                   trainer's met before them
  off-curve        a note: a party whose highest level stands more than 10
                   levels from the median of its stage's other battles
  odd-level        a stored level above 100
  odd-species      a stored species id that no Pokemon has

  --json   the hints as JSON, {"rom", "game", "hints": [{"class", "index",
           "member", "level", "rule", "text"}, ...], "summary"}

Exits 0 when there is no hint, 1 when there is any.
)text";

// Worked example for --within 3: the stage's level now is 20, the trainer's highest is 25 (an
// offset of +5, cut to +3), and the target is 30, so the highest becomes 33. A member at 21 moves
// by the same +8 to 29, which keeps the spread. Refusals and --dry-run work as in saveChanges.
inline constexpr const char *balanceHelp
    = R"text(Usage: corvelle-cli balance ROM --target leaders|F|L0,...,L8 [--within N]
                         [--evolve] [--dry-run] [--no-backup] [--ini FILE]

Moves the trainers' levels toward a target curve, as the window's Tools >
Balance does, and saves the ROM in one save. Prints each stage's level now
and its target, each changed trainer's party before and after ("Lass 02:
Lv10 Pidgey -> Lv12 Pidgey"), then how many levels changed.

A stage's level is the median of the highest levels of its battles other
than the leaders' (the gym leaders, the Elite Four and the Champion). Each
trainer's highest level goes to its stage's target, give or take what it
stood above or below its stage's level now, up to N levels; its other
members move by as much, so its spread is kept (each level kept within 1 to
100). Parties no trainer uses stay as they are.

  --target leaders  a smooth curve through the leaders' aces (their highest
                    levels, in the order a play-through meets them): each
                    stage's battles go to the curve halfway between the
                    leader before them and the one who closes the stage,
                    their spread below that one's ace; the leaders stay
  --target F        the game's own curve scaled: a factor (1.2) or a
                    percentage (120%), from 0 to 10; the leaders scale too
  --target L0,...,L8  nine levels, one for each stage from 0 to 8 badges;
                    each leader moves with its stage
  --within N        how far a trainer may stay from its stage's target, 0 to
                    20 levels (default 3)
  --evolve          a Pokemon whose level changes is evolved or de-evolved to
                    fit it, by the game's own level evolutions only (never
                    by an item or a trade): a Charmander moved to level 40
                    becomes a Charizard, a Pidgeot moved to 20 a Pidgeotto
  --dry-run         lists what would change, and writes nothing
  --no-backup       as for set: no ROM.bak before the first save

Every rule of the window's Save applies, as for apply: the parties are laid
out and read back the game's way before anything is written, and if any
party is refused, each refusal is listed and nothing is written.
)text";

} // namespace corvelle::cli
