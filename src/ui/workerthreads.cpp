// SPDX-License-Identifier: GPL-3.0-or-later

#include "workerthreads.h"

#include <QThread>

#include <algorithm>

namespace corvelle::ui {

// Threads whose finished handler has already run are off the list; the rest are waited for, then
// deleted.
WorkerThreads::~WorkerThreads()
{
    for (QThread *thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void WorkerThreads::start(std::function<void()> work)
{
    QThread *thread = QThread::create(std::move(work));
    threads_.push_back(thread);
    // With owner_ as the context object, the handler runs in owner_'s thread, so threads_ is
    // changed there only.
    QObject::connect(thread, &QThread::finished, owner_, [this, thread] {
        threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
        thread->deleteLater();
    });
    thread->start(QThread::LowPriority);
}

} // namespace corvelle::ui
