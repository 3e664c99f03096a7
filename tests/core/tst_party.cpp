// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/species.h"
#include "messages/errors.h"
#include "party/classwalk.h"
#include "party/party.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

// Registering PartyEdit with Qt's meta-type system lets QTest::addColumn take it as a data column
// in write_data and refusedEdits_data.
Q_DECLARE_METATYPE(corvelle::PartyEdit)

namespace {

// The class's first record lies here in every fixture.
constexpr std::int32_t classOffset = 0x3A0;

// Catalogue positions of a view's members, -1 for an id without one.
QList<int> positionsOf(const PartyView &view)
{
    QList<int> out;
    // Each member maps to its catalogue position through species::positionOf, and an id with no
    // position becomes -1, so the "unknown id" row expects { -1, 151 } for the ids 1F and 15.
    for (const auto &member : view.members)
        out << species::positionOf(member.id).value_or(-1);
    return out;
}

// A simple edit; -1 stands for a member with no selection.
PartyEdit editOf(int level, const QList<int> &members)
{
    // Only level and members are set, and kind stays at PartyEdit's default; the refusal rows
    // treat that default as a party sharing one level.
    PartyEdit edit;
    edit.level = level;
    // The member's own level stays 0, which a shared-level edit does not use. A negative position
    // becomes std::nullopt, and the write rows expect that to keep the byte already stored for
    // that member.
    for (const int position : members)
        edit.members.push_back({ 0, position >= 0 ? std::optional<int>(position) : std::nullopt });
    return edit;
}

// A per-member edit: a level and a position (-1: none) for each member.
PartyEdit perMemberEdit(const QList<int> &levels, const QList<int> &members)
{
    PartyEdit edit = editOf(0, members);
    edit.kind = PartyKind::PerMember;
    // Levels go, by index, into the members that editOf made, so levels must be no longer than
    // members; any member past the end of levels keeps level 0.
    for (qsizetype k = 0; k < levels.size(); ++k)
        edit.members[std::size_t(k)].level = levels[k];
    return edit;
}

// Locates trainer index in the class at classOffset and also runs viewParty on it, discarding the
// view, so write tests receive a party that was both found and shown. A fixture without that
// trainer stops the whole run through qFatal.
Party found(const RomImage &image, int index)
{
    Party party;
    party.partyindex = index;
    if (!findParty(image, classOffset, party))
        qFatal("fixture: no party at index %d", index);
    viewParty(image, party);
    return party;
}

// Two shared-level trainers, level 5 with ids 99 and 09 and then level 10 with id 9A, each closed
// by 00; its seven bytes put the image's end at classOffset + 7, which the "size" row and the view
// rows depend on.
const QByteArray example = QByteArray::fromHex("05 99 09 00 0A 9A 00");

} // namespace

