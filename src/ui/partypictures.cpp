// SPDX-License-Identifier: GPL-3.0-or-later

#include "partypictures.h"

#include "messages/messages.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace corvelle::ui {

namespace {

// Draws a trainer's card: the trainer's picture in slot 0, then the members' pictures in slots 1
// onward, each with its level below, and the prize under the trainer. setCard stores the card and
// turns each picture into a pixmap once, so paintEvent only copies pixmaps_ onto the widget.
// pictureRect is the one layout rule that painting, tooltips and sizeHint share. A slot whose
// pixmap is null is painted as a filled frame with a question mark, and event answers tooltips by
// testing the pointer against the same rectangles.
constexpr int side = frameSide; // the game's own size: never scaled but by whole device pixels
constexpr int trainerGap = 14; // sets the trainer apart from the party
constexpr int memberGap = 4;
constexpr int textGap = 3;
constexpr int textHeight = 15;

QPixmap pixmapOf(const std::optional<Picture> &picture)
{
    if (!picture)
        return {};
    const int scale = std::max(1, int(std::ceil(qApp->devicePixelRatio())));
    QPixmap pixmap = QPixmap::fromImage(pictureImage(*picture, Palette::Greys, scale));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

PartyPictures::PartyPictures(QWidget *parent)
    : QWidget(parent)
{
}

QRect PartyPictures::pictureRect(int slot)
{
    // Slot 0 sits at x 0; members follow the trainer gap, each one frame plus memberGap further
    // on: slot 1 starts at side + 14, slot 3 at side + 14 + 2 × (side + 4).
    const int left = slot == 0 ? 0 : side + trainerGap + (slot - 1) * (side + memberGap);
    return { left, 0, side, side };
}

QSize PartyPictures::sizeHint() const
{
    // The width reaches the right edge of the last place whether or not a member fills it; the
    // height leaves one line of text under the frames.
    return { pictureRect(places - 1).right() + 1, side + textGap + textHeight };
}

void PartyPictures::setCard(PartyCard card)
{
    card_ = std::move(card);
    pixmaps_[0] = pixmapOf(card_.trainerPicture);
    // Slot k shows member k − 1; slots past the party get a null pixmap, so a shorter card keeps
    // no picture from the previous one.
    for (std::size_t k = 1; k < pixmaps_.size(); ++k)
        pixmaps_[k] = k <= card_.members.size() ? pixmapOf(card_.members[k - 1].picture) : QPixmap();
    update();
}

bool PartyPictures::event(QEvent *event)
{
    // Each member's name and level, which the frame itself does not say.
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent *>(event)->pos();
        // k + 1 < places stops a party longer than the slots from being tested against frames that
        // are never drawn.
        for (std::size_t k = 0; k < card_.members.size() && k + 1 < places; ++k) {
            if (pictureRect(int(k) + 1).contains(at)) {
                const CardMember &member = card_.members[k];
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                    QStringLiteral("%1, Lv %2").arg(member.name).arg(member.level), this);
                return true;
            }
        }
        if (pictureRect(0).contains(at) && !card_.trainerName.isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), card_.trainerName, this);
            return true;
        }
        // Over no picture, a tooltip still showing is hidden; the event is ignored but reported as
        // handled, so the base class adds none.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void PartyPictures::paintEvent(QPaintEvent *)
{
    if (card_.trainerName.isEmpty())
        return; // no trainer shown
    QPainter painter(this);
    // Entry 0 fills an empty frame and entry 2 draws its question mark.
    const std::array<QRgb, 4> colours = paletteColours(card_.palette);
    const auto frame = [&](int slot) {
        const QRect rect = pictureRect(slot);
        const QPixmap &pixmap = pixmaps_[std::size_t(slot)];
        if (!pixmap.isNull()) {
            painter.drawPixmap(rect.topLeft(), pixmap);
            return;
        }
        painter.fillRect(rect, QColor(colours[0]));
        painter.setPen(QColor(colours[2]));
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("?"));
    };
    const int textTop = side + textGap;
    frame(0);
    // frame may leave the pen in a palette colour, so it is set back to the window text colour
    // before each caption.
    painter.setPen(palette().color(QPalette::WindowText));
    if (card_.prize) {
        // Left under the trainer, into the gap: the prize is wider than a
        // picture, and stops short of the first member's level.
        painter.drawText(QRect(0, textTop, side + trainerGap + 8, textHeight),
            Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(messages::prize(*card_.prize)));
    }
    for (std::size_t k = 0; k < card_.members.size() && k + 1 < places; ++k) {
        const int slot = int(k) + 1;
        frame(slot);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect rect = pictureRect(slot);
        painter.drawText(QRect(rect.left(), textTop, side, textHeight), Qt::AlignCenter,
            QStringLiteral("Lv %1").arg(card_.members[k].level));
    }
}

} // namespace corvelle::ui
