// SPDX-License-Identifier: GPL-3.0-or-later

// The document: changes kept until one save, in place or laid out anew,
// refused as a whole where any is refused, and their history.
#include "document/document.h"
#include "gamefacts/gamefactsrom.h"
#include "messages/errors.h"
#include "rom/checksum.h"
#include "romfixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

// Each value selects one set of edits in changes(). AddMember, RemoveMember, PerMember and Shared
// are the rows expected to relay the parties out on save. LevelZero and NoRoom are the rows
// expected to be refused whole.
enum class Scenario {
    OneLevel,
    SeveralTrainers,
    AddMember,
    RemoveMember,
    PerMember,
    Shared,
    LevelZero,
    NoRoom
};

// What every trainer shows, by key: compared before a save and after the
// saved file is opened anew.
QMap<QString, QString> shown(const Document &document)
{
    // The map is keyed by trainer name, so a later trainer with the same name would replace an
    // earlier one. The text starts with "L<level>:" for a Simple party, or "P:" otherwise, then
    // adds " level/id" for each member. For example, a Simple party at level 12 with two members
    // reads "L12:" followed by two such pairs.
    QMap<QString, QString> views;
    for (int row = 0; row < document.classCount(); ++row) {
        document.walk(row, [&](const Trainer &trainer) {
            // A Simple party with no shared level prints as "L0:", because value_or supplies 0.
            QString text = trainer.view.kind == PartyKind::Simple
                ? QStringLiteral("L%1:").arg(trainer.view.level.value_or(0))
                : QStringLiteral("P:");
            for (const PartyMember &member : trainer.view.members)
                text += QStringLiteral(" %1/%2").arg(member.level).arg(member.id);
            // QMap::insert overwrites any entry with the same key.
            views.insert(QString::fromStdString(document.trainerName(trainer.key)), text);
        });
    }
    return views;
}

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestDocument : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // When no bytes are passed, the game's built image is used. Either way the image is written to
    // red.gb or yellow.gb in the shared temporary directory, replacing the file from any earlier
    // row. Returns nullptr if the write fails, and callers QVERIFY that result.
    std::unique_ptr<Document> open(const gamefacts::Game &game, QByteArray bytes = {})
    {
        if (bytes.isEmpty())
            bytes = gamefacts::build(game).bytes;
        // Only the game named "Yellow" takes yellow.gb and offsets-yellow.ini; every other game
        // takes red.gb and offsets.ini.
        const bool yellow = QByteArray(game.name) == "Yellow";
        const QString rom = dir_.filePath(yellow ? "yellow.gb" : "red.gb");
        const QString ini
            = QStringLiteral(CORVELLE_SOURCE_DIR) + (yellow ? "/offsets-yellow.ini" : "/offsets.ini");
        if (!fixture::writeFile(rom, bytes))
            return nullptr;
        // Removes a backup left by an earlier row. changes() checks that a refused save leaves no
        // .bak, and that an accepted save's .bak holds exactly this row's starting bytes.
        QFile::remove(rom + ".bak");
        OpenOptions options;
        options.offsetsFile = ini;
        return Document::open(rom, options);
    }
    // The optional from classRow is dereferenced without a check, so the class name has to exist
    // in the offsets file.
    static TrainerKey key(const Document &document, const char *className, int index)
    {
        return { *document.classRow(className), index };
    }

