// SPDX-License-Identifier: GPL-3.0-or-later

// The game's own trainer-information routine run for each class, on a tiny
// Game Boy program (gamecheckrom.h) whose routine, at the release's address
// and with its first bytes, copies a row of a table of its own by the class
// byte in RAM into the name buffer and the money bytes: a wrong address for
// the class byte, the routine, the name or the money shows.
#include "check/classcheck.h"
#include "gamefacts/gamecheckrom.h"
#include "messages/errors.h"

#include <QTest>

using namespace corvelle;

namespace {

struct Places {
    const gamecheckrom::Game *game;
    std::uint16_t routine, getTrainerName, linkState, trainerClass, trainerName, baseMoney;
};

// trainer-classes-data.md and game-check.md, restated.
const Places red { &gamecheckrom::red, 0x3566, 0x359E, 0xD12B, 0xD031, 0xD04A, 0xD046 };
const Places yellow { &gamecheckrom::yellow, 0x3563, 0x35BB, 0xD12A, 0xD030, 0xD049, 0xD045 };

constexpr int rows = 0x3700; // 16 bytes a class from 1: 13 of name, 2 of money

std::vector<std::uint8_t> program(const Places &at)
{
    gamecheckrom::Program shape;
    shape.game = at.game;
    shape.romSize = 0x100000;
    std::vector<std::uint8_t> rom = gamecheckrom::build(shape);
    rom[at.getTrainerName] = 0xC9; // ret
    gamecheckrom::Builder code(rom, at.routine);
    code.op(0xCD, at.getTrainerName).loadA(at.linkState).loadA(at.trainerClass);
    // hl = rows + (class - 1) × 16
    code.op({ 0x3D, 0x6F, 0x26, 0x00, 0x29, 0x29, 0x29, 0x29 }).op(0x11, rows).op({ 0x19 });
    code.op(0x11, at.trainerName).op({ 0x06, 0x0D, 0x2A, 0x12, 0x13, 0x05, 0x20, 0xFA });
    code.op({ 0x2A }).storeA(at.baseMoney).op({ 0x7E }).storeA(std::uint16_t(at.baseMoney + 1)).op({ 0xC9 });
    const auto row = [&](int classId, const QByteArray &name, std::uint8_t high, std::uint8_t low) {
        const int base = rows + 16 * (classId - 1);
        for (int k = 0; k < 13; ++k)
            rom[base + k] = k < name.size() ? std::uint8_t(name[k]) : 0x50;
        rom[base + 13] = high;
        rom[base + 14] = low;
    };
    row(34, QByteArray::fromHex("86 98 8C 8B 84 80 83 84 91 97 98 99"), 0x01, 0x20); // GYMLEADERXYZ, 120
    row(1, QByteArray::fromHex("98 8E 94 8D 86 92 93 84 91"), 0x00, 0x15); // YOUNGSTER, 15
    return rom;
}

} // namespace

class TestClassCheck : public QObject {
    Q_OBJECT

private slots:
    void fetchesNameAndMoney_data()
    {
        QTest::addColumn<bool>("isYellow");
        QTest::newRow("Red") << false;
        QTest::newRow("Yellow") << true;
    }

    void fetchesNameAndMoney()
    {
        QFETCH(bool, isYellow);
        const Places &at = isYellow ? yellow : red;
        const std::vector<check::ClassByGame> fetched
            = check::classesByGame(RomImage(program(at)), { 34, 1 });
        QCOMPARE(fetched.size(), std::size_t(2));
        QVERIFY(fetched[0].returned && fetched[1].returned);
        QCOMPARE(decodeText(fetched[0].name), std::string("GYMLEADERXYZ"));
        QCOMPARE(fetched[0].multiplier, 120);
        QCOMPARE(decodeText(fetched[1].name), std::string("YOUNGSTER"));
        QCOMPARE(fetched[1].multiplier, 15);
    }

    // A routine that does not begin as the release's is not run.
    void otherCodeRefused()
    {
        std::vector<std::uint8_t> rom = program(red);
        rom[red.routine + 3] = 0x00;
        QVERIFY_THROWS_EXCEPTION(EGameCheckRefused, check::classesByGame(RomImage(rom), { 34 }));
    }
};

QTEST_GUILESS_MAIN(TestClassCheck)
#include "tst_classcheck.moc"
