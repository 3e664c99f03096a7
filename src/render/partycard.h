// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"
#include "render/pictureimage.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// One trainer's party as people share teams: the trainer's picture, name and
// location over each Pokémon's picture, name and level, drawn only in the
// four colours of a palette. Filled alike by the window and the command
// line; drawing text needs a QGuiApplication.
namespace corvelle {

struct CardMember {
    std::optional<Picture> picture; // a 56×56 frame; none draws an empty one
    QString name;
    int level = 0;
};

struct PartyCard {
    std::optional<Picture> trainerPicture;
    QString trainerName;
    QString location;
    std::optional<int> prize; // what beating the party pays, where known
    std::vector<CardMember> members;
    Palette palette = Palette::Greys;
};

QImage drawPartyCard(const PartyCard &card);

// The card's size for a number of members, and where the pictures go: each
// a frame of 56×56 shades drawn at twice its size.
QSize partyCardSize(int members);
QRect cardTrainerRect();
QRect cardMemberRect(int member);

} // namespace corvelle
