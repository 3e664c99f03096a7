// SPDX-License-Identifier: GPL-3.0-or-later

#include "startoptions.h"

#include <QCommandLineParser>

#include <ostream>

namespace corvelle::app {

namespace {

// answerWithoutWindow prints this text for the help action; the exit codes listed at its end are
// the 0 and 2 that function returns.
constexpr const char *helpText = R"text(Usage: corvelle [OPTION...] [ROM]

Edits the trainer parties of a Pokemon Red, Blue or Yellow ROM image in a
window:
the level and species of each Pokemon, and the size and kind of a party.
ROM, a .gb or .gbc file, is opened once the window is shown, as File >
Open ROM opens it; this is how a file manager opens a ROM in Corvelle.

Options:
  -h, --help     this help
  --version      the program's name and version

Qt's own options work too, among them -style NAME, -stylesheet FILE,
-platform NAME, -platformtheme NAME, -reverse, -qwindowgeometry GEOMETRY,
-qwindowtitle TITLE, -display DISPLAY and -plugin NAME.

Exit codes: 0 once the window is closed, 2 wrong usage.
)text";

// Qt's options that QApplication reads and removes itself.
constexpr const char *qtOptionsWithValue[]
    = { "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
          "qwindowtitle", "session", "style", "stylesheet", "display", "geometry", "title", "qmljsdebugger" };
// Both lists are registered with the parser only so that parse() does not reject Qt's options as
// unknown; their values are never read here.
constexpr const char *qtFlags[] = { "reverse", "widgetcount", "nograb", "dograb" };

} // namespace

StartOptions parseStartOptions(const QStringList &args)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words: -style, -plugin.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    // Each option in this list takes a value, so "-style Fusion" consumes "Fusion" and it is not
    // counted as a ROM.
    for (const char *name : qtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : qtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    StartOptions options;
    // parse() fails on an unknown option or on a value-taking option with no value; the parser's
    // own message becomes the usage error.
    if (!parser.parse(args)) {
        options.action = StartOptions::Action::usageError;
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(help)) {
        options.action = StartOptions::Action::help;
    } else if (parser.isSet(version)) {
        options.action = StartOptions::Action::version;
    } else if (parser.positionalArguments().size() > 1) {
        options.action = StartOptions::Action::usageError;
        options.error = QStringLiteral("more than one ROM given");
    } else {
        // The parser skips args[0] as the program's name. value(0) gives an empty string when no
        // ROM is given, which StartOptions reads as none.
        options.rom = parser.positionalArguments().value(0);
    }
    return options;
}

// Includes argv[0], so the result can be passed straight to parseStartOptions.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    return args;
}

// Any action other than help or version, openWindow included, falls to the usage branch and
// returns 2.
int answerWithoutWindow(const StartOptions &options, std::ostream &out, std::ostream &err)
{
    switch (options.action) {
    case StartOptions::Action::help:
        out << helpText;
        return 0;
    case StartOptions::Action::version:
        // CORVELLE_VERSION is joined to the literals at compile time, so it has to be a string
        // literal macro.
        out << "corvelle " CORVELLE_VERSION "\n";
        return 0;
    default:
        err << "corvelle: " << options.error.toStdString() << "\nTry 'corvelle --help'.\n";
        return 2;
    }
}

} // namespace corvelle::app
