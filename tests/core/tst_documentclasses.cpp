// SPDX-License-Identifier: GPL-3.0-or-later

// The trainer classes changed through the document: each property one step
// of the history, written in the one save and read from the file the way
// the game's code reads it (classesrom.h's walks); the changes undone and
// saved give back the file byte for byte; the game's rules refuse what it
// would misread, and the prize warns past 9999.
#include "document/document.h"
#include "gamefacts/classesrom.h"
#include "gamefacts/gamefactsrom.h"
#include "messages/errors.h"
#include "releasefixture.h"
#include "romfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

// Each test edits class properties of a freshly built image at rom.gb and checks the bytes through
// classesrom's readers.
class TestDocumentClasses : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString romPath() const { return dir_.filePath("rom.gb"); }

    // Builds the release's image, hands a copy to the caller when asked, writes it, and drops any
    // old backup before opening.
    std::unique_ptr<Document> open(const QString &release, QByteArray *bytes = nullptr)
    {
        const QByteArray rom = gamefacts::build(fixture::gameNamed(release)).bytes;
        if (bytes)
            *bytes = rom;
        if (!fixture::writeFile(romPath(), rom))
            return nullptr;
        QFile::remove(romPath() + ".bak");
        return reopen(release);
    }

    // Opens whatever is at rom.gb now, with the release's offsets file. Used both for the first
    // open and to read a save back independently.
    std::unique_ptr<Document> reopen(const QString &release)
    {
        OpenOptions options;
        options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR)
            + (release == QLatin1String("Yellow") ? "/offsets-yellow.ini" : "/offsets.ini");
        return Document::open(romPath(), options);
    }

    // Saves here never write a .bak, so repeated saves in one test leave only rom.gb to compare.
    static SaveOptions noBackup()
    {
        SaveOptions options;
        options.backup = false;
        return options;
    }

    // Class ids as passed to the setClass* calls, distinct from the list rows that classRow
    // returns.
    static constexpr int youngster = 1;
    static constexpr int bugCatcher = 2;
    static constexpr int brock = 34;

