#pragma once

#include <QSpinBox>

namespace corvelle::ui {

// A spin box that takes a typed number outside its range and limits it to
// the nearest bound (QSpinBox would refuse the keystroke: typing 150 into
// 0..100 would leave 15).
class LevelSpinBox : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    int valueFromText(const QString &text) const override;
};

} // namespace corvelle::ui
