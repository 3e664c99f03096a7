// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

// A window's control by its object name; a missing one ends the test run,
// as a renamed control would otherwise fail far from its cause.
template <typename T = QWidget> T *findControl(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}
