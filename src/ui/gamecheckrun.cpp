// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecheckrun.h"

#include "messages/messages.h"

#include <exception>

namespace corvelle::ui {

// One run: what it was asked, what it found, its own cancel flag.
struct GameCheckRun::Run {
    // The object and the worker's lambdas share this through a shared_ptr, so it lives until
    // whichever of them lets go last.
    check::CheckPlan plan;
    // Atomic because the window's thread sets it while the worker thread reads it.
    std::atomic<bool> cancel = false;
    std::optional<check::CheckReport> report;
    QString failure;
};

GameCheckRun::GameCheckRun(QObject *parent)
    : QObject(parent)
    , threads_(this)
{
}

GameCheckRun::~GameCheckRun()
{
    cancel();
}

void GameCheckRun::start(const Document &document)
{
    // Any earlier run is told to stop. Whatever it later reports is dropped by deliver, because
    // current_ no longer points to it.
    cancel();
    auto run = std::make_shared<Run>();
    run->plan = check::planCheck(document);
    current_ = run;
    threads_.start([this, run] {
        check::RunControl control;
        control.cancel = &run->cancel;
        // Progress is posted as a queued call to this object's thread. Only the current run's
        // progress reaches the progress signal.
        control.progress = [this, run](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                this,
                [this, run, done, total] {
                    if (run == current_)
                        emit progress(static_cast<int>(done), static_cast<int>(total));
                },
                Qt::QueuedConnection);
        };
        try {
            // A std::exception leaves report empty and puts its sentence in failure.
            run->report = check::runCheck(run->plan, control);
        } catch (const std::exception &error) {
            // A sentence, as the command line says it.
            run->failure = QString::fromStdString(messages::failure(error, std::string()));
        }
        QMetaObject::invokeMethod(
            this, [this, run] { deliver(run); }, Qt::QueuedConnection);
    });
    emit started();
}

void GameCheckRun::cancel()
{
    if (current_)
        current_->cancel = true;
}

void GameCheckRun::clear()
{
    cancel();
    current_.reset();
    report_.reset();
    failure_.clear();
}

void GameCheckRun::deliver(const std::shared_ptr<Run> &run)
{
    // A run that another start or clear() dropped says nothing.
    if (run != current_)
        return;
    // current_ is reset before finished is emitted, so running() is already false in finished's
    // handlers.
    current_.reset();
    report_ = run->report;
    failure_ = run->failure;
    emit finished();
}

} // namespace corvelle::ui
