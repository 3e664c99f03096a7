// SPDX-License-Identifier: GPL-3.0-or-later

// Prints "ready maxrss_kib=N" once a top-level window is exposed and the
// event loop is about to wait for more, then ends the process at once.
#include <QAbstractEventDispatcher>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

bool windowShown()
{
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->isVisible() && w->isExposed())
            return true;
    }
    return false;
}

class Probe : public QObject {
public:
    Probe()
    {
        QTimer::singleShot(0, this, [] {
            QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                    if (!windowShown())
                        return;
                    rusage usage {};
                    getrusage(RUSAGE_SELF, &usage);
                    std::printf("ready maxrss_kib=%ld\n", usage.ru_maxrss);
                    std::fflush(stdout);
                    std::_Exit(0);
                });
        });
    }
};

} // namespace

class StartupProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "startupprobe.json")
public:
    QObject *create(const QString &, const QString &) override { return new Probe; }
};

#include "startupprobe.moc"
