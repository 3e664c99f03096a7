// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The words of one corvelle-cli invocation, sorted into a command, its
// operands and its options by the command table. Knows nothing of ROMs.
namespace corvelle::cli {

struct Command;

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
    // The command's row; none for the general help and --version.
    const Command *command = nullptr;
    QStringList operands; // the words after the command that are no options
    QString ini; // --ini, or empty to look the offsets file up
    bool help = false;
    bool version = false;
    // The command's own options that were given, by name ("o", "dry-run");
    // a flag's value is empty.
    std::map<std::string, QString, std::less<>> options;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
    std::optional<QString> value(std::string_view option) const;
    // A mistake in the command's use, explained by its help.
    UsageError usage(const std::string &message) const;
};

// Throws UsageError for an unknown command or option, an option without its
// value, an option that the command does not take, the wrong number of
// operands, or options that the command's row rules out or needs. A
// command line that asks for help is never an error, but for an unknown
// command or option.
CommandLine parseCommandLine(const QStringList &args);

} // namespace corvelle::cli
