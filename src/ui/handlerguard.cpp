// SPDX-License-Identifier: GPL-3.0-or-later

#include "handlerguard.h"

#include <QDebug>
#include <stdexcept>

namespace corvelle::ui {

namespace {
ErrorHook &hook()
{
    // A function-local static, built on first use, so it exists before any caller installs a hook.
    static ErrorHook h;
    return h;
}
} // namespace

ErrorHook setErrorHook(ErrorHook newHook)
{
    return std::exchange(hook(), std::move(newHook));
}

void reportError(std::exception_ptr error)
{
    if (hook()) {
        hook()(error);
        return;
    }
    // Without a hook, the exception is rethrown only so its message can be read for the log.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qCritical("Unhandled error: %s", e.what());
    } catch (...) {
        qCritical("Unhandled error of unknown kind");
    }
}

} // namespace corvelle::ui
