// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"
#include "cli.h"
#include "messages/errors.h"

#include <QCoreApplication>

#include <iostream>

using corvelle::EWriteError;

int main(int argc, char *argv[])
{
    // Decodes the arguments as the platform encodes file names.
    const corvelle::cli::Application app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // Drops the program's own path, so run sees the command word first.
    args.removeFirst();
    const int code = corvelle::cli::run(args, std::cout, std::cerr);
    // Flushing before the state check makes a failed write of buffered output end the run with an
    // error, in place of the command's own code.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << EWriteError().what() << '\n';
        return corvelle::cli::exitFailed;
    }
    return code;
}
