// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "handlerguard.h"
#include "messages/errors.h"

#include <QString>
#include <QStringList>

// An error hook that keeps what would reach the error display, so a test can
// say none did; a silent abort is counted, not kept.
inline corvelle::ui::ErrorHook collectErrors(QStringList &errors, int *aborts = nullptr)
{
    return [&errors, aborts](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const corvelle::EAbort &) {
            if (aborts)
                ++*aborts;
        } catch (const std::exception &ex) {
            errors << QString::fromUtf8(ex.what());
        }
    };
}
