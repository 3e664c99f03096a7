// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSpinBox>

namespace corvelle::ui {

// A spin box that takes a typed number outside its range and limits it to
// the nearest bound (QSpinBox would refuse the keystroke: typing 150 into
// 0..100 would leave 15). Like the drop-down lists, the mouse wheel changes
// it only once it has the focus. Undo and Redo are the document's: each
// level typed is already a step of its history, so the field's own typing
// history does not take those keys.
class LevelSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit LevelSpinBox(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace corvelle::ui
