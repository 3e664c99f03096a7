// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/partycard.h"

#include "messages/classtexts.h"
#include "messages/messages.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace corvelle {

namespace {

// Frames are drawn at twice their size, so side is twice frameSide in pixels.
constexpr int scale = 2;
constexpr int side = frameSide * scale;
constexpr int margin = 16;
constexpr int gap = 16;
constexpr int columns = 3;
constexpr int nameHeight = 18; // a member's name, then its level, under its picture
constexpr int moveHeight = 15; // each of its four moves under them
constexpr int border = 2;
constexpr int textTop = border + 2; // under a member's frame
// Worked through: textTop is 4, movesTop is 4 + 36 + 2 = 42, and textHeight is 42 + 4 × 15 + 4 =
// 106.
constexpr int movesTop = textTop + 2 * nameHeight + 2;
constexpr int textHeight = movesTop + 4 * moveHeight + 4;
constexpr int prizeHeight = 18; // at the foot of the trainer's picture
constexpr int legendHeight = 22; // what the star means, at the card's foot
constexpr int legendLine = 16;
constexpr int starSide = 11;
constexpr int starGap = 3; // between a move's name and its star

// Division rounded up: 4 members in 3 columns need 2 rows, and zero or a negative count needs
// none.
int rowsFor(int members)
{
    return members <= 0 ? 0 : (members + columns - 1) / columns;
}

// Text in the palette's colours only: no shade between them may appear.
QFont cardFont(int pixels, bool bold)
{
    // Sized in pixels, not points, so text fits the card's pixel layout whatever the screen's
    // resolution.
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Fills a rectangle border px larger in colours[1], then the inside in colours[0], leaving a 2 px
// ring. Then it draws the picture at scale, or a centred "?" in colours[2] when there is no
// picture.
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
    // Text too wide for the rectangle is cut with an ellipsis at the right; the pen is whatever
    // the caller last set.
    painter.drawText(rect, flags, QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

// A five-pointed star in one colour, drawn rather than taken from a font,
// which might have none or a coloured one.
void drawStar(QPainter &painter, const QRect &square, QRgb colour)
{
    // Ten vertices alternate between the outer radius and 0.42 of it, starting straight up and
    // pi/5 apart. In an 11 px square the outer radius is 5.5 and the inner about 2.31.
    const QPointF centre = QRectF(square).center();
    const double outer = square.width() / 2.0;
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double radius = k % 2 == 0 ? outer : outer * 0.42;
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    // Save and restore keep the star's NoPen and brush away from the text drawn after it.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(colour));
    painter.drawPolygon(star);
    painter.restore();
}

// A move centred in its line, its star before it.
void drawMove(QPainter &painter, const QRect &line, const CardMove &move, const QFont &font, QRgb colour)
{
    const QFontMetrics metrics(font);
    // Only a special move reserves 11 + 3 = 14 px for the star. The name is cut to fit what is
    // left, and the star and name are centred together. For example, a width of 74 in a 128 px
    // line puts left 27 px in.
    const int star = move.special ? starSide + starGap : 0;
    const QString name = metrics.elidedText(move.name, Qt::ElideRight, line.width() - star);
    const int width = star + metrics.horizontalAdvance(name);
    const int left = line.left() + (line.width() - width) / 2;
    if (move.special)
        drawStar(painter, { left, line.top() + (line.height() - starSide) / 2, starSide, starSide }, colour);
    painter.setFont(font);
    painter.setPen(QColor(colour));
    painter.drawText(
        QRect(left + star, line.top(), width - star, line.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
}

// True as soon as any known move of any member is special; members whose moves are unknown are
// skipped. This decides whether the legend line is drawn.
bool starred(const PartyCard &card)
{
    for (const CardMember &member : card.members) {
        if (member.moves) {
            for (const CardMove &move : *member.moves) {
                if (move.special)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

// Worked with the header's 56-pixel frame (side 112): the width is 32 + 336 + 32 = 400, and 4
// members in 2 rows give a height of 32 + 112 + 2 × 234 + 22 = 634.
QSize partyCardSize(int members)
{
    const int width = 2 * margin + columns * side + (columns - 1) * gap;
    const int legend = members > 0 ? legendHeight : 0;
    return { width, 2 * margin + side + rowsFor(members) * (gap + side + textHeight) + legend };
}

QRect cardTrainerRect()
{
    return { margin, margin, side, side };
}

// Members fill the columns left to right, then the rows. For example, member 4 is in column 1 of
// row 1, at x = 16 + 128 = 144 and y = 16 + 112 + 16 + 234 = 378.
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
    // Whatever is left undrawn keeps the palette's first colour, so no colour outside the palette
    // appears.
    image.fill(colours[0]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);

    const QRect trainer = cardTrainerRect();
    drawFrame(painter, trainer, card.trainerPicture, colours, card.palette);
    // QRect::right is inclusive, hence the +1; the trainer's text starts one gap past the frame
    // and runs to the right margin.
    const int textLeft = trainer.right() + 1 + gap;
    const int textWidth = image.width() - margin - textLeft;
    painter.setPen(QColor(colours[3]));
    drawLine(painter, { textLeft, margin, textWidth, 28 }, card.trainerName, cardFont(22, true),
        Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(QColor(colours[2]));
    painter.setFont(cardFont(14, false));
    // The location wraps in the space from 36 px below the top down to the prize line.
    painter.drawText(QRect(textLeft, margin + 36, textWidth, side - 36 - prizeHeight),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, card.location);
    // The prize line is drawn when either the prize or the AI text is known.
    if (card.prize || !card.ai.isEmpty()) {
        painter.setPen(QColor(colours[3]));
        drawLine(painter, { textLeft, margin + side - prizeHeight, textWidth, prizeHeight },
            QString::fromStdString(messages::prizeAndAi(card.prize, card.ai.toStdString())),
            cardFont(12, true), Qt::AlignLeft | Qt::AlignBottom);
    }

    if (members > 0) {
        // A 2 px rule centred in the gap between the trainer's frame and the first row of members.
        const int y = margin + side + gap / 2;
        painter.fillRect(QRect(margin, y - 1, image.width() - 2 * margin, 2), QColor(colours[1]));
    }
    for (int k = 0; k < members; ++k) {
        const CardMember &member = card.members[static_cast<std::size_t>(k)];
        const QRect rect = cardMemberRect(k);
        drawFrame(painter, rect, member.picture, colours, card.palette);
        // The name box is widened by half a gap on each side so a long name can run into the gaps
        // between frames; the +1 is there because bottom() is inclusive.
        const QRect text(rect.left() - gap / 2, rect.bottom() + 1 + textTop, side + gap, nameHeight);
        painter.setPen(QColor(colours[3]));
        drawLine(painter, text, member.name, cardFont(14, true), Qt::AlignHCenter | Qt::AlignVCenter);
        painter.setPen(QColor(colours[2]));
        drawLine(painter, text.translated(0, nameHeight), QStringLiteral("Lv. %1").arg(member.level),
            cardFont(13, false), Qt::AlignHCenter | Qt::AlignVCenter);
        QRect line(text.left(), rect.bottom() + 1 + movesTop, text.width(), moveHeight);
        // When moves are unknown, a single line says so in place of the four moves.
        if (!member.moves) {
            drawLine(painter, line, QString::fromStdString(messages::movesUnknown()), cardFont(12, false),
                Qt::AlignHCenter | Qt::AlignVCenter);
            continue;
        }
        for (const CardMove &move : *member.moves) {
            drawMove(painter, line, move, cardFont(12, false), colours[3]);
            // Each move goes one moveHeight lower than the one before.
            line.translate(0, moveHeight);
        }
    }
    if (starred(card)) {
        // The legend sits above the bottom margin, 16 px tall within the 22 px that partyCardSize
        // reserves.
        const QRect legend(
            margin, image.height() - margin - legendLine, image.width() - 2 * margin, legendLine);
        drawStar(painter,
            { legend.left(), legend.top() + (legend.height() - starSide) / 2, starSide, starSide },
            colours[3]);
        painter.setPen(QColor(colours[2]));
        // The text starts after the star, its gap and 2 px more.
        drawLine(painter, legend.adjusted(starSide + starGap + 2, 0, 0, 0),
            QString::fromStdString(messages::specialMoveLegend()), cardFont(12, false),
            Qt::AlignLeft | Qt::AlignVCenter);
    }
    return image;
}

} // namespace corvelle
