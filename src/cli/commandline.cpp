// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "offsets/classtable.h"
#include "offsets/offsetsplaces.h"

#include <QCommandLineParser>

#include <algorithm>

namespace corvelle::cli {

namespace {

// Every option of every command. The first pass knows them all, so that an
// option's value is never taken for the command; the second pass knows
// only the command's own.
struct OptionSpec {
    const char *name;
    const char *valueName; // nullptr: a flag
};

constexpr OptionSpec globalOptions[] = {
    { "ini", "FILE" },
};

constexpr OptionSpec commandOptions[] = {
    { "json", nullptr },
    { "level", "N" },
    { "levels", "N[,N...]" },
    { "species", "NAME[,NAME...]" },
    { "no-backup", nullptr },
    { "kind", "simple|per-member" },
    { "o", "FILE" },
    { "dry-run", nullptr },
    { "apply", nullptr },
    { "palette", "greys|green" },
    { "trainer", "CLASS" },
    { "all", nullptr },
    { "scale", "F" },
    { "add", "N" },
    { "from-stage", "S" },
    { "class", "C" },
    { "location", "TEXT" },
    { "width", "W" },
    { "height", "H" },
};

struct CommandSpec {
    const char *name;
    int operands;
    const char *operandsText; // for "needs ..."
    std::initializer_list<const char *> options;
    std::initializer_list<const char *> required; // options without which it cannot run
};

const CommandSpec commands[] = {
    { "dump", 1, "one ROM", { "json" }, {} },
    { "check", 1, "one ROM", {}, {} },
    { "set", 3, "ROM, CLASS and INDEX", { "level", "levels", "species", "kind", "no-backup" },
        { "species" } },
    { "export", 1, "one ROM", { "o" }, {} },
    { "apply", 2, "a ROM and a FILE", { "dry-run", "no-backup" }, {} },
    { "patch", 2, "ORIGINAL and EDITED, or ROM and PATCH with --apply", { "o", "apply" }, { "o" } },
    { "card", 3, "ROM, CLASS and INDEX", { "o", "palette" }, { "o" } },
    // One operand with --trainer or --all, else a SPECIES after the ROM.
    { "picture", 1, "a ROM and a SPECIES, or --trainer CLASS or --all", { "o", "trainer", "all" }, { "o" } },
    { "levels", 1, "one ROM", { "scale", "add", "from-stage", "class", "location", "dry-run", "no-backup" },
        {} },
    { "curve", 1, "one ROM", { "o", "width", "height" }, { "o" } },
};

const CommandSpec *findCommand(const QString &name)
{
    for (const auto &known : commands) {
        if (name == QLatin1String(known.name))
            return &known;
    }
    return nullptr;
}

const OptionSpec &optionSpec(std::string_view name)
{
    for (const auto &option : commandOptions) {
        if (name == option.name)
            return option;
    }
    return globalOptions[0];
}

std::string quoted(const QString &text)
{
    return "\"" + text.toStdString() + "\"";
}

QCommandLineOption optionOf(const OptionSpec &spec)
{
    const QString name = QString::fromLatin1(spec.name);
    return spec.valueName ? QCommandLineOption(name, QString(), QString::fromLatin1(spec.valueName))
                          : QCommandLineOption(name);
}

// A parser for the options every command takes, plus the given ones.
void addOptions(QCommandLineParser &parser, std::initializer_list<const char *> names)
{
    parser.addOption(QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }));
    for (const auto &option : globalOptions)
        parser.addOption(optionOf(option));
    for (const char *name : names)
        parser.addOption(optionOf(optionSpec(name)));
}

// QCommandLineParser tells a missing value only in prose: catch it first.
void requireValues(const QStringList &args, const QString &command)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        optionsEnded = optionsEnded || arg == QLatin1String("--");
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")
            || arg.contains(QLatin1Char('=')))
            continue;
        const std::string name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1).toStdString();
        const bool takesValue = std::any_of(std::begin(globalOptions), std::end(globalOptions),
                                    [&](const OptionSpec &o) { return name == o.name; })
            || std::any_of(std::begin(commandOptions), std::end(commandOptions),
                [&](const OptionSpec &o) { return name == o.name && o.valueName; });
        if (takesValue && i + 1 == args.size())
            throw UsageError(arg.toStdString() + " needs a value", command);
    }
}

// The option as the user wrote it: "--json", "-v".
std::string dashed(const QString &name)
{
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

} // namespace

