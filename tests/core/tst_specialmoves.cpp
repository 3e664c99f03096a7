// SPDX-License-Identifier: GPL-3.0-or-later

// The special moves changed through the document, saved with the parties,
// and read back from the saved file by a walk of the bytes as the game's
// code reads its tables (gamefacts::gameSpecialMoves, written from the
// facts): the trainer changed gets exactly the moves asked, every other
// trainer keeps its own, and the parties stay as they were.
#include "document/document.h"
#include "document/trainerjson.h"
#include "game/specialmoverules.h"
#include "gamefacts/gamefactsrom.h"
#include "layout/specialmovelayout.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace corvelle;

namespace {

// Turns a std::string from messages into a QString, so expected refusals can sit in QString data
// columns and be compared with text the tests take from exceptions.
QString text(const std::string &message)
{
    return QString::fromStdString(message);
}

// Every trainer of the game: its party record and the moves the game
// writes into it, as the game reads the bytes.
struct GameState {
    QMap<QPair<int, int>, QByteArray> parties;
    QMap<QPair<int, int>, QStringList> specials;
};

// Class ids are counted from 1 while game.classes is indexed from 0, hence classId - 1; each class
// is walked for its number of trainers, and both maps are keyed by (classId, trainer index) so
// that states read from two ROMs can be compared key by key.
GameState gameState(const QByteArray &rom, const gamefacts::Game &game)
{
    GameState state;
    for (int classId = 1; classId <= game.classes.size(); ++classId) {
        for (int trainer = 0; trainer < game.classes[classId - 1].number; ++trainer) {
            state.parties[{ classId, trainer }] = gamefacts::gameWalk(rom, classId, trainer, game);
            state.specials[{ classId, trainer }] = gamefacts::gameSpecialMoves(rom, classId, trainer, game);
        }
    }
    return state;
}

// Reads a little-endian 16-bit word: the byte at `at` is the low byte and the next one is the high
// byte, so the bytes 0x6B 0x5C give 0x5C6B. Each char is cast to uint8_t first so that a byte of
// 0x80 or more is not sign-extended into the result.
int word(const QByteArray &rom, int at)
{
    return std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8;
}

// The largest party: six Pikachu, a level for each (14 bytes).
PartyEdit sixOf(PartyEdit edit)
{
    // The edit is taken by value and returned changed, so the trainer's own edit is left alone and
    // only the kind and members of the copy are replaced.
    edit.kind = PartyKind::PerMember;
    edit.members.assign(6, MemberEdit { 30, 25 });
    return edit;
}

// File offsets in the Yellow ROM: the word that tells where the special-move table is read from,
// and the table's home, whose 358 bytes must be all zero once the table has moved away.
constexpr int yellowOperand = 0x39C1A;
constexpr int yellowHome = 0x39C6B;
constexpr int yellowHomeSize = 358;

} // namespace