private slots:
    void releases_data()
    {
        QTest::addColumn<QString>("release");
        for (const QString &release : fixture::releaseNames)
            QTest::newRow(qPrintable(release)) << release;
    }

    // The brief's four changes, each a step; saved; read back by the game's
    // walks; every step undone and saved gives the file as it was.
    void changesSavedAndUndone_data() { releases_data(); }
    // The first pass saves four class edits and checks them through the game's readers. Undoing
    // all of them and saving must restore the original bytes; redoing all of them and saving must
    // restore the first save.
    void changesSavedAndUndone()
    {
        QFETCH(QString, release);
        QByteArray original;
        std::unique_ptr<Document> document = open(release, &original);
        QVERIFY(document && document->storedClasses().tables);
        const classesrom::Places &at = classesrom::placesOf(release == "Yellow");
        const TrainerKey brock00 { *document->classRow("Brock"), 0 };
        // Brock's AI address is read before any edit, so Youngster is given the value Brock had in
        // the file.
        const std::uint16_t brockAi = document->classProperties(brock)->ai.address;

        document->setClassName(brock, "GYMLEADERXYZ");
        document->setClassMultiplier(brock, 120);
        document->setClassAi(youngster, { brockAi, 2 });
        document->setClassLayers(bugCatcher, { 1, 3 });
        // Each class property set is its own step; the newest step's text names the layers set.
        QCOMPARE(document->history().count(), std::size_t(4));
        QCOMPARE(document->history().undoText(), std::string("Layers of Bug Catcher to 1, 3"));
        QVERIFY(
            document->isModified() && document->isChanged(brock00) && document->classChanged(brock00.row));
        // The list shows the new name with the class's original name in parentheses.
        QCOMPARE(document->classListName(brock00.row), std::string("GYMLEADERXYZ (Brock)"));
        const int lastLevel = document->trainer(brock00).view.members.back().level;
        // The prize is the multiplier times the last member's level. A last level of 14, for
        // example, gives 120 × 14 = 1680.
        QCOMPARE(document->prize(brock00), 120 * lastLevel);

        document->save(noBackup());
        QVERIFY(!document->isModified() && !document->isChanged(brock00));
        const QByteArray saved = fixture::readFile(romPath());
        QCOMPARE(classesrom::gameName(saved, at, brock), classesrom::gameText("GYMLEADERXYZ"));
        // Class 47's name still reads LANCE after Brock's longer name is written.
        QCOMPARE(classesrom::gameName(saved, at, 47), classesrom::gameText("LANCE"));
        QCOMPARE(classesrom::gameMultiplier(saved, at, brock), 120);
        QCOMPARE(classesrom::gameLayers(saved, at, bugCatcher), QByteArray::fromHex("01 03"));
        // The AI entry is stored as the count byte 2, then the address low byte first.
        QCOMPARE(saved.mid(at.ai, 3), QByteArray(1, '\x02') + char(brockAi & 0xFF) + char(brockAi >> 8));
        const std::unique_ptr<Document> again = reopen(release);
        QCOMPARE(again->storedClasses().classes, document->storedClasses().classes);

        while (document->history().canUndo())
            document->undo();
        // Undone to the file's original content, but the last save was the edited one, so the
        // document is modified.
        QVERIFY(document->isModified());
        document->save(noBackup());
        QVERIFY(fixture::readFile(romPath()) == original);
        while (document->history().canRedo())
            document->redo();
        document->save(noBackup());
        QVERIFY(fixture::readFile(romPath()) == saved);
    }

    // Each row is a name the rules refuse, with a fragment the refusal message has to contain.
    void refusals_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("classId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refused");
        QTest::newRow("13 characters") << "Red" << brock << "GYM LEADER 13"
                                       << "at most 12";
        QTest::newRow("a character the game lacks") << "Yellow" << brock << "BRÖCK"
                                                    << "\"Ö\"";
        QTest::newRow("the rival") << "Red" << 42 << "GARY"
                                   << "the player chose";
    }

    // Refused at once, with the rule, and no step is added.
    void refusals()
    {
        // setClassName throws at once; reaching QFAIL means the name was accepted.
        QFETCH(QString, release);
        QFETCH(int, classId);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        const std::unique_ptr<Document> document = open(release);
        try {
            document->setClassName(classId, name.toStdString());
            QFAIL("taken");
        } catch (const ERefusedEdit &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(refused), error.what());
        }
        // A refused name leaves no step and no unsaved change.
        QVERIFY(!document->isModified());
        QCOMPARE(document->history().count(), std::size_t(0));
    }

    // A multiplier that some party's last level would push past 9999 is
    // taken, with a warning naming that trainer.
    void prizePastTheLimit()
    {
        // Integer division gives the largest multiplier that still fits. A last level of 47, for
        // example, gives 212: 212 × 47 = 9964, while 213 × 47 = 10011 passes 9999.
        const std::unique_ptr<Document> document = open("Red");
        const TrainerKey brock00 { *document->classRow("Brock"), 0 };
        const int lastLevel = document->trainer(brock00).view.members.back().level;
        const int fits = 9999 / lastLevel;
        // The two-argument form previews the warnings for a proposed multiplier without changing
        // anything.
        QVERIFY(document->prizeWarnings(brock, fits).empty());
        const std::vector<std::string> warned = document->prizeWarnings(brock, fits + 1);
        QCOMPARE(warned.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(warned.front()).contains("Brock 00"), warned.front().c_str());
        // Past the limit, the multiplier is still set; the one-argument form then reports the
        // warnings for the multiplier now stored.
        document->setClassMultiplier(brock, fits + 1);
        QCOMPARE(document->prizeWarnings(brock).size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(TestDocumentClasses)
#include "tst_documentclasses.moc"
