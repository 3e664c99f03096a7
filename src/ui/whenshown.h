// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace corvelle::ui {

// Runs `work` once `window` has been painted for the first time and the
// event loop has nothing left to do: what the first frame does not need
// waits until the window is on the screen. Nothing runs if the window is
// gone by then.
void whenShown(QWidget *window, std::function<void()> work);

} // namespace corvelle::ui
