// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Modal windows run their own loop; a test answers one from a timer once it
// is the active modal widget (and not the one already being answered).
// Deleting the returned timer withdraws the answer.
inline QTimer *whenModalShown(std::function<void(QWidget *)> answer, QWidget *already = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer = std::move(answer), already] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == already || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
    return timer;
}
