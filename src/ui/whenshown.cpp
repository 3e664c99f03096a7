// SPDX-License-Identifier: GPL-3.0-or-later

#include "whenshown.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace corvelle::ui {

namespace {

// Waits for the window's first paint, then for the loop to be about to
// wait, then runs the work as the next event.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, std::function<void()> work)
        : QObject(window)
        , work_(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !waiting_) {
            waiting_ = true;
            watched->removeEventFilter(this);
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { QTimer::singleShot(0, this, [this] { run(); }); });
            // A loop that never waits (a test's) gets there all the same.
            QTimer::singleShot(idleAtLatest, this, [this] { run(); });
        }
        return false;
    }

private:
    static constexpr int idleAtLatest = 50; // ms

    void run()
    {
        if (done_)
            return;
        done_ = true;
        disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
        work_();
        deleteLater();
    }

    std::function<void()> work_;
    bool waiting_ = false;
    bool done_ = false;
};

} // namespace

void whenShown(QWidget *window, std::function<void()> work)
{
    new FirstPaint(window, std::move(work));
}

} // namespace corvelle::ui
