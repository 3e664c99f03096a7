// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>

// The editor's command line, read before any window or application object
// exists, so that --help and --version work without a display.
namespace corvelle::app {

struct StartOptions {
    enum class Action {
        openWindow,
        help,
        version,
        usageError,
    };
    Action action = Action::openWindow;
    QString rom; // opened once the window is shown; empty for none
    QString error; // what is wrong, for usageError
};

// args: the whole command line, the program's name first. Qt's own options
// (-style, -platform, -plugin ...) are accepted and left for QApplication.
StartOptions parseStartOptions(const QStringList &args);

// The arguments as QCoreApplication would decode them.
QStringList argumentsOf(int argc, char *argv[]);

// Writes the help, the version or the usage error, and returns the exit
// code: 0, or 2 for a usage error.
int answerWithoutWindow(const StartOptions &options, std::ostream &out, std::ostream &err);

} // namespace corvelle::app
