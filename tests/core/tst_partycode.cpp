// SPDX-License-Identifier: GPL-3.0-or-later

// The game's code found by its shape: the pattern language, and the party
// routine with its caller, wherever a ROM keeps them.

#include "game/codepattern.h"
#include "game/partycode.h"
#include "releasefixture.h"

#include <QTest>

using namespace corvelle;
using fixture::imageOf;

namespace {

// The routine moved to another bank with its table, as a hack that
// rebuilt the party code elsewhere has it; the release's copy erased.
QByteArray moved(QByteArray bytes, const partycoderom::Code &code, int bank)
{
    // Both old spans are filled with C9 bytes, 41 at the routine and 12 at the caller, so the copy
    // left at the release's addresses no longer matches.
    bytes.replace(code.routine, 41, QByteArray(41, '\xC9'));
    bytes.replace(code.caller, 12, QByteArray(12, '\xC9'));
    partycoderom::Code there = code;
    // The routine's file offset is bank * 0x4000 + 0x29A5, so bank 0x2D gives 0xB69A5, as the
    // "moved to bank $2D" row expects.
    there.routine = bank * 0x4000 + 0x29A5;
    there.caller = 0x3F259;
    // The row expects the table for 0x6E21 at file offset 0xB6E21, that is 0x2D * 0x4000 + 0x6E21
    // - 0x4000.
    partycoderom::lay(bytes, there, 0x6E21);
    return bytes;
}

} // namespace