CommandLine parseCommandLine(const QStringList &args)
{
    QStringList argv = args;
    argv.prepend(QStringLiteral("corvelle-cli"));

    // First pass: which command, knowing every option.
    QCommandLineParser all;
    std::vector<const char *> everyOption;
    for (const auto &option : commandOptions)
        everyOption.push_back(option.name);
    addOptions(all, {});
    all.addOption(QCommandLineOption(QStringLiteral("version")));
    for (const char *name : everyOption)
        all.addOption(optionOf(optionSpec(name)));
    all.parse(argv);
    CommandLine line;
    line.command = all.positionalArguments().value(0);
    line.help = all.isSet(QStringLiteral("help"));
    line.version = all.isSet(QStringLiteral("version"));
    if (line.version)
        return line;
    if (!line.help)
        requireValues(args, findCommand(line.command) ? line.command : QString());
    if (line.command.isEmpty()) {
        if (line.help)
            return line;
        if (!all.unknownOptionNames().isEmpty())
            throw UsageError(
                "unknown option " + quoted(QString::fromStdString(dashed(all.unknownOptionNames().first()))),
                QString());
        throw UsageError("no command given", QString());
    }
    const CommandSpec *known = findCommand(line.command);
    if (!known)
        throw UsageError("unknown command " + quoted(line.command), QString());

    // Second pass: the command's own options.
    QCommandLineParser parser;
    addOptions(parser, known->options);
    if (!parser.parse(argv)) {
        for (const QString &name : parser.unknownOptionNames()) {
            const bool elsewhere = std::any_of(everyOption.begin(), everyOption.end(),
                [&](const char *o) { return name == QLatin1String(o); });
            if (elsewhere && !line.help)
                throw UsageError(std::string(known->name) + " takes no " + dashed(name), line.command);
            if (!elsewhere)
                throw UsageError(
                    "unknown option " + quoted(QString::fromStdString(dashed(name))), line.command);
        }
    }
    if (line.help)
        return line;

    line.operands = parser.positionalArguments().mid(1);
    // Without --ini, the offsets file is looked up where the window looks.
    if (parser.isSet(QStringLiteral("ini")))
        line.ini = parser.value(QStringLiteral("ini"));
    const auto valueOf = [&](const char *name) -> std::optional<QString> {
        const QString option = QString::fromLatin1(name);
        if (std::find_if(known->options.begin(), known->options.end(),
                [&](const char *o) { return option == QLatin1String(o); })
                == known->options.end()
            || !parser.isSet(option))
            return std::nullopt;
        return parser.value(option);
    };
    line.json = valueOf("json").has_value();
    line.noBackup = valueOf("no-backup").has_value();
    line.dryRun = valueOf("dry-run").has_value();
    line.applyPatch = valueOf("apply").has_value();
    line.output = valueOf("o");
    line.level = valueOf("level");
    line.species = valueOf("species");
    line.scale = valueOf("scale");
    line.add = valueOf("add");
    line.fromStage = valueOf("from-stage");
    line.className = valueOf("class");
    line.location = valueOf("location");
    line.width = valueOf("width");
    line.height = valueOf("height");

    line.palette = valueOf("palette");
    int wanted = known->operands;
    if (line.command == QLatin1String("picture")) {
        line.trainer = valueOf("trainer");
        line.all = valueOf("all").has_value();
        if (line.trainer && line.all)
            throw UsageError("picture takes --trainer or --all, not both", line.command);
        if (!line.trainer && !line.all)
            wanted = 2;
    }

    const auto given = line.operands.size();
    if (given < wanted)
        throw UsageError(std::string(known->name) + " needs " + known->operandsText, line.command);
    if (given > wanted)
        throw UsageError("unexpected operand " + quoted(line.operands.at(wanted)), line.command);
    if (line.command == QLatin1String("set")) {
        line.levels = valueOf("levels");
        line.kind = valueOf("kind");
        if (line.level && line.levels)
            throw UsageError("set takes --level or --levels, not both", line.command);
        if (!line.level && !line.levels)
            throw UsageError("set needs --level N or --levels N[,N...]", line.command);
    }
    if (line.command == QLatin1String("levels") && !line.scale && !line.add)
        throw UsageError("levels needs --scale F or --add N", line.command);
    for (const char *name : known->required) {
        if (!valueOf(name))
            throw UsageError(std::string(known->name) + " needs " + dashed(QString::fromLatin1(name)) + " "
                    + optionSpec(name).valueName,
                line.command);
    }
    return line;
}

} // namespace corvelle::cli
