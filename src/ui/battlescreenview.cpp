// SPDX-License-Identifier: GPL-3.0-or-later

#include "battlescreenview.h"

#include "check/gameboy.h"

#include <QKeyEvent>
#include <QPainter>

namespace corvelle::ui {

// StrongFocus lets a click or Tab give the view the focus its keys need; the fixed policy keeps it
// at its whole-number size.
BattleScreenView::BattleScreenView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BattleScreenView::setScreen(const QImage &screen)
{
    screen_ = screen;
    update();
}

void BattleScreenView::setScale(int scale)
{
    // Scales below 1 become 1. The fixed size follows sizeHint, so scale 3 makes the widget three
    // times the Game Boy screen in each direction.
    scale_ = std::max(1, scale);
    updateGeometry();
    setFixedSize(sizeHint());
    update();
}

QSize BattleScreenView::sizeHint() const
{
    return { check::screenWidth * scale_, check::screenHeight * scale_ };
}

void BattleScreenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect target(0, 0, check::screenWidth * scale_, check::screenHeight * scale_);
    // Before any screen is set, the whole area is filled with the palette's dark colour.
    if (screen_.isNull()) {
        painter.fillRect(target, palette().color(QPalette::Dark));
        return;
    }
    // Whole-number scaling with no smoothing: each pixel a square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, screen_);
    // The focus frame is drawn one pixel in from the right and bottom, so it stays inside the
    // screen's area.
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

// Turns a Qt key into a Game Boy button bit; it returns false for any other key, so event() passes
// that key on. Tab changes fast_ and sets no button.
bool BattleScreenView::key(int code, bool down)
{
    namespace keys = check::keys;
    std::uint32_t button = 0;
    switch (code) {
    case Qt::Key_Right:
        button = keys::right;
        break;
    case Qt::Key_Left:
        button = keys::left;
        break;
    case Qt::Key_Up:
        button = keys::up;
        break;
    case Qt::Key_Down:
        button = keys::down;
        break;
    case Qt::Key_Z:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = keys::a;
        break;
    case Qt::Key_X:
    case Qt::Key_Backspace:
        button = keys::b;
        break;
    case Qt::Key_Space:
        button = keys::start;
        break;
    case Qt::Key_Shift:
        button = keys::select;
        break;
    case Qt::Key_Tab:
        fast_ = down;
        return true;
    default:
        return false;
    }
    // A press sets its bit and a release clears it, so several buttons can be held at once, and a
    // repeated press only sets a bit that is already set.
    keys_ = down ? keys_ | button : keys_ & ~button;
    return true;
}

bool BattleScreenView::event(QEvent *event)
{
    // The arrows and Tab are buttons here, not the focus's way to the next
    // control; auto-repeat changes nothing that is held.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *pressed = static_cast<QKeyEvent *>(event);
        if (key(pressed->key(), event->type() == QEvent::KeyPress)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void BattleScreenView::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void BattleScreenView::focusOutEvent(QFocusEvent *event)
{
    // Losing the focus lets go of every button and of fast, so a key released in another window
    // does not stay held here.
    keys_ = 0;
    fast_ = false;
    update();
    QWidget::focusOutEvent(event);
}

} // namespace corvelle::ui
