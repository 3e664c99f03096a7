#include "commandline.h"

#include "config/classtable.h"

namespace corvelle::cli {

namespace {

struct KnownCommand {
    const char *name;
    int operands;
    bool json;
    bool edit; // takes --level and --species
};

constexpr KnownCommand commands[] = {
    { "dump", 1, true, false },
    { "check", 1, false, false },
    { "set", 3, false, true },
};

const KnownCommand *findCommand(const QString &name)
{
    for (const auto &known : commands) {
        if (name == QLatin1String(known.name))
            return &known;
    }
    return nullptr;
}

std::string quoted(const QString &text)
{
    return "\"" + text.toStdString() + "\"";
}

void requireOperands(const CommandLine &line, const KnownCommand &known)
{
    const auto given = line.operands.size();
    if (given == known.operands)
        return;
    const std::string which = std::string(known.name) == "set" ? "ROM, CLASS and INDEX" : "one ROM";
    if (given < known.operands)
        throw UsageError(std::string(known.name) + " needs " + which, line.command);
    throw UsageError("unexpected operand " + quoted(line.operands.at(known.operands)), line.command);
}

void validate(const CommandLine &line)
{
    const KnownCommand *known = findCommand(line.command);
    if (!known)
        throw UsageError("unknown command " + quoted(line.command), QString());
    if (line.help)
        return;
    if (line.json && !known->json)
        throw UsageError(std::string(known->name) + " takes no --json", line.command);
    if ((line.level || line.species) && !known->edit)
        throw UsageError(std::string(known->name) + " takes no --level or --species", line.command);
    requireOperands(line, *known);
    if (known->edit && !line.level)
        throw UsageError("set needs --level N", line.command);
    if (known->edit && !line.species)
        throw UsageError("set needs --species NAME[,NAME...]", line.command);
}

} // namespace

CommandLine parseCommandLine(const QStringList &args)
{
    CommandLine line;
    line.ini = QString::fromLatin1(offsetsFileName);
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (optionsEnded || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            if (line.command.isEmpty())
                line.command = arg;
            else
                line.operands.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            line.help = true;
            continue;
        }
        if (arg == QLatin1String("--json")) {
            line.json = true;
            continue;
        }
        // --name VALUE or --name=VALUE
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? arg : arg.left(equals);
        QString *target = nullptr;
        if (name == QLatin1String("--ini"))
            target = &line.ini;
        else if (name == QLatin1String("--level"))
            target = &line.level.emplace();
        else if (name == QLatin1String("--species"))
            target = &line.species.emplace();
        else
            throw UsageError("unknown option " + quoted(arg), line.command);
        if (equals >= 0)
            *target = arg.mid(equals + 1);
        else if (i + 1 < args.size())
            *target = args.at(++i);
        else
            throw UsageError(name.toStdString() + " needs a value", line.command);
    }
    if (line.command.isEmpty()) {
        if (line.help)
            return line;
        throw UsageError("no command given", QString());
    }
    validate(line);
    return line;
}

} // namespace corvelle::cli
