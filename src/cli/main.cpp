// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace {

// Asked before any application exists, from the words as they are: the
// command's name is plain ASCII.
bool drawsPictures(int argc, char *argv[])
{
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QString::fromLocal8Bit(argv[i]);
    return corvelle::cli::drawsPictures(words);
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs Qt Gui for its fonts, and the offscreen platform, so that
    // no display is needed; every other command runs on Qt Core alone.
    std::unique_ptr<QCoreApplication> app;
    if (drawsPictures(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Decodes the arguments as the platform encodes file names.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const int code = corvelle::cli::run(args, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "Stream write error\n";
        return corvelle::cli::exitFailed;
    }
    return code;
}
