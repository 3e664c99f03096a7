// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/locations.h"

#include <QFile>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace corvelle {

namespace {

struct TrainerFacts {
    std::string location;
    std::optional<int> stage;
};

using Key = std::tuple<const Release *, int, std::int32_t>;
using Facts = std::map<Key, TrainerFacts>;

int classIdOf(const Release &release, const QByteArray &name)
{
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    for (int id = 1; id <= trainerClassCount; ++id) {
        if (release.classFact(id)->name == wanted)
            return id;
    }
    return 0;
}

// A table as shipped: "class<TAB>index<TAB>..." lines after a header line,
// remarks starting with "#". Each row's fields after the index are given
// with its class id and index.
template <class Visit> void readTable(const Release &release, std::string_view name, Visit visit)
{
    QFile file(QStringLiteral(":/data/") + QString::fromLatin1(name.data(), qsizetype(name.size())));
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool header = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Only the line's end: an empty last field ends in a tab.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (std::exchange(header, false))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool ok = false;
        const int index = fields.size() >= 3 ? fields[1].toInt(&ok, 16) : 0;
        const int classId = classIdOf(release, fields[0]);
        if (ok && classId > 0)
            visit(classId, index, fields.mid(2));
    }
}

Facts readFacts()
{
    Facts facts;
    for (const Release *release : knownReleases()) {
        readTable(
            *release, release->locationsFile, [&](int classId, int index, const QList<QByteArray> &rest) {
                facts[{ release, classId, index }].location = rest[0].toStdString();
            });
        readTable(
            *release, release->progressionFile, [&](int classId, int index, const QList<QByteArray> &rest) {
                bool ok = false;
                const int stage = rest.size() == 2 ? rest[1].toInt(&ok) : 0;
                const auto it = facts.find({ release, classId, index });
                if (ok && it != facts.end())
                    it->second.stage = stage;
            });
    }
    return facts;
}

const TrainerFacts *factsOf(const GameClass &trainerClass, std::int32_t index)
{
    static const Facts facts = readFacts();
    const auto it = facts.find({ trainerClass.release, trainerClass.classId, index });
    return it == facts.end() ? nullptr : &it->second;
}

} // namespace

std::optional<std::string_view> trainerLocation(const GameClass &trainerClass, std::int32_t index)
{
    if (const TrainerFacts *facts = factsOf(trainerClass, index))
        return facts->location;
    return std::nullopt;
}

std::optional<int> trainerStage(const GameClass &trainerClass, std::int32_t index)
{
    if (const TrainerFacts *facts = factsOf(trainerClass, index))
        return facts->stage;
    return std::nullopt;
}

} // namespace corvelle
