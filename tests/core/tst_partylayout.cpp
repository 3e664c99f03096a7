// SPDX-License-Identifier: GPL-3.0-or-later

// Laying the parties out anew on the synthetic images shaped like each
// release. Every result is read back here with a walk of our own, from the
// table bytes to the terminators, the way the game reads it.

#include "gamefacts/gamefactsrom.h"
#include "layout/partylayout.h"
#include "messages/errors.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QMap>
#include <QTest>

#include <algorithm>

using namespace corvelle;
using fixture::imageOf;

namespace {

struct Change {
    int classId = 0;
    int trainer = 0;
    QByteArray record;
};

} // namespace

Q_DECLARE_METATYPE(Change)

namespace {

int recordsCapacity(const gamefacts::Game &game)
{
    return game.blockEnd - game.blockBegin;
}

int unusedCapacity(const gamefacts::Game &game)
{
    return game.unusedEnd - game.unusedBegin;
}

using Parties = QList<QList<QByteArray>>; // [class id - 1][trainer], terminators excluded

Parties partiesOf(const gamefacts::Rom &rom, const gamefacts::Game &game)
{
    Parties parties;
    for (const auto &fact : game.classes) {
        parties.append(QList<QByteArray>());
        for (const auto &record : rom.records) {
            if (record.className == QLatin1String(fact.name))
                parties.last().append(gamefacts::bytesOf(record));
        }
    }
    return parties;
}

Parties applied(Parties parties, const QList<Change> &changes)
{
    for (const Change &change : changes)
        parties[change.classId - 1][change.trainer] = change.record;
    return parties;
}

int bytesOf(const Parties &parties)
{
    int total = 0;
    for (const auto &records : parties) {
        for (const auto &record : records)
            total += int(record.size()) + 1;
    }
    return total;
}

std::vector<RecordChange> coreChanges(const QList<Change> &changes)
{
    std::vector<RecordChange> out;
    for (const Change &change : changes)
        out.push_back({ change.classId, change.trainer, { change.record.begin(), change.record.end() } });
    return out;
}

std::int32_t entryOffset(const QByteArray &rom, const gamefacts::Game &game, int classId)
{
    const int at = game.tableOffset + 2 * (classId - 1);
    const int address = std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8;
    return address >= 0x4000 && address < 0x8000 ? gamefacts::offsetOfAddress(address) : -1;
}

struct Span {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// What is wrong with the image laid out from `before`, or nothing: every
// trainer must read as asked; each area must hold its classes back to back
// in table order from its start, then zeros; a class without trainers must
// point where the next class with trainers begins; and no byte outside the
// table and the two areas may change (the special moves before the table
// among them).
QString layoutFault(
    const QByteArray &before, const QByteArray &after, const Parties &asked, const gamefacts::Game &game)
{
    if (after.size() != before.size())
        return "the image changed size";
    const Span areas[] = { { game.blockBegin, game.blockEnd }, { game.unusedBegin, game.unusedEnd } };
    std::int32_t cursor[] = { areas[0].begin, areas[1].begin };
    std::int32_t nextBegin = -1;
    for (int c = int(asked.size()); c-- > 0;) {
        const std::int32_t offset = entryOffset(after, game, c + 1);
        if (asked[c].isEmpty() && offset != nextBegin)
            return QString("class %1 points at %2, not at the next class").arg(c + 1).arg(offset, 0, 16);
        if (!asked[c].isEmpty())
            nextBegin = offset;
    }
    for (int c = 0; c < asked.size(); ++c) {
        if (asked[c].isEmpty())
            continue;
        std::int32_t at = entryOffset(after, game, c + 1);
        const int area = at >= areas[1].begin ? 1 : 0;
        if (at != cursor[area])
            return QString("class %1 begins at %2, not right after the class before it")
                .arg(c + 1)
                .arg(at, 0, 16);
        for (int k = 0; k < asked[c].size(); ++k) {
            const qsizetype end = after.indexOf('\0', at);
            if (end < 0 || end >= areas[area].end)
                return QString("class %1 trainer %2 leaves its area").arg(c + 1).arg(k);
            if (after.mid(at, end - at) != asked[c][k])
                return QString("class %1 trainer %2 reads %3, not %4")
                    .arg(c + 1)
                    .arg(k)
                    .arg(QString(after.mid(at, end - at).toHex(' ')), QString(asked[c][k].toHex(' ')));
            at = std::int32_t(end + 1);
        }
        cursor[area] = at;
    }
    for (int area = 0; area < 2; ++area) {
        for (std::int32_t at = cursor[area]; at < areas[area].end; ++at) {
            if (after[at] != '\0')
                return QString("byte %1 after the last class of its area is not 0x00").arg(at, 0, 16);
        }
    }
    const Span kept[] = { { 0, game.tableOffset }, { game.blockEnd, game.unusedBegin },
        { game.unusedEnd, std::int32_t(before.size()) } };
    for (const Span &span : kept) {
        for (std::int32_t at = span.begin; at < span.end; ++at) {
            if (after[at] != before[at])
                return QString("byte %1 outside the party data changed").arg(at, 0, 16);
        }
    }
    return {};
}

// New records for every trainer of a class, `bytes` in all.
QList<Change> resized(const gamefacts::Game &game, int classId, int bytes, int &turn)
{
    QList<Change> changes;
    const QList<QByteArray> records = gamefacts::recordsFilling(classId, bytes, turn, game);
    for (qsizetype k = 0; k < records.size(); ++k)
        changes.append({ classId, int(k), records[k] });
    return changes;
}

// Classes resized to the given byte counts.
QList<Change> resized(const gamefacts::Game &game, const QList<QPair<int, int>> &classBytes)
{
    int turn = 0;
    QList<Change> changes;
    for (const auto &[classId, bytes] : classBytes)
        changes += resized(game, classId, bytes, turn);
    return changes;
}

// The bytes of a class's records in the release.
int spanOf(const gamefacts::Game &game, int classId)
{
    const std::int32_t next = classId < game.classes.size() ? game.classes[classId].offset : game.blockEnd;
    return next - game.classes[classId - 1].offset;
}

// Class ids of the classes named below, as the table counts them.
enum : int {
    youngster = 1,
    bugCatcher = 2,
    lass = 3,
    jrTrainerF = 6,
    fisherman = 14,
    swimmer = 15,
    birdKeeper = 23,
    rival1 = 25,
    chief = 27,
    giovanni = 29,
    rocket = 30,
    channeler = 45,
    lance = 47,
};

// Changes that fill the record area and the unused space exactly: Lass,
// Bird Keeper and Swimmer grow by the bytes of Jr. Trainer (f), Rocket and
// Channeler (Red 377, Yellow 412), and those three take the unused space
// (1,050 or 1,109). Rocket is fifth.
QList<QPair<int, int>> exactFill(const gamefacts::Game &game)
{
    if (&game == &gamefacts::yellow)
        return { { lass, 229 }, { birdKeeper, 223 }, { swimmer, 190 }, { jrTrainerF, 300 }, { rocket, 509 },
            { channeler, 300 } };
    return { { lass, 226 }, { birdKeeper, 223 }, { swimmer, 155 }, { jrTrainerF, 250 }, { rocket, 500 },
        { channeler, 300 } };
}

} // namespace

class TestPartyLayout : public QObject {
    Q_OBJECT

