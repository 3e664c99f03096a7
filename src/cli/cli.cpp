// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"

#include "application.h"

#include "commandline.h"
#include "document/document.h"
#include "document/romcheck.h"
#include "document/trainerjson.h"
#include "dump.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "overview/curveplot.h"
#include "overview/levelchange.h"
#include "overview/trainerrow.h"
#include "patch/patch.h"
#include "patch/patchfile.h"
#include "picturecommands.h"
#include "render/overviewcurve.h"
#include "rom/backup.h"
#include "rom/savefile.h"
#include "setparty.h"

#include <QRegularExpression>

#include <memory>
#include <ostream>
#include <sstream>

namespace corvelle::cli {

namespace {

constexpr const char *generalHelp = R"text(Usage: corvelle-cli [--ini FILE] COMMAND ...

Dumps, checks and edits the trainer parties of a Pokemon Red, Blue or Yellow
ROM image, finding each trainer class through the offsets file.

Commands:
  dump ROM [--json]      every trainer of every class, with its party
  check ROM              checks the offsets file against the ROM
  export ROM [-o FILE]   every trainer's party as JSON, one trainer a line
  apply ROM FILE [--dry-run]
                         makes the changes of such a file, all in one save
  patch ORIGINAL EDITED -o FILE.ips|FILE.bps
                         writes an IPS or BPS patch from two ROMs
  patch --apply ROM PATCH -o OUT
                         writes OUT: ROM with the patch applied
  set ROM CLASS INDEX (--level N | --levels N[,N...]) --species NAME[,NAME...]
                         changes one trainer's party, as the window's Save does
  card ROM CLASS INDEX -o FILE.png [--palette greys|green]
                         draws one trainer's party card, with the pictures
  picture ROM (SPECIES | --trainer CLASS | --all) -o FILE.png|DIR
                         writes the Pokemon and trainer pictures the ROM holds
  levels ROM (--scale F | --add N) [--from-stage S] [--class C] [--location TEXT]
                         changes the levels of many trainers, all in one save
  curve ROM -o FILE.svg|FILE.png
                         draws the game's level curve

Options:
  --ini FILE             the offsets file (default: the ROM's release's,
                         offsets.ini for Red and Blue, offsets-yellow.ini for
                         Yellow, in the working directory, else in the user's
                         configuration folder, else the sample installed with
                         Corvelle)
  -h, --help             this help; COMMAND --help tells more about a command
  --version              the program's name and version

Exit codes: 0 done, 1 failed (or check found something wrong), 2 wrong usage.
)text";

constexpr const char *dumpHelp = R"text(Usage: corvelle-cli dump ROM [--json] [--ini FILE]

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
           one trainer object per line
)text";

constexpr const char *checkHelp = R"text(Usage: corvelle-cli check ROM [--ini FILE]

Checks the offsets file against the ROM and prints one line per finding:
a class offset outside the ROM; a class whose trainers cannot all be found
inside the ROM; a simple record with no member or more than six; a species id
that no species has; a class whose last record does not end where the next
listed class begins, when the two lie back to back (the next one begins after
it, at most 256 bytes from its end); a ROM that is none of Pokemon Red, Blue
and Yellow.

Lines that begin "info: " are not findings: whether the game's trainer table
checks, and so whether party sizes can change, with the bytes left for
parties; where offsets.ini gives another offset than the table (the table's
is used) or another trainer count than the game; how many records of a class
have a level per member (the game's own, valid); and a global checksum at
0x14E-0x14F that no longer matches the contents.

Exits 0 with a one-line summary when nothing is wrong, 1 when something is.
)text";

constexpr const char *setHelp = R"text(Usage: corvelle-cli set ROM CLASS INDEX (--level N | --levels N[,N...])
                         --species NAME[,NAME...] [--kind K] [--no-backup] [--ini FILE]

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

constexpr const char *exportHelp = R"text(Usage: corvelle-cli export ROM [-o FILE] [--ini FILE]

Writes every trainer's party as JSON, to FILE or to standard output: an
object {"game", "trainers": [...]} with one trainer a line, in class and
index order, so that it keeps well in version control and diffs well:

  {"class":"Brock","index":"00","kind":"per-member","levels":[12,14],
   "location":"Pewter Gym","species":["Geodude","Onix"]}

A party that shares one level has "level" in place of "levels". A species id
that no species has is written "Unknown ($1F)". Edit the file and give it to
apply.
)text";

