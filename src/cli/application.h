// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// corvelle-cli's Qt application. main() makes a plain QCoreApplication
// here; a command that draws (text on a party card, a chart) asks for
// drawing first, which puts a QGuiApplication on the offscreen platform in
// its place. So every command runs where there is no display, and those
// that draw nothing never start the GUI's platform.
namespace corvelle::cli {

// The application of a program run, from main's arguments, for as long
// as this lives.
class Application {
public:
    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;
};

// An application that can draw, made when first asked for. Where this
// process has another application that cannot draw (one it made itself,
// such as a test's), throws Exception saying so.
void needDrawing();

} // namespace corvelle::cli
