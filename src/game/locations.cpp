// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/locations.h"

#include "game/release.h"

#include <QFile>

#include <map>
#include <string>
#include <utility>

namespace corvelle {

namespace {

using Locations = std::map<std::pair<int, std::int32_t>, std::string>;

int classIdOf(std::string_view name)
{
    for (int id = 1; id <= trainerClassCount; ++id) {
        if (redBlueLayout.classFact(id)->name == name)
            return id;
    }
    return 0;
}

// The table as shipped: "class<TAB>index<TAB>location" lines after a header
// line, remarks starting with "#".
Locations readLocations()
{
    Locations locations;
    QFile file(QStringLiteral(":/data/trainer-locations.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return locations;
    bool header = true;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (std::exchange(header, false))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool ok = false;
        const int index = fields.size() == 3 ? fields[1].toInt(&ok, 16) : 0;
        const int classId = classIdOf(std::string_view(fields[0].constData(), std::size_t(fields[0].size())));
        if (ok && classId > 0)
            locations[{ classId, index }] = fields[2].toStdString();
    }
    return locations;
}

} // namespace

std::optional<std::string_view> trainerLocation(int classId, std::int32_t index)
{
    static const Locations locations = readLocations();
    const auto it = locations.find({ classId, index });
    if (it == locations.end())
        return std::nullopt;
    return it->second;
}

} // namespace corvelle
