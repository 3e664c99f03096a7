// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the overview's tests check levels and selections against, worked
// out here without the editor's code: the bulk change in whole numbers, and
// the shipped tables of where and when the player meets each trainer.

#include "gamefacts/gamefactsrom.h"

#include <QFile>
#include <QMap>
#include <QString>

#include <algorithm>

namespace levelfacts {

// level × percent / 100, halves up, + add, before it is held within 1 to
// 100: in whole numbers, so that no binary fraction can hide a half.
inline int rawLevel(int level, int percent, int add)
{
    return (2 * level * percent + 100) / 200 + add;
}

inline int changedLevel(int level, int percent, int add)
{
    return std::clamp(rawLevel(level, percent, add), 1, 100);
}

// A trainer as the shipped tables name it: "Brock\t00".
inline QString keyOf(const gamefacts::Record &record)
{
    return record.className + '\t'
        + QStringLiteral("%1").arg(record.index, 2, 16, QLatin1Char('0')).toUpper();
}

// A column of a release's shipped table ("trainer-locations" 2: the place;
// "progression" 3: the stage, empty for an unused party), by keyOf.
inline QMap<QString, QString> tableColumn(const QString &release, const char *table, int field)
{
    QFile file(QStringLiteral(CORVELLE_SOURCE_DIR "/resources/data/%1-en-%2.tsv")
                   .arg(release == QLatin1String("Yellow") ? "yellow" : "red-blue", QLatin1String(table)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no table %s for %s", table, qPrintable(release));
    QMap<QString, QString> values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (!line.startsWith('#') && fields.size() > field && fields[0] != "class")
            values[QString::fromUtf8(fields[0] + '\t' + fields[1])]
                = QString::fromUtf8(fields[field].trimmed());
    }
    return values;
}

} // namespace levelfacts