// Data-driven Qt tests of finding, viewing, writing and saving one trainer's party record, and of
// the trainer index as text.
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

        // A record here is a level byte, one id per member, then a 00 terminator. So 05 99 09 00
        // gives partylen 3, the bytes before the terminator, with level 5 and two members, and the
        // next record starts at offset 4.
        QTest::newRow("example, 0") << example << 0 << true << 0 << 3 << 5 << QList<int> { 1, 2 };
        QTest::newRow("example, 1") << example << 1 << true << 4 << 2 << 10 << QList<int> { 3 };
        // Index 2 asks for a third record, but the image ends right after the second record's
        // terminator, so findParty fails.
        QTest::newRow("example, 2: image ends") << example << 2 << false << 0 << 0 << 0 << QList<int> {};
        // The second record, 07 09, runs to the image's end without a 00, so it is not found even
        // though its bytes exist.
        QTest::newRow("last record unterminated")
            << QByteArray::fromHex("05 99 00 07 09") << 1 << false << 0 << 0 << 0 << QList<int> {};
        QTest::newRow("six members") << QByteArray::fromHex("32 99 09 9A B0 B2 B4 00") << 0 << true << 0 << 7
                                     << 50 << QList<int> { 1, 2, 3, 4, 5, 6 };
        // Id 1F has no catalogue position and shows as -1, while 15 shows as position 151.
        QTest::newRow("unknown id") << QByteArray::fromHex("05 1F 15 00") << 0 << true << 0 << 3 << 5
                                    << QList<int> { -1, 151 };
        // A lone level byte before the terminator makes a record of partylen 1 with no members.
        QTest::newRow("level only") << QByteArray::fromHex("07 00 0A 99 00") << 0 << true << 0 << 1 << 7
                                    << QList<int> {};
        // No level byte, so no level.
        QTest::newRow("empty record")
            << QByteArray::fromHex("05 99 00 00 0A 99 00") << 1 << true << 3 << 0 << -1 << QList<int> {};
        // Eight id bytes are more members than a view lists, so members stays empty although
        // partylen is 9 and the level still reads 5.
        QTest::newRow("nine bytes") << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 00 0A 99 00") << 0
                                    << true << 0 << 9 << 5 << QList<int> {};
        // The walk steps over all ten bytes of the first record, terminator included, to reach the
        // second record at offset 10.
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

        // imageEndingWith places records at classOffset and ends the image right after them, so
        // the rows about the image's end can be built from the records alone.
        const RomImage image = fixture::imageEndingWith(classOffset, records);
        Party party;
        party.partyindex = index;
        // findParty's return value and party.found must agree in both outcomes.
        QCOMPARE(findParty(image, classOffset, party), isFound);
        QCOMPARE(party.found, isFound);
        if (!isFound) {
            // After a failed lookup, membercount must read 0.
            QCOMPARE(party.membercount, 0);
            return;
        }
        QCOMPARE(party.partyoffset, classOffset + offset);
        QCOMPARE(party.partylen, partylen);
        const PartyView view = viewParty(image, party);
        // membercount is one less than partylen, because the first byte is the level; it is
        // checked only after viewParty.
        QCOMPARE(party.membercount, partylen - 1);
        QCOMPARE(view.level.value_or(-1), level);
        QVERIFY(view.kind == PartyKind::Simple);
        QCOMPARE(positionsOf(view), members);
        // At most the first seven bytes of partybuf are compared with the image, so the nine-byte
        // rows are checked only up to that limit.
        for (int k = 0; k < qMin(partylen, 7); ++k)
            QCOMPARE(party.partybuf[std::size_t(k)], std::uint8_t(records[offset + k]));
    }

    // A class walked to its last trainer, or to where the image ends, and
    // why it ended there.
    void classWalk_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("offset"); // from the class offset
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("whyLost");
        // Rows expect the same reason whether the image ends inside the first record or a later
        // one.
        const QString endsInRecord = "the ROM ends before this record's terminator";
        // With number 2, the walk stops after example's two trainers and reports itself complete,
        // with no reason.
        QTest::newRow("every trainer") << example << 0 << 2 << 2 << QString();
        // Asking for three trainers when the image holds two gives the two found, plus the reason
        // the third could not be read.
        QTest::newRow("the image ends after two") << example << 0 << 3 << 2 << endsInRecord;
        QTest::newRow("the first record runs off")
            << QByteArray::fromHex("05 99 09") << 0 << 1 << 0 << endsInRecord;
        // Offset 7 from classOffset is the image's size, one past its last byte, so no trainer is
        // read at all.
        QTest::newRow("offset past the end")
            << example << 7 << 2 << 0 << "the class offset lies outside the ROM";
    }
    void classWalk()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, offset);
        QFETCH(int, number);
        QFETCH(int, found);
        QFETCH(QString, whyLost);
        const RomImage image = fixture::imageEndingWith(classOffset, records);
        int visited = 0;
        const ClassWalk walk
            = walkClass(image, classOffset + offset, number, [&](const Party &) { ++visited; });
        QCOMPARE(walk.found, found);
        QCOMPARE(visited, found);
        // A walk is complete exactly when it gives no reason for ending early.
        QCOMPARE(walk.complete, whyLost.isEmpty());
        QCOMPARE(QString::fromStdString(walk.whyLost), whyLost);
    }

    // A failed lookup with a negative index resets partyoffset to the class offset and partylen to
    // 0. It keeps membercount and partybuf from the party shown before, here the second trainer
    // with one member.
    void negativeIndexKeepsTheShownParty()
    {
        const RomImage image = fixture::imageEndingWith(classOffset, example);
        Party party = found(image, 1);
        const auto buf = party.partybuf;
        party.partyindex = -1;
        QVERIFY(!findParty(image, classOffset, party));
        QCOMPARE(party.partyoffset, classOffset);
        QCOMPARE(party.partylen, 0);
        QCOMPARE(party.membercount, 1);
        QVERIFY(party.partybuf == buf);
    }

    // Offsets before the image, at its size and at both int32 limits must all fail, and none may
    // mark the party as found.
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
        QVERIFY(!findParty(image, offset, party));
        QVERIFY(!party.found);
    }

    // The status shows the offset in upper-case hex after a $ sign with no padding, so 0x2F reads
    // $2F and 0 reads $0.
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
        // example is placed at the offset under test, so index 0 is found there in every row.
        const RomImage image = fixture::imageEndingWith(offset, example);
        Party party;
        QVERIFY(findParty(image, offset, party));
        QCOMPARE(QString::fromStdString(viewParty(image, party).statusText), text);
    }

    // What is shown of each kind, and when Save cannot write it.
    void view_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("perMember");
        QTest::addColumn<QList<int>>("members"); // level, id, level, id, ...
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("note");

        // Every row shares one offset, 0x3A0 + 7 = 0x3A7, because the record under test follows
        // example's seven bytes and is read as index 2.
        const QString offset = "Trainer Battle Offset: $3A7";
        // A leading FF marks a record with a level for each member, followed by level and id
        // pairs, so FF 05 99 07 09 reads as level 5 with id 99, then level 7 with id 09.
        QTest::newRow("per-member, two") << QByteArray::fromHex("FF 05 99 07 09") << true
                                         << QList<int> { 5, 0x99, 7, 0x09 } << offset << "";
        // Longer than partybuf: the pairs come from the image.
        QTest::newRow("per-member, six")
            << QByteArray::fromHex("FF 0C 99 0D 09 0E 9A 0F B0 10 B2 11 B4") << true
            << QList<int> { 12, 0x99, 13, 0x09, 14, 0x9A, 15, 0xB0, 16, 0xB2, 17, 0xB4 } << offset << "";
        // FF with no pairs after it cannot be saved, and the status says why.
        QTest::newRow("per-member, none")
            << QByteArray::fromHex("FF") << true << QList<int> {} << "Read-only: no Pok\u00E9mon at $3A7"
            << "no member";
        // Fourteen bytes after FF make seven pairs, more than six members, so nothing is listed
        // and saving is off.
        QTest::newRow("per-member, seven")
            << QByteArray::fromHex("FF 0C 99 0D 09 0E 9A 0F B0 10 B2 11 B4 12 99") << true << QList<int> {}
            << "Read-only: 7 Pok\u00E9mon at $3A7"
            << "7 members, more than six";
        // An odd number of bytes after FF leaves the last level without an id.
        QTest::newRow("per-member, level without species")
            << QByteArray::fromHex("FF 0C 99 0D") << true << QList<int> {}
            << "Read-only: a level without a species at $3A7"
            << "a level without a species";
        // In a shared-level record, each member is listed with the shared level, so 0C 99 09 reads
        // as level 12 twice.
        QTest::newRow("simple") << QByteArray::fromHex("0C 99 09") << false
                                << QList<int> { 12, 0x99, 12, 0x09 } << offset << "";
        // A shared-level record with no member, or with more than six, keeps the writable status
        // and only sets a note.
        QTest::newRow("simple, level only")
            << QByteArray::fromHex("0C") << false << QList<int> {} << offset << "no member";
        QTest::newRow("simple, seven") << QByteArray::fromHex("0C 99 99 99 99 99 99 99") << false
                                       << QList<int> {} << offset << "7 members, more than six";
        // An empty record is only the terminator that view appends, so it has no level at all.
        QTest::newRow("empty") << QByteArray() << false << QList<int> {} << offset << "empty record";
    }
    void view()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, perMember);
        QFETCH(QList<int>, members);
        QFETCH(QString, status);
        QFETCH(QString, note);
        // The terminator is appended here, so each row's record leaves it out.
        const RomImage image = fixture::imageEndingWith(classOffset, example + record + '\0');
        Party party = found(image, 2);
        QCOMPARE(party.perMember(), perMember);
        const PartyView view = viewParty(image, party);
        QCOMPARE(view.kind, perMember ? PartyKind::PerMember : PartyKind::Simple);
        QList<int> read;
        for (const auto &member : view.members)
            read << member.level << member.id;
        QCOMPARE(read, members);
        QCOMPARE(QString::fromStdString(view.statusText), status);
        QCOMPARE(QString::fromStdString(view.note), note);
        // Save is off exactly where the status says why.
        QCOMPARE(view.notWritable.empty(), status.startsWith("Trainer Battle Offset"));
        // A level exists only for a shared-level record that has at least its level byte.
        QCOMPARE(view.level.has_value(), !perMember && !record.isEmpty());
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<PartyEdit>("edit");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray three = QByteArray::fromHex("05 99 09 9A 00 0A 99 00");
        // Level 100 becomes 64 and positions 4, 5 and 6 become ids B0, B2 and B4, while the second
        // record after the terminator stays as it was.
        QTest::newRow("three members")
            << three << 0 << editOf(100, { 4, 5, 6 }) << QByteArray::fromHex("64 B0 B2 B4 00 0A 99 00");
        // The first trainer is untouched; only the second record's level and id change.
        QTest::newRow("second trainer")
            << example << 1 << editOf(12, { 151 }) << QByteArray::fromHex("05 99 09 00 0C 15 00");
        // A level the window cannot show, another tool's, stays unless changed.
        QTest::newRow("stored shared level 120 kept, species changed") << QByteArray::fromHex(
            "78 99 09 00") << 0 << editOf(120, { 4, 2 }) << QByteArray::fromHex("78 B0 09 00");
        // Member 1's level 200 matches the stored C8, so it is kept, and member 2 changes from
        // level 7 to 8.
        QTest::newRow("stored member level 200 kept, the other changed")
            << QByteArray::fromHex("FF C8 99 07 09 00") << 0 << perMemberEdit({ 200, 8 }, { 1, 2 })
            << QByteArray::fromHex("FF C8 99 08 09 00");
        // Members 1 and 3 have no selection and keep 1F and 9A, while member 2's 99 becomes B0 for
        // position 4.
        QTest::newRow("unknown id and no selection keep their byte") << QByteArray::fromHex(
            "05 1F 99 9A 00") << 0 << editOf(9, { -1, 4, -1 }) << QByteArray::fromHex("09 1F B0 9A 00");
        // With no members in the edit, only the level byte of a level-only record is rewritten.
        QTest::newRow("level only record") << QByteArray::fromHex("05 00 0A 99 00") << 0 << editOf(7, {})
                                           << QByteArray::fromHex("07 00 0A 99 00");
        // The eight ids are not shown as members, so an edit with none changes only the level,
        // from 05 to 14.
        QTest::newRow("nine bytes: level only")
            << QByteArray::fromHex("05 01 02 03 04 05 06 07 08 00") << 0 << editOf(20, {})
            << QByteArray::fromHex("14 01 02 03 04 05 06 07 08 00");
        // A record that is only its terminator has no level byte, so the write leaves every byte
        // alone.
        QTest::newRow("empty record: nothing")
            << QByteArray::fromHex("05 99 00 00 0A 99 00") << 1 << editOf(30, {})
            << QByteArray::fromHex("05 99 00 00 0A 99 00");

        // A level per member: the marker and the terminator stay.
        const QByteArray perMember = QByteArray::fromHex("FF 05 99 07 09 00 0A 99 00");
        // Levels 100 and 1 become 64 and 01, and positions 151 and 4 become ids 15 and B0, between
        // the kept FF marker and terminator.
        QTest::newRow("per-member levels and species")
            << perMember << 0 << perMemberEdit({ 100, 1 }, { 151, 4 })
            << QByteArray::fromHex("FF 64 15 01 B0 00 0A 99 00");
        // Writing the stored values back gives the same bytes.
        QTest::newRow("per-member, unchanged")
            << perMember << 0 << perMemberEdit({ 5, 7 }, { 1, 2 }) << perMember;
        // Member 1 has no selection, so it keeps id 1F while its level still changes to 6.
        QTest::newRow("per-member, unknown id kept")
            << QByteArray::fromHex("FF 05 1F 07 09 00") << 0 << perMemberEdit({ 6, 8 }, { -1, 3 })
            << QByteArray::fromHex("FF 06 1F 08 9A 00");
        // This row writes the second record, three bytes after classOffset, changing all six
        // levels and five of the six ids.
        QTest::newRow("per-member, six members")
            << QByteArray::fromHex("05 99 00 FF 01 99 02 99 03 99 04 99 05 99 06 99 00") << 1
            << perMemberEdit({ 11, 12, 13, 14, 15, 16 }, { 1, 2, 3, 4, 5, 6 })
            << QByteArray::fromHex("05 99 00 FF 0B 99 0C 09 0D 9A 0E B0 0F B2 10 B4 00");
    }
    void write()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, index);
        QFETCH(PartyEdit, edit);
        QFETCH(QByteArray, expected);
        RomImage image = fixture::imageEndingWith(classOffset, records);
        const QByteArray before = fixture::bytesOf(image);
        writeParty(image, found(image, index), edit);
        // Bytes before classOffset must match, and the whole tail from classOffset on is compared,
        // so nothing after the edited record may change either.
        QCOMPARE(fixture::bytesOf(image).left(classOffset), before.left(classOffset));
        QCOMPARE(fixture::bytesOf(image).mid(classOffset).toHex(' '), expected.toHex(' '));
    }

    // Each of these would make the game read another party than the one
    // edited; none writes a byte.
    void refusedEdits_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<PartyEdit>("edit");
        QTest::addColumn<QString>("message");

        const QByteArray three = QByteArray::fromHex("05 99 09 9A 00 0A 99 00");
        const QByteArray perMember = QByteArray::fromHex("FF 05 99 07 09 00");
        // A stored level of 0 would equal the 00 terminator, so level 0 is refused.
        QTest::newRow("level 0") << three << 0 << editOf(0, { 1, 2, 3 }) << "A level of 0 would end";
        // Never the low byte of a level out of range (300 would be stored as 44).
        QTest::newRow("level 101") << three << 0 << editOf(101, { 1, 2, 3 })
                                   << "A level of 101 is not one from 1 to 100";
        QTest::newRow("level 256") << three << 0 << editOf(256, { 1, 2, 3 }) << "A level of 256 is not one";
        QTest::newRow("level 300") << three << 0 << editOf(300, { 1, 2, 3 }) << "A level of 300 is not one";
        // 255 fits in a byte but is still outside 1 to 100.
        QTest::newRow("level 255") << three << 0 << editOf(255, { 1, 2, 3 }) << "A level of 255 is not one";
        QTest::newRow("level -1") << three << 0 << editOf(-1, { 1, 2, 3 }) << "A level of -1 is not one";
        // A stored out-of-range level can only be kept unchanged: keeping 120 succeeds in
        // write_data, but changing it to 121 is refused.
        QTest::newRow("stored level 120 changed to 121")
            << QByteArray::fromHex("78 99 00") << 0 << editOf(121, { 1 }) << "A level of 121 is not one";
        // Refusals in a per-member party name the member by its species and its position in the
        // party.
        QTest::newRow("stored member level 200 changed to 150")
            << QByteArray::fromHex("FF C8 99 00") << 0 << perMemberEdit({ 150 }, { 1 })
            << "A level of 150 for Bulbasaur (Pok\u00E9mon 1) is not one";
        // Position 0 is refused even in the middle of the list; its message says the record would
        // end there.
        QTest::newRow("Missingno. as member 2")
            << three << 0 << editOf(5, { 1, 0, 3 }) << "Missingno. as Pok\u00E9mon 2 would end";
        // Positions run no higher than 151, so 152 is refused.
        QTest::newRow("position 152")
            << three << 0 << editOf(5, { 1, 152, 3 }) << "Pok\u00E9mon 2 is not a known species";
        // Level 0 is refused even on a level-only record.
        QTest::newRow("level 0 on a level-only record")
            << QByteArray::fromHex("05 00") << 0 << editOf(0, {}) << "A level of 0";
        // The number of members given must equal the stored count, whether it is too small (two
        // for three) or too large (two for one).
        QTest::newRow("fewer species than members")
            << three << 0 << editOf(5, { 1, 2 })
            << "This trainer's party has 3 Pok\u00E9mon, but 2 were given";
        QTest::newRow("more species than members")
            << example << 1 << editOf(5, { 1, 2 })
            << "This trainer's party has 1 Pok\u00E9mon, but 2 were given";
        // The edit's kind must match the stored record's kind, in both directions.
        QTest::newRow("one level for a per-member party")
            << perMember << 0 << editOf(5, { 1, 2 }) << "This trainer's party has a level for each";
        QTest::newRow("levels for a simple party") << three << 0 << perMemberEdit({ 5, 5, 5 }, { 1, 2, 3 })
                                                   << "This trainer's party shares one level";
        QTest::newRow("per-member level 0") << perMember << 0 << perMemberEdit({ 5, 0 }, { 1, 2 })
                                            << "A level of 0 for Ivysaur (Pok\u00E9mon 2) would end";
        QTest::newRow("per-member level 101")
            << perMember << 0 << perMemberEdit({ 101, 5 }, { 1, 2 })
            << "A level of 101 for Bulbasaur (Pok\u00E9mon 1) is not one from 1 to 100";
        QTest::newRow("per-member level -1") << perMember << 0 << perMemberEdit({ 5, -1 }, { 1, 2 })
                                             << "A level of -1 for Ivysaur (Pok\u00E9mon 2) is not one";
        QTest::newRow("per-member Missingno.") << perMember << 0 << perMemberEdit({ 5, 5 }, { 0, 2 })
                                               << "Missingno. as Pok\u00E9mon 1 would end";
        // FF alone has no member to write, and the empty edit for it is refused.
        QTest::newRow("per-member record of no member")
            << QByteArray::fromHex("FF 00") << 0 << perMemberEdit({}, {}) << "A party needs at least one";
    }
    void refusedEdits()
    {
        QFETCH(QByteArray, records);
        QFETCH(int, index);
        QFETCH(PartyEdit, edit);
        QFETCH(QString, message);
        RomImage image = fixture::imageEndingWith(classOffset, records);
        const QByteArray before = fixture::bytesOf(image);
        // messageOf runs the write and returns the text of the ERefusedEdit it throws; found runs
        // inside too, so the party is located on this image.
        const QString refusal
            = fixture::messageOf<ERefusedEdit>([&] { writeParty(image, found(image, index), edit); });
        // The message is matched as a prefix, so each row gives only the part that sets it apart;
        // QVERIFY2 prints the full text on failure.
        QVERIFY2(refusal.startsWith(message), qPrintable(refusal));
        QVERIFY(refusal.endsWith(", so nothing was written."));
        // A refusal must leave every byte of the image unchanged.
        QCOMPARE(fixture::bytesOf(image), before);
    }

    // Records of another size or kind, as a layout change writes them.
    void editedRecords_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<PartyEdit>("edit");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("inPlace");

        // Member 1 keeps id 1F and the new member for position 4 adds B0, so the record grows by
        // one byte and cannot be written in place.
        QTest::newRow("grown") << QByteArray::fromHex("05 1F") << editOf(6, { -1, 4 })
                               << QByteArray::fromHex("06 1F B0") << false;
        // Giving one member for a record of two drops the last id.
        QTest::newRow("shrunk") << QByteArray::fromHex("05 99 09") << editOf(5, { -1 })
                                << QByteArray::fromHex("05 99") << false;
        // Switching to a level per member adds the FF marker and a level before each kept id,
        // turning three bytes into five.
        QTest::newRow("to a level for each")
            << QByteArray::fromHex("05 99 09") << perMemberEdit({ 5, 9 }, { -1, -1 })
            << QByteArray::fromHex("FF 05 99 09 09") << false;
        // Going back to one level drops the marker and the per-member levels but keeps the ids.
        QTest::newRow("to one level") << QByteArray::fromHex("FF 05 99 09 09") << editOf(7, { -1, -1 })
                                      << QByteArray::fromHex("07 99 09") << false;
        // Only the row whose record keeps its size fits in place, here with level 7 and both ids
        // set to 99.
        QTest::newRow("same size") << QByteArray::fromHex("05 99 09") << editOf(7, { 1, 1 })
                                   << QByteArray::fromHex("07 99 99") << true;
    }
    void editedRecords()
    {
        QFETCH(QByteArray, stored);
        QFETCH(PartyEdit, edit);
        QFETCH(QByteArray, record);
        QFETCH(bool, inPlace);
        // The stored bytes leave out the terminator, and editedRecord's output is compared without
        // one too.
        const std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
        const std::vector<std::uint8_t> made = editedRecord(bytes, edit);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(made.data()), qsizetype(made.size())).toHex(' '),
            record.toHex(' '));
        QCOMPARE(fitsInPlace(bytes, edit), inPlace);
    }

    void newMemberNeedsASpecies()
    {
        // A one-member record grown to two, with no selection for the second member, is refused,
        // because no stored id exists for it to keep.
        const std::vector<std::uint8_t> stored { 0x05, 0x99 };
        QVERIFY(fixture::messageOf<ERefusedEdit>([&] {
            editedRecord(stored, editOf(5, { -1, -1 }));
        }).startsWith("Pok\u00E9mon 2 has no species"));
    }

    void noPartyFoundIsRefused()
    {
        RomImage image = fixture::imageEndingWith(classOffset, example);
        Party party = found(image, 0);
        // example holds no trainer at index 5, so the lookup fails and writeParty must throw
        // without writing.
        party.partyindex = 5;
        QVERIFY(!findParty(image, classOffset, party));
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
        // The 0x800-byte file holds three records from classOffset, 05 99 00, then 0A 99 09 9A 00,
        // then 0C 99 09 00, with 'B' bytes elsewhere.
        file.replace(classOffset, 12, QByteArray::fromHex("05 99 00 0A 99 09 9A 00 0C 99 09 00"));
        QVERIFY(fixture::writeFile(path, file));

        RomImage image = loadRom(path);
        // Index 1 is the record three bytes in, and its three members match the three positions in
        // the edit, so its size does not change.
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
        // Only the level and the three ids change; the terminator at o + 4 already holds 00, and
        // the next record is untouched.
        QCOMPARE(changed, (QList<int> { o, o + 1, o + 2, o + 3 }));
        // Level 42 is stored as 2A.
        QCOMPARE(saved.mid(o, 5).toHex(' '), QByteArray("2a b0 b2 b4 00"));
    }

    // A trainer index as the user reads and types it: hex, two digits at
    // least; read back in either case, anything else refused.
    void trainerIndex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index"); // -1: refused
        QTest::newRow("two digits") << "0A" << 10;
        QTest::newRow("lower case, one digit") << "a" << 10;
        // Three digits are accepted, so two digits is only the least width.
        QTest::newRow("three digits") << "100" << 256;
        QTest::newRow("leading zeros") << "00000001" << 1;
        // The largest int32 is the upper bound, so 80000000 is refused.
        QTest::newRow("the largest") << "7FFFFFFF" << 0x7FFFFFFF;
        QTest::newRow("past 32 bits signed") << "80000000" << -1;
        // Nine digits are refused even when their value is small, so at most eight digits are
        // read.
        QTest::newRow("nine digits") << "000000001" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a prefix") << "0x1" << -1;
        QTest::newRow("a sign") << "+1" << -1;
        QTest::newRow("not hex") << "0G" << -1;
        QTest::newRow("a space") << " 1" << -1;
    }
    void trainerIndex()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        const std::optional<std::int32_t> read = parseIndex(text.toStdString());
        QCOMPARE(read.value_or(-1), index);
        // Every accepted index is non-negative, so writing it with indexText and parsing it again
        // must give the same value.
        if (read)
            QCOMPARE(parseIndex(indexText(*read)), read);
    }

    void trainerIndexText()
    {
        QCOMPARE(indexText(0), std::string("00"));
        QCOMPARE(indexText(0x0A), std::string("0A"));
        QCOMPARE(indexText(0x100), std::string("100"));
        // A negative value prints as its 32-bit two's complement, FFFFFFFF for -1, which
        // parseIndex refuses as past the signed range.
        QCOMPARE(indexText(-1), std::string("FFFFFFFF"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, and the included moc file supplies
// the class's meta-object for the slots.
QTEST_GUILESS_MAIN(TestParty)
#include "tst_party.moc"
