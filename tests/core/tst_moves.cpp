// SPDX-License-Identifier: GPL-3.0-or-later

// Every Pokémon's four moves and five stats as the game builds them from the
// ROM's own tables, then the special moves by party slot: checked against
// the facts' worked examples, in images that hold those species' real data
// where the releases keep it.
#include "document/document.h"
#include "game/partybuildtables.h"
#include "gamefacts/gamefactsrom.h"
#include "messages/messages.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace corvelle;

namespace {

using Change = std::function<void(QByteArray &)>;

const gamefacts::Game &gameOf(const QString &name)
{
    return fixture::gameNamed(name);
}

RomImage imageOf(const QString &release, const Change &change = {})
{
    QByteArray bytes = gamefacts::build(gameOf(release)).bytes;
    if (change)
        change(bytes);
    return fixture::imageOf(bytes);
}

QString hexOf(const std::array<std::uint8_t, 4> &moves)
{
    return QByteArray(reinterpret_cast<const char *>(moves.data()), 4).toHex(' ').toUpper();
}

QString movesOf(const BuiltMember &member)
{
    if (!member.moves)
        return QStringLiteral("unknown: ") + QString::fromStdString(member.movesProblem);
    std::array<std::uint8_t, 4> ids {};
    for (std::size_t k = 0; k < 4; ++k)
        ids[k] = (*member.moves)[k].move;
    return hexOf(ids);
}

QString statsOf(const BuiltMember &member)
{
    if (!member.stats)
        return QStringLiteral("unknown: ") + QString::fromStdString(member.statsProblem);
    const Stats &s = *member.stats;
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(s.hp)
        .arg(s.attack)
        .arg(s.defense)
        .arg(s.speed)
        .arg(s.special);
}

QString text(const std::string &message)
{
    return QString::fromStdString(message);
}

// Each special move of the party: "2/3 Bide | Brock's gym: ...".
QStringList specialsOf(const BuiltParty &party, const MoveNames &names)
{
    QStringList specials;
    for (std::size_t m = 0; m < party.members.size(); ++m) {
        const BuiltMember &member = party.members[m];
        if (!member.moves)
            continue;
        for (std::size_t s = 0; s < 4; ++s) {
            const MoveSlot &slot = (*member.moves)[s];
            if (!slot.special.empty())
                specials << QStringLiteral("%1/%2 %3 | %4")
                                .arg(m + 1)
                                .arg(s + 1)
                                .arg(text(names.labelOf(slot.move)), text(slot.special));
        }
    }
    return specials;
}

void putWord(QByteArray &rom, std::int32_t offset, int value)
{
    movesrom::putWord(rom, offset, value);
}

std::int32_t pointerOf(const movesrom::Places &at, std::uint8_t id)
{
    return at.pointers + 2 * (id - 1);
}

} // namespace

class TestMoves : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    std::unique_ptr<Document> open(const QString &release, const Change &change = {})
    {
        QByteArray bytes = gamefacts::build(gameOf(release)).bytes;
        if (change)
            change(bytes);
        const bool yellow = release == QLatin1String("Yellow");
        const QString rom = dir_.filePath(yellow ? "yellow.gb" : "red.gb");
        if (!fixture::writeFile(rom, bytes))
            return nullptr;
        QFile::remove(rom + ".bak");
        OpenOptions options;
        options.offsetsFile
            = QStringLiteral(CORVELLE_SOURCE_DIR) + (yellow ? "/offsets-yellow.ini" : "/offsets.ini");
        return Document::open(rom, options);
    }

