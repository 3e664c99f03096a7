// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"
#include "corvelleapplication.h"
#include "handlerguard.h"
#include "qtdesktop.h"
#include "startoptions.h"
#include "whenshown.h"

#include <QTimer>

#include <iostream>

int main(int argc, char *argv[])
{
    using corvelle::app::StartOptions;
    // Before any window or application object: --help and --version need
    // no display.
    const StartOptions options = corvelle::app::parseStartOptions(corvelle::app::argumentsOf(argc, argv));
    if (options.action != StartOptions::Action::openWindow)
        return corvelle::app::answerWithoutWindow(options, std::cout, std::cerr);

    corvelle::app::CorvelleApplication app(argc, argv);
    corvelle::app::QtDesktop desktop;

    corvelle::ui::TfrmMain frmMain(desktop);
    corvelle::ui::whenShown(&frmMain, [&app] { app.setIcon(); });
    frmMain.show();
    if (!options.rom.isEmpty()) {
        // From the event loop, so that its errors reach the error display as
        // those of File > Open ROM do.
        QTimer::singleShot(
            0, &frmMain, corvelle::ui::guarded([&frmMain, rom = options.rom] { frmMain.openRom(rom); }));
    }
    app.exec();
    return 0;
}
