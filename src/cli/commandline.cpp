// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandline.h"

#include "command.h"

#include <QCommandLineParser>

#include <algorithm>
#include <vector>

namespace corvelle::cli {

namespace {

// --ini belongs to no row: addOptions gives it to both passes, and requireValues knows it takes a
// value.
constexpr CommandOption iniOption { "ini", "FILE" };

// Every command's options, each once. The first pass knows them all, so
// that an option's value is never taken for the command.
std::vector<CommandOption> everyOption()
{
    // Kept by name in table order, so the first row that declares an option supplies its value
    // name; dump's "json" stands for verify's and hints'.
    std::vector<CommandOption> all;
    for (const Command &command : commands()) {
        for (const CommandOption &option : command.options) {
            if (std::none_of(all.begin(), all.end(),
                    [&](const CommandOption &o) { return std::string_view(o.name) == option.name; }))
                all.push_back(option);
        }
    }
    return all;
}

std::string quoted(const QString &text)
{
    return "\"" + text.toStdString() + "\"";
}

// The option as the user writes it: "--json", "-o".
std::string dashed(std::string_view name)
{
    // One letter gets one dash, longer names two: "o" gives "-o", "dry-run" gives "--dry-run".
    return (name.size() == 1 ? "-" : "--") + std::string(name);
}

// "--level N": an option with what it takes.
std::string withValue(const CommandOption &option)
{
    return dashed(option.name) + (option.valueName ? std::string(" ") + option.valueName : std::string());
}

// "--trainer or --all", "--level N or --levels N[,N...]".
std::string alternatives(std::initializer_list<const char *> names, const Command &command, bool values)
{
    std::string text;
    for (const char *name : names) {
        if (!text.empty())
            text += " or ";
        // With values, each name must be among the command's own options, because the result of
        // command.option is dereferenced.
        text += values ? withValue(*command.option(name)) : dashed(name);
    }
    return text;
}

QCommandLineOption optionOf(const CommandOption &option)
{
    const QString name = QString::fromLatin1(option.name);
    // An option with a value name makes the parser take the next word as its value; without one it
    // is a flag.
    return option.valueName ? QCommandLineOption(name, QString(), QString::fromLatin1(option.valueName))
                            : QCommandLineOption(name);
}

// --help, --ini and the given options.
void addOptions(QCommandLineParser &parser, const std::vector<CommandOption> &options)
{
    parser.addOption(QCommandLineOption(QStringList { QStringLiteral("h"), QStringLiteral("help") }));
    parser.addOption(optionOf(iniOption));
    for (const CommandOption &option : options)
        parser.addOption(optionOf(option));
}

// QCommandLineParser tells a missing value only in prose: catch it first.
void requireValues(const QStringList &args, const std::vector<CommandOption> &options, const QString &command)
{
    // Words after "--" are operands, and a lone "-", a non-option word and a "--name=value" need
    // no following word, so none of these is tested.
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        optionsEnded = optionsEnded || arg == QLatin1String("--");
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")
            || arg.contains(QLatin1Char('=')))
            continue;
        // Strips one or two dashes, so "-o" and "--o" both give "o".
        const std::string name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1).toStdString();
        const bool takesValue = name == iniOption.name
            || std::any_of(options.begin(), options.end(),
                [&](const CommandOption &o) { return name == o.name && o.valueName; });
        // Only an option that is the last word fails here: "--level" at the end gives "--level
        // needs a value", while "--level --json" passes this test.
        if (takesValue && i + 1 == args.size())
            throw UsageError(arg.toStdString() + " needs a value", command);
    }
}

// The operands, and the row's rules on which options go together.
void checkRules(const CommandLine &line, const Command &command)
{
    const auto given = [&](const char *name) { return line.has(name); };
    const std::string name = command.name;
    int wanted = command.operands;
    if (command.standIns.size() > 0) {
        const auto standing = std::count_if(command.standIns.begin(), command.standIns.end(), given);
        if (standing > 1)
            throw line.usage(
                name + " takes " + alternatives(command.standIns, command, false) + ", not both");
        wanted -= int(standing);
    }
    const auto count = line.operands.size();
    if (count < wanted)
        throw line.usage(name + " needs " + command.operandsText);
    // The first surplus word is named: class allows two operands, so a third one is the word
    // quoted.
    if (count > wanted + command.optionalOperands)
        throw line.usage("unexpected operand " + quoted(line.operands.at(wanted + command.optionalOperands)));
    // A choice needs at least one of its options, and an exclusive choice also at most one; set's
    // species/move choice is not exclusive, so both may be given.
    for (const OptionChoice &choice : command.choices) {
        const auto chosen = std::count_if(choice.options.begin(), choice.options.end(), given);
        if (choice.exclusive && chosen > 1)
            throw line.usage(name + " takes " + alternatives(choice.options, command, false) + ", not both");
        if (chosen == 0)
            throw line.usage(name + " needs " + alternatives(choice.options, command, true));
    }
    // Checked last, so a missing operand or choice is reported before a missing required option.
    for (const char *option : command.required) {
        if (!given(option))
            throw line.usage(name + " needs " + withValue(*command.option(option)));
    }
}

} // namespace

