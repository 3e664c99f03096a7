// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include <iosfwd>

// corvelle-cli: dump, check and edit the trainer parties of a ROM from the
// command line, with the same core and the same rules as the window.
namespace corvelle::cli {

enum ExitCode {
    exitOk = 0,
    exitFailed = 1, // a failed operation, a refused edit, or findings of check
    exitUsage = 2,
};

// Whether the command line draws a picture, for which main() makes a
// QGuiApplication on the offscreen platform in place of a QCoreApplication:
// the other commands run where Qt Gui has no display to open.
bool drawsPictures(const QStringList &args);

// Runs one command line (the words after the program's name), writing
// results to out and messages to err. Never throws.
int run(const QStringList &args, std::ostream &out, std::ostream &err);

} // namespace corvelle::cli
