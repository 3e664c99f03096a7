// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWheelEvent>
#include <QWidget>

namespace corvelle::ui {

// The mouse wheel changes a control's value only once the user has focused
// it: a wheel turned to scroll past it must never change a party. True, with
// the event left to the window under it, when the control has no focus.
inline bool unfocusedWheel(const QWidget *control, QWheelEvent *event)
{
    if (control->hasFocus())
        return false;
    event->ignore();
    return true;
}

} // namespace corvelle::ui
