// SPDX-License-Identifier: GPL-3.0-or-later

#include "editkeys.h"

namespace corvelle::ui {

// Ctrl+Y is appended only when the platform's redo bindings lack it, so it never appears twice and
// the platform's own keys stay first.
QList<QKeySequence> redoKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    const QKeySequence ctrlY(Qt::CTRL | Qt::Key_Y);
    if (!keys.contains(ctrlY))
        keys << ctrlY;
    return keys;
}

} // namespace corvelle::ui
