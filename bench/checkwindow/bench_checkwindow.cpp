// SPDX-License-Identifier: GPL-3.0-or-later

// The window while the check with the game runs in the background: a key
// pressed in the level box every 2 ms of the check, from its start (Tools ›
// Check With the Game) to its result, and how long each waited before the
// window handled it. The target: every one within a frame (16 ms). On the
// small ROM of the tests, whose program takes the game's cycles per call;
// the boot, the longest part, is the same as for the game.
#include "TfrmMain.h"
#include "check/checkedrom.h"
#include "gamecheckrun.h"
#include "gamecheckview.h"
#include "support/quietdesktop.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes when each key reaches the level box.
class KeyClock : public QObject {
public:
    std::vector<Clock::time_point> handled;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            handled.push_back(Clock::now());
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!QDir::setCurrent(dir.path())
        || !checkedrom::writeRom(
            dir.path(), [](gamecheckrom::Program &program) { program.burnLoops = 11270; })
        || !fixture::writeFile(dir.filePath("offsets.ini"), checkedrom::offsetsFile()))
        return 1;
    QuietDesktop desktop;
    desktop.romPath = dir.filePath("rom.gb");
    corvelle::ui::TfrmMain window(desktop);
    window.show();
    window.findChild<QAction *>("mnuOpen")->trigger();
    auto *level = window.findChild<QSpinBox *>("txtlevel");
    auto &run = window.findChild<corvelle::ui::GameCheckView *>()->run();
    KeyClock clock;
    level->installEventFilter(&clock);

    std::vector<double> waits;
    const auto checkStart = Clock::now();
    window.findChild<QAction *>("mnuCheckGame")->trigger();
    while (run.running()) {
        const auto posted = Clock::now();
        const std::size_t before = clock.handled.size();
        QCoreApplication::postEvent(level, new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier));
        while (clock.handled.size() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        waits.push_back(std::chrono::duration<double, std::milli>(clock.handled.back() - posted).count());
        const auto next = Clock::now() + std::chrono::milliseconds(2);
        while (Clock::now() < next)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double whole = std::chrono::duration<double, std::milli>(Clock::now() - checkStart).count();
    if (waits.empty() || !run.report())
        return 1;
    std::sort(waits.begin(), waits.end());
    std::printf("check of %zu trainers: %.0f ms; %zu keys pressed during it\n", run.report()->total, whole,
        waits.size());
    std::printf("key handled after: median %.3f ms, slowest %.3f ms (target: at most 16 ms)\n",
        waits[waits.size() / 2], waits.back());
    return 0;
}
