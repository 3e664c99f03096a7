// SPDX-License-Identifier: GPL-3.0-or-later

// The releases' layout data and the check of a ROM's trainer pointer
// table, on the synthetic images laid out like each release.

#include "game/release.h"
#include "layout/trainertable.h"
#include "party/classwalk.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QMap>
#include <QTest>

using namespace corvelle;
using fixture::imageOf;

namespace {

void setEntry(QByteArray &bytes, const gamefacts::Game &game, int classId, int address)
{
    // Entries are two bytes each, low byte first, one for each class from class 1. Class 4's entry
    // therefore sits at tableOffset + 6, and address 0x5D99 is written as 0x99 then 0x5D.
    bytes[game.tableOffset + 2 * (classId - 1)] = char(address & 0xFF);
    bytes[game.tableOffset + 2 * (classId - 1) + 1] = char(address >> 8);
}

// Lance's one record copied to the start of the unused space and its entry
// pointed there; the old bytes are left or cleared.
QByteArray lanceMoved(const QByteArray &release, const gamefacts::Game &game, bool clearOld)
{
    QByteArray bytes = release;
    const std::int32_t from = game.classes.last().offset;
    // Lance is the last class, so his records run from his offset up to blockEnd.
    // otherTablesThatCheck expects 12 bytes freed from the records and 12 taken from the unused
    // space.
    const std::int32_t length = game.blockEnd - from;
    bytes.replace(game.unusedBegin, length, release.mid(from, length));
    // When the old bytes are kept, the check reports bytes that belong to no party. When they are
    // cleared, the table still checks.
    if (clearOld)
        bytes.replace(from, length, QByteArray(length, '\0'));
    // Class 47 is Lance, and his entry is pointed at the copy's bank address.
    setEntry(bytes, game, 47, gamefacts::addressOfOffset(game.unusedBegin));
    return bytes;
}

QByteArray titled(QByteArray bytes, const QByteArray &title)
{
    // 0x134 is where the Game Boy cartridge header keeps its title. Bytes past the given title
    // keep their old values, which is why the relabelled rows pad their titles with zeros.
    bytes.replace(0x134, title.size(), title);
    return bytes;
}

// The table and the records overwritten with code-like bytes, as in a
// release that keeps its parties somewhere else.
QByteArray partiesElsewhere(QByteArray bytes, const gamefacts::Game &game)
{
    const std::int32_t length = game.blockEnd - game.tableOffset;
    // Everything from the table through the end of the records is overwritten, so no entry or
    // record of the release remains.
    return bytes.replace(game.tableOffset, length, QByteArray(length, '\xC9'));
}

QString gameText(const Release &release)
{
    // The expected messages are built from this text, as in "the ROM is not " followed by it.
    return QString::fromUtf8(release.games.data(), qsizetype(release.games.size()));
}

} // namespace

class TestTrainerTable : public QObject {
    Q_OBJECT

    QMap<QString, gamefacts::Rom> roms_; // by release name

    // Only names inserted by initTestCase can be looked up here, and every caller passes a name
    // from fixture::releaseNames or "Red"/"Yellow".
    const gamefacts::Rom &rom(const QString &release) const { return roms_.find(release).value(); }

    std::int32_t recordOffset(const QString &release, const QString &className, int index) const
    {
        for (const auto &record : rom(release).records) {
            if (record.className == className && record.index == index)
                return record.offset;
        }
        // qFatal stops the run when no such record exists, so a wrong class name or index fails
        // loudly instead of yielding a bogus offset.
        qFatal("no record %s %d", qPrintable(className), index);
    }

private slots:
    void initTestCase()
    {
        // QtTest runs initTestCase before every other test function and its data function, so
        // roms_ is filled before any row reads it.
        for (const QString &name : fixture::releaseNames)
            roms_.insert(name, gamefacts::build(fixture::gameNamed(name)));
    }

