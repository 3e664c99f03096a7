// SPDX-License-Identifier: GPL-3.0-or-later

// corvelle-cli's commands, one row each. A new command is a row here, its
// help in helptexts.h, and its body in a file of its own.
#include "command.h"

#include "helptexts.h"

namespace corvelle::cli {

// The bodies, each in the file of its command's name.
int runDump(const CommandLine &line, std::ostream &out, std::ostream &err);
// Each of these is the run of exactly one row of the table below.
int runCheck(const CommandLine &line, std::ostream &out, std::ostream &err);
int runExport(const CommandLine &line, std::ostream &out, std::ostream &err);
int runApply(const CommandLine &line, std::ostream &out, std::ostream &err);
// patch's row requires -o in both forms; with --apply its two operands are ROM and PATCH rather
// than ORIGINAL and EDITED.
int runPatch(const CommandLine &line, std::ostream &out, std::ostream &err);
// set's row needs --species or --move, either one or both.
int runSet(const CommandLine &line, std::ostream &out, std::ostream &err);
int runCard(const CommandLine &line, std::ostream &out, std::ostream &err);
// picture's row lets --trainer or --all stand for the SPECIES operand, so "picture ROM --all -o
// DIR" has a single operand.
int runPicture(const CommandLine &line, std::ostream &out, std::ostream &err);
int runLevels(const CommandLine &line, std::ostream &out, std::ostream &err);
int runCurve(const CommandLine &line, std::ostream &out, std::ostream &err);
int runMoves(const CommandLine &line, std::ostream &out, std::ostream &err);
int runVerify(const CommandLine &line, std::ostream &out, std::ostream &err);
// class's row allows one operand beyond the ROM, and its --json and --game are not declared
// exclusive.
int runClass(const CommandLine &line, std::ostream &out, std::ostream &err);
// set-class needs at least one of the five options it can change, and --uses alone counts among
// them.
int runSetClass(const CommandLine &line, std::ostream &out, std::ostream &err);
int runPreview(const CommandLine &line, std::ostream &out, std::ostream &err);
int runHints(const CommandLine &line, std::ostream &out, std::ostream &err);
int runBalance(const CommandLine &line, std::ostream &out, std::ostream &err);

namespace {

// Rows use designated initializers, which must follow Command's member order. Unset fields keep
// their defaults: a row without operands takes one, the ROM; writes is true and editsParties
// false. dump, check, moves, class, verify, preview and hints set writes to false, so their
// failures do not say that nothing was written. apply, set and levels are the only rows that set
// editsParties.
const Command table[] = {
    {
        .name = "dump",
        .helpLines = { { "dump ROM [--json] [--moves]", "every trainer of every class, with its party" } },
        .options = { { "json" }, { "moves" } },
        .writes = false,
        .help = dumpHelp,
        .run = runDump,
    },
    {
        .name = "check",
        .helpLines = { { "check ROM", "checks the offsets file against the ROM" } },
        .writes = false,
        .help = checkHelp,
        .run = runCheck,
    },
    {
        .name = "export",
        .helpLines = { { "export ROM [-o FILE]", "every trainer's party as JSON, one trainer a line" } },
        .options = { { "o", "FILE" } },
        .help = exportHelp,
        .run = runExport,
    },
    {
        .name = "apply",
        .helpLines
        = { { "apply ROM FILE [--dry-run]", "makes the changes of such a file, all in one save" } },
        .operands = 2,
        .operandsText = "a ROM and a FILE",
        .options = { { "dry-run" }, { "no-backup" } },
        .editsParties = true,
        .help = applyHelp,
        .run = runApply,
    },
    {
        .name = "patch",
        .helpLines
        = { { "patch ORIGINAL EDITED -o FILE.ips|FILE.bps", "writes an IPS or BPS patch from two ROMs" },
            { "patch --apply ROM PATCH -o OUT", "writes OUT: ROM with the patch applied" } },
        .operands = 2,
        .operandsText = "ORIGINAL and EDITED, or ROM and PATCH with --apply",
        .options = { { "o", "FILE" }, { "apply" } },
        .required = { "o" },
        .help = patchHelp,
        .run = runPatch,
    },
    {
        .name = "set",
        .helpLines = { { "set ROM CLASS INDEX (--level N | --levels N[,N...]) --species NAME[,NAME...]",
                           "changes one trainer's party, as the window's Save does" },
            { "set ROM CLASS INDEX --move MEMBER:SLOT=MOVE...", "changes a trainer's special moves" } },
        .operands = 3,
        .operandsText = "ROM, CLASS and INDEX",
        .options = { { "level", "N" }, { "levels", "N[,N...]" }, { "species", "NAME[,NAME...]" },
            { "kind", "simple|per-member" }, { "move", "MEMBER:SLOT=MOVE" }, { "no-backup" } },
        // --level or --levels goes with --species: the body checks it.
        .choices = { { { "species", "move" } } },
        .editsParties = true,
        .help = setHelp,
        .run = runSet,
    },
    {
        .name = "card",
        .helpLines = { { "card ROM CLASS INDEX -o FILE.png [--palette greys|green]",
            "draws one trainer's party card, with the pictures" } },
        .operands = 3,
        .operandsText = "ROM, CLASS and INDEX",
        .options = { { "o", "FILE" }, { "palette", "greys|green" } },
        .required = { "o" },
        .help = cardHelp,
        .run = runCard,
    },
    {
        .name = "picture",
        .helpLines = { { "picture ROM (SPECIES | --trainer CLASS | --all) -o FILE.png|DIR",
            "writes the Pokemon and trainer pictures the ROM holds" } },
        .operands = 2,
        .operandsText = "a ROM and a SPECIES, or --trainer CLASS or --all",
        .options = { { "o", "FILE" }, { "trainer", "CLASS" }, { "all" } },
        .standIns = { "trainer", "all" },
        .required = { "o" },
        .help = pictureHelp,
        .run = runPicture,
    },
    {
        .name = "levels",
        .helpLines = { { "levels ROM (--scale F | --add N) [--from-stage S] [--class C] [--location TEXT]",
            "changes the levels of many trainers, all in one save" } },
        .options = { { "scale", "F" }, { "add", "N" }, { "from-stage", "S" }, { "class", "C" },
            { "location", "TEXT" }, { "dry-run" }, { "no-backup" } },
        .choices = { { { "scale", "add" } } },
        .editsParties = true,
        .help = levelsHelp,
        .run = runLevels,
    },
    {
        .name = "curve",
        .helpLines = { { "curve ROM -o FILE.svg|FILE.png", "draws the game's level curve" } },
        .options = { { "o", "FILE" }, { "width", "W" }, { "height", "H" } },
        .required = { "o" },
        .help = curveHelp,
        .run = runCurve,
    },
    {
        .name = "moves",
        .helpLines = { { "moves ROM SPECIES LEVEL", "the moves and stats a Pokemon gets at a level" } },
        .operands = 3,
        .operandsText = "ROM, SPECIES and LEVEL",
        .writes = false,
        .help = movesHelp,
        .run = runMoves,
    },
    {
        .name = "class",
        .helpLines = { { "class ROM [CLASS] [--json | --game]",
            "a trainer class's name, prize, battle AI and move-choice layers, or all classes" } },
        .optionalOperands = 1,
        .options = { { "json" }, { "game" } },
        .writes = false,
        .help = classHelp,
        .run = runClass,
    },
    {
        .name = "set-class",
        .helpLines
        = { { "set-class ROM CLASS [--name N] [--prize N] [--ai CLASS2 [--uses N]] [--layers L,...]",
            "changes a trainer class as a whole, as the window's Save does" } },
        .operands = 2,
        .operandsText = "a ROM and a CLASS",
        .options = { { "name", "N" }, { "prize", "N" }, { "ai", "CLASS2" }, { "uses", "N" },
            { "layers", "L[,L...]" }, { "no-backup" } },
        .choices = { { { "name", "prize", "ai", "uses", "layers" } } },
        .help = setClassHelp,
        .run = runSetClass,
    },
    {
        .name = "verify",
        .helpLines = { { "verify ROM [--json]", "has the game's own code build every trainer's party" } },
        .options = { { "json" } },
        .writes = false,
        .help = verifyHelp,
        .run = runVerify,
    },
    {
        .name = "preview",
        .helpLines = { { "preview ROM CLASS INDEX [--party SPECIES:LEVEL,...] -o DIR",
            "has the game play the start of a trainer's battle" } },
        .operands = 3,
        .operandsText = "ROM, CLASS and INDEX",
        .options = { { "party", "SPECIES:LEVEL,..." }, { "o", "DIR" } },
        .required = { "o" },
        .writes = false,
        .help = previewHelp,
        .run = runPreview,
    },
    {
        .name = "hints",
        .helpLines = { { "hints ROM [--json]", "where the parties break the game's own logic" } },
        .options = { { "json" } },
        .writes = false,
        .help = hintsHelp,
        .run = runHints,
    },
    {
        .name = "balance",
        .helpLines = { { "balance ROM --target leaders|F|L0,...,L8 [--evolve]",
            "moves the trainers' levels toward a fairer curve, in one save" } },
        .options = { { "target", "T" }, { "within", "N" }, { "evolve" }, { "dry-run" }, { "no-backup" } },
        .required = { "target" },
        .help = balanceHelp,
        .run = runBalance,
    },
};

// Where the summaries begin in the general help's list.
constexpr std::size_t summaryColumn = 25;

} // namespace

// A linear search of the row's options by name, with nullptr for a name the row lacks. Every name
// that commandline.cpp looks up this way comes from the same row's choices or required list and is
// among its options.
const CommandOption *Command::option(std::string_view optionName) const
{
    for (const CommandOption &known : options) {
        if (optionName == known.name)
            return &known;
    }
    return nullptr;
}

// The span covers the static table, so it stays valid for the whole run.
std::span<const Command> commands()
{
    return table;
}

// An exact, case-sensitive match on the name. An empty or unknown name yields nullptr, which
// parseCommandLine turns into its usage errors.
const Command *findCommand(const QString &name)
{
    for (const Command &command : table) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

std::string generalHelp()
{
    std::string text = generalHelpHead;
    // Rows with two help lines, as patch and set have, give two lines of the list.
    for (const Command &command : table) {
        for (const HelpLine &line : command.helpLines) {
            // A synopsis too long for its column has the summary below it.
            std::string synopsis = "  " + std::string(line.synopsis);
            // Pads to summaryColumn only when at least two spaces remain. "  check ROM" is 11
            // characters, so 14 spaces follow it. "  dump ROM [--json] [--moves]" is 29, more than
            // 23, so its summary goes on the next line, indented by 25.
            synopsis += synopsis.size() + 2 <= summaryColumn
                ? std::string(summaryColumn - synopsis.size(), ' ')
                : "\n" + std::string(summaryColumn, ' ');
            text += synopsis + line.summary + "\n";
        }
    }
    // A blank line separates the list from generalHelpTail.
    return text + "\n" + generalHelpTail;
}

} // namespace corvelle::cli
