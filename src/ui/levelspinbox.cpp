// SPDX-License-Identifier: GPL-3.0-or-later

#include "levelspinbox.h"

#include "editkeys.h"
#include "focusedwheel.h"

#include <QKeyEvent>

#include <algorithm>

namespace corvelle::ui {

LevelSpinBox::LevelSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // StrongFocus takes the focus by Tab or by click but not by the wheel. A wheel turn therefore
    // cannot both focus the field and change it.
    setFocusPolicy(Qt::StrongFocus);
}

bool LevelSpinBox::event(QEvent *event)
{
    // Not taken here, the keys reach the window's Undo and Redo.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(key->keyCombination());
        // Returning false leaves the ShortcutOverride unaccepted, so the shortcut system still
        // gets Undo and the redo keys.
        if (key->matches(QKeySequence::Undo) || redoKeys().contains(pressed))
            return false;
    }
    return QSpinBox::event(event);
}

void LevelSpinBox::wheelEvent(QWheelEvent *event)
{
    // The spin box steps its value only when unfocusedWheel returns false.
    if (!unfocusedWheel(this, event))
        QSpinBox::wheelEvent(event);
}

QValidator::State LevelSpinBox::validate(QString &text, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state == QValidator::Acceptable)
        return state;
    // Any text that parses as an integer is Acceptable, even out of range. "150" in 0..100 is kept
    // instead of refused, and valueFromText limits it later.
    bool isNumber = false;
    text.trimmed().toInt(&isNumber);
    return isNumber ? QValidator::Acceptable : state;
}

int LevelSpinBox::valueFromText(const QString &text) const
{
    bool isNumber = false;
    const int typed = text.trimmed().toInt(&isNumber);
    // Typed numbers are clamped, so 150 in 0..100 gives 100 and -5 gives 0. Text that is not a
    // plain integer goes to QSpinBox's own parsing.
    return isNumber ? std::clamp(typed, minimum(), maximum()) : QSpinBox::valueFromText(text);
}

} // namespace corvelle::ui
