#include "data/errors.h"
#include "data/party.h"
#include "data/species.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

// The class's first record lies here in every fixture.
constexpr std::int32_t classOffset = 0x3A0;

// Catalogue positions of a view, -1 for a member without one.
QList<int> positionsOf(const PartyView &view)
{
    QList<int> out;
    for (const auto &p : view.members)
        out << p.value_or(-1);
    return out;
}

// -1 stands for a member with no selection.
PartyEdit editOf(int level, const QList<int> &members)
{
    PartyEdit edit;
    edit.level = level;
    for (qsizetype k = 0; k < members.size() && k < maxMembers; ++k) {
        if (members[k] >= 0)
            edit.members[std::size_t(k)] = members[k];
    }
    return edit;
}

Party found(const RomImage &image, int index)
{
    Party party;
    party.partyindex = index;
    if (!readpoke(image, classOffset, party))
        qFatal("fixture: no party at index %d", index);
    loadstep2(party);
    return party;
}

const QByteArray example = QByteArray::fromHex("05 99 09 00 0A 9A 00");

} // namespace

class TestParty : public QObject {
    Q_OBJECT
private slots:
    void walk_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isFound");
        QTest::addColumn<int>("offset"); // from the class offset
        QTest::addColumn<int>("partylen");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("members");