class TestPartyCode : public QObject {
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("at"); // of the match; -1 for none
        QTest::addColumn<QString>("operands"); // name=value, in order
        QTest::addColumn<int>("choice");
        QTest::newRow("literal") << "FA 2B D1" << QByteArray::fromHex("00FA2BD1") << 1 << "" << -1;
        // A name in angle brackets takes two bytes, low byte first, so 3B 5D gives table 23867
        // (0x5D3B); <b:1> takes one byte, so 0E gives 14, and .. matches any byte.
        QTest::newRow("any byte and both widths")
            << "21 <table> .. FA <b:1>" << QByteArray::fromHex("213B5D77FA0E") << 0 << "table=23867 b=14"
            << -1;
        // Parentheses hold alternatives split by |, and choice(0) reports which one matched,
        // counted from 0.
        QTest::newRow("the longer alternative")
            << "FA <sel> (D6 C9|3D) 87" << QByteArray::fromHex("FA59D0D6C987") << 0 << "sel=53337" << 0;
        QTest::newRow("the shorter alternative")
            << "FA <sel> (D6 C9|3D) 87" << QByteArray::fromHex("FA30D03D87") << 0 << "sel=53296" << 1;
        // The first alternative fits and the rest fails: the second is tried.
        QTest::newRow("back from an alternative")
            << "(21|21 00) 00 05" << QByteArray::fromHex("21000005") << 0 << "" << 1;
        // An operand needs two bytes, but only 2B follows FA, so there is no match.
        QTest::newRow("cut off by the image's end")
            << "FA <x>" << QByteArray::fromHex("00FA2B") << -1 << "" << -1;
        QTest::newRow("no match") << "FA 2B D1" << QByteArray::fromHex("FA2BD0") << -1 << "" << -1;
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QByteArray, bytes);
        QFETCH(int, at);
        QFETCH(QString, operands);
        QFETCH(int, choice);
        const CodePattern code(pattern.toStdString());
        // The search runs from offset 0 to the image's size, and only the first match is
        // inspected.
        const std::vector<CodeMatch> found = code.find(imageOf(bytes), 0, std::int32_t(bytes.size()));
        QCOMPARE(found.empty() ? -1 : found.front().at, at);
        if (found.empty())
            return;
        QStringList read;
        for (const auto &[name, value] : found.front().operands)
            read << QString::fromStdString(name) + "=" + QString::number(value);
        QCOMPARE(read.join(' '), operands);
        QCOMPARE(found.front().choice(0), choice);
    }

    void wrongPatternsAreRefused()
    {
        // Refused texts: empty, a lone hex digit, an unclosed operand, an unclosed group, a group
        // with one alternative, non-hex letters and an empty name.
        for (const char *text : { "", "F", "FA <x", "(21 22", "(21)", "ZZ", "<>" })
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, CodePattern { text });
    }

    void partyCode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("routine"); // file offset; -1 for none
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("opponent");
        QTest::addColumn<QString>("problem");
        const QByteArray red = gamefacts::build(gamefacts::red).bytes;
        const QByteArray yellow = gamefacts::build(gamefacts::yellow).bytes;
        QTest::newRow("Red") << red << 0x39C53 << 0x39D3B << true << "";
        QTest::newRow("Yellow") << yellow << 0x39BB6 << 0x39DD1 << false << "";
        QTest::newRow("moved to bank $2D")
            << moved(red, partycoderom::red, 0x2D) << 0xB69A5 << 0xB6E21 << true << "";
        QByteArray flipped = red;
        flipped[0x39C53 + 34] = '\x07'; // the skip loop's jr z distance
        QTest::newRow("one byte of its shape changed")
            << flipped << -1 << 0 << true << "no routine of the game's shape reads its trainers";
        QByteArray twice = red;
        partycoderom::Code copy = partycoderom::red;
        copy.routine = 0x3BD00;
        copy.caller = 0x3F000;
        // A second routine and caller are laid into the same image, so two candidates match and
        // none is chosen.
        partycoderom::lay(twice, copy);
        QTest::newRow("two routines")
            << twice << -1 << 0 << true << "more than one routine of the game's shape reads trainers";
        QByteArray uncalled = red;
        uncalled[0x3EF58 + 7] = '\x54'; // the far call names another address
        // The routine at 0x39C53 lies in bank 0x0E (0x39C53 / 0x4000), at 0x1C53 within it, which
        // the message shows as 0x5C53 (0x1C53 + 0x4000).
        QTest::newRow("no caller") << uncalled << -1 << 0 << true
                                   << "nothing of the battle's code calls its party routine at $0E:5C53";
        QByteArray otherClass = yellow;
        otherClass[0xF6033 + 1] = '\x31'; // the battle stores the class elsewhere
        QTest::newRow("another class byte")
            << otherClass << -1 << 0 << false
            << "its party routine reads another class byte than the battle stores";
        // Keeping only bank 0 leaves no routine, which gives the same problem as a changed byte.
        QTest::newRow("bank 0 only") << red.left(0x4000) << -1 << 0 << true
                                     << "no routine of the game's shape reads its trainers";
    }
    void partyCode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, routine);
        QFETCH(int, table);
        QFETCH(bool, opponent);
        QFETCH(QString, problem);
        const PartyCodeSearch found = findPartyCode(imageOf(bytes));
        QCOMPARE(QString::fromStdString(found.problem), problem);
        QCOMPARE(found.code ? found.code->routine : -1, routine);
        // A row gives either a routine with an empty problem, or -1 with a reason, so a search
        // without code ends here.
        if (!found.code)
            return;
        QCOMPARE(found.code->table, table);
        // bank is the routine's file offset divided by 0x4000, so 0x39C53 gives 0x0E.
        QCOMPARE(found.code->bank, routine / 0x4000);
        QCOMPARE(found.code->selector == ClassSelector::Opponent, opponent);
        // The remaining fields are checked against the partycoderom facts chosen by the selector;
        // the moved row copies partycoderom::red, so it is checked against those facts.
        const partycoderom::Code &facts = opponent ? partycoderom::red : partycoderom::yellow;
        QCOMPARE(found.code->linkState, facts.linkState);
        QCOMPARE(found.code->partyCount, facts.partyCount);
        QCOMPARE(found.code->classByte, facts.selector);
        QCOMPARE(found.code->trainerNumber, facts.trainerNumber);
        QCOMPARE(found.code->trainerClass, facts.trainerClass);
    }
};

QTEST_MAIN(TestPartyCode)
#include "tst_partycode.moc"
