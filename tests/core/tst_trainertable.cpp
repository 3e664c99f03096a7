// SPDX-License-Identifier: GPL-3.0-or-later

// The game's layout data and the check of a ROM's trainer pointer table, on
// the synthetic image laid out like the release.

#include "game/release.h"
#include "gamefacts/gamefactsrom.h"
#include "layout/trainertable.h"
#include "romfixture.h"

#include <QTest>

using namespace corvelle;

namespace {

RomImage imageOf(const QByteArray &bytes)
{
    return RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void setEntry(QByteArray &bytes, int classId, int address)
{
    bytes[gamefacts::tableOffset + 2 * (classId - 1)] = char(address & 0xFF);
    bytes[gamefacts::tableOffset + 2 * (classId - 1) + 1] = char(address >> 8);
}

// Lance's one record copied to the start of the unused space and its entry
// pointed there; the old bytes are left or cleared.
QByteArray lanceMoved(const QByteArray &release, bool clearOld)
{
    QByteArray bytes = release;
    const std::int32_t from = gamefacts::classes.last().offset;
    const std::int32_t length = gamefacts::blockEnd - from;
    bytes.replace(gamefacts::unusedBegin, length, release.mid(from, length));
    if (clearOld)
        bytes.replace(from, length, QByteArray(length, '\0'));
    setEntry(bytes, 47, gamefacts::addressOfOffset(gamefacts::unusedBegin));
    return bytes;
}

} // namespace

class TestTrainerTable : public QObject {
    Q_OBJECT

    gamefacts::Rom rom_;
    QByteArray release_;

    std::int32_t recordOffset(const QString &className, int index) const
    {
        for (const auto &record : rom_.records) {
            if (record.className == className && record.index == index)
                return record.offset;
        }
        qFatal("no record %s %d", qPrintable(className), index);
    }

private slots:
    void initTestCase()
    {
        rom_ = gamefacts::build();
        release_ = rom_.bytes;
    }

    // The table data against the game facts the fixture was written from,
    // and the few numbers the rest of the layout rests on.
    void layoutData()
    {
        const GameLayout &layout = redBlueLayout;
        QCOMPARE(qsizetype(layout.classes.size()), gamefacts::classes.size());
        int trainers = 0;
        for (int id = 1; id <= trainerClassCount; ++id) {
            const ClassFact &fact = *layout.classFact(id);
            const gamefacts::ClassFact &expected = gamefacts::classes[id - 1];
            QCOMPARE(QString::fromLatin1(fact.name.data(), qsizetype(fact.name.size())), expected.name);
            QCOMPARE(fact.trainers, expected.number);
            QCOMPARE(fact.offset, expected.offset);
            trainers += fact.trainers;
        }
        QCOMPARE(trainers, 391);
        QVERIFY(!layout.classFact(0));
        QVERIFY(!layout.classFact(48));
        QCOMPARE(layout.tableArea().end, layout.records.begin);
        QCOMPARE(layout.records.size(), 1941);
        QCOMPARE(layout.unused.size(), 1050);
        QCOMPARE(layout.unused.end, layout.bankArea().end);
    }

    void addresses_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("offset"); // -1: none
        QTest::newRow("Youngster") << 0x5D99 << 0x39D99;
        QTest::newRow("Lance") << 0x6522 << 0x3A522;
        QTest::newRow("bank start") << 0x4000 << 0x38000;
        QTest::newRow("bank end") << 0x7FFF << 0x3BFFF;
        QTest::newRow("bank 0") << 0x3FFF << -1;
        QTest::newRow("video memory") << 0x8000 << -1;
    }
    void addresses()
    {
        QFETCH(int, address);
        QFETCH(int, offset);
        QCOMPARE(redBlueLayout.offsetOf(address).value_or(-1), offset);
        if (offset >= 0)
            QCOMPARE(int(redBlueLayout.addressOf(offset)), address);
    }

    void foundOnTheRelease()
    {
        const TableCheck check = checkTrainerTable(imageOf(release_));
        QCOMPARE(check.problem, std::string());
        QVERIFY(check.table);
        const TrainerTable &table = *check.table;
        QCOMPARE(table.classes.size(), std::size_t(47));
        for (int id = 1; id <= 47; ++id) {
            const gamefacts::ClassFact &fact = gamefacts::classes[id - 1];
            const std::int32_t next = id < 47 ? gamefacts::classes[id].offset : gamefacts::blockEnd;
            const ClassSpan &span = table.of(id);
            QCOMPARE(span.classId, id);
            QCOMPARE(span.offset, fact.offset);
            QCOMPARE(span.trainers, fact.number);
            QCOMPARE(span.length, fact.number == 0 ? 0 : next - fact.offset);
            QCOMPARE(span.area, PartyArea::Records);
        }
        QCOMPARE(table.recordsLeft, 0);
        QCOMPARE(table.unusedLeft, 1050);
    }

