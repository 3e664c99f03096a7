// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSpinBox>

namespace corvelle::ui {

// A spin box that takes a typed number outside its range and limits it to
// the nearest bound (QSpinBox would refuse the keystroke: typing 150 into
// 0..100 would leave 15). Like the drop-down lists, the mouse wheel changes
// it only once it has the focus.
class LevelSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit LevelSpinBox(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace corvelle::ui
