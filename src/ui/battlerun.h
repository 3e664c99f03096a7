// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/battleplan.h"

#include "workerthreads.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace corvelle::ui {

// The battle runner in the background: the intro booted (once per image:
// the booted runner is kept for the next run of the same image) and, when
// asked, the battle's start previewed, on a thread of its own. The window
// never waits for it; a new start drops the run before. Between runs the
// kept runner belongs to the window's thread, which plays on it.
class BattleRun : public QObject {
    Q_OBJECT
public:
    explicit BattleRun(QObject *parent = nullptr);
    // Cancels what runs and waits for its thread: a fraction of a frame.
    ~BattleRun() override;

    // With `previewing`, the screens up to the battle menu; else the boot alone.
    void start(check::BattlePlan plan, bool previewing);
    void cancel();
    bool running() const { return bool(current_); }

    // After finished(): the screens (a preview), or why there are none.
    const std::vector<check::BattleScreen> &screens() const { return screens_; }
    const QString &failure() const { return failure_; }
    // The booted runner of the last image, while nothing runs; none before.
    check::BattleRunner *runner() const { return current_ ? nullptr : kept_.get(); }

signals:
    void finished();

private:
    struct Run;
    void deliver(const std::shared_ptr<Run> &run);

    std::shared_ptr<Run> current_;
    WorkerThreads threads_;
    std::shared_ptr<check::BattleRunner> kept_; // not while a run has it
    std::vector<check::BattleScreen> screens_;
    QString failure_;
};

} // namespace corvelle::ui