    struct Release {
        gamefacts::Rom rom;
        Parties parties;
        TrainerTable table;
    };
    QMap<QString, Release> releases_; // by name

    const Release &release(const QString &name) const { return releases_.find(name).value(); }

    // One row per release, named after it.
    template <class... Values> void addRows(const char *name, const Values &...values)
    {
        for (const QString &release : fixture::releaseNames)
            ((QTest::addRow("%s, %s", qPrintable(release), name) << release) << ... << values);
    }

    // What a layout of the release gives for the changes, checked with our
    // own walk; the release's image is never changed.
    LaidOut laidOut(const QString &name, const QList<Change> &changes)
    {
        const Release &r = release(name);
        const RomImage image = imageOf(r.rom.bytes);
        const LaidOut out = layOutParties(image, r.table, coreChanges(changes), fixture::releaseNamed(name));
        [&] {
            QCOMPARE(layoutFault(r.rom.bytes, fixture::bytesOf(out.image), applied(r.parties, changes),
                         fixture::gameNamed(name)),
                QString());
            QCOMPARE(fixture::bytesOf(image), r.rom.bytes);
        }();
        return out;
    }

private slots:
    void initTestCase()
    {
        for (const QString &name : fixture::releaseNames) {
            const gamefacts::Game &game = fixture::gameNamed(name);
            Release r { gamefacts::build(game), {}, {} };
            r.parties = partiesOf(r.rom, game);
            const TableCheck check = checkTrainerTable(imageOf(r.rom.bytes), fixture::releaseNamed(name));
            QVERIFY(check.table);
            r.table = *check.table;
            releases_.insert(name, r);
        }
    }

