#include "TfrmAbout.h"
#include "TfrmMain.h"
#include "corvelleapplication.h"
#include "qtdesktop.h"

int main(int argc, char *argv[])
{
    corvelle::app::CorvelleApplication app(argc, argv);
    corvelle::app::QtDesktop desktop;

    corvelle::ui::TfrmMain frmMain(desktop);
    corvelle::ui::TfrmAbout frmAbout(desktop, &frmMain);
    frmMain.setAboutWindow(&frmAbout);

    frmMain.show();
    app.exec();
    return 0;
}
