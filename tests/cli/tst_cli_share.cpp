// SPDX-License-Identifier: GPL-3.0-or-later

// Whole-game export and apply, and patches, through corvelle-cli, on an image
// laid out as the game's.
#include "clitestsupport.h"
#include "gamefacts/gamefactsrom.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using clitest::Result;

// Test fixture for the share commands. initTestCase builds the game-shaped ROM once and copies the
// offsets file into the temporary directory. Each test then works on its own fresh file from
// freshRom, so its writes cannot reach another test's ROM.
class TestCliShare : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The built ROM; its bytes are the reference that every "nothing was written" check compares a
    // file against.
    gamefacts::Rom rom_;
    // Path of the copied offsets file that run appends as --ini; tests that need another offsets
    // file call clitest::run directly instead.
    QString ini_;

    QString path(const QString &name) const { return dir_.filePath(name); }
    // A fresh copy of the game-shaped ROM.
    QString freshRom(const QString &name)
    {
        const QString rom = path(name);
        // The ROM and its backup are both removed first, so a later check that no .bak exists
        // cannot be met by a file a previous test or data row left under the same name.
        QFile::remove(rom);
        QFile::remove(rom + ".bak");
        if (!clitest::writeFile(rom, rom_.bytes))
            qFatal("cannot write %s", qPrintable(rom));
        return rom;
    }
    // Appends --ini after the caller's own arguments, so each command run through here reads the
    // copied offsets file.
    Result run(QStringList args) { return clitest::run(args << "--ini" << ini_); }
    QByteArray exported(const QString &rom)
    {
        // Export with no -o writes to standard output, which is what this returns. A failed export
        // stops the whole run, since every caller builds on its text.
        const Result result = run({ "export", rom });
        if (result.code != 0)
            qFatal("export failed: %s", result.err.constData());
        return result.out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // Built before any test runs, so freshRom always has bytes to copy.
        rom_ = gamefacts::build();
        ini_ = path("offsets.ini");
        // Copied from the source tree into the temporary directory; moved.ini below is made by
        // editing this copy, not the source.
        QVERIFY(
            clitest::writeFile(ini_, clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"))));
    }

    // One trainer a line, each whole JSON; apply of an unchanged export
    // writes nothing at all, not even a backup.
    void exportThenApplyChangesNothing()
    {
        const QString rom = freshRom("same.gb");
        const QByteArray json = exported(rom);
        // The export is one JSON object spread over lines: an opening line, one line per trainer
        // and a closing line. So 391 trainers give 393 lines once the final newline is trimmed.
        const QList<QByteArray> lines = json.trimmed().split('\n');
        QCOMPARE(lines.size(), 1 + 391 + 1);
        QVERIFY(
            lines[1].startsWith("{\"class\":\"Youngster\",\"index\":\"00\",\"kind\":\"simple\",\"level\":"));
        QVERIFY(lines[1].contains("\"location\":\"Route 3\""));
        QVERIFY(clitest::writeFile(path("same.json"), json));
        // Written to a file with -o, the export must match standard output byte for byte.
        QCOMPARE(run({ "export", rom, "-o", path("again.json") }).code, 0);
        QCOMPARE(clitest::readFile(path("again.json")), json);

        // Applying the unchanged export must find no differences, report that, and leave the ROM
        // untouched with no backup made.
        const Result apply = run({ "apply", rom, path("same.json") });
        QCOMPARE(apply.code, 0);
        QCOMPARE(apply.out, QByteArray("Nothing to change.\n"));
        QCOMPARE(clitest::readFile(rom), rom_.bytes);
        QVERIFY(!QFile::exists(rom + ".bak"));
    }

    // Every trainer changed in the file: one save, and every trainer then
    // exports as edited.
    void applyEveryTrainerInOneSave()
    {
        const QString rom = freshRom("all.gb");
        QByteArray json = exported(rom);
        QByteArray edited;
        for (const QByteArray &line : json.split('\n')) {
            QByteArray changed = line;
            // Only simple-kind entries have this key; "\"levels\":" does not match the pattern, so
            // per-member entries keep their levels. The value runs up to the next comma, so
            // "\"level\":12," becomes "\"level\":77,". Lines without the key, such as the opening
            // and closing ones, stay as they were.
            const qsizetype at = changed.indexOf("\"level\":");
            if (at >= 0)
                changed.replace(at, changed.indexOf(',', at) - at, "\"level\":77");
            // Only a party whose first species is Bulbasaur gets Mew in its place; all other
            // species stay as they were.
            changed.replace("\"species\":[\"Bulbasaur\"", "\"species\":[\"Mew\"");
            // Each split piece gets its newline back, the last one included, so edited ends with
            // one newline more than json and is compared below as edited.chopped(1).
            edited += changed + '\n';
        }
        QVERIFY(clitest::writeFile(path("all.json"), edited));

        // The dry run reports a count and writes nothing, so the ROM still matches the built
        // bytes.
        const Result dryRun = run({ "apply", rom, path("all.json"), "--dry-run" });
        QCOMPARE(dryRun.code, 0);
        QVERIFY(dryRun.out.endsWith(" trainers would change; nothing was written.\n"));
        QCOMPARE(clitest::readFile(rom), rom_.bytes);

        const Result apply = run({ "apply", rom, path("all.json") });
        // An empty stderr shows that none of the edits, level 77 or Mew, was refused.
        QCOMPARE(apply.err, QByteArray());
        QCOMPARE(apply.code, 0);
        QVERIFY(apply.out.endsWith("Trainer Battle data saved successfully!\n"));
        // Exporting the saved ROM must give exactly the edited text, so every edit landed and
        // nothing else moved.
        QCOMPARE(exported(rom), edited.chopped(1));
        // The one save keeps a backup holding the ROM as it was before apply.
        QCOMPARE(clitest::readFile(rom + ".bak"), rom_.bytes);
    }

    // One trainer's entry changed in the export, then applied: what is
    // written, or the refusal that names the trainer and writes nothing.
    void applyOneEntry_data()
    {
        // Matched against "class index" as built from each exported entry, e.g. "Youngster 01".
        QTest::addColumn<QString>("trainer"); // class and index
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // An empty refusal marks a row whose change must be written and then read back by export.
        QTest::addColumn<QString>("refusal"); // empty where it is written
        QTest::newRow("level 0") << "Youngster 01"
                                 << "level" << QJsonValue(0)
                                 << "Youngster 01: A level of 0 would end this party early";
        QTest::newRow("level 101") << "Youngster 01"
                                   << "level" << QJsonValue(101)
                                   << "Youngster 01: A level of 101 is not one from 1 to 100";
        // 300 taken modulo 256 would be 44, a valid level; this row shows the value is refused
        // rather than cut to its low byte.
        QTest::newRow("level 300, not its low byte")
            << "Youngster 01"
            << "level" << QJsonValue(300) << "Youngster 01: A level of 300 is not one from 1 to 100";
        QTest::newRow("a level that is no whole number")
            << "Youngster 01"
            << "level" << QJsonValue(12.5) << "Youngster 01: \"level\" must be a whole number";
        QTest::newRow("two species in one name")
            << "Youngster 01"
            << "species" << QJsonValue(QJsonArray { "Rattata, Mew", "Pidgey" })
            << "Youngster 01: \"Rattata, Mew\" (Pok\u00E9mon 1) is not the name of a species";
        // Four species replace the entry's party; the change is written, and export must then give
        // the same four-name array.
        QTest::newRow("a member more")
            << "Youngster 01"
            << "species" << QJsonValue(QJsonArray { "Mew", "Mew", "Mew", "Mew" }) << "";
        // Switching the kind to per-member without adding a "levels" array leaves no level for
        // each species, so the entry is refused.
        QTest::newRow("a level for each") << "Youngster 01"
                                          << "kind" << QJsonValue("per-member")
                                          << "Youngster 01: \"levels\" must give one level for each species";
        QTest::newRow("level 100") << "Youngster 01"
                                   << "level" << QJsonValue(100) << "";
    }
    void applyOneEntry()
    {
        QFETCH(QString, trainer);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, refusal);
        const QString rom = freshRom("one.gb");
        // The parsed export is written back with QJsonDocument::toJson, whose indented layout
        // differs from the export's one-trainer-a-line form. So this also shows that apply accepts
        // another layout of the same JSON.
        QJsonObject file = QJsonDocument::fromJson(exported(rom)).object();
        QJsonArray trainers = file.value("trainers").toArray();
        for (qsizetype t = 0; t < trainers.size(); ++t) {
            QJsonObject entry = trainers[t].toObject();
            if (entry.value("class").toString() + " " + entry.value("index").toString() == trainer) {
                // insert replaces the key if present or adds it, as for "kind" here. The copy must
                // be stored back into the array, since toObject returns a copy.
                entry.insert(key, value);
                trainers[t] = entry;
            }
        }
        file.insert("trainers", trainers);
        QVERIFY(clitest::writeFile(path("one.json"), QJsonDocument(file).toJson()));
        const Result apply = run({ "apply", rom, path("one.json") });
        if (!refusal.isEmpty()) {
            // A refusal means exit code 1, a message that begins with the trainer and the reason,
            // a closing count line, and the ROM unchanged.
            QCOMPARE(apply.code, 1);
            QVERIFY2(apply.err.startsWith(refusal.toUtf8()), apply.err.constData());
            QVERIFY(apply.err.endsWith("1 refusal, so nothing was written.\n"));
            QCOMPARE(clitest::readFile(rom), rom_.bytes);
            return;
        }
        QCOMPARE(apply.code, 0);
        // With no refusal, the ROM is exported again and the changed trainer's value must read
        // back exactly as it was set.
        const QJsonArray after = QJsonDocument::fromJson(exported(rom)).object().value("trainers").toArray();
        bool found = false;
        for (const QJsonValue &entry : after) {
            const QJsonObject object = entry.toObject();
            if (object.value("class").toString() + " " + object.value("index").toString() == trainer) {
                QCOMPARE(object.value(key), value);
                found = true;
            }
        }
        // Guards against a row whose trainer matches no entry, which would otherwise pass with
        // nothing compared.
        QVERIFY(found);
    }

    // A trainer listed twice is refused, whatever the two entries say.
    void applyListsATrainerTwice()
    {
        const QString rom = freshRom("twice.gb");
        QJsonObject file = QJsonDocument::fromJson(exported(rom)).object();
        QJsonArray trainers = file.value("trainers").toArray();
        // trainers[1] is appended a second time, unchanged; the expected message shows it is
        // Youngster 01, and the duplicate alone is enough to refuse.
        trainers.append(trainers[1]);
        file.insert("trainers", trainers);
        QVERIFY(clitest::writeFile(path("twice.json"), QJsonDocument(file).toJson()));
        const Result apply = run({ "apply", rom, path("twice.json") });
        QCOMPARE(apply.code, 1);
        // Only the duplicate is reported, as one refusal.
        QCOMPARE(apply.err,
            QByteArray("Youngster 01: the file lists this trainer more than once.\n1 refusal, so nothing was "
                       "written.\n"));
        QCOMPARE(clitest::readFile(rom), rom_.bytes);
    }

    // One refusal among good changes writes nothing, and every refusal is
    // listed with its class and index.
    void applyWithRefusalsWritesNothing()
    {
        const QString rom = freshRom("refused.gb");
        QJsonObject file = QJsonDocument::fromJson(exported(rom)).object();
        QJsonArray trainers = file.value("trainers").toArray();
        // Finds the entry by class and index and sets one key on it; the copy is written back
        // because toObject returns a copy.
        const auto change
            = [&](const char *className, const char *index, const char *key, const QJsonValue &value) {
                  for (qsizetype t = 0; t < trainers.size(); ++t) {
                      QJsonObject trainer = trainers[t].toObject();
                      if (trainer.value("class") == QLatin1String(className)
                          && trainer.value("index") == QLatin1String(index)) {
                          trainer.insert(QLatin1String(key), value);
                          trainers[t] = trainer;
                      }
                  }
              };
        // On its own this entry would be written; the three refusals below must stop it too.
        change("Youngster", "00", "level", 1); // a good change
        change("Youngster", "01", "level", 0);
        change("Lass", "00", "species", QJsonArray { "Missingno.", "Pidgey" });
        // Renaming the class leaves an entry that the offsets file has no class for, so it is
        // refused under the name "Brok 00".
        change("Brock", "00", "class", "Brok");
        file.insert("trainers", trainers);
        QVERIFY(clitest::writeFile(path("refused.json"), QJsonDocument(file).toJson()));

        const Result apply = run({ "apply", rom, path("refused.json") });
        QCOMPARE(apply.code, 1);
        // Nothing goes to stdout, not even for the good change.
        QCOMPARE(apply.out, QByteArray());
        const QList<QByteArray> lines = apply.err.trimmed().split('\n');
        // Three refusal lines and one count line.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith("Youngster 01: A level of 0 would end this party early"),
            lines[0].constData());
        QVERIFY2(
            lines[1].startsWith("Lass 00: Missingno. as Pok\xC3\xA9mon 1 would end"), lines[1].constData());
        QCOMPARE(lines[2], QByteArray("Brok 00: There is no trainer class \"Brok\" in the offsets file."));
        QCOMPARE(lines[3], QByteArray("3 refusals, so nothing was written."));
        // The ROM still matches the built bytes and no backup was made, so the good change was not
        // written either.
        QCOMPARE(clitest::readFile(rom), rom_.bytes);
        QVERIFY(!QFile::exists(rom + ".bak"));
    }

    // Special moves set on the command line: the game's walk of the tables
    // finds them, dump --moves names them, and export and apply carry them
    // to another copy of the ROM; a slot the game cannot reach is refused.
    void specialMovesTravel()
    {
        const QString rom = freshRom("special.gb");
        // Slot 3 of member 2 is given as member:slot=move. The move name is matched regardless of
        // case, since dump shows it as Earthquake.
        QCOMPARE(run({ "set", rom, "Brock", "00", "--move", "2:3=earthquake" }).code, 0);
        QCOMPARE(run({ "set", rom, "Lance", "00", "--move", "5:3=Hyper Beam" }).code, 0);
        const QByteArray saved = clitest::readFile(rom);
        // gameSpecialMoves reads the saved bytes the way the game's own code walks its tables, so
        // this result does not depend on how Corvelle reads them.
        QCOMPARE(gamefacts::gameSpecialMoves(saved, 0x22, 0), QStringList { "2/3 59" });
        QCOMPARE(gamefacts::gameSpecialMoves(saved, 0x2F, 0), QStringList { "5/3 3F" });
        QCOMPARE(
            gamefacts::gameSpecialMoves(saved, 0x23, 0), gamefacts::gameSpecialMoves(rom_.bytes, 0x23, 0));

        const Result text = run({ "dump", rom, "--moves" });
        QCOMPARE(text.code, 0);
        // Brock's line, his 1st Pokémon's, then his 2nd's with the move starred.
        const QByteArray brock = text.out.mid(text.out.indexOf("\nBrock\t00\t"));
        const QList<QByteArray> brockLines = brock.mid(1).split('\n');
        QVERIFY(brockLines.value(2).startsWith('\t'));
        // The star marks a special move in the text dump.
        QVERIFY(brockLines.value(2).contains(", \u2605Earthquake"));
        const Result json = run({ "dump", rom, "--moves", "--json" });
        QCOMPARE(json.code, 0);
        QJsonObject second;
        for (const QJsonValue trainer :
            QJsonDocument::fromJson(json.out).object().value("trainers").toArray()) {
            // Only Brock 00's second member is kept. If no entry matches, second stays empty and
            // the checks below fail.
            if (trainer["class"] == "Brock" && trainer["index"] == "00")
                second = trainer["members"].toArray()[1].toObject();
        }
        QCOMPARE(second["moves"].toArray()[2], QJsonValue("Earthquake"));
        // "special" holds only the changed slots, keyed by slot number as a string.
        QCOMPARE(second["special"].toObject(), (QJsonObject { { "3", "Earthquake" } }));
        // With --moves the JSON dump also carries computed stats.
        QVERIFY(second["stats"].toObject()["hp"].toInt() > 0);
        const Result moves = run({ "moves", rom, "onix", "14" });
        // moves prints a species' moves and stats at a given level; the species name is matched
        // regardless of case.
        QCOMPARE(moves.out, QByteArray("Onix Lv14\tTackle, Screech\tHP 36 Atk 20 Def 52 Spd 26 Spc 15\n"));

        const QByteArray exportedJson = exported(rom);
        // The export lists special moves per member, with null for a member that has none. Brock's
        // first member has none; his second has Earthquake in slot 3.
        QVERIFY(exportedJson.contains("\"special\":[null,{\"3\":\"Earthquake\"}]"));
        QVERIFY(clitest::writeFile(path("special.json"), exportedJson));
        const QString other = freshRom("other.gb");
        // Applied to a fresh copy, the export must reproduce every byte the two set commands
        // wrote. Each change is reported with the move it replaces.
        const Result apply = run({ "apply", other, path("special.json") });
        QCOMPARE(apply.err, QByteArray());
        QVERIFY2(
            apply.out.startsWith(
                "Brock 00: special moves: the 3rd slot of the 2nd Pok\xC3\xA9mon, Bide -> Earthquake\n"
                "Lance 00: special moves: the 3rd slot of the 5th Pok\xC3\xA9mon, Barrier -> Hyper Beam\n"),
            apply.out.constData());
        QCOMPARE(clitest::readFile(other), saved);

        // A special move outside the 3rd slot is refused with exit code 1; an unknown move name is
        // a usage error, code 2.
        const Result refused = run({ "set", rom, "Brock", "00", "--move", "2:4=Bide" });
        QCOMPARE(refused.code, 1);
        QVERIFY(refused.err.contains("3rd move slot only"));
        QCOMPARE(run({ "set", rom, "Brock", "00", "--move", "2:3=Frobnicate" }).code, 2);
        // Neither failed set changed the ROM.
        QCOMPARE(clitest::readFile(rom), saved);
    }

    // Yellow's table takes a move for an ordinary trainer: it grows past its
    // place and moves, and the game's walk finds the move and every other
    // trainer's as they were.
    void yellowSpecialMoveForAnyTrainer()
    {
        // The Yellow build of the ROM, written directly rather than by freshRom. Yellow's own
        // offsets file is passed in the set command instead of ini_.
        const gamefacts::Rom yellow = gamefacts::build(gamefacts::yellow);
        const QString rom = path("yellow.gb");
        QVERIFY(clitest::writeFile(rom, yellow.bytes));
        const Result set = clitest::run({ "set", rom, "Youngster", "00", "--move", "1:1=Thunder", "--ini",
            QStringLiteral(CORVELLE_SOURCE_DIR "/offsets-yellow.ini") });
        QCOMPARE(set.err, QByteArray());
        QCOMPARE(set.code, 0);
        const QByteArray saved = clitest::readFile(rom);
        // Once the table has grown and moved, the two bytes at this offset no longer equal the
        // given pair.
        QVERIFY(saved.mid(0x39C1A, 2) != QByteArray("\x6B\x5C", 2));
        // The Yellow walk of the saved bytes finds the one special move that was set.
        QCOMPARE(gamefacts::gameSpecialMoves(saved, 0x01, 0, gamefacts::yellow), QStringList { "1/1 57" });
        // Three other class and trainer pairs must read the same in the saved ROM as in the built
        // one.
        for (const auto &[classId, trainer] :
            { std::pair(0x22, 0), std::pair(0x01, 0x0D), std::pair(0x2B, 2) })
            QCOMPARE(gamefacts::gameSpecialMoves(saved, classId, trainer, gamefacts::yellow),
                gamefacts::gameSpecialMoves(yellow.bytes, classId, trainer, gamefacts::yellow));
    }

    void notAnExport()
    {
        const QString rom = freshRom("bad.gb");
        // A truncated JSON text; apply must refuse it without writing.
        QVERIFY(clitest::writeFile(path("bad.json"), "{\"trainers\": [ {\"class\": "));
        const Result apply = run({ "apply", rom, path("bad.json") });
        QCOMPARE(apply.code, 1);
        QVERIFY2(apply.err.startsWith("The file is not a trainer export: "), apply.err.constData());
        QCOMPARE(clitest::readFile(rom), rom_.bytes);
    }

    // A patch made from two ROMs and applied to the first gives the second,
    // byte for byte, in both formats.
    void patchRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("IPS") << "edit.ips";
        // The format follows the extension of the -o file.
        QTest::newRow("BPS") << "edit.bps";
    }
    void patchRoundTrip()
    {
        QFETCH(QString, name);
        // Both files start as the same built ROM; the set then changes only edited, without a
        // backup.
        const QString original = freshRom("original.gb");
        const QString edited = freshRom("edited.gb");
        QCOMPARE(run({ "set", edited, "Brock", "00", "--levels", "30,32,34", "--species", "Onix,Onix,Golem",
                         "--no-backup" })
                     .code,
            0);
        // patch is run without --ini, through clitest::run directly.
        const Result make = clitest::run({ "patch", original, edited, "-o", path(name) });
        QCOMPARE(make.err, QByteArray());
        QCOMPARE(make.code, 0);
        const Result apply = clitest::run({ "patch", "--apply", original, path(name), "-o", path("out.gb") });
        QCOMPARE(apply.err, QByteArray());
        // The patched copy must equal the edited ROM byte for byte.
        QCOMPARE(clitest::readFile(path("out.gb")), clitest::readFile(edited));
    }

    // A BPS patch knows the ROM it was made from and refuses another; a
    // patch name of no known format is a usage error.
    void patchRefusals()
    {
        const QString original = freshRom("original.gb");
        const QString edited = freshRom("edited.gb");
        QCOMPARE(
            run({ "set", edited, "Lance", "00", "--levels", "60", "--species", "Dragonite", "--no-backup" })
                .code,
            0);
        QCOMPARE(clitest::run({ "patch", original, edited, "-o", path("lance.bps") }).code, 0);
        // The BPS patch made from original is applied to edited, whose bytes differ. It is refused
        // and no output file appears.
        const Result other
            = clitest::run({ "patch", "--apply", edited, path("lance.bps"), "-o", path("no.gb") });
        QCOMPARE(other.code, 1);
        QCOMPARE(other.err,
            QByteArray("This patch is for another ROM: the ROM's size or checksum differs.\nNothing was "
                       "written.\n"));
        QVERIFY(!QFile::exists(path("no.gb")));

        // An output name that is neither .ips nor .bps is a usage error, code 2, and so is leaving
        // out -o.
        const Result name = clitest::run({ "patch", original, edited, "-o", path("lance.zip") });
        QCOMPARE(name.code, 2);
        QVERIFY(name.err.startsWith("corvelle-cli: -o must name a .ips or .bps file"));
        const Result noOutput = clitest::run({ "patch", original, edited });
        QCOMPARE(noOutput.code, 2);
        QVERIFY(noOutput.err.startsWith("corvelle-cli: patch needs -o FILE"));

        // The patched ROM never goes over what the patch is read with: the
        // ROM (by any name), its backup, or the patch.
        QVERIFY(clitest::writeFile(original + ".bak", rom_.bytes));
        // A second name for the same file; the refusal must hold for what the path points to, not
        // just for its text.
        QVERIFY(QFile::link(original, path("link.gb")));
        // Each output is a file the patch command reads or that belongs to the ROM: the ROM, its
        // backup, the patch and the link to the ROM. Each must be refused and left as it was.
        for (const QString &output : { original, original + ".bak", path("lance.bps"), path("link.gb") }) {
            const QByteArray before = clitest::readFile(output);
            const Result over
                = clitest::run({ "patch", "--apply", original, path("lance.bps"), "-o", output });
            QCOMPARE(over.code, 1);
            QCOMPARE(over.err,
                "The patched ROM would be written over " + output.toUtf8()
                    + ", which the patch is read with; name another file, so nothing was written.\n");
            QCOMPARE(clitest::readFile(output), before);
        }
    }

    // Where the ROM's party code reads another table than the one Corvelle
    // walks (a hack that moved its parties), every command that would write
    // parties refuses, and the file stays byte for byte as it was; so does
    // a class whose offset is not the one its table entry holds.
    void noWriteWhereTheGameDoesNotRead_data()
    {
        // The ROM path is inserted after the command name, and apply also gets the changed JSON at
        // the end.
        QTest::addColumn<QStringList>("args"); // the ROM and a JSON file left out
        // true moves where the party code reads; false leaves the code alone and moves one class's
        // offset in an edited offsets file.
        QTest::addColumn<bool>("tableElsewhere"); // else one class is off its entry
        QTest::addColumn<QByteArray>("message");
        const QByteArray readsElsewhere(
            "This ROM's party code does not read its trainers from $39D3B: Corvelle "
            "cannot tell where its parties are, so it will not change them.\n"
            "Nothing was written.\n");
        const QStringList youngster { "set", "Youngster", "00", "--level", "12", "--species",
            "Pidgey,Pidgey" };
        // set with levels and species, set with a special move, apply and levels --add all write
        // parties, so each must be refused the same way.
        QTest::newRow("set") << youngster << true << readsElsewhere;
        QTest::newRow("set --move") << QStringList { "set", "Brock", "00", "--move", "2:3=Earthquake" }
                                    << true << readsElsewhere;
        QTest::newRow("apply") << QStringList { "apply" } << true << readsElsewhere;
        QTest::newRow("levels") << QStringList { "levels", "--add", "1" } << true << readsElsewhere;
        QTest::newRow("a class off its table entry")
            << youngster << false
            << QByteArray("This party cannot be written: the game reads this class from $39D99.\nNothing was "
                          "written.\n");
    }
    void noWriteWhereTheGameDoesNotRead()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, tableElsewhere);
        QFETCH(QByteArray, message);
        // The export comes from a separate fresh ROM, so the JSON reflects the built bytes, not
        // the altered ones.
        QByteArray json = exported(freshRom("source.gb"));
        // Puts a 1 before every simple level, e.g. 12 becomes 112 and 5 becomes 15, so the file
        // asks for changes.
        json.replace("\"level\":", "\"level\":1");
        QVERIFY(clitest::writeFile(path("changed.json"), json));
        QByteArray bytes = rom_.bytes;
        QString ini = ini_;
        if (tableElsewhere) {
            // The routine reads a copy of the table in the unused space.
            bytes.replace(0x3BC00, 94, bytes.mid(0x39D3B, 94));
            // The table at $39D3B keeps its bytes, so only the location the routine reads from
            // tells the two apart.
            bytes[0x39C53 + 19] = '\x00';
            bytes[0x39C53 + 20] = '\x7C';
        } else {
            // The table no longer checks, so the file's offset stands, one
            // record past the class's entry.
            bytes[0x3BFFF] = '\x01';
            ini = path("moved.ini");
            QByteArray text = clitest::readFile(ini_);
            // Youngster's offset moves from $39D99 to $39D9D, 4 bytes on, while the expected
            // message names $39D99 as where the game reads this class.
            text.replace("[Youngster]\nnumber=13\noffset=$39D99", "[Youngster]\nnumber=12\noffset=$39D9D");
            QVERIFY(clitest::writeFile(ini, text));
        }
        const QString rom = path("locked.gb");
        // A stale backup is removed, so the check below sees only what this run made.
        QFile::remove(rom + ".bak");
        QVERIFY(clitest::writeFile(rom, bytes));
        // The ROM goes right after the command name, since each row leaves it out.
        args.insert(1, rom);
        if (args[0] == "apply")
            args << path("changed.json");
        // Uses this row's ini, which is either the copied offsets file or the edited moved.ini.
        const Result result = clitest::run(args << "--ini" << ini);
        QCOMPARE(result.err, message);
        QCOMPARE(result.code, 1);
        // The ROM must hold exactly the bytes written here, altered table and all.
        QCOMPARE(clitest::readFile(rom), bytes);
        QVERIFY(!QFile::exists(rom + ".bak"));
    }
};

QTEST_GUILESS_MAIN(TestCliShare)
#include "tst_cli_share.moc"
