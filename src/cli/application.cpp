// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include "messages/errors.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace corvelle::cli {

namespace {

std::unique_ptr<QCoreApplication> made;
char *givenName = nullptr;

// What the drawing application is made from: the program's name and
// arguments, and the platform that needs no display. Qt keeps pointers
// into them for the application's life.
int drawingArgc = 0;
std::vector<char *> drawingArgv;
char programName[] = "corvelle-cli";
char platformOption[] = "-platform";
char offscreen[] = "offscreen";

// While Qt starts its platform it tells what a terminal need not read
// ("XDG_RUNTIME_DIR not set" on a plain shell): only a failure gets through.
QtMessageHandler before = nullptr;
void startingMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (before)
        before(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

Application::Application(int &argc, char **argv)
{
    givenName = argc > 0 ? argv[0] : nullptr;
    made = std::make_unique<QCoreApplication>(argc, argv);
}

Application::~Application()
{
    made.reset();
    givenName = nullptr;
}

void needDrawing()
{
    QCoreApplication *current = QCoreApplication::instance();
    if (qobject_cast<QGuiApplication *>(current))
        return;
    if (current && current != made.get())
        throw Exception("This command draws pictures, which needs a QGuiApplication.");
    drawingArgv.clear();
    drawingArgv.push_back(givenName ? givenName : programName);
    drawingArgv.push_back(platformOption);
    drawingArgv.push_back(offscreen);
    drawingArgv.push_back(nullptr);
    drawingArgc = 3;
    // One application at a time: the plain one goes first.
    made.reset();
    before = qInstallMessageHandler(startingMessage);
    made = std::make_unique<QGuiApplication>(drawingArgc, drawingArgv.data());
    qInstallMessageHandler(before);
}

} // namespace corvelle::cli