    // The data against the game facts the fixture was written from, and
    // the few numbers the rest of the layout rests on.
    void releaseData_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("trainers");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("unused");
        // The columns are total trainers, bytes of records and bytes of unused space. 391 and 396
        // are the sums the loop below must reach.
        QTest::newRow("Red") << "Red" << 391 << 1941 << 1050;
        QTest::newRow("Yellow") << "Yellow" << 396 << 1923 << 1109;
    }
    void releaseData()
    {
        QFETCH(QString, release);
        QFETCH(int, trainers);
        QFETCH(int, records);
        QFETCH(int, unused);
        const Release &data = fixture::releaseNamed(release);
        const gamefacts::Game &game = fixture::gameNamed(release);
        QCOMPARE(qsizetype(data.classes.size()), game.classes.size());
        int count = 0;
        for (int id = 1; id <= trainerClassCount; ++id) {
            const ClassFact &fact = *data.classFact(id);
            const gamefacts::ClassFact &expected = game.classes[id - 1];
            QCOMPARE(QString::fromLatin1(fact.name.data(), qsizetype(fact.name.size())), expected.name);
            QCOMPARE(fact.trainers, expected.number);
            QCOMPARE(fact.offset, expected.offset);
            count += fact.trainers;
        }
        QCOMPARE(count, trainers);
        // classFact returns null outside the class ids 1 to 47, as the checks for 0 and 48 show.
        QVERIFY(!data.classFact(0));
        QVERIFY(!data.classFact(48));
        QCOMPARE(data.tableOffset, game.tableOffset);
        // The table ends exactly where the records begin, so nothing lies between them.
        QCOMPARE(data.tableArea().end, data.records.begin);
        QCOMPARE(data.records, (Area { game.blockBegin, game.blockEnd }));
        QCOMPARE(data.records.size(), records);
        QCOMPARE(data.unused, (Area { game.unusedBegin, game.unusedEnd }));
        QCOMPARE(data.unused.size(), unused);
        // The unused space runs to the end of the bank.
        QCOMPARE(data.unused.end, data.bankArea().end);
    }

    void addresses_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("offset"); // -1: none
        // Addresses 0x4000 to 0x7FFF map into bank 0x0E as offset = 0x38000 + (address - 0x4000).
        // For example, 0x5D99 gives 0x39D99, and 0x7FFF gives 0x3BFFF.
        QTest::newRow("Youngster") << 0x5D99 << 0x39D99;
        QTest::newRow("Lance") << 0x6522 << 0x3A522;
        QTest::newRow("bank start") << 0x4000 << 0x38000;
        QTest::newRow("bank end") << 0x7FFF << 0x3BFFF;
        // Below 0x4000 is bank 0 and from 0x8000 is video memory, so neither has an offset in the
        // bank.
        QTest::newRow("bank 0") << 0x3FFF << -1;
        QTest::newRow("video memory") << 0x8000 << -1;
    }
    void addresses()
    {
        QFETCH(int, address);
        QFETCH(int, offset);
        QCOMPARE(redBlueRelease.offsetOf(address).value_or(-1), offset);
        // The round trip back to the address is checked only where an offset exists.
        if (offset >= 0)
            QCOMPARE(int(redBlueRelease.addressOf(offset)), address);
    }

    void foundOnTheRelease_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("simple");
        QTest::addColumn<int>("perMember");
        // Simple and per-member parties add up to each release's trainer count: 353 + 38 = 391 and
        // 364 + 32 = 396.
        QTest::newRow("Red") << "Red" << 353 << 38;
        QTest::newRow("Yellow") << "Yellow" << 364 << 32;
    }
    void foundOnTheRelease()
    {
        QFETCH(QString, release);
        QFETCH(int, simple);
        QFETCH(int, perMember);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const RomImage image = imageOf(rom(release).bytes);
        const TableCheck check = checkTrainerTable(image, fixture::releaseNamed(release));
        QCOMPARE(check.problem, std::string());
        QVERIFY(check.table);
        const TrainerTable &table = *check.table;
        QCOMPARE(table.classes.size(), std::size_t(47));
        QList<QByteArray> read;
        int kinds[2] = {};
        for (int id = 1; id <= 47; ++id) {
            const gamefacts::ClassFact &fact = game.classes[id - 1];
            // A class's span runs up to the next class's offset, and Lance's up to blockEnd.
            const std::int32_t next = id < 47 ? game.classes[id].offset : game.blockEnd;
            const ClassSpan &span = table.of(id);
            QCOMPARE(span.classId, id);
            QCOMPARE(span.offset, fact.offset);
            QCOMPARE(span.trainers, fact.number);
            // A class with no trainers has a length of 0. Any other class spans the bytes up to
            // the next class.
            QCOMPARE(span.length, fact.number == 0 ? 0 : next - fact.offset);
            QCOMPARE(span.area, PartyArea::Records);
            // walkClass calls back once for each party it reads, and the bytes are gathered in the
            // order the walk reaches them.
            const ClassWalk walk = walkClass(image, span.offset, span.trainers, [&](const Party &party) {
                read << fixture::bytesOf(image).mid(party.partyoffset, party.partylen);
                ++kinds[party.perMember() ? 1 : 0];
            });
            QVERIFY(walk.complete);
        }
        QCOMPARE(kinds[0], simple);
        QCOMPARE(kinds[1], perMember);
        QList<QByteArray> made;
        for (const auto &record : rom(release).records)
            made << gamefacts::bytesOf(record);
        // The comparison covers order as well as content, so the walk over all 47 classes must
        // yield exactly the fixture's records.
        QCOMPARE(read, made);
        QCOMPARE(table.recordsLeft, 0);
        // An untouched release uses every record byte and none of its unused space.
        QCOMPARE(table.unusedLeft, game.unusedEnd - game.unusedBegin);
    }

    // Layouts other than the release's that are still whole.
    void otherTablesThatCheck_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lanceMoved");
        QTest::addColumn<int>("recordsLeft");
        QTest::addColumn<int>("unusedLeft");

        for (const QString &name : fixture::releaseNames) {
            const gamefacts::Game &game = fixture::gameNamed(name);
            const QByteArray &release = rom(name).bytes;
            const int unused = game.unusedEnd - game.unusedBegin;
            QTest::addRow("%s, 2 MiB", game.name)
                << name << release + QByteArray(gamefacts::romSize, '\xC9') << false << 0 << unused;
            QTest::addRow("%s, Lance in the unused space", game.name)
                << name << lanceMoved(release, game, true) << true << 12 << unused - 12;
            // The letter names the game; the title is another tool's.
            QTest::addRow("%s, another title", game.name)
                << name << titled(release, "MY HACK") << false << 0 << unused;
        }
        QByteArray blue = rom("Red").bytes;
        blue[variantOffset] = 'B';
        // Blue shares Red's layout, so with the letter set to B it still checks against Red's
        // data, with Red's 1050 unused bytes.
        QTest::newRow("Blue") << "Red" << blue << false << 0 << 1050;
        // Not ours, not theirs: the 0x00 that ends the data before the
        // unused space may be anything.
        QByteArray moves = rom("Yellow").bytes;
        // otherZero is changed in Yellow only, and the row expects the check to pass with Yellow's
        // usual counts.
        moves[gamefacts::yellow.otherZero] = '\x2A';
        QTest::newRow("Yellow, the byte before the unused space") << "Yellow" << moves << false << 0 << 1109;
    }
    void otherTablesThatCheck()
    {
        QFETCH(QString, release);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lanceMoved);
        QFETCH(int, recordsLeft);
        QFETCH(int, unusedLeft);
        const gamefacts::Game &game = fixture::gameNamed(release);
        const TableCheck check = checkTrainerTable(imageOf(bytes), fixture::releaseNamed(release));
        QCOMPARE(check.problem, std::string());
        QVERIFY(check.table);
        // Lance's span moves to unusedBegin and into the Unused area only in the lanceMoved rows.
        QCOMPARE(check.table->of(47).offset, lanceMoved ? game.unusedBegin : game.classes.last().offset);
        QCOMPARE(check.table->of(47).area, lanceMoved ? PartyArea::Unused : PartyArea::Records);
        QCOMPARE(check.table->recordsLeft, recordsLeft);
        QCOMPARE(check.table->unusedLeft, unusedLeft);
    }

    void tablesThatDoNotCheck_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");

        for (const QString &name : fixture::releaseNames) {
            const gamefacts::Game &game = fixture::gameNamed(name);
            const QByteArray &release = rom(name).bytes;
            const QString games = gameText(fixture::releaseNamed(name));
            const QString outside(
                "the trainer table entry of Sailor (class 4) points outside the party data");
            // Each row using this gets a copy of the release with Sailor's (class 4) entry pointed
            // at the given bank address.
            const auto withEntry = [&](int address) {
                QByteArray bytes = release;
                setEntry(bytes, game, 4, address);
                return bytes;
            };
            // The row is named "<game>, <what>" and its release column is filled; callers append
            // the bytes and the expected problem.
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", game.name, what) << name;
            };
            row("one byte short of bank $0E")
                << release.left(game.unusedEnd - 1) << "the ROM is too small to be " + games;
            QByteArray unknown = release;
            unknown[variantOffset] = 'X';
            row("a letter of no game") << unknown << "the ROM is not " + games;
            // 0x3FFF lies in bank 0 and 0x8000 lies past the bank. The table, the special moves
            // and the code after the records are inside the bank but are not party data, and all
            // five get the same message.
            row("entry in bank 0") << withEntry(0x3FFF) << outside;
            row("entry past the bank") << withEntry(0x8000) << outside;
            row("entry at the table") << withEntry(gamefacts::addressOfOffset(game.tableOffset)) << outside;
            row("entry at the special moves")
                << withEntry(gamefacts::addressOfOffset(game.movesBegin)) << outside;
            row("entry into the code after the records")
                << withEntry(gamefacts::addressOfOffset(game.blockEnd)) << outside;

            QByteArray unended = release;
            // The last byte of Lance's records is made nonzero, so his records run past blockEnd.
            unended[game.blockEnd - 1] = '\x01';
            row("last record unterminated")
                << unended << QString("the records of Lance (class 47) run past the end of their area");
            // A record at the very end of the bank, its terminator in the next.
            QByteArray straddling = lanceMoved(release, game, true);
            // A 3-byte record is placed in the last three bytes of the unused space, and Lance's
            // entry is pointed at it. The 12-byte copy is cleared, and the byte at unusedEnd is
            // zeroed so the record's end lies outside its area.
            straddling.replace(game.unusedEnd - 3, 3, QByteArray::fromHex("FF 05 99"));
            setEntry(straddling, game, 47, gamefacts::addressOfOffset(game.unusedEnd - 3));
            straddling.replace(game.unusedBegin, 12, QByteArray(12, '\0'));
            straddling[game.unusedEnd] = '\0';
            row("record runs out of the unused space")
                << straddling << QString("the records of Lance (class 47) run past the end of their area");

            // Sailor from Lass's last record on: its records, the first Lass's.
            row("overlapping classes") << withEntry(
                gamefacts::addressOfOffset(recordOffset(name, "Lass", game.classes[2].number - 1)))
                                       << QString("Lass (class 3) and Sailor (class 4) overlap");
            // Pointing Sailor at Lass's first record puts both classes at one address, and this
            // gives the same overlap message.
            row("two classes at one address") << withEntry(gamefacts::addressOfOffset(game.classes[2].offset))
                                              << QString("Lass (class 3) and Sailor (class 4) overlap");

            QByteArray foreign = release;
            // A single nonzero byte at the end of the unused space is enough to count as foreign
            // data.
            foreign[game.unusedEnd - 1] = '\x01';
            const QString foreignData(
                "the unused space of bank $0E holds data that is not a party (a ROM changed by other tools)");
            row("data in the unused space") << foreign << foreignData;
            // The table is the release's: whatever the title, other tools did this.
            row("data in the unused space, another title") << titled(foreign, "MY HACK") << foreignData;
            // Leaving Lance's old bytes in place leaves bytes in the party data that no party
            // owns.
            row("a party's old bytes left behind")
                << lanceMoved(release, game, false)
                << QString("the party data of bank $0E holds bytes that belong to no party (a ROM changed by "
                           "other tools)");
        }

        // Each release's image against the other's data: the letter tells,
        // and with the letter and title changed, the table itself.
        const QByteArray &red = rom("Red").bytes;
        const QByteArray &yellow = rom("Yellow").bytes;
        // Swapped images are caught by the variant letter alone, and the message names both games.
        QTest::newRow("Yellow as Red")
            << "Red" << yellow << QString::fromUtf8("the ROM is Pokémon Yellow, not Pokémon Red or Blue");
        QTest::newRow("Red as Yellow")
            << "Yellow" << red << QString::fromUtf8("the ROM is Pokémon Red, not Pokémon Yellow");
        QByteArray blue = red;
        blue[variantOffset] = 'B';
        QTest::newRow("Blue as Yellow")
            << "Yellow" << blue << QString::fromUtf8("the ROM is Pokémon Blue, not Pokémon Yellow");
        // Padding with zeros erases the rest of the old title, so letter and title both agree and
        // only Youngster's entry, the first checked, shows the mismatch.
        QTest::newRow("Yellow relabelled Red")
            << "Red" << titled(yellow, QByteArray("POKEMON RED\0\0\0", 14))
            << "the trainer table entry of Youngster (class 1) points outside the party data";
        QTest::newRow("Red relabelled Yellow")
            << "Yellow" << titled(red, "POKEMON YELLOW")
            << "the trainer table entry of Youngster (class 1) points outside the party data";

        // Other languages' releases carry the letter, not the title or the parties.
        const QString notEnglish("this is not the English release that offsets.ini describes: its title is "
                                 "\"%1\", not \"%2\", and its parties lie elsewhere");
        // The title is changed and the table and records are overwritten, so the message quotes
        // the title read and the one expected.
        QTest::newRow("French Red") << "Red" << partiesElsewhere(titled(red, "POKEMON ROUGE"), gamefacts::red)
                                    << notEnglish.arg("POKEMON ROUGE", "POKEMON RED");
        // The single trailing zero ends "BLAU" where "BLUE" ended, and the expected title follows
        // the letter B.
        QTest::newRow("German Blue") << "Red"
                                     << partiesElsewhere(
                                            titled(blue, QByteArray("POKEMON BLAU\0", 13)), gamefacts::red)
                                     << notEnglish.arg("POKEMON BLAU", "POKEMON BLUE");
        // With the title's start blanked, the message says the title is not the expected one
        // instead of quoting it.
        QTest::newRow("no title, Yellow's letter")
            << "Yellow" << partiesElsewhere(titled(yellow, QByteArray(8, '\0')), gamefacts::yellow)
            << "this is not the English release that offsets-yellow.ini describes: its title is not "
               "\"POKEMON "
               "YELLOW\", and its parties lie elsewhere";
    }
    void tablesThatDoNotCheck()
    {
        QFETCH(QString, release);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const TableCheck check = checkTrainerTable(imageOf(bytes), fixture::releaseNamed(release));
        // A failing check gives no table, only the exact message.
        QVERIFY(!check.table);
        QCOMPARE(QString::fromStdString(check.problem), problem);
    }
};

QTEST_GUILESS_MAIN(TestTrainerTable)
#include "tst_trainertable.moc"
