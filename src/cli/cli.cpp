// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"

#include "command.h"
#include "commandline.h"
#include "messages/messages.h"

#include <ostream>

namespace corvelle::cli {

int run(const QStringList &args, std::ostream &out, std::ostream &err)
{
    // Declared outside the try so the catch knows whether the command writes; it stays false when
    // parsing throws, so no "nothing written" note follows then.
    bool writes = false;
    try {
        const CommandLine line = parseCommandLine(args);
        writes = line.command && line.command->writes;
        if (line.version) {
            out << "corvelle-cli " CORVELLE_VERSION "\n";
            return exitOk;
        }
        if (line.help) {
            out << (line.command ? std::string(line.command->help) : generalHelp());
            return exitOk;
        }
        // Only --version and --help leave the command empty, and both returned above, so the row
        // is set here.
        return line.command->run(line, out, err);
    } catch (const UsageError &e) {
        // An empty command sends the user to the general help; otherwise the hint reads
        // "corvelle-cli set --help" and the like.
        const std::string command = e.command().isEmpty() ? "" : e.command().toStdString() + " ";
        err << "corvelle-cli: " << e.what() << "\nTry 'corvelle-cli " << command << "--help'.\n";
        return exitUsage;
    } catch (const std::exception &e) {
        // The message, the system's reason where there is one, and, from a
        // command that writes, that nothing was written.
        err << messages::failure(e, writes ? messages::nothingWritten() : std::string()) << '\n';
        return exitFailed;
    }
}

} // namespace corvelle::cli