std::optional<QString> CommandLine::value(std::string_view option) const
{
    const auto found = options.find(option);
    return found == options.end() ? std::nullopt : std::optional<QString>(found->second);
}

QStringList CommandLine::values(std::string_view option) const
{
    // An option that was not given yields an empty list.
    const auto found = repeated.find(option);
    return found == repeated.end() ? QStringList() : found->second;
}

UsageError CommandLine::usage(const std::string &message) const
{
    return UsageError(message, command ? QString::fromLatin1(command->name) : QString());
}

CommandLine parseCommandLine(const QStringList &args)
{
    QStringList argv = args;
    // QCommandLineParser takes the first word as the program's name, so one is put back in front.
    argv.prepend(QStringLiteral("corvelle-cli"));

    // First pass: which command, knowing every option.
    const std::vector<CommandOption> all = everyOption();
    QCommandLineParser first;
    addOptions(first, all);
    // Only the first pass knows --version, and it is returned before the command is even looked
    // up, so an unknown command with --version still prints the version.
    first.addOption(QCommandLineOption(QStringLiteral("version")));
    first.parse(argv);
    CommandLine line;
    // Positional word 0 is the command; value(0) is empty text when there are no positional words.
    const QString name = first.positionalArguments().value(0);
    line.help = first.isSet(QStringLiteral("help"));
    line.version = first.isSet(QStringLiteral("version"));
    if (line.version)
        return line;
    const Command *known = findCommand(name);
    // With --help a missing value is not an error; the command name is passed only when known, so
    // the usage hint never names an unknown command.
    if (!line.help)
        requireValues(args, all, known ? name : QString());
    if (name.isEmpty()) {
        if (line.help)
            return line;
        // Without a command, an unknown option is reported ahead of "no command given".
        if (!first.unknownOptionNames().isEmpty())
            throw UsageError("unknown option "
                    + quoted(
                        QString::fromStdString(dashed(first.unknownOptionNames().first().toStdString()))),
                QString());
        throw UsageError("no command given", QString());
    }
    if (!known)
        throw UsageError("unknown command " + quoted(name), QString());
    line.command = known;

    // Second pass: the command's own options.
    QCommandLineParser parser;
    addOptions(parser, std::vector<CommandOption>(known->options));
    // An unknown name here is either an option of another command, which is refused unless --help
    // is set, or one that no command has, which is refused even with --help.
    if (!parser.parse(argv)) {
        for (const QString &unknown : parser.unknownOptionNames()) {
            const std::string option = unknown.toStdString();
            const bool elsewhere = std::any_of(
                all.begin(), all.end(), [&](const CommandOption &o) { return option == o.name; });
            if (elsewhere && !line.help)
                throw line.usage(std::string(known->name) + " takes no " + dashed(option));
            if (!elsewhere)
                throw line.usage("unknown option " + quoted(QString::fromStdString(dashed(option))));
        }
    }
    if (line.help)
        return line;

    // mid(1) drops the command; the prepended program name is not a positional word.
    line.operands = parser.positionalArguments().mid(1);
    // Without --ini, the offsets file is looked up where the window looks.
    if (parser.isSet(QStringLiteral("ini")))
        line.ini = parser.value(QStringLiteral("ini"));
    for (const CommandOption &option : known->options) {
        const QString optionName = QString::fromLatin1(option.name);
        // A flag is stored with empty text, so has() tests presence and value() carries something
        // only for options with a value name.
        if (parser.isSet(optionName))
            line.options.emplace(option.name, option.valueName ? parser.value(optionName) : QString());
        if (parser.isSet(optionName) && option.valueName)
            line.repeated.emplace(option.name, parser.values(optionName));
    }
    // Runs after the options are filled, because checkRules reads them through has().
    checkRules(line, *known);
    return line;
}

} // namespace corvelle::cli