private slots:
    // Moves and stats of one species at one level, as the facts work them
    // out; "-" where the facts give no figure.
    void members_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("stats");

        // Starting moves, one move learned, the list stopped at Rock Throw (16).
        QTest::newRow("Red, Brock's Geodude, 12") << "Red" << 0xA9 << 12 << "21 6F 00 00"
                                                  << "33/26/30/11/14";
        QTest::newRow("Yellow, Brock's Geodude, 10: starting moves only")
            << "Yellow" << 0xA9 << 10 << "21 00 00 00"
            << "29/22/26/10/12";
        // Sand-Attack and Quick Attack already known, then three moves that
        // push the starting ones out.
        QTest::newRow("Red, the champion's Pidgeot, 61") << "Red" << 0x97 << 61 << "12 11 61 77"
                                                         << "-";
        // (46, Thrash) stored before (45, Screech): at 45 the list stops at
        // Thrash and Screech is never read.
        QTest::newRow("Yellow, Primeape 45") << "Yellow" << 0x75 << 45 << "9A 74 63 45"
                                             << "-";
        QTest::newRow("Yellow, Primeape 46: Thrash, then Screech") << "Yellow" << 0x75 << 46 << "63 45 25 67"
                                                                   << "-";
        for (const char *release : { "Red", "Yellow" }) {
            QTest::addRow("%s, Geodude 200", release) << release << 0xA9 << 200 << "78 6A 59 99"
                                                      << "402/361/437/117/157";
            QTest::addRow("%s, Chansey 255: HP held at 999", release) << release << 0x28 << 255 << "-"
                                                                      << "999/76/71/300/581";
            // Red and Blue keep Mew's entry apart, in bank 0x01.
            QTest::addRow("%s, Mew 100", release) << release << 0x15 << 100 << "90 05 76 5E"
                                                  << "326/223/221/221/221";
        }
    }
    void members()
    {
        QFETCH(QString, release);
        QFETCH(int, species);
        QFETCH(int, level);
        QFETCH(QString, moves);
        QFETCH(QString, stats);
        const PartyBuildTables tables(imageOf(release), *fixture::releaseNamed(release).moves);
        const BuiltMember member = tables.member(std::uint8_t(species), level);
        QCOMPARE(member.species, std::uint8_t(species));
        QCOMPARE(member.level, level);
        if (moves != QLatin1String("-"))
            QCOMPARE(movesOf(member), moves);
        if (stats != QLatin1String("-"))
            QCOMPARE(statsOf(member), stats);
    }

    // What a hack can break: that member's moves or stats are unknown with
    // the reason, never a guess, a crash or a read outside the image.
    void unknowns_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("species");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("stats");

        const movesrom::Places &red = movesrom::red;
        const QString geodudeStats = "33/26/30/11/14";
        QTest::newRow("learnset pointer outside its bank")
            << "Red" << Change([&](QByteArray &rom) { putWord(rom, pointerOf(red, 0xA9), 0x8123); }) << 0xA9
            << 12 << "unknown: " + text(messages::learnsetPointerBroken("Geodude", 0x8123)) << geodudeStats;
        // Geodude's record moved to the last bytes of the bank: its first
        // pair is there, the level of its second too, its move is not.
        const Change atBankEnd = [&](QByteArray &rom) {
            putWord(rom, pointerOf(red, 0xA9), 0x7FFC);
            rom.replace(0x3BFFC, 4, QByteArray::fromHex("00 0B 6F 10"));
        };
        QTest::newRow("learnset off its bank past what the level reads")
            << "Red" << atBankEnd << 0xA9 << 12 << "21 6F 00 00" << geodudeStats;
        QTest::newRow("learnset off its bank at the pair the level reads")
            << "Red" << atBankEnd << 0xA9 << 16 << "unknown: " + text(messages::learnsetRunsOff("Geodude"))
            << "-";
        QTest::newRow("evolutions off the bank") << "Red" << Change([&](QByteArray &rom) {
            putWord(rom, pointerOf(red, 0xA9), 0x7FFE);
            rom.replace(0x3BFFE, 2, QByteArray::fromHex("01 19"));
        }) << 0xA9 << 12 << "unknown: " + text(messages::learnsetRunsOff("Geodude"))
                                                 << geodudeStats;
        const QString notPokemon = "unknown: " + text(messages::notAPokemon("Unknown ($1F)"));
        QTest::newRow("a species that is not a Pokémon")
            << "Red" << Change() << 0x1F << 20 << notPokemon << notPokemon;
        const QString noEntry = "unknown: " + text(messages::noBaseStatsEntry("Geodude", 151));
        QTest::newRow("Red/Blue: no 151st entry in the table")
            << "Red" << Change([&](QByteArray &rom) { rom[red.dexOrder + 0xA9 - 1] = char(151); }) << 0xA9
            << 12 << noEntry << noEntry;
        QTest::newRow("DVs not where the code keeps them")
            << "Red" << Change([](QByteArray &rom) { rom[0xF36E] = '\xC9'; }) << 0xA9 << 12 << "21 6F 00 00"
            << "unknown: " + text(messages::dvsNotFound(0xF36E));
        QTest::newRow("the two places of the DVs disagree")
            << "Yellow" << Change([](QByteArray &rom) { rom[0x3ECAD] = '\x99'; }) << 0xA9 << 10
            << "21 00 00 00"
            << "unknown: " + text(messages::dvsDisagree(0xF1EA, 0x3ECAC));
        const QString outside = "unknown: " + text(messages::notAPokemon("Geodude"));
        QTest::newRow("an image that ends before the tables")
            << "Red" << Change([](QByteArray &rom) { rom.truncate(0x8000); }) << 0xA9 << 12 << outside
            << outside;
    }
    void unknowns()
    {
        QFETCH(QString, release);
        QFETCH(Change, change);
        QFETCH(int, species);
        QFETCH(int, level);
        QFETCH(QString, moves);
        QFETCH(QString, stats);
        const PartyBuildTables tables(imageOf(release, change), *fixture::releaseNamed(release).moves);
        const BuiltMember member = tables.member(std::uint8_t(species), level);
        QCOMPARE(movesOf(member), moves);
        if (stats != QLatin1String("-"))
            QCOMPARE(statsOf(member), stats);
    }

    // The names as the ROM holds them, in display form, and the carried
    // ones where it cannot give one.
    void moveNames()
    {
        const auto names
            = [](const Change &change) { return readMoveNames(imageOf("Red", change), redBlueMoves.names); };
        const MoveNames asShipped = names({});
        for (const auto &[id, name] : std::initializer_list<std::pair<int, const char *>> { { 0x01, "Pound" },
                 { 0x09, "Thunderpunch" }, { 0x1C, "Sand-Attack" }, { 0x26, "Double-Edge" },
                 { 0x88, "Hi Jump Kick" }, { 0xA5, "Struggle" } }) {
            QCOMPARE(text(asShipped.labelOf(std::uint8_t(id))), QString::fromUtf8(name));
            QCOMPARE(carriedMoveNames()[std::size_t(id - 1)], std::string_view(name));
        }
        QCOMPARE(text(asShipped.labelOf(0)), text(messages::noMove()));
        QCOMPARE(text(asShipped.labelOf(0xA6)), QStringLiteral("Unknown move ($A6)"));
        QCOMPARE(int(asShipped.ids().size()), carriedMoveCount);

        // A hack's own names: renamed, and one more move.
        const MoveNames renamed = names([](QByteArray &rom) {
            rom.replace(0xB0000, 5, QByteArray::fromHex("92 8C 80 82 8A")); // SMACK for POUND
            const qsizetype end = rom.indexOf(QByteArray(2, '\0'), 0xB0000);
            rom.replace(end, 8, QByteArray::fromHex("93 A7 E3 8E 8D 85 50 00")); // "Th-ONF"
        });
        QCOMPARE(text(renamed.labelOf(0x01)), QStringLiteral("Smack"));
        QCOMPARE(text(renamed.labelOf(0xA6)), QStringLiteral("Th-Onf"));
        QCOMPARE(text(renamed.labelOf(0x02)), QStringLiteral("Karate Chop"));
        // A name the game's letters do not spell as text, and a list the
        // code does not lead to: the carried names.
        const MoveNames control
            = names([](QByteArray &rom) { rom[0xB0000] = '\x4E'; }); // a line break in POUND
        QCOMPARE(text(control.labelOf(0x01)), QStringLiteral("Pound"));
        const MoveNames lost = names([](QByteArray &rom) { putWord(rom, 0x375F, 0x8000); });
        QCOMPARE(text(lost.labelOf(0x21)), QStringLiteral("Tackle"));

        QCOMPARE(displayForm("HI JUMP KICK"), std::string("Hi Jump Kick"));
        QCOMPARE(displayForm("DOUBLE-EDGE"), std::string("Double-Edge"));
        for (const char *typed : { "double-edge", "DOUBLE EDGE", "doubleedge", "Double_Edge" })
            QCOMPARE(asShipped.idOf(typed), std::optional<std::uint8_t>(0x26));
        QCOMPARE(asShipped.idOf("thunder punch"), std::optional<std::uint8_t>(0x09));
        QCOMPARE(asShipped.idOf("Splashh"), std::nullopt);
        QCOMPARE(asShipped.idOf("--"), std::nullopt);
    }

    // The special moves of each table kind, by party slot, on the parties
    // of the images: "member/slot move | where it came from".
    void specialMoves_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("specials");

        const auto inSlot = [](int member, int slot, const char *move, const std::string &why) {
            return QStringLiteral("%1/%2 %3 | %4").arg(member).arg(slot).arg(move, text(why));
        };
        QTest::newRow("Red, a gym leader")
            << "Red"
            << "Brock" << 0 << QStringList { inSlot(2, 3, "Bide", messages::gymMove("Brock", "Bide", 3, 2)) };
        // Giovanni's gym entry names his 5th Pokémon; this party has four.
        QTest::newRow("Red, a leader's party shorter than its entry") << "Red"
                                                                      << "Giovanni" << 2 << QStringList();
        QTest::newRow("Red, Giovanni where no gym picks an entry") << "Red"
                                                                   << "Giovanni" << 0 << QStringList();
        QTest::newRow("Red, the Elite Four's move on the 5th Pokémon")
            << "Red"
            << "Lorelei" << 0
            << QStringList { inSlot(5, 3, "Blizzard", messages::classMove("Lorelei", "Blizzard", 3, 5)) };
        const std::pair<const char *, const char *> starters[]
            = { { "Squirtle", "Blizzard" }, { "Bulbasaur", "Mega Drain" }, { "Charmander", "Fire Blast" } };
        for (int index = 0; index < 3; ++index) {
            const auto &[starter, move] = starters[index];
            QTest::addRow("Red, the champion %02d", index)
                << "Red"
                << "Rival 3" << index
                << QStringList { inSlot(1, 3, "Sky Attack",
                                     messages::championMove("Rival 3", "Sky Attack", 3, 1)),
                       inSlot(6, 3, move, messages::championStarterMove("Rival 3", starter, move, 3, 6)) };
        }
        QTest::newRow("Red, a simple party") << "Red"
                                             << "Youngster" << 0 << QStringList();

        const auto yellow = [&](int member, int slot, const char *move, const char *trainer) {
            return inSlot(member, slot, move, messages::trainerMove(trainer, move, slot, member));
        };
        QTest::newRow("Yellow, an entry of several Pokémon and slots")
            << "Yellow"
            << "Sabrina" << 0
            << QStringList { yellow(1, 1, "Flash", "Sabrina 00"), yellow(2, 1, "Kinesis", "Sabrina 00"),
                   yellow(2, 4, "Psywave", "Sabrina 00"), yellow(3, 1, "Psywave", "Sabrina 00") };
        QTest::newRow("Yellow, a simple party") << "Yellow"
                                                << "Bug Catcher" << 0x0E
                                                << QStringList { yellow(2, 2, "Tackle", "Bug Catcher 0E"),
                                                       yellow(2, 3, "String Shot", "Bug Catcher 0E") };
        // The entry writes a 5th Pokémon too; this party has four.
        QTest::newRow("Yellow, a party shorter than its entry")
            << "Yellow"
            << "Giovanni" << 2
            << QStringList { yellow(1, 3, "Fissure", "Giovanni 02"),
                   yellow(2, 2, "Double Team", "Giovanni 02"), yellow(3, 1, "Earthquake", "Giovanni 02"),
                   yellow(3, 3, "Thunder", "Giovanni 02"), yellow(4, 1, "Earthquake", "Giovanni 02"),
                   yellow(4, 2, "Leer", "Giovanni 02"), yellow(4, 3, "Thunder", "Giovanni 02") };
        QTest::newRow("Yellow, a trainer of no entry") << "Yellow"
                                                       << "Giovanni" << 0 << QStringList();
    }
    void specialMoves()
    {
        QFETCH(QString, release);
        QFETCH(QString, className);
        QFETCH(int, index);
        QFETCH(QStringList, specials);
        const std::unique_ptr<Document> document = open(release);
        QVERIFY(document);
        const TrainerKey key { *document->classRow(className.toStdString()), index };
        const BuiltParty party = document->builtParty(key);
        QCOMPARE(party.members.size(), document->trainer(key).view.members.size());
        QCOMPARE(specialsOf(party, document->moveNames()), specials);
        // A special move overwrites one slot of what the species learned.
        for (const BuiltMember &member : party.members) {
            const BuiltMember learned = document->builtMember(member.species, member.level);
            for (std::size_t s = 0; s < 4; ++s) {
                if ((*member.moves)[s].special.empty())
                    QCOMPARE((*member.moves)[s], (*learned.moves)[s]);
            }
            QCOMPARE(member.stats, learned.stats);
        }
    }

    // LoneMoves before TeamMoves before the champion, in Red and Blue.
    void redBluePrecedence()
    {
        // Brock's class and Rival 3 in TeamMoves, in Lorelei's and Bruno's place.
        const std::unique_ptr<Document> document = open(
            "Red", [](QByteArray &rom) { rom.replace(0x39D32, 4, QByteArray::fromHex("22 3B 2B 5A")); });
        QVERIFY(document);
        const auto specials = [&](const char *className) {
            return specialsOf(
                document->builtParty({ *document->classRow(className), 0 }), document->moveNames());
        };
        QCOMPARE(specials("Brock"),
            QStringList { "2/3 Bide | " + text(messages::gymMove("Brock", "Bide", 3, 2)) });
        QCOMPARE(specials("Rival 3"),
            QStringList { "5/3 Fissure | " + text(messages::classMove("Rival 3", "Fissure", 3, 5)) });
        QCOMPARE(specials("Lorelei"), QStringList());
    }

    // A table the game's walk cannot finish makes the moves of the parties
    // it would serve unknown, with the reason; the others stay known.
    void unreadableTables_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("problem"); // empty: moves known

        const Change loneLost = [](QByteArray &rom) { rom[0x39CB9] = '\xC9'; };
        const QString loneNotFound = text(messages::specialTableNotFound(messages::gymMoveTable(), 0x39CBA));
        QTest::newRow("Red, LoneMoves not found: a leader")
            << "Red" << loneLost << "Misty" << 0 << loneNotFound;
        QTest::newRow("Red, LoneMoves not found: the Elite Four")
            << "Red" << loneLost << "Bruno" << 0 << QString();
        // TeamMoves moved to the bank's end, with no 0xFF before it.
        const Change teamOff = [](QByteArray &rom) {
            putWord(rom, 0x39CD2, 0x7FFE);
            rom.replace(0x3BFFE, 2, QByteArray::fromHex("01 02"));
        };
        const QString teamRunsOff = text(messages::specialTableRunsOff(messages::classMoveTable()));
        QTest::newRow("Red, TeamMoves off the bank: the Elite Four")
            << "Red" << teamOff << "Agatha" << 0 << teamRunsOff;
        QTest::newRow("Red, TeamMoves off the bank: a simple party")
            << "Red" << teamOff << "Lass" << 0 << QString();
        QTest::newRow("Red, TeamMoves off the bank: a leader")
            << "Red" << teamOff << "Erika" << 0 << QString();
        QTest::newRow("Red, the champion's operands changed")
            << "Red" << Change([](QByteArray &rom) { rom[0x39CF7] = '\x00'; }) << "Rival 3" << 1
            << text(messages::championMovesNotFound(0x39CF8));

        const Change yellowLost = [](QByteArray &rom) { putWord(rom, 0x39C1A, 0x3C6B); };
        QTest::newRow("Yellow, the table not found: a simple party")
            << "Yellow" << yellowLost << "Youngster" << 0
            << text(messages::specialTableNotFound(messages::trainerMoveTable(), 0x39C1A));
        // A 0x00 for Lt. Surge's first move: the walk past his entry would
        // stop there, so no entry from his on can be trusted.
        const Change zeroInEntry = [](QByteArray &rom) { rom[0x39C8D] = '\0'; };
        QTest::newRow("Yellow, a 0x00 inside an entry: an entry before it")
            << "Yellow" << zeroInEntry << "Misty" << 0 << QString();
        QTest::newRow("Yellow, a 0x00 inside an entry: an entry after it")
            << "Yellow" << zeroInEntry << "Koga" << 0
            << text(messages::specialTableMalformed(messages::trainerMoveTable(), 0x39C8D));
        QTest::newRow("Yellow, a move slot past the four")
            << "Yellow" << Change([](QByteArray &rom) { rom[0x39C86] = '\x05'; }) << "Misty" << 0
            << text(messages::moveSlotOutside("Misty 00", 5));
    }
    void unreadableTables()
    {
        QFETCH(QString, release);
        QFETCH(Change, change);
        QFETCH(QString, className);
        QFETCH(int, index);
        QFETCH(QString, problem);
        const std::unique_ptr<Document> document = open(release, change);
        QVERIFY(document);
        const BuiltParty party
            = document->builtParty({ *document->classRow(className.toStdString()), index });
        QVERIFY(!party.members.empty());
        for (const BuiltMember &member : party.members) {
            QCOMPARE(member.moves.has_value(), problem.isEmpty());
            QCOMPARE(text(member.movesProblem), problem);
            QVERIFY(member.stats);
        }
    }

    // The party as the game will build it follows unsaved changes: the
    // species and levels of now, the special moves by slot.
    void followsTheParty()
    {
        const std::unique_ptr<Document> document = open("Red");
        QVERIFY(document);
        const TrainerKey brock { *document->classRow("Brock"), 0 };
        document->setSpecies(brock, 1, 74); // Geodude
        document->setMemberLevel(brock, 1, 12);
        BuiltParty party = document->builtParty(brock);
        QCOMPARE(movesOf(party.members[1]), QStringLiteral("21 6F 75 00"));
        QCOMPARE(statsOf(party.members[1]), QStringLiteral("33/26/30/11/14"));
        QCOMPARE((*party.members[1].moves)[2].special, messages::gymMove("Brock", "Bide", 3, 2));

        document->removeMember(brock);
        party = document->builtParty(brock);
        QCOMPARE(party.members.size(), std::size_t(1));
        QCOMPARE(specialsOf(party, document->moveNames()), QStringList());

        // A leader's party of one shared level takes no special move in Red.
        document->undo();
        document->setKind(brock, PartyKind::Simple, 12);
        QCOMPARE(specialsOf(document->builtParty(brock), document->moveNames()), QStringList());

        // Saved, and the tables read anew from the saved image.
        document->undo();
        document->save();
        party = document->builtParty(brock);
        QCOMPARE(movesOf(party.members[1]), QStringLiteral("21 6F 75 00"));
        QCOMPARE(movesOf(document->builtMember(0xA9, 12)), QStringLiteral("21 6F 00 00"));
    }
};

QTEST_GUILESS_MAIN(TestMoves)
#include "tst_moves.moc"
