// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "party/party.h"
#include "render/partycard.h"

#include <QPixmap>
#include <QWidget>

#include <array>

namespace corvelle::ui {

// The party shown, as the game draws it: the trainer's picture with the
// prize that beating the party pays, then each member's picture with its
// level, all at the game's own size in its four shades. A picture that
// cannot be decoded shows as an empty frame with a question mark; places
// past the party's last member stay empty.
class PartyPictures : public QWidget {
    Q_OBJECT
public:
    static constexpr int places = 1 + maxMembers; // the trainer, then the members

    explicit PartyPictures(QWidget *parent = nullptr);

    void setCard(PartyCard card);
    const PartyCard &card() const { return card_; }

    // Where slot 0 (the trainer) and 1 to 6 (the members) are drawn.
    static QRect pictureRect(int slot);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PartyCard card_;
    std::array<QPixmap, places> pixmaps_; // null: no picture to show
};

} // namespace corvelle::ui
