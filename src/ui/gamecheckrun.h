// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamecheck.h"

#include "workerthreads.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace corvelle::ui {

// The check with the game in the background: planned from the document on
// the window's thread (a copy of the image as saved and what the editor
// says), run on a thread of its own with its own emulated machine. The
// window never waits for it; a new start or clear() drops the run before.
class GameCheckRun : public QObject {
    Q_OBJECT
public:
    explicit GameCheckRun(QObject *parent = nullptr);
    // Cancels what runs and waits for its thread: a fraction of a frame.
    ~GameCheckRun() override;

    void start(const Document &document);
    void cancel(); // what runs ends as cancelled
    void clear(); // drops what runs and what was found: another ROM
    bool running() const { return bool(current_); }

    // The last check's result: its report, or why it could not run.
    const std::optional<check::CheckReport> &report() const { return report_; }
    const QString &failure() const { return failure_; }

signals:
    void started();
    void progress(int done, int total);
    // The run ended, all done, cancelled or failed: report() or failure().
    void finished();

private:
    struct Run;
    void deliver(const std::shared_ptr<Run> &run);

    std::shared_ptr<Run> current_;
    WorkerThreads threads_;
    std::optional<check::CheckReport> report_;
    QString failure_;
};

} // namespace corvelle::ui
