// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"
#include "render/pictureimage.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// One trainer's party as people share teams: the trainer's picture, name and
// location over each Pokémon's picture, name, level and four moves, drawn
// only in the four colours of a palette. Filled alike by the window and the
// command line; drawing text needs a QGuiApplication.
namespace corvelle {

struct CardMove {
    QString name; // as shown: "Tackle", or "—" for an empty slot
    bool special = false; // the game's own for this trainer: starred
};

struct CardMember {
    std::optional<Picture> picture; // a 56×56 frame; none draws an empty one
    QString name;
    int level = 0;
    std::optional<std::array<CardMove, 4>> moves; // none: unknown, and the card says so
};

struct PartyCard {
    std::optional<Picture> trainerPicture;
    QString trainerName;
    QString location;
    std::optional<int> prize; // what beating the party pays, where known
    QString ai; // the class's battle AI in a few words, where known
    std::vector<CardMember> members;
    Palette palette = Palette::Greys;
};

QImage drawPartyCard(const PartyCard &card);

// The card's size for a number of members, and where the pictures go: each
// a frame of 56×56 shades drawn at twice its size. A card with members
// keeps a line at its foot for what the star of a special move means, drawn
// where one is starred.
QSize partyCardSize(int members);
QRect cardTrainerRect();
QRect cardMemberRect(int member);

} // namespace corvelle
