// SPDX-License-Identifier: GPL-3.0-or-later

#include "corvelleapplication.h"

#include "appinfo.h"
#include "errordisplay.h"
#include "handlerguard.h"

#include <QIcon>

namespace corvelle::app {

// The hook is installed here and cleared in the destructor, so errors reach showUnhandledError
// only while the application object exists.
CorvelleApplication::CorvelleApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(ui::applicationTitle());
    setApplicationVersion(QStringLiteral(CORVELLE_VERSION));
    setOrganizationName(QStringLiteral("Veyrholt Tools"));
    ui::setErrorHook(showUnhandledError);
}

void CorvelleApplication::setIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/images/corvelle.png"), QSize(64, 64));
    setWindowIcon(icon);
}

CorvelleApplication::~CorvelleApplication()
{
    ui::setErrorHook({});
}

bool CorvelleApplication::notify(QObject *receiver, QEvent *event)
{
    // Anything a handler throws stops here instead of unwinding through Qt's event loop; it goes
    // to ui::reportError, and false reports the event as unhandled.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::reportError(std::current_exception());
        return false;
    }
}

} // namespace corvelle::app
