// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/partycard.h"

#include "messages/messages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace corvelle {

namespace {

constexpr int scale = 2;
constexpr int side = frameSide * scale;
constexpr int margin = 16;
constexpr int gap = 16;
constexpr int columns = 3;
constexpr int textHeight = 40; // a member's name and level under its picture
constexpr int border = 2;
constexpr int prizeHeight = 18; // at the foot of the trainer's picture

int rowsFor(int members)
{
    return members <= 0 ? 0 : (members + columns - 1) / columns;
}

// Text in the palette's colours only: no shade between them may appear.
QFont cardFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void drawFrame(QPainter &painter, const QRect &rect, const std::optional<Picture> &picture,
    const std::array<QRgb, 4> &colours, Palette palette)
{
    painter.fillRect(rect.adjusted(-border, -border, border, border), QColor(colours[1]));
    painter.fillRect(rect, QColor(colours[0]));
    if (picture) {
        painter.drawImage(rect.topLeft(), pictureImage(*picture, palette, scale));
        return;
    }
    painter.setFont(cardFont(40, true));
    painter.setPen(QColor(colours[2]));
    painter.drawText(rect, Qt::AlignCenter, QStringLiteral("?"));
}

void drawLine(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, int flags)
{
    painter.setFont(font);
    painter.drawText(rect, flags, QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

QSize partyCardSize(int members)
{
    const int width = 2 * margin + columns * side + (columns - 1) * gap;
    return { width, 2 * margin + side + rowsFor(members) * (gap + side + textHeight) };
}

QRect cardTrainerRect()
{
    return { margin, margin, side, side };
}

QRect cardMemberRect(int member)
{
    const int column = member % columns;
    const int row = member / columns;
    return { margin + column * (side + gap), margin + side + gap + row * (side + textHeight + gap), side,
        side };
}

QImage drawPartyCard(const PartyCard &card)
{
    const std::array<QRgb, 4> colours = paletteColours(card.palette);
    const int members = static_cast<int>(card.members.size());
    QImage image(partyCardSize(members), QImage::Format_RGB32);
    image.fill(colours[0]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const QRect trainer = cardTrainerRect();
    drawFrame(painter, trainer, card.trainerPicture, colours, card.palette);
    const int textLeft = trainer.right() + 1 + gap;
    const int textWidth = image.width() - margin - textLeft;
    painter.setPen(QColor(colours[3]));
    drawLine(painter, { textLeft, margin, textWidth, 28 }, card.trainerName, cardFont(22, true),
        Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(QColor(colours[2]));
    painter.setFont(cardFont(14, false));
    painter.drawText(QRect(textLeft, margin + 36, textWidth, side - 36 - prizeHeight),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.location);
    if (card.prize) {
        painter.setPen(QColor(colours[3]));
        drawLine(painter, { textLeft, margin + side - prizeHeight, textWidth, prizeHeight },
            QString::fromStdString(messages::prize(*card.prize)), cardFont(14, true),
            Qt::AlignLeft | Qt::AlignBottom);
    }

    if (members > 0) {
        const int y = margin + side + gap / 2;
        painter.fillRect(QRect(margin, y - 1, image.width() - 2 * margin, 2), QColor(colours[1]));
    }
    for (int k = 0; k < members; ++k) {
        const CardMember &member = card.members[static_cast<std::size_t>(k)];
        const QRect rect = cardMemberRect(k);
        drawFrame(painter, rect, member.picture, colours, card.palette);
        const QRect text(rect.left() - gap / 2, rect.bottom() + 1 + border + 2, side + gap, 18);
        painter.setPen(QColor(colours[3]));
        drawLine(painter, text, member.name, cardFont(14, true), Qt::AlignHCenter | Qt::AlignVCenter);
        painter.setPen(QColor(colours[2]));
        drawLine(painter, text.translated(0, 18), QStringLiteral("Lv. %1").arg(member.level),
            cardFont(13, false), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    return image;
}

} // namespace corvelle