    // Laid out with no change, the release comes back byte for byte.
    void reproducesTheRelease_data()
    {
        QTest::addColumn<QString>("release");
        addRows("unchanged");
    }
    void reproducesTheRelease()
    {
        QFETCH(QString, release);
        const Release &r = this->release(release);
        const LaidOut out = layOutParties(imageOf(r.rom.bytes), r.table, {}, fixture::releaseNamed(release));
        QCOMPARE(fixture::bytesOf(out.image), r.rom.bytes);
        QVERIFY(out.table == r.table);
    }

    void changes_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QList<Change>>("changes");

        for (const QString &name : fixture::releaseNames) {
            const Parties &parties = release(name).parties;
            const auto recordOf = [&](int c, int k) { return parties[c - 1][k]; };
            const auto grown = [&](int c, int k, const QByteArray &more) { return recordOf(c, k) + more; };
            const auto shrunk = [&](int c, int k) { return recordOf(c, k).left(2); };
            const QByteArray perMember = QByteArray::fromHex("FF 0A 99 0B 09");
            const QByteArray sixPerMember = QByteArray::fromHex("FF 0A 99 0B 09 0C 9A 0D B0 0E B2 0F B4");
            const QByteArray simple = QByteArray::fromHex("32 99 09");
            const int lastLass = int(parties[lass - 1].size()) - 1;
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(name), what) << name;
            };