// Each test writes a freshly built ROM into dir_ and opens it; dir_ lives as long as the test
// object, so files stay between slots, but open() writes them again each time.
class TestSpecialMoves : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Only the exact name "Yellow" gives yellow.gb; any other release name, Red included, gives
    // red.gb.
    QString romPath(const QString &release) const
    {
        return dir_.filePath(release == QLatin1String("Yellow") ? "yellow.gb" : "red.gb");
    }

    // Opens the file as it stands on disk without rebuilding it, so it is used to reopen a saved
    // ROM; the offsets file is picked by release from the source directory.
    std::unique_ptr<Document> openFile(const QString &release)
    {
        OpenOptions options;
        options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR)
            + (release == QLatin1String("Yellow") ? "/offsets-yellow.ini" : "/offsets.ini");
        return Document::open(romPath(release), options);
    }

    // Builds the ROM again from the release's facts and writes it, so each test starts from
    // unchanged bytes; a failed write gives nullptr, which the callers check with QVERIFY. A .bak
    // beside the ROM is removed before opening.
    std::unique_ptr<Document> open(const QString &release)
    {
        const QString rom = romPath(release);
        if (!fixture::writeFile(rom, gamefacts::build(fixture::gameNamed(release)).bytes))
            return nullptr;
        QFile::remove(rom + ".bak");
        return openFile(release);
    }

    // An unreadable file gives an empty QByteArray, which then fails the comparisons that follow.
    QByteArray saved(const QString &release) const
    {
        QFile file(romPath(release));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The class name must exist in the document, because the optional row is dereferenced without
    // a check.
    static TrainerKey keyOf(const Document &document, const QString &className, int index)
    {
        return { *document.classRow(className.toStdString()), index };
    }

private slots:
    // One change each, saved, then read from the file the game's way.
    void changeAndSave_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("member"); // from 0
        QTest::addColumn<int>("slot"); // from 0
        QTest::addColumn<int>("move"); // -1: as learned
        QTest::addColumn<QStringList>("specials"); // the trainer's, from the file
        QTest::addColumn<QString>("alsoTouched"); // a class all of whose trainers may change

        // Each expected string is member/slot, both counted from 1, then the move in hex: member 1
        // and slot 2 (from 0) with move 0x59 give "2/3 59".
        QTest::newRow("Red, Brock's Onix: Earthquake in the 3rd slot")
            << "Red"
            << "Brock" << 0 << 1 << 2 << 0x59 << QStringList { "2/3 59" } << QString();
        QTest::newRow("Red, Brock's gym move to his 1st Pokémon")
            << "Red"
            << "Brock" << 0 << 0 << 2 << 0x75 << QStringList { "1/3 75" } << QString();
        QTest::newRow("Red, Lance's Dragonite: Hyper Beam")
            << "Red"
            << "Lance" << 0 << 4 << 2 << 0x3F << QStringList { "5/3 3F" } << QString();
        // The move is shared by the champions, so every Rival 3 trainer is let off the check that
        // other trainers keep their moves; the second move, "6/3 3B", stays as it was.
        QTest::newRow("Red, the champion's Sky Attack, shared")
            << "Red"
            << "Rival 3" << 0 << 0 << 2 << 0x61 << QStringList { "1/3 61", "6/3 3B" } << "Rival 3";
        // Changing member 5, slot 2 of the second champion gives "6/3 4C", while the move in the
        // 1st member's 3rd slot keeps its own value.
        QTest::newRow("Red, the move of the champion who chose Bulbasaur")
            << "Red"
            << "Rival 3" << 1 << 5 << 2 << 0x4C << QStringList { "1/3 8F", "6/3 4C" } << QString();
        QTest::newRow("Yellow, change in place")
            << "Yellow"
            << "Misty" << 0 << 1 << 3 << 0x39 << QStringList { "2/4 39" } << QString();
        QTest::newRow("Yellow, remove one of an entry's moves")
            << "Yellow"
            << "Brock" << 0 << 1 << 2 << -1 << QStringList { "2/4 75" } << QString();
        // Clearing the only move of that entry leaves the trainer no special moves at all, hence
        // the empty list.
        QTest::newRow("Yellow, remove an entry's last move")
            << "Yellow"
            << "Youngster" << 0x0D << 0 << 3 << -1 << QStringList() << QString();
        // Adding a move grows Yellow's table beyond its home, so this row takes the moved branch
        // of changeAndSave.
        QTest::newRow("Yellow, add to an ordinary trainer: the table moves")
            << "Yellow"
            << "Youngster" << 0 << 0 << 0 << 0x57 << QStringList { "1/1 57" } << QString();
        // Only member 1, slot 0 is asked for; the entry's other moves, "2/2 21" and "2/3 51", must
        // come back unchanged.
        QTest::newRow("Yellow, a slot of a simple party's entry")
            << "Yellow"
            << "Bug Catcher" << 0x0E << 1 << 0 << 0x22 << QStringList { "2/1 22", "2/2 21", "2/3 51" }
            << QString();
    }
    void changeAndSave()
    {
        QFETCH(QString, release);
        QFETCH(QString, className);
        QFETCH(int, index);
        QFETCH(int, member);
        QFETCH(int, slot);
        QFETCH(int, move);
        QFETCH(QStringList, specials);
        QFETCH(QString, alsoTouched);
        const gamefacts::Game &game = fixture::gameNamed(release);
        // The state before is read from a fresh build of the same facts that open() writes, not
        // from the document, so it is the game's own reading of the untouched ROM.
        const GameState before = gameState(gamefacts::build(game).bytes, game);

        std::unique_ptr<Document> document = open(release);
        QVERIFY(document);
        const TrainerKey key = keyOf(*document, className, index);
        // A move column of -1 becomes nullopt, which asks for the slot to go back to the move as
        // learned.
        const std::optional<std::uint8_t> asked
            = move < 0 ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(move));
        // Kept so that the move lists after the undo further down can be compared with those from
        // before the change.
        const BuiltParty builtBefore = document->builtParty(key);
        document->setSpecialMove(key, member, slot, asked);
        QVERIFY(document->isModified());
        QCOMPARE(document->history().undoText(), messages::specialMoveStep(document->trainerName(key)));
        QVERIFY(document->trainer(key).changed);
        // Shown before it is saved, where the slot takes it.
        const MoveSlot shown
            = (*document->builtParty(key).members[std::size_t(member)].moves)[std::size_t(slot)];
        // The built party shows a special move in the slot exactly when one was asked; this
        // dereferences the member's moves, so it holds only where they are known.
        QCOMPARE(shown.special.empty(), !asked);
        if (asked)
            QCOMPARE(shown.move, *asked);

        // The room left before the save, compared below with the room left after it.
        const std::int32_t unusedLeft = document->tableCheck().table->unusedLeft;
        document->save();
        QVERIFY(!document->isModified());
        const QByteArray rom = saved(release);
        const GameState after = gameState(rom, game);
        // A change of special moves must leave every party record byte for byte as it was.
        QCOMPARE(after.parties, before.parties);
        const int classId = document->gameClass(key.row)->classId;
        QCOMPARE(after.specials.value({ classId, index }), specials);
        // Every other trainer must keep its moves as the game reads them, except trainers of the
        // class named in alsoTouched, where a shared move may change them all.
        for (auto trainer = before.specials.begin(); trainer != before.specials.end(); ++trainer) {
            const int touched = trainer.key().first;
            if (trainer.key() != QPair<int, int>(classId, index)
                && touched != gamefacts::classIdOf(alsoTouched))
                QCOMPARE(after.specials.value(trainer.key()), trainer.value());
        }

        // Reopened: the same special moves, and the room left the save left.
        const SpecialMoves asSaved = document->specialMoves();
        // Taken from the document after the save; a reopened document must work out the same room
        // from the file alone.
        const std::int32_t savedLeft = document->tableCheck().table->unusedLeft;
        std::unique_ptr<Document> reopened = openFile(release);
        QVERIFY(reopened->tableCheck().table);
        QCOMPARE(reopened->tableCheck().table->unusedLeft, savedLeft);
        QVERIFY(reopened->specialMoves() == asSaved);
        // Only Yellow's table can move; the test takes a word at yellowOperand other than 0x5C6B
        // as the sign that it left its home.
        const bool moved = release == QLatin1String("Yellow") && word(rom, yellowOperand) != 0x5C6B;
        if (moved) {
            // At the end of the unused space, and its home all 0x00.
            const auto size = std::int32_t(moveListBytes(std::get<TrainerMoveList>(asSaved)).size());
            // The table is placed so that it ends exactly at game.unusedEnd: the address in the
            // operand, turned into a file offset, equals unusedEnd minus the table's size in
            // bytes.
            QCOMPARE(gamefacts::offsetOfAddress(word(rom, yellowOperand)), game.unusedEnd - size);
            // Moving the table takes exactly its own size from the room left.
            QCOMPARE(savedLeft, unusedLeft - size);
            QCOMPARE(rom.mid(yellowHome, yellowHomeSize), QByteArray(yellowHomeSize, '\0'));
        } else {
            // A table that stayed where it was takes none of the unused space.
            QCOMPARE(savedLeft, unusedLeft);
        }

        // Undone after the save, and done again.
        document->undo();
        // The save point lies after the change, so undoing it makes the document modified again,
        // and redo brings it back to the saved state.
        QVERIFY(document->isModified());
        // After the undo, each member's moves must match those built before the change.
        for (std::size_t m = 0; m < builtBefore.members.size(); ++m)
            QCOMPARE(document->builtParty(key).members[m].moves, builtBefore.members[m].moves);
        document->redo();
        QVERIFY(!document->isModified());
    }

    // Added (the table leaves its home), saved; then removed (it goes back
    // home), saved: the ROM is as it was.
    void growAndShrinkBack()
    {
        std::unique_ptr<Document> document = open("Yellow");
        QVERIFY(document);
        const QByteArray original = saved("Yellow");
        const TrainerKey youngster = keyOf(*document, "Youngster", 0);
        document->setSpecialMove(youngster, 0, 0, 0x57);
        document->save();
        // The added move grew the table, so it has left its home.
        QVERIFY(word(saved("Yellow"), yellowOperand) != 0x5C6B);

        // Reopened from disk, so that the removal starts from the saved, moved table and not from
        // the document's undo history.
        document = openFile("Yellow");
        // Clearing the only added move lets the table fit its home again, and the save puts it
        // back there.
        document->setSpecialMove(youngster, 0, 0, std::nullopt);
        document->save();
        // The whole file must be identical to the one first written, the zeroed unused space
        // included.
        QCOMPARE(saved("Yellow"), original);
    }

    // A party relaid out beside the table at the end of the unused space
    // keeps off it, and a table that then needs the bytes a party holds
    // there takes them only where the parties can move.
    void partiesBesideTheTable()
    {
        const gamefacts::Game &game = gamefacts::yellow;
        std::unique_ptr<Document> document = open("Yellow");
        QVERIFY(document);
        const TrainerKey youngster = keyOf(*document, "Youngster", 0);
        // The added move makes the table leave its home, so it needs room at the end of the unused
        // space.
        document->setSpecialMove(youngster, 0, 0, 0x57);
        // A party of six: its class goes to the unused space.
        const TrainerKey lass = keyOf(*document, "Lass", 0);
        document->setParty(lass, sixOf(document->trainer(lass).edit));
        // Read from a fresh build, as the game's state before any change.
        const GameState before = gameState(gamefacts::build(game).bytes, game);
        const SaveResult result = document->save();
        // The grown party could not stay in its class's records, so the save laid the parties out
        // again.
        QVERIFY(result.relaidOut);
        const GameState after = gameState(saved("Yellow"), game);
        // The youngster's move is read back from where the table now lies, despite the relaid
        // party next to it.
        QCOMPARE(after.specials.value({ 1, 0 }), QStringList { "1/1 57" });
        // A trainer of another class keeps its moves.
        QCOMPARE(after.specials.value({ 0x22, 0 }), before.specials.value({ 0x22, 0 }));
        QCOMPARE(after.parties.value({ 3, 0 }).size(), 13);
        // The reopened file still finds a readable table.
        QVERIFY(openFile("Yellow")->tableCheck().table);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("move"); // -1: as learned
        QTest::addColumn<bool>("shared"); // to one level first
        QTest::addColumn<QString>("refusal");

        // With shared set, the party is first turned into a simple one of level 12, so it is
        // refused for the party kind and not for the slot.
        QTest::newRow("Red, a leader's party of one shared level")
            << "Red"
            << "Brock" << 0 << 1 << 2 << 0x59 << true << text(messages::specialMovesNeedPerMember());
        QTest::newRow("Red, a simple party")
            << "Red"
            << "Youngster" << 0 << 0 << 2 << 0x59 << false << text(messages::specialMovesNeedPerMember());
        QTest::newRow("Red, an ordinary party of a level for each")
            << "Red"
            << "Rival 1" << 3 << 0 << 2 << 0x59 << false << text(messages::noSpecialMovesHere());
        // Brock's gym move can go only in the 3rd slot (2 from 0), so slot 0 is refused.
        QTest::newRow("Red, a slot the gym's table cannot reach")
            << "Red"
            << "Brock" << 0 << 1 << 0 << 0x59 << false << text(messages::gymMoveSlotOnly("Brock", 3));
        QTest::newRow("Red, the gym's move taken away")
            << "Red"
            << "Brock" << 0 << 1 << 2 << -1 << false << text(messages::gymMoveStays("Brock"));
        QTest::newRow("Red, a class move on another Pokémon")
            << "Red"
            << "Lorelei" << 0 << 0 << 2 << 0x59 << false
            << text(messages::classMoveSlotOnly("Lorelei", 3, 5));
        // The numbers in the message are the party's size and the asked member counted from 1:
        // Brock's party holds 2, and member 5 from 0 is shown as 6.
        QTest::newRow("Red, a slot beyond the party")
            << "Red"
            << "Brock" << 0 << 5 << 2 << 0x59 << false << text(messages::noSuchMember("Brock 00", 2, 6));
        QTest::newRow("Yellow, a slot beyond the party")
            << "Yellow"
            << "Youngster" << 0 << 4 << 0 << 0x59 << false
            << text(messages::noSuchMember("Youngster 00", 2, 5));
        QTest::newRow("Yellow, no move")
            << "Yellow"
            << "Youngster" << 0 << 0 << 0 << 0xA6 << false << text(messages::notAMove(0xA6));
    }
    void refusals()
    {
        QFETCH(QString, release);
        QFETCH(QString, className);
        QFETCH(int, index);
        QFETCH(int, member);
        QFETCH(int, slot);
        QFETCH(int, move);
        QFETCH(bool, shared);
        QFETCH(QString, refusal);
        std::unique_ptr<Document> document = open(release);
        QVERIFY(document);
        const TrainerKey key = keyOf(*document, className, index);
        // Done before steps is counted, so this step is not taken for a step of the refused edit.
        if (shared)
            document->setKind(key, PartyKind::Simple, 12);
        // A refused edit must add no step to the history.
        const std::size_t steps = document->history().count();
        QCOMPARE(fixture::messageOf<ERefusedEdit>([&] {
            document->setSpecialMove(
                key, member, slot, move < 0 ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(move)));
        }),
            refusal);
        QCOMPARE(document->history().count(), steps);
        // The slot's rule says the same, for a tooltip.
        const SpecialMoveSlot rule = document->specialMoveSlot(key, member, slot);
        // A refusal for a move that does not exist is skipped here, because specialMoveSlot is
        // asked only about the slot and never sees the move.
        if (refusal != text(messages::notAMove(move))) {
            // A removal must be shown as not allowed through asLearned; any other move through
            // set; and the rule's reason must be the refusal's text.
            QVERIFY(move < 0 ? !rule.asLearned : !rule.set);
            QCOMPARE(text(rule.why), refusal);
        }
    }

    // The learnset of Brock's 2nd Pokémon unreadable: its moves are
    // unknown, yet the game still writes his gym's move into its 3rd slot;
    // it is shown, exported and can be changed.
    void specialMoveWhereTheMovesAreUnknown()
    {
        std::unique_ptr<Document> document = open("Red");
        QVERIFY(document);
        // The species id of Brock's second member, used to find its entry in the learnset pointer
        // table.
        const std::uint8_t second = document->trainer(keyOf(*document, "Brock", 0)).view.members.at(1).id;
        QByteArray bytes = saved("Red");
        // Pointers are 2 bytes each and ids start at 1, so the member's pointer lies at pointers +
        // 2 * (id - 1); it is overwritten so that its learnset cannot be read.
        movesrom::putWord(bytes, movesrom::red.pointers + 2 * (second - 1), 0x8123);
        QVERIFY(fixture::writeFile(romPath("Red"), bytes));
        // Reopened from the changed file, so that the document reads the broken pointer.
        document = openFile("Red");
        QVERIFY(document);
        const TrainerKey brock = keyOf(*document, "Brock", 0);
        const BuiltMember member = document->builtParty(brock).members.at(1);
        // The member's moves cannot be built, yet its special moves are still known.
        QVERIFY(!member.moves);
        QCOMPARE(member.special[2].move, std::uint8_t(0x75)); // Bide
        // In the export the slot is counted from 1 and the move is given by name.
        QVERIFY(trainerJson(*document, document->trainer(brock), false, TrainerJsonMoves::Special)
                    .value("special")
                    .toArray()
                    .contains(QJsonObject { { "3", "Bide" } }));
        QVERIFY(document->specialMoveSlot(brock, 1, 2).set);
        document->setSpecialMove(brock, 1, 2, 0x59);
        QCOMPARE(document->builtParty(brock).members.at(1).special[2].move, std::uint8_t(0x59));
    }

    // Several moves asked for at once: each must still hold once all are
    // made, or nothing changes and both are named.
    void movesAskedTogether_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QList<int>>("asked"); // member, slot, move (-1: as learned), again and again
        QTest::addColumn<QString>("refusal");
        // Takes its arguments in the order move, slot, member, unlike the data's member, slot,
        // move, with slot and member counted from 1: the triple 1, 2, 0x59 becomes
        // asked("Earthquake", 3, 2).
        const auto asked = [](const std::string &move, int slot, int member) {
            return messages::specialMoveAsked(move, slot, member);
        };
        QTest::newRow("Red, the gym's move on two members")
            << "Red" << QList<int> { 1, 2, 0x59, 0, 2, 0x21 }
            << text(messages::specialMovesConflict(asked("Earthquake", 3, 2), asked("Tackle", 3, 1)));
        QTest::newRow("Red, the gym's move moved, its old slot as learned")
            << "Red" << QList<int> { 0, 2, 0x59, 1, 2, -1 } << QString();
        QTest::newRow("Yellow, one slot twice")
            << "Yellow" << QList<int> { 0, 3, 0x5A, 0, 3, 0x39 }
            << text(messages::specialMovesConflict(asked("Fissure", 4, 1), asked("Surf", 4, 1)));
        // A slot asked back to its move as learned is named with an empty move name.
        QTest::newRow("Yellow, a move then the slot as learned")
            << "Yellow" << QList<int> { 0, 3, 0x5A, 0, 3, -1 }
            << text(messages::specialMovesConflict(asked("Fissure", 4, 1), asked("", 4, 1)));
        QTest::newRow("Yellow, two slots") << "Yellow" << QList<int> { 0, 3, 0x5A, 1, 0, 0x39 } << QString();
    }
    void movesAskedTogether()
    {
        QFETCH(QString, release);
        QFETCH(QList<int>, asked);
        QFETCH(QString, refusal);
        std::unique_ptr<Document> document = open(release);
        QVERIFY(document);
        const TrainerKey brock = keyOf(*document, "Brock", 0);
        std::vector<SpecialMoveRequest> requests;
        // Reads the list three numbers at a time; a trailing group of fewer than three is dropped.
        for (qsizetype k = 0; k + 2 < asked.size(); k += 3)
            requests.push_back({ asked[k], asked[k + 1],
                asked[k + 2] < 0 ? std::nullopt : std::optional<std::uint8_t>(std::uint8_t(asked[k + 2])) });
        const SpecialMoves before = document->specialMoves();
        QCOMPARE(
            fixture::messageOf<ERefusedEdit>([&] { document->setSpecialMoves(brock, requests); }), refusal);
        // The special moves are unchanged exactly when the batch is refused; the check compares
        // bools, so a refusal is expected to leave them as they were.
        QCOMPARE(document->specialMoves() == before, !refusal.isEmpty());
        // An accepted batch, however many requests it holds, adds a single history step.
        QCOMPARE(int(document->history().count()), refusal.isEmpty() ? 1 : 0);
    }

    // The slots each kind of table reaches, as the window asks for them.
    void slotRules()
    {
        std::unique_ptr<Document> red = open("Red");
        QVERIFY(red);
        const TrainerKey lorelei = keyOf(*red, "Lorelei", 0);
        // The 5th Pokémon's 3rd slot holds Lorelei's class move 0x3B, which cannot be set back to
        // the move as learned.
        SpecialMoveSlot rule = red->specialMoveSlot(lorelei, 4, 2);
        QVERIFY(rule.set && !rule.asLearned);
        QCOMPARE(rule.move, std::optional<std::uint8_t>(0x3B));
        QCOMPARE(rule.why, messages::classMoveStays("Lorelei"));
        QCOMPARE(rule.shared, messages::classMoveShared("Lorelei"));
        // Brock's 1st Pokémon's 3rd slot can take the gym move but holds no special move now; the
        // shared note tells that the move would leave his 2nd Pokémon.
        rule = red->specialMoveSlot(keyOf(*red, "Brock", 0), 0, 2);
        QVERIFY(rule.set && rule.asLearned && !rule.move);
        QCOMPARE(rule.shared, messages::gymMoveLeaves("Brock", 2)); // it is on Onix
        // The last champion's 6th Pokémon can be changed, and the change touches no other trainer.
        rule = red->specialMoveSlot(keyOf(*red, "Rival 3", 2), 5, 2);
        QVERIFY(rule.set && rule.shared.empty());
        // Only the 3rd slot of the 1st and 6th members is reachable, so member 2 (3rd from 1) is
        // refused with that reason.
        rule = red->specialMoveSlot(keyOf(*red, "Rival 3", 2), 2, 2);
        QCOMPARE(rule.why, messages::championSlotsOnly("Rival 3", 3, 1, 6));

        std::unique_ptr<Document> yellow = open("Yellow");
        QVERIFY(yellow);
        // In Yellow the slot holds 0x75 and can be set or cleared, with no reason given against
        // either.
        rule = yellow->specialMoveSlot(keyOf(*yellow, "Brock", 0), 1, 3);
        QVERIFY(rule.set && rule.asLearned && rule.why.empty());
        QCOMPARE(rule.move, std::optional<std::uint8_t>(0x75));
    }

    // The table's growth is refused when the parties leave it no room, and
    // the save refuses parties that grow into the room it took.
    void noRoom()
    {
        std::unique_ptr<Document> document = open("Yellow");
        QVERIFY(document);
        // The room left in the unused space before any party grows.
        const std::int32_t unused = document->tableCheck().table->unusedLeft;
        // Parties of six until fewer than 300 bytes are left.
        std::int32_t grown = 0;
        // Stops at the first class where fewer than 300 bytes are left, so the table's growth will
        // no longer fit.
        for (int row = 0; row < document->classCount() && unused - grown >= 300; ++row) {
            document->walk(row, [&](const Trainer &trainer) {
                const auto members = std::int32_t(trainer.view.members.size());
                // A party's size in bytes: 2 + 2 × members for a level each, otherwise 2 +
                // members; a per-member party of 2 takes 6 bytes, and making it six adds 14 - 6 =
                // 8.
                const std::int32_t size
                    = trainer.view.kind == PartyKind::PerMember ? 2 + 2 * members : 2 + members;
                // Parties already at 14 bytes or more are not grown, and none once the limit is
                // reached.
                if (unused - grown < 300 || size >= 14)
                    return;
                document->setParty(trainer.key, sixOf(trainer.edit));
                grown += 14 - size;
            });
        }
        const TrainerKey youngster = keyOf(*document, "Youngster", 0);
        // At least what the table takes beyond the bytes left; more where the
        // grown classes no longer fill the record area exactly.
        const QString refusal
            = fixture::messageOf<ERefusedEdit>([&] { document->setSpecialMove(youngster, 0, 0, 0x57); });
        // The number is taken from the refusal first, so the whole message can then be compared
        // with the one built from that number.
        const long missing
            = QRegularExpression(QStringLiteral("need (\\d+) more")).match(refusal).captured(1).toLong();
        QCOMPARE(refusal, text(messages::noRoomForSpecialMove(missing)));
        // What is missing is at least the table's home size plus 6 less the bytes still left.
        QVERIFY(missing >= yellowHomeSize + 6 - (unused - grown));
        // The refused growth left the special moves unchanged.
        QVERIFY(!document->specialMovesChanged());

        // The other way round: the move first, then the parties.
        document = open("Yellow");
        // The table's growth is accepted first, then every party is grown, so only the save finds
        // that both cannot fit and throws ENoRoom.
        document->setSpecialMove(youngster, 0, 0, 0x57);
        for (int row = 0; row < document->classCount(); ++row) {
            document->walk(
                row, [&](const Trainer &trainer) { document->setParty(trainer.key, sixOf(trainer.edit)); });
        }
        QVERIFY(fixture::messageOf<ENoRoom>([&] {
            document->save();
        }).startsWith("The parties and the special moves need "));
    }

    // Yellow's entries follow the trainers' numbers in their class.
    void renumbering()
    {
        // Entries are (class, number, moves), and a number is the trainer's index in its class
        // plus 1.
        const TrainerMoveList list {
            { { 1, 1, { { 1, 1, 0x21 } } }, { 1, 3, { { 1, 2, 0x22 } } }, { 2, 3, { { 1, 3, 0x23 } } } }, {}
        };
        const auto numbers = [](const TrainerMoveList &moves) {
            QList<QPair<int, int>> keys;
            for (const TrainerMoves &entry : moves.entries)
                keys << QPair<int, int>(entry.classId, entry.number);
            return keys;
        };
        using Keys = QList<QPair<int, int>>;
        // A party inserted at index 1 of class 1 pushes number 3 to 4 and leaves number 1;
        // inserted at index 0 it pushes both; class 2 is never touched.
        QCOMPARE(numbers(withPartyInserted(list, 1, 1)), (Keys { { 1, 1 }, { 1, 4 }, { 2, 3 } }));
        QCOMPARE(numbers(withPartyInserted(list, 1, 0)), (Keys { { 1, 2 }, { 1, 4 }, { 2, 3 } }));
        // Removing index 0 drops the entry numbered 1 and renumbers 3 to 2; removing index 1 drops
        // nothing, since no entry has number 2, and still renumbers 3 to 2.
        QCOMPARE(numbers(withPartyRemoved(list, 1, 0)), (Keys { { 1, 2 }, { 2, 3 } }));
        QCOMPARE(numbers(withPartyRemoved(list, 1, 1)), (Keys { { 1, 1 }, { 1, 2 }, { 2, 3 } }));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestSpecialMoves)
#include "tst_specialmoves.moc"
