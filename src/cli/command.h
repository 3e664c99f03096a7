// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"

#include <QString>

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>

// One row of corvelle-cli's command table: everything the parser, the
// dispatch and the help know of a command. The table is in commands.cpp,
// each command's body in a file of its own, its help in helptexts.h.
namespace corvelle::cli {

struct CommandOption {
    const char *name; // "json", or "o" for -o
    const char *valueName = nullptr; // "FILE"; none for a flag
};

// Options of which the command needs one at least, or with `exclusive`
// exactly one: "set needs --level N or --levels N[,N...]".
struct OptionChoice {
    std::initializer_list<const char *> options;
    bool exclusive = false;
};

// A line of the general help's list of commands.
struct HelpLine {
    const char *synopsis; // "dump ROM [--json]"
    const char *summary; // "every trainer of every class, with its party"
};

// Runs the command once its line is parsed: results to out, messages to
// err; the exit code. Throws what failed (see cli.h's run).
using CommandBody = int (*)(const CommandLine &line, std::ostream &out, std::ostream &err);

struct Command {
    const char *name;
    std::initializer_list<HelpLine> helpLines = {};
    int operands = 1; // how many words follow the command
    int optionalOperands = 0; // how many more may follow them
    const char *operandsText = "one ROM"; // what "needs ..." says of them
    std::initializer_list<CommandOption> options = {}; // its own, besides --ini and --help
    // Options that each take the place of the last operand; one at most.
    std::initializer_list<const char *> standIns = {};
    std::initializer_list<OptionChoice> choices = {};
    std::initializer_list<const char *> required = {}; // options without which it cannot run
    bool writes = true; // a failure ends by saying that nothing was written
    bool editsParties = false; // it changes the ROM's parties, so refuses where the game does not read them
    const char *help = nullptr; // COMMAND --help
    CommandBody run = nullptr;

    const CommandOption *option(std::string_view name) const;
};

// Every command, in the order the general help lists them.
std::span<const Command> commands();
const Command *findCommand(const QString &name);
// --help without a command: helptexts.h's head and tail around each
// command's lines.
std::string generalHelp();

} // namespace corvelle::cli
