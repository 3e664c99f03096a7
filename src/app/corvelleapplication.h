// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

namespace corvelle::app {

// The application object: title, version and icon, and the safety net that
// sends anything a handler let escape to the error display.
class CorvelleApplication : public QApplication {
    Q_OBJECT
public:
    CorvelleApplication(int &argc, char **argv);
    ~CorvelleApplication() override;

    // The windows' icon. Finding its image reader takes a while, which the
    // first frame need not wait for: set once the main window is shown.
    void setIcon();

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace corvelle::app