constexpr const char *applyHelp
    = R"text(Usage: corvelle-cli apply ROM FILE [--dry-run] [--no-backup] [--ini FILE]

Reads a file written by export, perhaps edited since, and makes every change
it asks for in one save. Trainers whose entry is as the ROM holds them are
not touched. Every rule of the window's Save applies to each changed trainer
(levels 1 to 100, no Missingno., one to six Pokemon; another size or kind
only where the game's trainer table checks); if any entry is refused, each
refusal is listed with its class and index and nothing is written.
"location" is the game's and is not changed.

  --dry-run    lists what would change, and writes nothing
  --no-backup  as for set: no ROM.bak before the first save
)text";

constexpr const char *patchHelp = R"text(Usage: corvelle-cli patch ORIGINAL EDITED -o FILE.ips|FILE.bps
       corvelle-cli patch --apply ROM PATCH -o OUT

The first form writes a patch that turns ORIGINAL into EDITED, in the format
the name of FILE gives: IPS (.ips) or BPS (.bps, with the checksums of both
ROMs and of itself). Share the patch, never the ROM.

The second form applies an IPS or BPS patch (told apart by its first bytes)
to ROM and writes the result to OUT. A BPS patch is refused for another ROM
than the one it was made from, or when it is damaged.
)text";

constexpr const char *cardHelp = R"text(Usage: corvelle-cli card ROM CLASS INDEX -o FILE.png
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

constexpr const char *pictureHelp = R"text(Usage: corvelle-cli picture ROM SPECIES -o FILE.png [--ini FILE]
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

constexpr const char *levelsHelp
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

constexpr const char *curveHelp
    = R"text(Usage: corvelle-cli curve ROM -o FILE.svg|FILE.png [--width W] [--height H]
                         [--ini FILE]

Draws the game's level curve, as the window's All Trainers shows it: each
trainer's highest level against the badges the player usually holds on
meeting the trainer, and the gym leaders, the Elite Four and the Champion
joined by a line in the order a play-through meets them. Parties that no
trainer uses are left out. The picture is written as SVG (one element a
trainer, with the trainer and its level as its title) or PNG, by the name
of FILE. It needs no display.

  -o FILE      the picture to write, FILE.svg or FILE.png
  --width W    its width in pixels, 1 to 10000 (default 1200)
  --height H   its height in pixels, 1 to 10000 (default 600)
)text";

const char *helpOf(const QString &command)
{
    const std::pair<const char *, const char *> helps[] = {
        { "dump", dumpHelp },
        { "check", checkHelp },
        { "set", setHelp },
        { "export", exportHelp },
        { "apply", applyHelp },
        { "patch", patchHelp },
        { "card", cardHelp },
        { "picture", pictureHelp },
        { "levels", levelsHelp },
        { "curve", curveHelp },
    };
    for (const auto &[name, help] : helps) {
        if (command == QLatin1String(name))
            return help;
    }
    return generalHelp;
}

