// SPDX-License-Identifier: GPL-3.0-or-later

#include "battlerun.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <atomic>
#include <exception>

namespace corvelle::ui {

struct BattleRun::Run {
    check::BattlePlan plan;
    bool previewing = false;
    std::shared_ptr<check::BattleRunner> runner; // the kept one, or one made here
    std::atomic<bool> cancel = false;
    std::vector<check::BattleScreen> screens;
    QString failure;
};

BattleRun::BattleRun(QObject *parent)
    : QObject(parent)
    , threads_(this)
{
}

BattleRun::~BattleRun()
{
    cancel();
}

void BattleRun::start(check::BattlePlan plan, bool previewing)
{
    cancel();
    auto run = std::make_shared<Run>();
    run->plan = std::move(plan);
    run->previewing = previewing;
    // A runner booted on this very image is used again; it is the run's
    // alone until the run ends.
    if (kept_ && kept_->image() == run->plan.image.bytes())
        run->runner = std::move(kept_);
    kept_.reset();
    current_ = run;
    threads_.start([this, run] {
        try {
            if (!run->runner)
                run->runner = std::make_shared<check::BattleRunner>(run->plan.image, &run->cancel);
            if (run->previewing && !run->cancel) {
                if (auto screens = run->runner->preview(run->plan.setup, &run->cancel))
                    run->screens = std::move(*screens);
            }
            if (run->cancel)
                run->runner.reset(); // cut short: good for nothing
        } catch (const std::exception &error) {
            run->failure = QString::fromStdString(messages::failure(error, std::string()));
            if (!dynamic_cast<const EBattleNotReached *>(&error))
                run->runner.reset();
        }
        QMetaObject::invokeMethod(
            this, [this, run] { deliver(run); }, Qt::QueuedConnection);
    });
}

void BattleRun::cancel()
{
    if (current_)
        current_->cancel = true;
}

void BattleRun::deliver(const std::shared_ptr<Run> &run)
{
    // A dropped run says nothing; its runner is kept if none is.
    if (run != current_) {
        if (!kept_ && !current_ && run->runner)
            kept_ = run->runner;
        return;
    }
    current_.reset();
    kept_ = run->runner;
    screens_ = std::move(run->screens);
    failure_ = run->failure;
    emit finished();
}

} // namespace corvelle::ui
