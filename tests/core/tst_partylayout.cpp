// SPDX-License-Identifier: GPL-3.0-or-later

// Laying the parties out anew on the synthetic image shaped like the
// release. Every result is read back here with a walk of our own, from the
// table bytes to the terminators, the way the game reads it.

#include "gamefacts/gamefactsrom.h"
#include "layout/partylayout.h"
#include "messages/errors.h"
#include "romfixture.h"

#include <QTest>

#include <algorithm>

using namespace corvelle;

namespace {

struct Change {
    int classId = 0;
    int trainer = 0;
    QByteArray record;
};

} // namespace

Q_DECLARE_METATYPE(Change)

namespace {

constexpr int capacity
    = (gamefacts::blockEnd - gamefacts::blockBegin) + (gamefacts::unusedEnd - gamefacts::unusedBegin);

using Parties = QList<QList<QByteArray>>; // [class id - 1][trainer], terminators excluded

RomImage imageOf(const QByteArray &bytes)
{
    return RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

Parties partiesOf(const gamefacts::Rom &rom)
{
    Parties parties;
    for (const auto &fact : gamefacts::classes) {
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

std::int32_t entryOffset(const QByteArray &rom, int classId)
{
    const int at = gamefacts::tableOffset + 2 * (classId - 1);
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
// table and the two areas may change.
QString layoutFault(const QByteArray &before, const QByteArray &after, const Parties &asked)
{
    if (after.size() != before.size())
        return "the image changed size";
    const Span areas[] = { { gamefacts::blockBegin, gamefacts::blockEnd },
        { gamefacts::unusedBegin, gamefacts::unusedEnd } };
    std::int32_t cursor[] = { areas[0].begin, areas[1].begin };
    std::int32_t nextBegin = -1;
    for (int c = int(asked.size()); c-- > 0;) {
        const std::int32_t offset = entryOffset(after, c + 1);
        if (asked[c].isEmpty() && offset != nextBegin)
            return QString("class %1 points at %2, not at the next class").arg(c + 1).arg(offset, 0, 16);
        if (!asked[c].isEmpty())
            nextBegin = offset;
    }
    for (int c = 0; c < asked.size(); ++c) {
        if (asked[c].isEmpty())
            continue;
        std::int32_t at = entryOffset(after, c + 1);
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
    const Span kept[] = { { 0, gamefacts::tableOffset }, { gamefacts::blockEnd, gamefacts::unusedBegin },
        { gamefacts::unusedEnd, std::int32_t(before.size()) } };
    for (const Span &span : kept) {
        for (std::int32_t at = span.begin; at < span.end; ++at) {
            if (after[at] != before[at])
                return QString("byte %1 outside the party data changed").arg(at, 0, 16);
        }
    }
    return {};
}

// New records for every trainer of a class, `bytes` in all.
QList<Change> resized(int classId, int bytes, int &turn)
{
    QList<Change> changes;
    const QList<QByteArray> records = gamefacts::recordsFilling(classId, bytes, turn);
    for (qsizetype k = 0; k < records.size(); ++k)
        changes.append({ classId, int(k), records[k] });
    return changes;
}

// Classes resized to the given byte counts.
QList<Change> resized(const QList<QPair<int, int>> &classBytes)
{
    int turn = 0;
    QList<Change> changes;
    for (const auto &[classId, bytes] : classBytes)
        changes += resized(classId, bytes, turn);
    return changes;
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

// Two changes that fill the record area and the unused space exactly: the
// classes other than Rocket, Channeler and Jr. Trainer (f) grow by those
// three's 377 bytes, and the three take 1,050.
const QList<QPair<int, int>> exactFill = { { lass, 226 }, { birdKeeper, 223 }, { swimmer, 155 },
    { jrTrainerF, 250 }, { rocket, 500 }, { channeler, 300 } };

} // namespace

class TestPartyLayout : public QObject {
    Q_OBJECT

    gamefacts::Rom rom_;
    Parties release_;
    TrainerTable table_;

    QByteArray recordOf(int classId, int trainer) const { return release_[classId - 1][trainer]; }

private slots:
    void initTestCase()
    {
        rom_ = gamefacts::build();
        release_ = partiesOf(rom_);
        const TableCheck check = checkTrainerTable(imageOf(rom_.bytes));
        QVERIFY(check.table);
        table_ = *check.table;
    }

    // Laid out with no change, the release comes back byte for byte.
    void reproducesTheRelease()
    {
        const LaidOut out = layOutParties(imageOf(rom_.bytes), table_, {});
        QCOMPARE(fixture::bytesOf(out.image), rom_.bytes);
        QVERIFY(out.table == table_);
    }

    void changes_data()
    {
        QTest::addColumn<QList<Change>>("changes");

        const auto grown = [&](int c, int k, const QByteArray &more) { return recordOf(c, k) + more; };
        const auto shrunk = [&](int c, int k) { return recordOf(c, k).left(2); };
        const QByteArray perMember = QByteArray::fromHex("FF 0A 99 0B 09");
        const QByteArray sixPerMember = QByteArray::fromHex("FF 0A 99 0B 09 0C 9A 0D B0 0E B2 0F B4");
        const QByteArray simple = QByteArray::fromHex("32 99 09");

        QTest::newRow("first class grows")
            << QList<Change> { { youngster, 0, grown(youngster, 0, "\x99\x09") } };
        QTest::newRow("first class shrinks") << QList<Change> { { youngster, 0, shrunk(youngster, 0) } };
        QTest::newRow("first class, a level per member") << QList<Change> { { youngster, 12, perMember } };
        QTest::newRow("middle class grows") << QList<Change> { { rocket, 20, grown(rocket, 20, "\xB0") } };
        QTest::newRow("middle class shrinks") << QList<Change> { { rocket, 0, shrunk(rocket, 0) } };
        QTest::newRow("mixed class, simple to per-member") << QList<Change> { { rival1, 2, sixPerMember } };
        QTest::newRow("middle class, per-member to simple") << QList<Change> { { giovanni, 1, simple } };
        QTest::newRow("last class grows") << QList<Change> { { lance, 0, sixPerMember } };
        QTest::newRow("last class shrinks")
            << QList<Change> { { lance, 0, QByteArray::fromHex("FF 05 99") } };
        QTest::newRow("last class, simple") << QList<Change> { { lance, 0, simple } };
        QByteArray sameSize = recordOf(bugCatcher, 3);
        sameSize[1] = '\x24';
        QTest::newRow("same size") << QList<Change> { { bugCatcher, 3, sameSize } };
        QTest::newRow("several, the later one of a trainer wins")
            << QList<Change> { { youngster, 0, sixPerMember }, { lance, 0, simple },
                   { channeler, 23, simple }, { youngster, 0, perMember } };
        QTest::newRow("first and last trainer of a class grow")
            << QList<Change> { { lass, 0, grown(lass, 0, "\x05") }, { lass, 17, grown(lass, 17, "\x05") } };
    }
    void changes()
    {
        QFETCH(QList<Change>, changes);
        const Parties asked = applied(release_, changes);
        const LaidOut out = layOutParties(imageOf(rom_.bytes), table_, coreChanges(changes));
        const QByteArray after = fixture::bytesOf(out.image);
        QCOMPARE(layoutFault(rom_.bytes, after, asked), QString());

        // The table given back is the new image's, and accounts for every byte.
        const TableCheck check = checkTrainerTable(out.image);
        QVERIFY(check.table);
        QVERIFY(*check.table == out.table);
        QCOMPARE(out.table.recordsLeft + out.table.unusedLeft, capacity - bytesOf(asked));
        // Classes before the first changed one stay where they were.
        int first = lance;
        for (const Change &change : changes)
            first = std::min(first, change.classId);
        for (int c = 1; c < first; ++c)
            QCOMPARE(out.table.of(c).offset, table_.of(c).offset);
        // The unused space is taken only when the record area is too small.
        if (bytesOf(asked) <= gamefacts::blockEnd - gamefacts::blockBegin)
            QCOMPARE(out.table.unusedLeft, gamefacts::unusedEnd - gamefacts::unusedBegin);
    }

    void fillsBothAreasExactly_data()
    {
        QTest::addColumn<QList<Change>>("changes");
        QTest::newRow("in table order") << resized(exactFill);
        // In table order, the classes up to Giovanni leave 10 bytes of the
        // record area; Rocket and most later classes no longer fit there,
        // and 1,054 bytes would be left for the 1,050 of the unused space.
        QTest::newRow("only another split fits") << resized({ { lass, 246 }, { jrTrainerF, 330 },
            { birdKeeper, 232 }, { swimmer, 175 }, { rocket, 500 }, { channeler, 171 } });
    }
    void fillsBothAreasExactly()
    {
        QFETCH(QList<Change>, changes);
        const Parties asked = applied(release_, changes);
        QCOMPARE(bytesOf(asked), capacity);
        const LaidOut out = layOutParties(imageOf(rom_.bytes), table_, coreChanges(changes));
        QCOMPARE(layoutFault(rom_.bytes, fixture::bytesOf(out.image), asked), QString());
        QCOMPARE(out.table.recordsLeft, 0);
        QCOMPARE(out.table.unusedLeft, 0);
    }

    void refusesWhatDoesNotFit_data()
    {
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<int>("missing");
        QTest::addColumn<QString>("message");

        // Each exact fill plus n bytes in Rocket: the record area still
        // takes its 1,941 bytes, so exactly n are missing.
        for (const int more : { 1, 12 }) {
            QList<QPair<int, int>> classBytes = exactFill;
            classBytes[4].second += more;
            QTest::addRow("%d over", more)
                << resized(classBytes) << more
                << QString("The parties need %1 than the record area and the unused space hold, so nothing "
                           "was written.")
                       .arg(more == 1 ? "1 more byte" : QString("%1 more bytes").arg(more));
        }
    }
    void refusesWhatDoesNotFit()
    {
        QFETCH(QList<Change>, changes);
        QFETCH(int, missing);
        QFETCH(QString, message);
        const RomImage image = imageOf(rom_.bytes);
        try {
            layOutParties(image, table_, coreChanges(changes));
            QFAIL("laid out");
        } catch (const ENoRoom &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
            QCOMPARE(e.missing(), std::int64_t(missing));
        }
        QCOMPARE(fixture::bytesOf(image), rom_.bytes);
    }

    void refusesChangesOfNoTrainer_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        const QByteArray record = QByteArray::fromHex("05 99");
        QTest::newRow("class 0") << Change { 0, 0, record }
                                 << "There is no trainer class 0, so nothing was written.";
        QTest::newRow("class 48") << Change { 48, 0, record }
                                  << "There is no trainer class 48, so nothing was written.";
        QTest::newRow("index -1") << Change { youngster, -1, record }
                                  << "Youngster has no trainer FFFFFFFF, so nothing was written.";
        QTest::newRow("one past the last")
            << Change { youngster, 13, record } << "Youngster has no trainer 0D, so nothing was written.";
        QTest::newRow("class without trainers")
            << Change { chief, 0, record } << "Chief has no trainer 00, so nothing was written.";
        QTest::newRow("a terminator inside")
            << Change { lance, 0, QByteArray::fromHex("FF 05 99 00 07") }
            << "A byte of 0x00 would end this party early and shift every later trainer of the class, so "
               "nothing was written.";
    }
    void refusesChangesOfNoTrainer()
    {
        QFETCH(Change, change);
        QFETCH(QString, message);
        QCOMPARE(fixture::messageOf<ERefusedEdit>(
                     [&] { layOutParties(imageOf(rom_.bytes), table_, coreChanges({ change })); }),
            message);
    }

    // A table checked on another image must not steer this one.
    void refusesAnotherImagesTable()
    {
        const LaidOut moved = layOutParties(
            imageOf(rom_.bytes), table_, coreChanges({ { youngster, 0, recordOf(youngster, 0) + "\x99" } }));
        QCOMPARE(
            fixture::messageOf<ERefusedEdit>([&] { layOutParties(imageOf(rom_.bytes), moved.table, {}); }),
            "The trainer table no longer matches this ROM, so nothing was written.");
    }

    // Each layout starts from the last one's image and table. Youngster's
    // 3 more bytes leave 9 of the full record area for Lance's 12, so Lance
    // alone moves to the unused space; it comes back once room is made.
    void changesInARow()
    {
        const QList<QList<Change>> steps = {
            { { youngster, 0, recordOf(youngster, 0) + "\x99\x09\x9A" } },
            resized({ { rocket, 400 } }),
            { { fisherman, 0, QByteArray::fromHex("0A 99") } },
            resized({ { rocket, 190 - 3 } }),
        };
        QByteArray bytes = rom_.bytes;
        TrainerTable table = table_;
        Parties asked = release_;
        QList<TrainerTable> tables;
        for (const auto &changes : steps) {
            asked = applied(asked, changes);
            const LaidOut out = layOutParties(imageOf(bytes), table, coreChanges(changes));
            const QByteArray after = fixture::bytesOf(out.image);
            QCOMPARE(layoutFault(bytes, after, asked), QString());
            QCOMPARE(layoutFault(rom_.bytes, after, asked), QString());
            bytes = after;
            table = out.table;
            tables << table;
        }
        for (int c = 1; c < lance; ++c)
            QCOMPARE(tables[0].of(c).area, PartyArea::Records);
        QCOMPARE(tables[0].of(lance).area, PartyArea::Unused);
        QCOMPARE(tables[0].recordsLeft, 9);
        QCOMPARE(tables[0].unusedLeft, 1038);
        QCOMPARE(tables.last().of(lance).area, PartyArea::Records);
        QCOMPARE(tables.last().unusedLeft, 1050);
    }
};

QTEST_GUILESS_MAIN(TestPartyLayout)
#include "tst_partylayout.moc"
