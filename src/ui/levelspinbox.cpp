// SPDX-License-Identifier: GPL-3.0-or-later

#include "levelspinbox.h"

#include <algorithm>

#include <QWheelEvent>

namespace corvelle::ui {

LevelSpinBox::LevelSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void LevelSpinBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

QValidator::State LevelSpinBox::validate(QString &text, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state == QValidator::Acceptable)
        return state;
    bool isNumber = false;
    text.trimmed().toInt(&isNumber);
    return isNumber ? QValidator::Acceptable : state;
}

int LevelSpinBox::valueFromText(const QString &text) const
{
    bool isNumber = false;
    const int typed = text.trimmed().toInt(&isNumber);
    return isNumber ? std::clamp(typed, minimum(), maximum()) : QSpinBox::valueFromText(text);
}

} // namespace corvelle::ui
