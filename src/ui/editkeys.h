// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QList>

namespace corvelle::ui {

// Redo's keys: the platform's, and Ctrl+Y wherever the platform's are
// others, as most editors take both.
QList<QKeySequence> redoKeys();

} // namespace corvelle::ui