    // Layouts other than the release's that are still whole.
    void otherTablesThatCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lanceOffset");
        QTest::addColumn<int>("recordsLeft");
        QTest::addColumn<int>("unusedLeft");

        QByteArray blue = release_;
        blue[variantOffset] = 'B';
        QTest::newRow("Blue") << blue << 0x3A522 << 0 << 1050;
        QTest::newRow("2 MiB") << release_ + QByteArray(gamefacts::romSize, '\xC9') << 0x3A522 << 0 << 1050;
        QTest::newRow("Lance in the unused space")
            << lanceMoved(release_, true) << gamefacts::unusedBegin << 12 << 1038;
    }
    void otherTablesThatCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lanceOffset);
        QFETCH(int, recordsLeft);
        QFETCH(int, unusedLeft);
        const TableCheck check = checkTrainerTable(imageOf(bytes));
        QCOMPARE(check.problem, std::string());
        QVERIFY(check.table);
        QCOMPARE(check.table->of(47).offset, lanceOffset);
        QCOMPARE(check.table->of(47).area,
            lanceOffset == gamefacts::unusedBegin ? PartyArea::Unused : PartyArea::Records);
        QCOMPARE(check.table->recordsLeft, recordsLeft);
        QCOMPARE(check.table->unusedLeft, unusedLeft);
    }

    void tablesThatDoNotCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        const QString outside("the trainer table entry of Sailor (class 4) points outside the party data");
        const auto withEntry = [&](int address) {
            QByteArray bytes = release_;
            setEntry(bytes, 4, address);
            return bytes;
        };
        QTest::newRow("one byte short of bank $0E") << release_.left(
            gamefacts::unusedEnd - 1) << QString::fromUtf8("the ROM is too small to be Pokémon Red or Blue");
        QByteArray yellow = release_;
        yellow[variantOffset] = 'Y';
        QTest::newRow("another game")
            << yellow << QString::fromUtf8("the ROM is neither Pokémon Red nor Pokémon Blue");
        QTest::newRow("entry in bank 0") << withEntry(0x3FFF) << outside;
        QTest::newRow("entry past the bank") << withEntry(0x8000) << outside;
        QTest::newRow("entry at the table")
            << withEntry(gamefacts::addressOfOffset(gamefacts::tableOffset)) << outside;
        QTest::newRow("entry into the code after the records")
            << withEntry(gamefacts::addressOfOffset(gamefacts::blockEnd)) << outside;

        QByteArray unended = release_;
        unended[gamefacts::blockEnd - 1] = '\x01';
        QTest::newRow("last record unterminated")
            << unended << QString("the records of Lance (class 47) run past the end of their area");
        // A record at the very end of the bank, its terminator in the next.
        QByteArray straddling = lanceMoved(release_, true);
        straddling.replace(gamefacts::unusedEnd - 3, 3, QByteArray::fromHex("FF 05 99"));
        setEntry(straddling, 47, gamefacts::addressOfOffset(gamefacts::unusedEnd - 3));
        straddling.replace(gamefacts::unusedBegin, 12, QByteArray(12, '\0'));
        straddling[gamefacts::unusedEnd] = '\0';
        QTest::newRow("record runs out of the unused space")
            << straddling << QString("the records of Lance (class 47) run past the end of their area");

        // Sailor from Lass's last record on: eight records, the first Lass's.
        QTest::newRow("overlapping classes")
            << withEntry(gamefacts::addressOfOffset(recordOffset("Lass", 17)))
            << QString("Lass (class 3) and Sailor (class 4) overlap");
        QTest::newRow("two classes at one address")
            << withEntry(gamefacts::addressOfOffset(gamefacts::classes[2].offset))
            << QString("Lass (class 3) and Sailor (class 4) overlap");

        QByteArray foreign = release_;
        foreign[gamefacts::unusedEnd - 1] = '\x01';
        QTest::newRow("data in the unused space") << foreign
                                                  << QString("the unused space of bank $0E holds data that "
                                                             "is not a party (a ROM changed by other tools)");
        QTest::newRow("a party's old bytes left behind")
            << lanceMoved(release_, false)
            << QString(
                   "the party data of bank $0E holds bytes that belong to no party (a ROM changed by other "
                   "tools)");
    }
    void tablesThatDoNotCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const TableCheck check = checkTrainerTable(imageOf(bytes));
        QVERIFY(!check.table);
        QCOMPARE(QString::fromStdString(check.problem), problem);
    }
};

QTEST_GUILESS_MAIN(TestTrainerTable)
#include "tst_trainertable.moc"
