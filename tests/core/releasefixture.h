// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The releases the core tests run on, by the name a _data() row gives:
// the core's data for it and the game facts its synthetic image is built
// from.

#include "game/release.h"
#include "gamefacts/gamefactsrom.h"
#include "rom/romimage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace fixture {

inline const QStringList releaseNames = { "Red", "Yellow" };

inline const gamefacts::Game &gameNamed(const QString &name)
{
    if (name == QLatin1String(gamefacts::red.name))
        return gamefacts::red;
    if (name == QLatin1String(gamefacts::yellow.name))
        return gamefacts::yellow;
    qFatal("no release %s", qPrintable(name));
}

inline const corvelle::Release &releaseNamed(const QString &name)
{
    return &gameNamed(name) == &gamefacts::yellow ? corvelle::yellowRelease : corvelle::redBlueRelease;
}

inline corvelle::RomImage imageOf(const QByteArray &bytes)
{
    return corvelle::RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace fixture