// The core's messages break lines as message boxes do, with CR LF; a
// terminal and a log file want LF.
std::string terminalText(std::string text)
{
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// The ROM with the classes of the offsets file the user named, or of the
// one the window would find for it.
std::unique_ptr<Document> openRom(const CommandLine &line, bool anyRom = false)
{
    OpenOptions options;
    options.offsetsFile = line.ini;
    options.anyRom = anyRom;
    std::unique_ptr<Document> document = Document::open(line.operands.at(0), options);
    if (document->offsetsState() != OffsetsState::Loaded)
        throw Exception(document->offsetsProblem());
    return document;
}

void printSaved(const SaveResult &result, std::ostream &out)
{
    out << messages::saved() << '\n';
    if (result.report.backup && result.report.backup->state == Backup::Foreign)
        out << messages::foreignBackup(result.report.backup->path.toStdString(),
            result.report.backup->modified.toString(Qt::ISODate).toStdString())
            << '\n';
}

SaveOptions saveOptions(const CommandLine &line)
{
    // A file changed since it was read is refused: there is nobody to ask.
    SaveOptions options;
    options.backup = !line.noBackup;
    return options;
}

// Each refusal, then that nothing was written.
int refused(const std::vector<std::string> &refusals, std::ostream &err)
{
    for (const std::string &refusal : refusals)
        err << terminalText(refusal) << '\n';
    err << refusals.size() << (refusals.size() == 1 ? " refusal" : " refusals")
        << ", so nothing was written.\n";
    return exitFailed;
}

int exportCommand(const CommandLine &line, std::ostream &out)
{
    const std::unique_ptr<Document> document = openRom(line);
    if (!line.output) {
        writeTrainers(*document, out);
        return exitOk;
    }
    std::ostringstream text;
    writeTrainers(*document, text);
    saveFile(*line.output, text.str());
    return exitOk;
}

int applyCommand(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const std::unique_ptr<Document> document = openRom(line);
    const RomImage changes = loadRom(line.operands.at(1));
    const auto &bytes = changes.bytes();
    Applied applied = applyTrainers(
        *document, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    if (applied.refusals.empty() && document->isModified()) {
        // Whether they fit together is known once the image is made.
        try {
            document->editedImage();
        } catch (const ERefusedEdit &refused) {
            applied.refusals.push_back(refused.what());
        }
    }
    if (!applied.refusals.empty())
        return refused(applied.refusals, err);
    for (const std::string &change : applied.changes)
        out << change << '\n';
    if (applied.changes.empty()) {
        out << "Nothing to change.\n";
        return exitOk;
    }
    if (line.dryRun) {
        out << applied.changes.size() << (applied.changes.size() == 1 ? " trainer" : " trainers")
            << " would change; nothing was written.\n";
        return exitOk;
    }
    printSaved(document->save(saveOptions(line)), out);
    return exitOk;
}

int patchCommand(const CommandLine &line)
{
    const auto bytesOf = [](const QString &path) { return loadRom(path).bytes(); };
    const QString &output = *line.output;
    if (line.applyPatch) {
        applyPatchFile(line.operands.at(0), line.operands.at(1), output);
        return exitOk;
    }
    const std::optional<PatchFormat> format = patchFormatOfName(output);
    if (!format)
        throw UsageError("-o must name a .ips or .bps file", QStringLiteral("patch"));
    saveFile(output, makePatch(*format, bytesOf(line.operands.at(0)), bytesOf(line.operands.at(1))));
    return exitOk;
}

int setCommand(const CommandLine &line, std::ostream &out)
{
    SetRequest request;
    request.className = line.operands.at(1).toStdString();
    request.index = parseIndex(line.operands.at(2));
    if (line.level)
        request.level = parseLevel(*line.level);
    if (line.levels)
        request.levels = parseLevels(*line.levels);
    request.members = parseSpecies(*line.species);
    if (request.levels && request.levels->size() != request.members.size())
        throw UsageError("--levels gives " + std::to_string(request.levels->size()) + " levels for "
                + std::to_string(request.members.size()) + " species",
            QStringLiteral("set"));
    if (line.kind)
        request.kind = parseKind(*line.kind);

    const std::unique_ptr<Document> document = openRom(line);
    const TrainerKey key = document->requireParty(request.className, request.index);
    document->setParty(key, setEdit(document->trainer(key), request));
    printSaved(document->save(saveOptions(line)), out);
    return exitOk;
}

// A whole number from least to most; throws UsageError with `what` and the range.
int wholeNumber(const QString &text, int least, int most, const std::string &what, const QString &command)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,6}$"));
    const int value = whole.match(text).hasMatch() ? text.toInt() : least - 1;
    if (value < least || value > most)
        throw UsageError(
            what + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most),
            command);
    return value;
}