        QTest::newRow("example, 0") << example << 0 << true << 0 << 3 << 5 << QList<int> { 1, 2 };
        QTest::newRow("example, 1") << example << 1 << true << 4 << 2 << 10 << QList<int> { 3 };
        QTest::newRow("example, 2: image ends") << example << 2 << false << 0 << 0 << 0 << QList<int> {};
        QTest::newRow("last record unterminated")
            << QByteArray::fromHex("05 99 00 07 09") << 1 << false << 0 << 0 << 0 << QList<int> {};
        QTest::newRow("six members") << QByteArray::fromHex("32 99 09 9A B0 B2 B4 00") << 0 << true << 0 << 7
                                     << 50 << QList<int> { 1, 2, 3, 4, 5, 6 };
        QTest::newRow("unknown id") << QByteArray::fromHex("05 1F 15 00") << 0 << true << 0 << 3 << 5
                                    << QList<int> { -1, 151 };
        QTest::newRow("level only") << QByteArray::fromHex("07 00 0A 99 00") << 0 << true << 0 << 1 << 7
                                    << QList<int> {};
        // The level is what the walk left in partybuf: record 0's.
        QTest::newRow("empty record")
            << QByteArray::fromHex("05 99 00 00 0A 99 00") << 1 << true << 3 << 0 << 5 << QList<int> {};
        QTest::newRow("nine bytes") << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 00 0A 99 00") << 0
                                    << true << 0 << 9 << 5 << QList<int> {};
        QTest::newRow("after nine bytes") << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 00 0A 99 00")
                                          << 1 << true << 10 << 2 << 10 << QList<int> { 1 };
    }
    void walk()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, index);
        QFETCH(bool, isFound);
        QFETCH(int, offset);
        QFETCH(int, partylen);
        QFETCH(int, level);
        QFETCH(QList<int>, members);

        const RomImage image = fixture::imageEndingWith(classOffset, records);
        Party party;
        party.partyindex = index;
        QCOMPARE(readpoke(image, classOffset, party), isFound);
        QCOMPARE(party.found, isFound);
        if (!isFound) {
            QCOMPARE(party.membercount, 0);
            return;
        }
        QCOMPARE(party.partyoffset, classOffset + offset);
        QCOMPARE(party.partylen, partylen);
        const PartyView view = loadstep2(party);
        QCOMPARE(party.membercount, partylen - 1);
        QCOMPARE(view.level, level);
        QVERIFY(!view.perMember);
        QCOMPARE(positionsOf(view), members);
        for (int k = 0; k < qMin(partylen, 7); ++k)
            QCOMPARE(party.partybuf[std::size_t(k)], std::uint8_t(records[offset + k]));
    }

    void negativeIndexKeepsTheShownParty()
    {
        const RomImage image = fixture::imageEndingWith(classOffset, example);
        Party party = found(image, 1);
        const auto buf = party.partybuf;
        party.partyindex = -1;
        QVERIFY(!readpoke(image, classOffset, party));
        QCOMPARE(party.partyoffset, classOffset);
        QCOMPARE(party.partylen, 0);
        QCOMPARE(party.membercount, 1);
        QVERIFY(party.partybuf == buf);
    }

    void classOffsetOutsideTheImage_data()
    {
        QTest::addColumn<int>("offset");
        QTest::newRow("-1") << -1;
        QTest::newRow("size") << classOffset + 7;
        QTest::newRow("INT32_MAX") << INT32_MAX;
        QTest::newRow("INT32_MIN") << INT32_MIN;
    }
    void classOffsetOutsideTheImage()
    {
        QFETCH(int, offset);
        const RomImage image = fixture::imageEndingWith(classOffset, example);
        Party party;
        QVERIFY(!readpoke(image, offset, party));
        QVERIFY(!party.found);
    }

    void statusText_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("3A0") << 0x3A0 << "Trainer Battle Offset: $3A0";
        QTest::newRow("2F") << 0x2F << "Trainer Battle Offset: $2F";
        QTest::newRow("39D99") << 0x39D99 << "Trainer Battle Offset: $39D99";
        QTest::newRow("0") << 0 << "Trainer Battle Offset: $0";
    }
    void statusText()
    {
        QFETCH(int, offset);
        QFETCH(QString, text);
        const RomImage image = fixture::imageEndingWith(offset, example);
        Party party;
        QVERIFY(readpoke(image, offset, party));
        QCOMPARE(QString::fromStdString(loadstep2(party).statusText), text);
    }

    void perMemberRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QList<int>>("pairs"); // level, id, level, id, ...
        QTest::newRow("two members") << QByteArray::fromHex("FF 05 99 07 09 00")
                                     << QList<int> { 5, 0x99, 7, 0x09 };
        // Longer than partybuf: the pairs come from the image.
        QTest::newRow("six members") << QByteArray::fromHex("FF 0C 99 0D 09 0E 9A 0F B0 10 B2 11 B4 00")
                                     << QList<int> { 12, 0x99, 13, 0x09, 14, 0x9A, 15, 0xB0, 16, 0xB2, 17,
                                            0xB4 };
    }
    void perMemberRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QList<int>, pairs);
        const RomImage image = fixture::imageEndingWith(classOffset, example + record);
        Party party = found(image, 2);
        QVERIFY(party.perMember());
        const PartyView view = loadstep2(party);
        QVERIFY(view.perMember);
        QVERIFY(view.members.empty());
        QCOMPARE(QString::fromStdString(view.statusText), "Trainer Battle Offset: $3A7");

        QList<int> read;
        for (const auto &entry : perMemberEntries(image, party))
            read << entry.level << entry.id;
        QCOMPARE(read, pairs);

        QVERIFY(perMemberEntries(image, found(image, 0)).empty());
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("three members")
            << QByteArray::fromHex("05 99 09 9A 00 0A 99 00") << 0 << 100 << QList<int> { 4, 5, 6 }
            << QByteArray::fromHex("64 B0 B2 B4 00 0A 99 00");
        QTest::newRow("second trainer")
            << example << 1 << 12 << QList<int> { 151 } << QByteArray::fromHex("05 99 09 00 0C 15 00");
        QTest::newRow("low 8 bits of the level")
            << example << 0 << 0x10A << QList<int> { 1, 2 } << QByteArray::fromHex("0A 99 09 00 0A 9A 00");
        QTest::newRow("unknown id and no selection keep their byte") << QByteArray::fromHex(
            "05 1F 99 9A 00") << 0 << 9 << QList<int> { -1, 4, -1 } << QByteArray::fromHex("09 1F B0 9A 00");
        QTest::newRow("more selections than members") << example << 0 << 6 << QList<int> { 2, 3, 4, 5, 6, 7 }
                                                      << QByteArray::fromHex("06 09 9A 00 0A 9A 00");
        QTest::newRow("level only record") << QByteArray::fromHex("05 00 0A 99 00") << 0 << 7
                                           << QList<int> { 1 } << QByteArray::fromHex("07 00 0A 99 00");
        QTest::newRow("nine bytes: level only")
            << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 00") << 0 << 20
            << QList<int> { 4, 4, 4, 4, 4, 4 } << QByteArray::fromHex("14 01 02 03 04 05 06 07 08 00");
        QTest::newRow("empty record: nothing")
            << QByteArray::fromHex("05 99 00 00 0A 99 00") << 1 << 30 << QList<int> { 4 }
            << QByteArray::fromHex("05 99 00 00 0A 99 00");
    }
    void write()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, index);
        QFETCH(int, level);
        QFETCH(QList<int>, members);
        QFETCH(QByteArray, expected);
        RomImage image = fixture::imageEndingWith(classOffset, records);
        const QByteArray before = fixture::bytesOf(image);
        writeParty(image, found(image, index), editOf(level, members));
        QCOMPARE(fixture::bytesOf(image).left(classOffset), before.left(classOffset));
        QCOMPARE(fixture::bytesOf(image).mid(classOffset).toHex(' '), expected.toHex(' '));
    }

    // Each of these would damage the class's records; none writes a byte.
    void refusedEdits_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("members");

        const QByteArray three = QByteArray::fromHex("05 99 09 9A 00 0A 99 00");
        QTest::newRow("level 0") << three << 0 << 0 << QList<int> { 1, 2, 3 };
        QTest::newRow("level 256: low byte 0") << three << 0 << 256 << QList<int> { 1, 2, 3 };
        QTest::newRow("level 255: per-member marker") << three << 0 << 255 << QList<int> { 1, 2, 3 };
        QTest::newRow("level -1: per-member marker") << three << 0 << -1 << QList<int> { 1, 2, 3 };
        QTest::newRow("Missingno. as member 2") << three << 0 << 5 << QList<int> { 1, 0, 3 };
        QTest::newRow("position 152") << three << 0 << 5 << QList<int> { 1, 152, 3 };
        QTest::newRow("level 0 on a level-only record")
            << QByteArray::fromHex("05 00") << 0 << 0 << QList<int> {};
        QTest::newRow("per-member record")
            << QByteArray::fromHex("FF 05 99 07 09 00") << 0 << 5 << QList<int> { 1, 2 };
        QTest::newRow("per-member record, unchanged edit")
            << QByteArray::fromHex("FF 05 99 07 09 00") << 0 << 255 << QList<int> {};
    }
    void refusedEdits()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, index);
        QFETCH(int, level);
        QFETCH(QList<int>, members);
        RomImage image = fixture::imageEndingWith(classOffset, records);
        const QByteArray before = fixture::bytesOf(image);
        QVERIFY_THROWS_EXCEPTION(
            ERefusedEdit, writeParty(image, found(image, index), editOf(level, members)));
        QCOMPARE(fixture::bytesOf(image), before);
    }

    void noPartyFoundIsRefused()
    {
        RomImage image = fixture::imageEndingWith(classOffset, example);
        Party party = found(image, 0);
        party.partyindex = 5;
        QVERIFY(!readpoke(image, classOffset, party));
        const QByteArray before = fixture::bytesOf(image);
        QVERIFY_THROWS_EXCEPTION(ERefusedEdit, writeParty(image, party, editOf(5, { 1, 2 })));
        QCOMPARE(fixture::bytesOf(image), before);
    }

    // Open, read, edit and save a file: only the four bytes of the record.
    void savedEditChangesOnlyTheRecord()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("rom.gb");
        QByteArray file = fixture::romBytes(0x800, 'B');
        file.replace(classOffset, 12, QByteArray::fromHex("05 99 00 0A 99 09 9A 00 0C 99 09 00"));
        QVERIFY(fixture::writeFile(path, file));

        RomImage image = loadRom(path);
        const Party party = found(image, 1);
        QCOMPARE(party.membercount, 3);
        writeParty(image, party, editOf(42, { 4, 5, 6 }));
        saveRom(image, path);

        const QByteArray saved = fixture::readFile(path);
        QCOMPARE(saved.size(), file.size());
        QList<int> changed;
        for (int i = 0; i < saved.size(); ++i) {
            if (saved[i] != file[i])
                changed << i;
        }
        const int o = classOffset + 3;
        QCOMPARE(changed, (QList<int> { o, o + 1, o + 2, o + 3 }));
        QCOMPARE(saved.mid(o, 5).toHex(' '), QByteArray("2a b0 b2 b4 00"));
    }
};

QTEST_GUILESS_MAIN(TestParty)
#include "tst_party.moc"
