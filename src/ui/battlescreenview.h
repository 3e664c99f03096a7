// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace corvelle::ui {

// A Game Boy screen drawn pixel for pixel, scaled by a whole number. While
// it has the focus it is the Game Boy's buttons: the arrows, Z or Return
// for A, X or Backspace for B, Space for Start, Shift for Select; Tab held
// runs the game faster.
class BattleScreenView : public QWidget {
    Q_OBJECT
public:
    explicit BattleScreenView(QWidget *parent = nullptr);

    void setScreen(const QImage &screen);
    const QImage &screen() const { return screen_; }
    void setScale(int scale);
    int scale() const { return scale_; }

    // The buttons held now, as the Game Boy reads them.
    std::uint32_t keys() const { return keys_; }
    bool fast() const { return fast_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool key(int code, bool down);

    QImage screen_;
    int scale_ = 3;
    std::uint32_t keys_ = 0;
    bool fast_ = false;
};

} // namespace corvelle::ui
