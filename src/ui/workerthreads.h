// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QThread;

namespace corvelle::ui {

// Threads that each run one piece of work for an object of the window's
// thread, which then learns the result through a queued call of its own.
// Each thread is deleted once it has ended; the destructor waits for those
// still running (their work is cancelled first by the owner).
class WorkerThreads {
public:
    explicit WorkerThreads(QObject *owner)
        : owner_(owner)
    {
    }
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads &) = delete;
    WorkerThreads &operator=(const WorkerThreads &) = delete;

    void start(std::function<void()> work);

private:
    QObject *owner_;
    std::vector<QThread *> threads_; // until each has ended
};

} // namespace corvelle::ui