int levelsCommand(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const QString command = QStringLiteral("levels");
    LevelChange change;
    if (line.scale) {
        const std::optional<double> scale = parseScale(*line.scale);
        if (!scale)
            throw UsageError(
                "--scale must be a factor such as 1.2 or a percentage such as 120%, from 0 to 10", command);
        change.scale = *scale;
    }
    if (line.add)
        change.add = wholeNumber(*line.add, -maxAdd, maxAdd, "--add", command);
    TrainerSelection selection;
    if (line.fromStage)
        selection.fromStage = wholeNumber(*line.fromStage, 0, maxStage, "--from-stage", command);
    if (line.location)
        selection.location = line.location->toStdString();

    const std::unique_ptr<Document> document = openRom(line);
    if (line.className) {
        selection.className = line.className->toStdString();
        if (!document->classRow(*selection.className))
            throw Exception(messages::noSuchClass(*selection.className));
    }
    const std::vector<TrainerKey> keys = selectTrainers(trainerRows(*document), selection);
    if (keys.empty()) {
        out << messages::noTrainerMatches() << '\n';
        return exitOk;
    }
    const LevelChangePlan plan = planLevelChange(*document, keys, change);
    if (plan.parties.empty()) {
        out << "Nothing to change.\n";
        return exitOk;
    }
    if (const std::vector<std::string> refusals = document->refusals(plan.parties); !refusals.empty())
        return refused(refusals, err);
    std::vector<std::string> before;
    for (const auto &[key, edit] : plan.parties)
        before.push_back(partyText(trainerJson(*document, document->trainer(key))));
    document->changeParties(plan.parties, plan.text);
    // Whether the parties fit together is known once the image is made.
    SaveResult saved;
    try {
        if (line.dryRun)
            document->editedImage();
        else
            saved = document->save(saveOptions(line));
    } catch (const ERefusedEdit &refusal) {
        return refused({ refusal.what() }, err);
    }
    for (std::size_t k = 0; k < plan.parties.size(); ++k) {
        const TrainerKey key = plan.parties[k].first;
        out << document->trainerName(key) << ": " << before[k] << " -> "
            << partyText(trainerJson(*document, document->trainer(key))) << '\n';
    }
    out << messages::levelChangeSummary(plan.parties.size(), plan.levels, plan.clamped) << '\n';
    if (line.dryRun)
        out << messages::nothingWritten() << '\n';
    else
        printSaved(saved, out);
    return exitOk;
}

int curveCommand(const CommandLine &line)
{
    const QString command = QStringLiteral("curve");
    if (!render::curveFormatOfName(*line.output))
        throw UsageError("-o must name a .svg or .png file", command);
    QSize size = render::chartFileSize;
    if (line.width)
        size.setWidth(wholeNumber(*line.width, 1, render::curveMaxSide, "--width", command));
    if (line.height)
        size.setHeight(wholeNumber(*line.height, 1, render::curveMaxSide, "--height", command));
    // Text is laid out by Qt Gui, on the offscreen platform.
    needDrawing();
    const std::unique_ptr<Document> document = openRom(line);
    const std::vector<TrainerRow> rows = trainerRows(*document);
    std::vector<const TrainerRow *> all;
    all.reserve(rows.size());
    for (const TrainerRow &row : rows)
        all.push_back(&row);
    render::saveCurve(render::curveDataOf(curvePlot(all)), size, *line.output);
    return exitOk;
}

int runCommand(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    if (line.command == QLatin1String("levels"))
        return levelsCommand(line, out, err);
    if (line.command == QLatin1String("curve"))
        return curveCommand(line);
    if (line.command == QLatin1String("export"))
        return exportCommand(line, out);
    if (line.command == QLatin1String("apply"))
        return applyCommand(line, out, err);
    if (line.command == QLatin1String("patch"))
        return patchCommand(line);
    if (line.command == QLatin1String("set"))
        return setCommand(line, out);
    if (line.command == QLatin1String("card"))
        return cardCommand(*openRom(line), line);
    if (line.command == QLatin1String("picture"))
        return pictureCommand(line, err);
    if (line.command == QLatin1String("dump")) {
        const std::unique_ptr<Document> document = openRom(line);
        if (line.json)
            dumpJson(*document, out);
        else
            dumpText(*document, out);
        return exitOk;
    }
    // check: a ROM of another game is a finding here, not a reason to stop.
    return check(*openRom(line, true), out) == 0 ? exitOk : exitFailed;
}

} // namespace

int run(const QStringList &args, std::ostream &out, std::ostream &err)
{
    bool writes = false;
    try {
        const CommandLine line = parseCommandLine(args);
        writes = line.command != QLatin1String("dump") && line.command != QLatin1String("check");
        if (line.version) {
            out << "corvelle-cli " CORVELLE_VERSION "\n";
            return exitOk;
        }
        if (line.help) {
            out << helpOf(line.command);
            return exitOk;
        }
        return runCommand(line, out, err);
    } catch (const UsageError &e) {
        const std::string command = e.command().isEmpty() ? "" : e.command().toStdString() + " ";
        err << "corvelle-cli: " << e.what() << "\nTry 'corvelle-cli " << command << "--help'.\n";
        return exitUsage;
    } catch (const std::exception &e) {
        // The message, the system's reason where there is one, and, from a
        // command that writes, that nothing was written.
        err << terminalText(messages::failure(e, writes ? messages::nothingWritten() : std::string()))
            << '\n';
        return exitFailed;
    }
}

} // namespace corvelle::cli
