// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"
#include "corvelleapplication.h"
#include "qtdesktop.h"

int main(int argc, char *argv[])
{
    corvelle::app::CorvelleApplication app(argc, argv);
    corvelle::app::QtDesktop desktop;

    corvelle::ui::TfrmMain frmMain(desktop);
    frmMain.show();
    app.exec();
    return 0;
}
