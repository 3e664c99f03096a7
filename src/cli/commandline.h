// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <string>

// The words of one corvelle-cli invocation, sorted into a command, its
// operands and its options. Knows nothing of ROMs.
namespace corvelle::cli {

// A command line that cannot be run as written (exit code 2).
class UsageError : public std::runtime_error {
public:
    UsageError(const std::string &message, QString command)
        : std::runtime_error(message)
        , command_(std::move(command))
    {
    }
    // The command whose help explains the mistake; empty for the general help.
    const QString &command() const { return command_; }

private:
    QString command_;
};

struct CommandLine {
    // "dump", "check", "set", "export", "apply", "patch", "levels", "curve",
    // "card", "picture", or empty
    QString command;
    QStringList operands; // the words after the command that are no options
    QString ini; // --ini, or empty to look the offsets file up
    bool json = false;
    bool noBackup = false;
    bool dryRun = false;
    bool applyPatch = false; // patch --apply
    std::optional<QString> output; // -o FILE
    bool help = false;
    bool version = false;
    std::optional<QString> level;
    std::optional<QString> levels;
    std::optional<QString> kind;
    std::optional<QString> species;
    std::optional<QString> palette; // card --palette
    std::optional<QString> trainer; // picture --trainer CLASS
    bool all = false; // picture --all
    // levels: the change and the trainers it takes.
    std::optional<QString> scale;
    std::optional<QString> add;
    std::optional<QString> fromStage;
    std::optional<QString> className;
    std::optional<QString> location;
    // curve: the picture's size.
    std::optional<QString> width;
    std::optional<QString> height;
};

// Throws UsageError for an unknown command or option, an option without its
// value, an option that the command does not take, or the wrong number of
// operands. A command line that asks for help is never an error.
CommandLine parseCommandLine(const QStringList &args);

} // namespace corvelle::cli
