// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <functional>
#include <utility>

// An exception must never unwind through Qt's signal code, so every handler
// is connected through guarded(), which hands what escapes to the error hook.
namespace corvelle::ui {

using ErrorHook = std::function<void(std::exception_ptr)>;

// The application installs its error display here; returns the old hook.
ErrorHook setErrorHook(ErrorHook hook);
// Hands an error to the hook (without one it is only logged).
void reportError(std::exception_ptr error);

template <typename F> auto guarded(F handler)
{
    return [handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            reportError(std::current_exception());
        }
    };
}

template <typename T> auto guarded(T *object, void (T::*handler)())
{
    return guarded([object, handler] { (object->*handler)(); });
}

} // namespace corvelle::ui