private slots:
    // One row for each game crossed with each of the eight scenarios. The refusal column holds
    // only the start of the expected message, so wording after that prefix may change freely.
    void changes_data()
    {
        QTest::addColumn<int>("game");
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<bool>("relaidOut");
        QTest::addColumn<QString>("refusal"); // the start of it; empty where the save goes through
        const std::pair<const char *, Scenario> scenarios[] = {
            { "one level", Scenario::OneLevel },
            { "several trainers in one save", Scenario::SeveralTrainers },
            { "a member added", Scenario::AddMember },
            { "a member removed", Scenario::RemoveMember },
            { "a level for each", Scenario::PerMember },
            { "one shared level", Scenario::Shared },
            { "a level of 0", Scenario::LevelZero },
            { "no room", Scenario::NoRoom },
        };
        for (int game = 0; game < gamefacts::games.size(); ++game) {
            for (const auto &[name, scenario] : scenarios) {
                // These four change a party's member count or its kind, so they cannot be written
                // over the old bytes and expect a fresh layout.
                const bool relaid = scenario == Scenario::AddMember || scenario == Scenario::RemoveMember
                    || scenario == Scenario::PerMember || scenario == Scenario::Shared;
                QString refusal;
                // The refusal names Lass 02 even though Lass 03's valid change is pending too: one
                // refused edit refuses the whole save.
                if (scenario == Scenario::LevelZero)
                    refusal = "Lass 02: A level of 0 would end this party early";
                if (scenario == Scenario::NoRoom)
                    refusal = "The parties need ";
                QTest::addRow("%s, %s", gamefacts::games[game].name, name)
                    << game << scenario << relaid << refusal;
            }
        }
    }
    // The whole flow is edit, snapshot what is shown, then save. After that, either the refusal
    // left file, backup, edits and modified flag untouched, or the saved file reads back the same
    // in a fresh document.
    void changes()
    {
        QFETCH(int, game);
        QFETCH(Scenario, scenario);
        QFETCH(bool, relaidOut);
        QFETCH(QString, refusal);
        const std::unique_ptr<Document> document = open(gamefacts::games[game]);
        QVERIFY(document);
        // Bytes on disk before any edit. The .bak and the untouched file after a refusal are both
        // compared against these.
        const QByteArray before = fixture::readFile(document->path());
        // Index 2 is the trainer whose name reads "Lass 02", as the history texts in history()
        // show.
        const TrainerKey lass = key(*document, "Lass", 2);
        const TrainerKey brock = key(*document, "Brock", 0);
        switch (scenario) {
        case Scenario::OneLevel:
            document->setLevel(lass, 42);
            break;
        case Scenario::SeveralTrainers:
            document->setLevel(lass, 42);
            document->setLevel(key(*document, "Lass", 3), 43);
            document->setSpecies(brock, 0, 151);
            break;
        case Scenario::AddMember:
            document->addMember(lass);
            // addMember appends, so the new member is at index size − 1, and it gets species 25.
            document->setSpecies(lass, int(document->trainer(lass).edit.members.size()) - 1, 25);
            break;
        case Scenario::RemoveMember:
            document->removeMember(brock);
            break;
        case Scenario::PerMember:
            document->setKind(lass, PartyKind::PerMember);
            document->setMemberLevel(lass, 0, 50);
            break;
        case Scenario::Shared:
            document->setKind(brock, PartyKind::Simple, 30);
            break;
        case Scenario::LevelZero:
            document->setLevel(key(*document, "Lass", 3), 43);
            document->setLevel(lass, 0);
            break;
        // Each trainer is filled while actions() still allows an add and it has fewer than six
        // members. The size check stops the loop even if add stays allowed.
        case Scenario::NoRoom:
            // Every party of six: far more than the bank holds.
            for (int row = 0; row < document->classCount(); ++row) {
                for (int index = 0; index < document->trainerCount(row); ++index) {
                    while (document->actions({ row, index }).add
                        && document->trainer({ row, index }).edit.members.size() < 6)
                        document->addMember({ row, index });
                }
            }
            break;
        }
        // Every scenario, refused ones included, has to leave unsaved changes, or the comparisons
        // below would prove nothing.
        QVERIFY(document->isModified());
        // Snapshot of what the user asked for, taken before the save. Both the refused path and
        // the reread path compare against it.
        const QMap<QString, QString> asked = shown(*document);

        if (!refusal.isEmpty()) {
            // If save() does not throw, message stays empty, and startsWith on a non-empty refusal
            // then fails the row.
            QString message;
            try {
                document->save();
            } catch (const ERefusedEdit &refused) {
                message = QString::fromUtf8(refused.what());
            }
            QVERIFY2(message.startsWith(refusal), qPrintable(message));
            // A refused save writes nothing: the file is byte for byte as before and no backup
            // exists.
            QCOMPARE(fixture::readFile(document->path()), before);
            QVERIFY(!QFileInfo::exists(document->path() + ".bak"));
            QVERIFY(document->isModified());
            QCOMPARE(shown(*document), asked);
            return;
        }
        const SaveResult result = document->save();
        QCOMPARE(result.relaidOut, relaidOut);
        QVERIFY(!document->isModified());
        // Default save options write a backup, and it holds the file as it was before this save.
        QCOMPARE(fixture::readFile(document->path() + ".bak"), before);
        // The file holds what was asked, read back by a document of its own.
        OpenOptions options;
        // The reread uses the same offsets file, so any difference comes from the bytes written,
        // not from the class layout read.
        options.offsetsFile = document->offsetsFile();
        const std::unique_ptr<Document> reread = Document::open(document->path(), options);
        QCOMPARE(shown(*reread), asked);
        QCOMPARE(shown(*document), asked);
        // This branch runs only for OneLevel and SeveralTrainers, the only accepted in-place rows.
        // The two checksum bytes are skipped. OneLevel changes one level byte. SeveralTrainers
        // changes three: two levels and one species.
        if (!relaidOut) {
            // In place: only level and species bytes, of the trainers changed,
            // and the global checksum, kept right as it was.
            const QByteArray after = fixture::readFile(document->path());
            int changedBytes = 0;
            for (qsizetype at = 0; at < after.size(); ++at)
                changedBytes
                    += after[at] != before[at] && at != checksumOffset && at != checksumOffset + 1 ? 1 : 0;
            QCOMPARE(changedBytes, scenario == Scenario::OneLevel ? 1 : 3);
            // The global checksum has to be recomputed for the new image, since other bytes
            // changed.
            QVERIFY(checksumMatches(document->image()));
        }
    }

    // A level another tool stored above 100 stays unless the user changes it.
    void storedLevelAboveHundredIsKept()
    {
        gamefacts::Rom rom = gamefacts::build();
        const auto lass = std::find_if(rom.records.begin(), rom.records.end(),
            [](const gamefacts::Record &record) { return record.className == "Lass" && record.index == 2; });
        // The record's offset is the level byte the document reads: right after this write,
        // view.level reads 150.
        rom.bytes[lass->offset] = char(150);
        const std::unique_ptr<Document> document = open(gamefacts::red, rom.bytes);
        const TrainerKey key { *document->classRow("Lass"), 2 };
        QCOMPARE(document->trainer(key).view.level, 150);
        // A species change makes the trainer changed, so the save rewrites its party. The level
        // byte still has to stay 150.
        document->setSpecies(key, 0, 25);
        document->save();
        QCOMPARE(int(std::uint8_t(fixture::readFile(document->path())[lass->offset])), 150);
        // The edit itself is taken; only save() refuses a level above 100 that the user typed.
        document->setLevel(key, 101);
        QVERIFY_THROWS_EXCEPTION(ERefusedEdit, document->save());
    }

    // Each change is one step with its text; typing in one field is one
    // step; the state saved is the clean one, also after Undo past it.
    void history()
    {
        const std::unique_ptr<Document> document = open(gamefacts::red);
        // Counts modifiedChanged emissions; only the first edit from a clean state emits one.
        QSignalSpy modified(document.get(), &Document::modifiedChanged);
        const TrainerKey lass { *document->classRow("Lass"), 2 };
        const TrainerKey other { lass.row, 3 };
        const int stored = document->trainer(lass).edit.level;
        document->setLevel(lass, 4);
        // A second level for the same trainer merges into the previous step instead of adding one,
        // which is why count() is 2 after three setLevel calls.
        document->setLevel(lass, 42); // the same field, typed on: one step
        document->setLevel(other, 43);
        QCOMPARE(document->history().count(), std::size_t(2));
        QCOMPARE(document->history().undoText(), std::string("Level of Lass 03 to 43"));
        QCOMPARE(modified.size(), 1);

        // undo() returns the keys of the trainers the undone step touched.
        QCOMPARE(document->undo(), std::vector<TrainerKey> { other });
        QCOMPARE(document->history().undoText(), std::string("Level of Lass 02 to 42"));
        QCOMPARE(document->history().redoText(), std::string("Level of Lass 03 to 43"));
        // Saving with Lass 03's step on the redo stack makes that state the clean one; the redo
        // step stays available.
        document->save();
        QVERIFY(document->history().isClean());
        QCOMPARE(document->trainer(lass).edit.level, 42);

        // Undo after a save: modified again, and back at the clean state on Redo.
        document->undo();
        QVERIFY(document->isModified());
        QCOMPARE(document->trainer(lass).edit.level, stored);
        document->redo();
        QVERIFY(!document->isModified());
        QVERIFY(document->history().isClean());

        // A change made and changed back by hand leaves nothing unsaved.
        const PartyEdit saved = document->trainer(lass).edit;
        document->setLevel(lass, 7);
        // Picks a species different from the current one: 2 if the position is 1, otherwise 1.
        // position is optional and is dereferenced further down.
        document->setSpecies(lass, 0, saved.members[0].position == 1 ? 2 : 1);
        QVERIFY(document->isModified());
        document->setLevel(lass, saved.level);
        document->setSpecies(lass, 0, *saved.members[0].position);
        QVERIFY(!document->isModified());
    }

    // A kind of change of its own, with undo data of its own, is run by
    // the document as any other is: one step, told and marked, taken back
    // and done again. Here two trainers' parties change places.
    void anEditOfItsOwnKind()
    {
        // Both parties are copied when the step is built. Forward puts B's party on A and A's on
        // B; backward restores each to its own.
        class Swap : public Edit {
        public:
            Swap(const Document &document, TrainerKey a, TrainerKey b)
                : Edit("Swap")
                , a_(a)
                , b_(b)
                , partyA_(document.trainer(a).edit)
                , partyB_(document.trainer(b).edit)
            {
            }
            std::vector<TrainerKey> apply(EditTarget &target, bool forward) const override
            {
                return target.setPartiesNow(
                    { { a_, forward ? partyB_ : partyA_ }, { b_, forward ? partyA_ : partyB_ } });
            }
            // Swapping two equal parties would be a no-op step.
            bool changesNothing() const override { return partyA_ == partyB_; }

        private:
            TrainerKey a_, b_;
            PartyEdit partyA_, partyB_;
        };
        const std::unique_ptr<Document> document = open(gamefacts::red);
        const TrainerKey brock = key(*document, "Brock", 0);
        const TrainerKey misty = key(*document, "Misty", 0);
        const PartyEdit brocks = document->trainer(brock).edit;
        const PartyEdit mistys = document->trainer(misty).edit;
        QSignalSpy changed(document.get(), &Document::trainersChanged);

        document->run(std::make_unique<Swap>(*document, brock, misty));
        QCOMPARE(document->history().undoText(), std::string("Swap"));
        // A single run that touches two trainers emits one trainersChanged.
        QCOMPARE(changed.size(), 1);
        QVERIFY(document->isModified() && document->isChanged(brock) && document->isChanged(misty));
        QVERIFY(document->trainer(brock).edit == mistys && document->trainer(misty).edit == brocks);
        // A step of a kind that joins none stands on its own.
        document->run(std::make_unique<Swap>(*document, brock, misty));
        QCOMPARE(document->history().count(), std::size_t(2));
        QVERIFY(!document->isModified());

        QCOMPARE(document->undo(), (std::vector<TrainerKey> { brock, misty }));
        QVERIFY(document->trainer(brock).edit == mistys);
        document->undo();
        QVERIFY(document->trainer(brock).edit == brocks && !document->isModified());
        document->redo();
        QVERIFY(document->trainer(misty).edit == brocks);
        // One signal for each run, undo and redo: two runs, two undos and one redo make 5.
        QCOMPARE(changed.size(), 5);
    }

    // Which ROM a window keeps once this one is open, by what its offsets
    // file gives: a file to mend keeps the ROM open before; one that
    // cannot be read shows nothing; one without classes shows the ROM
    // alone, and says what to do. The warning tells the file's problem first.
    void openPolicy_data()
    {
        // The text "missing" is a sentinel: openPolicy() writes no offsets file for that row.
        QTest::addColumn<QByteArray>("ini"); // "missing": no such file
        QTest::addColumn<bool>("anotherOpen");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("then"); // after the problem
        const QString staysOpen = "The ROM that was open stays open, with its changes.";
        const QString mend = "The ROM is open, but no trainer can be chosen until the offsets file is mended "
                             "and the ROM is opened again.";
        // A minimal class section. The invalid variant differs only in a count written as "12.0".
        const QByteArray classes = "[Lass]\nnumber=1\noffset=$200\n";
        const QByteArray invalid = "[Lass]\nnumber=12.0\noffset=$200\n";
        // Summed up: classes always opens the new ROM. Missing or empty opens it alone but keeps
        // the previous ROM when another is open. Invalid opens neither when alone, and keeps the
        // previous ROM otherwise.
        QTest::newRow("classes") << classes << false << int(OpenPolicy::Opened) << QString();
        QTest::newRow("classes, another open") << classes << true << int(OpenPolicy::Opened) << QString();
        QTest::newRow("missing") << QByteArray("missing") << false << int(OpenPolicy::Opened) << QString();
        QTest::newRow("missing, another open")
            << QByteArray("missing") << true << int(OpenPolicy::Previous) << staysOpen;
        QTest::newRow("empty") << QByteArray() << false << int(OpenPolicy::Opened) << mend;
        QTest::newRow("empty, another open")
            << QByteArray() << true << int(OpenPolicy::Previous) << staysOpen;
        QTest::newRow("invalid") << invalid << false << int(OpenPolicy::Neither) << QString();
        QTest::newRow("invalid, another open") << invalid << true << int(OpenPolicy::Previous) << staysOpen;
    }
    // Each row gets a directory of its own, so the offsets file at the single place given is the
    // only one the open can use.
    void openPolicy()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, anotherOpen);
        QFETCH(int, keep);
        QFETCH(QString, then);
        QTemporaryDir dir;
        const QString rom = dir.filePath("red.gb");
        QVERIFY(fixture::writeFile(rom, gamefacts::build().bytes));
        if (ini != "missing")
            QVERIFY(fixture::writeFile(dir.filePath("offsets.ini"), ini));
        OpenOptions options;
        // Only the first place is set; the other two are left empty.
        options.places = OffsetsPlaces { dir.filePath("offsets.ini"), {}, {} };
        const std::unique_ptr<Document> document = Document::open(rom, options);
        const OpenPolicy policy = document->openPolicy(anotherOpen);
        QCOMPARE(int(policy.keep), keep);
        const QString problem = QString::fromStdString(document->offsetsProblem());
        // The problem text is empty only when the ROM opens and the file starts with a section
        // header, which only the "classes" rows satisfy.
        QCOMPARE(problem.isEmpty(), keep == OpenPolicy::Opened && ini.startsWith('['));
        // The warning is the file's problem alone, or the problem, a newline, then the row's
        // advice.
        QCOMPARE(QString::fromStdString(policy.warning), then.isEmpty() ? problem : problem + '\n' + then);
    }
};

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