            row("first class grows") << QList<Change> { { youngster, 0, grown(youngster, 0, "\x99\x09") } };
            row("first class shrinks") << QList<Change> { { youngster, 0, shrunk(youngster, 0) } };
            row("first class, a level per member") << QList<Change> { { youngster, 12, perMember } };
            row("middle class grows") << QList<Change> { { rocket, 20, grown(rocket, 20, "\xB0") } };
            row("middle class shrinks") << QList<Change> { { rocket, 0, shrunk(rocket, 0) } };
            row("mixed class, simple to per-member") << QList<Change> { { rival1, 0, sixPerMember } };
            row("middle class, per-member to simple") << QList<Change> { { giovanni, 1, simple } };
            row("last class grows") << QList<Change> { { lance, 0, sixPerMember } };
            row("last class shrinks") << QList<Change> { { lance, 0, QByteArray::fromHex("FF 05 99") } };
            row("last class, simple") << QList<Change> { { lance, 0, simple } };
            QByteArray sameSize = recordOf(bugCatcher, 3);
            sameSize[1] = '\x24';
            row("same size") << QList<Change> { { bugCatcher, 3, sameSize } };
            row("several, the later one of a trainer wins") << QList<Change> { { youngster, 0, sixPerMember },
                { lance, 0, simple }, { channeler, 23, simple }, { youngster, 0, perMember } };
            row("first and last trainer of a class grow")
                << QList<Change> { { lass, 0, grown(lass, 0, "\x05") },
                       { lass, lastLass, grown(lass, lastLass, "\x05") } };
            row("one grows, a later one shrinks")
                << QList<Change> { { lass, 1, grown(lass, 1, "\x05\x09\x9A") },
                       { rocket, 30, shrunk(rocket, 30) } };
        }
    }
    void changes()
    {
        QFETCH(QString, release);
        QFETCH(QList<Change>, changes);
        const Release &r = this->release(release);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const LaidOut out = laidOut(release, changes);
        const QByteArray after = fixture::bytesOf(out.image);
        // The special moves before the table are the game's own, not filler.
        QCOMPARE(after.mid(game.movesBegin, game.tableOffset - game.movesBegin),
            r.rom.bytes.mid(game.movesBegin, game.tableOffset - game.movesBegin));

        // The table given back is the new image's, and accounts for every byte.
        const TableCheck check = checkTrainerTable(out.image, fixture::releaseNamed(release));
        QVERIFY(check.table);
        QVERIFY(*check.table == out.table);
        const Parties asked = applied(r.parties, changes);
        QCOMPARE(out.table.recordsLeft + out.table.unusedLeft,
            recordsCapacity(game) + unusedCapacity(game) - bytesOf(asked));
        // Classes before the first changed one stay where they were.
        int first = lance;
        for (const Change &change : changes)
            first = std::min(first, change.classId);
        for (int c = 1; c < first; ++c)
            QCOMPARE(out.table.of(c).offset, r.table.of(c).offset);
        // The unused space is taken only when the record area is too small.
        if (bytesOf(asked) <= recordsCapacity(game))
            QCOMPARE(out.table.unusedLeft, unusedCapacity(game));
        // The game finds every trainer where it was asked to be.
        for (int c = 1; c <= lance; ++c) {
            for (qsizetype k = 0; k < asked[c - 1].size(); ++k)
                QCOMPARE(gamefacts::gameWalk(after, c, int(k), game), asked[c - 1][k]);
        }
    }

    void fillsBothAreasExactly_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QList<Change>>("changes");
        for (const QString &name : fixture::releaseNames)
            QTest::addRow("%s", qPrintable(name))
                << name << resized(fixture::gameNamed(name), exactFill(fixture::gameNamed(name)));
        // In table order, the classes up to Giovanni leave 10 bytes of the
        // record area; Rocket and most later classes no longer fit there,
        // and 1,054 bytes would be left for the 1,050 of the unused space.
        QTest::newRow("Red, only another split fits")
            << "Red"
            << resized(gamefacts::red,
                   { { lass, 246 }, { jrTrainerF, 330 }, { birdKeeper, 232 }, { swimmer, 175 },
                       { rocket, 500 }, { channeler, 171 } });
    }
    void fillsBothAreasExactly()
    {
        QFETCH(QString, release);
        QFETCH(QList<Change>, changes);
        const gamefacts::Game &game = fixture::gameNamed(release);
        QCOMPARE(bytesOf(applied(this->release(release).parties, changes)),
            recordsCapacity(game) + unusedCapacity(game));
        const LaidOut out = laidOut(release, changes);
        QCOMPARE(out.table.recordsLeft, 0);
        QCOMPARE(out.table.unusedLeft, 0);
    }

    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");

        // Each exact fill plus n bytes in Rocket: the record area still
        // takes all its bytes, so exactly n are missing.
        for (const QString &name : fixture::releaseNames) {
            for (const int more : { 1, 12 }) {
                QList<QPair<int, int>> classBytes = exactFill(fixture::gameNamed(name));
                classBytes[4].second += more;
                QTest::addRow("%s, %d over", qPrintable(name), more)
                    << name << resized(fixture::gameNamed(name), classBytes) << more
                    << QString("The parties need %1 than the record area and the unused space hold, so "
                               "nothing was written.")
                           .arg(more == 1 ? "1 more byte" : QString("%1 more bytes").arg(more));
            }
        }
    }
    void refusesWhatDoesNotFit()
    {
        QFETCH(QString, release);
        QFETCH(QList<Change>, changes);
        QFETCH(int, missing);
        QFETCH(QString, message);
        const Release &r = this->release(release);
        const RomImage image = imageOf(r.rom.bytes);
        try {
            layOutParties(image, r.table, coreChanges(changes), fixture::releaseNamed(release));
            QFAIL("laid out");
        } catch (const ENoRoom &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
            QCOMPARE(e.missing(), std::int64_t(missing));
        }
        QCOMPARE(fixture::bytesOf(image), r.rom.bytes);
    }

    void refusesChangesOfNoTrainer_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        const QByteArray record = QByteArray::fromHex("05 99");
        addRows("class 0", Change { 0, 0, record },
            QString("There is no trainer class 0, so nothing was written."));
        addRows("class 48", Change { 48, 0, record },
            QString("There is no trainer class 48, so nothing was written."));
        addRows("index -1", Change { youngster, -1, record },
            QString("Youngster has no trainer FFFFFFFF, so nothing was written."));
        QTest::newRow("Red, one past the last") << "Red" << Change { youngster, 13, record }
                                                << "Youngster has no trainer 0D, so nothing was written.";
        QTest::newRow("Yellow, one past the last") << "Yellow" << Change { youngster, 14, record }
                                                   << "Youngster has no trainer 0E, so nothing was written.";
        addRows("class without trainers", Change { chief, 0, record },
            QString("Chief has no trainer 00, so nothing was written."));
        addRows("a terminator inside", Change { lance, 0, QByteArray::fromHex("FF 05 99 00 07") },
            QString(
                "A byte of 0x00 would end this party early and shift every later trainer of the class, so "
                "nothing was written."));
    }
    void refusesChangesOfNoTrainer()
    {
        QFETCH(QString, release);
        QFETCH(Change, change);
        QFETCH(QString, message);
        const Release &r = this->release(release);
        QCOMPARE(fixture::messageOf<ERefusedEdit>([&] {
            layOutParties(
                imageOf(r.rom.bytes), r.table, coreChanges({ change }), fixture::releaseNamed(release));
        }),
            message);
    }

    // A table checked on another image, or against another release, must
    // not steer this one.
    void refusesAnotherTable_data()
    {
        QTest::addColumn<QString>("release");
        addRows("another image's");
    }
    void refusesAnotherTable()
    {
        QFETCH(QString, release);
        const Release &r = this->release(release);
        const corvelle::Release &data = fixture::releaseNamed(release);
        const RomImage image = imageOf(r.rom.bytes);
        const LaidOut moved = layOutParties(
            image, r.table, coreChanges({ { youngster, 0, r.parties[0][0] + "\x99" } }), data);
        const QString refusal("The trainer table no longer matches this ROM, so nothing was written.");
        QCOMPARE(
            fixture::messageOf<ERefusedEdit>([&] { layOutParties(image, moved.table, {}, data); }), refusal);
        const corvelle::Release &other = &data == &yellowRelease ? redBlueRelease : yellowRelease;
        QCOMPARE(
            fixture::messageOf<ERefusedEdit>([&] { layOutParties(image, r.table, {}, other); }), refusal);
    }

    // Each layout starts from the last one's image and table. Youngster's
    // 3 more bytes leave 9 of the full record area for Lance's 12, so Lance
    // alone moves to the unused space; it comes back once room is made.
    void changesInARow_data()
    {
        QTest::addColumn<QString>("release");
        addRows("Youngster, Rocket, Fisherman, Rocket");
    }
    void changesInARow()
    {
        QFETCH(QString, release);
        const Release &r = this->release(release);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const QList<QList<Change>> steps = {
            { { youngster, 0, r.parties[0][0] + "\x99\x09\x9A" } },
            resized(game, { { rocket, 400 } }),
            { { fisherman, 0, QByteArray::fromHex("0A 99") } },
            resized(game, { { rocket, spanOf(game, rocket) - 3 } }),
        };
        QByteArray bytes = r.rom.bytes;
        TrainerTable table = r.table;
        Parties asked = r.parties;
        QList<TrainerTable> tables;
        for (const auto &changes : steps) {
            asked = applied(asked, changes);
            const LaidOut out
                = layOutParties(imageOf(bytes), table, coreChanges(changes), fixture::releaseNamed(release));
            const QByteArray after = fixture::bytesOf(out.image);
            QCOMPARE(layoutFault(bytes, after, asked, game), QString());
            QCOMPARE(layoutFault(r.rom.bytes, after, asked, game), QString());
            bytes = after;
            table = out.table;
            tables << table;
        }
        for (int c = 1; c < lance; ++c)
            QCOMPARE(tables[0].of(c).area, PartyArea::Records);
        QCOMPARE(tables[0].of(lance).area, PartyArea::Unused);
        QCOMPARE(tables[0].recordsLeft, 9);
        QCOMPARE(tables[0].unusedLeft, unusedCapacity(game) - 12);
        QCOMPARE(tables.last().of(lance).area, PartyArea::Records);
        QCOMPARE(tables.last().unusedLeft, unusedCapacity(game));
    }
};

QTEST_GUILESS_MAIN(TestPartyLayout)
#include "tst_partylayout.moc"
