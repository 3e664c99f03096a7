// SPDX-License-Identifier: GPL-3.0-or-later

// class and set-class, and the classes in export and apply, on images laid
// out as the games keep their classes (classesrom.h).

#include "clitestsupport.h"
#include "gamefacts/classesrom.h"
#include "gamefacts/gamefactsrom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using clitest::Result;

// Each test builds an image with gamefacts into dir_, which lives as long as the test object, and
// runs the command line against it with the offsets file from the source tree.
class TestCliClasses : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Writes a newly built image to dir_ under the release's name, so each call replaces the
    // previous file of that name and the test starts from unedited bytes; any release but "Yellow"
    // builds Red, and a failed write ends the whole run through qFatal.
    QString rom(const QString &release = QStringLiteral("Red"))
    {
        const QString path = dir_.filePath(release + ".gb");
        const gamefacts::Game &game = release == "Yellow" ? gamefacts::yellow : gamefacts::red;
        if (!clitest::writeFile(path, gamefacts::build(game).bytes))
            qFatal("no ROM written");
        return path;
    }

    // Returns the path of the offsets file in the source tree: offsets-yellow.ini for "Yellow" and
    // offsets.ini for anything else.
    static QString ini(const QString &release = QStringLiteral("Red"))
    {
        return QStringLiteral(CORVELLE_SOURCE_DIR)
            + (release == "Yellow" ? "/offsets-yellow.ini" : "/offsets.ini");
    }

    // args is taken by value, so appending "--ini" and the release's file never touches the
    // caller's list.
    static Result cli(QStringList args, const QString &release = QStringLiteral("Red"))
    {
        return clitest::run(args << "--ini" << ini(release));
    }

private slots:
    void showsClasses()
    {
        const QString path = rom();
        const Result all = cli({ "class", path });
        QCOMPARE(all.code, 0);
        // The listing has 47 lines. Entry 33 is Brock's, with its fields split by tabs, and the
        // second field of entry 41 describes the rival's name rather than giving one.
        QCOMPARE(all.outLines().size(), 47);
        QCOMPARE(all.outLines()[33], QByteArray("Brock\tBROCK\t99 per level\tAI Brock's, 5 uses\tlayers 1"));
        QCOMPARE(all.outLines()[41].split('\t')[1], QByteArray("the rival's name (the player's choice)"));

        // The lower-case "brock" still finds the class, whose game name prints in capitals along
        // with its greeting.
        const Result one = cli({ "class", path, "brock" });
        QVERIFY2(one.out.contains("Name: BROCK (\"BROCK wants to fight!\")"), one.out.constData());
        QVERIFY(
            one.out.contains("AI: Brock's, 5 uses. Uses a Full Heal whenever its Pokémon has a status; at "
                             "most 5 times for each Pokémon."));

        // Against Yellow with --json, the class comes back as one object whose layers form an
        // array.
        const Result json = cli({ "class", path, "Koga", "--json" }, "Yellow");
        const QJsonObject koga = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(koga.value("name").toString(), QStringLiteral("KOGA"));
        QCOMPARE(koga.value("multiplier").toInt(), 99);
        QCOMPARE(koga.value("ai").toString(), QStringLiteral("Koga"));
        QCOMPARE(koga.value("layers").toArray(), QJsonArray({ 1, 3 }));
    }

    // The brief's changes by the command line, read back by the game's walks.
    void setsClasses()
    {
        const QString path = rom();
        // classesrom::red gives the places in the image where the game keeps its class tables; the
        // helpers below number Brock 34 and Bug Catcher 2.
        const classesrom::Places &at = classesrom::red;
        // Each run passes --no-backup and all three edits go to the same file, so the reads below
        // see them all together.
        QCOMPARE(
            cli({ "set-class", path, "Brock", "--name", "GYMLEADERXYZ", "--prize", "120", "--no-backup" })
                .code,
            0);
        QCOMPARE(
            cli({ "set-class", path, "Youngster", "--ai", "Brock", "--uses", "2", "--no-backup" }).code, 0);
        QCOMPARE(cli({ "set-class", path, "Bug Catcher", "--layers", "1,3", "--no-backup" }).code, 0);
        const QByteArray saved = clitest::readFile(path);
        QCOMPARE(classesrom::gameName(saved, at, 34), classesrom::gameText("GYMLEADERXYZ"));
        QCOMPARE(classesrom::gameMultiplier(saved, at, 34), 120);
        // The AI edit is compared raw, as the first three bytes of the AI table.
        QCOMPARE(saved.mid(at.ai, 3), QByteArray::fromHex("02 14 66"));
        QCOMPARE(classesrom::gameLayers(saved, at, 2), QByteArray::fromHex("01 03"));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        // Each row's options follow "set-class <image> Brock", and said is text the refusal must
        // show on standard error.
        QTest::newRow("13 characters") << QStringList { "--name", "GYM LEADER 13" } << "at most 12";
        QTest::newRow("a character the game lacks") << QStringList { "--name", "BROCK™" } << "\"™\"";
        QTest::newRow("layer 5") << QStringList { "--layers", "1,5" } << "each layer";
        // A prize of 10000 is refused outright, while 9999 is accepted with a warning, as
        // warnsOfAPrizePastTheLimit shows.
        QTest::newRow("prize 10000") << QStringList { "--prize", "10000" } << "--prize";
        QTest::newRow("an AI of no class") << QStringList { "--ai", "Nobody" } << "names no class";
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        const QString path = rom();
        const QByteArray before = clitest::readFile(path);
        const Result result = cli(QStringList { "set-class", path, "Brock" } + args);
        QVERIFY(result.code != 0);
        QVERIFY2(QString::fromUtf8(result.err).contains(said), result.err.constData());
        // A refused edit leaves the file byte for byte as it was.
        QVERIFY(clitest::readFile(path) == before);
    }

    void warnsOfAPrizePastTheLimit()
    {
        const Result result = cli({ "set-class", rom(), "Brock", "--prize", "9999", "--no-backup" });
        QCOMPARE(result.code, 0);
        // The command succeeds with exit code 0, and the warning names the first Brock trainer,
        // "Brock 00", and what he would pay.
        QVERIFY2(result.err.startsWith("Warning: Brock 00 would pay 9999 × "), result.err.constData());
    }

    // Export writes the classes; apply takes them back, and a file without
    // them leaves the classes as they are.
    void exportAndApply()
    {
        const QString path = rom("Yellow");
        const QString file = dir_.filePath("trainers.json");
        QCOMPARE(cli({ "export", path, "-o", file }, "Yellow").code, 0);
        QJsonObject exported = QJsonDocument::fromJson(clitest::readFile(file)).object();
        QJsonArray classes = exported.value("classes").toArray();
        QCOMPARE(classes.size(), 47);
        // The classesrom helpers number Brock 34 and Misty 35, while the exported array puts Misty
        // at 34, one below their numbering.
        QJsonObject misty = classes[34].toObject();
        misty.insert("multiplier", 150);
        misty.insert("layers", QJsonArray({ 1, 2, 3, 4 }));
        // JSON values are copies, so the changed object is stored back into the array, and the
        // array back into the document, before writing.
        classes[34] = misty;
        exported.insert("classes", classes);
        clitest::writeFile(file, QJsonDocument(exported).toJson());
        const Result applied = cli({ "apply", path, file, "--no-backup" }, "Yellow");
        QCOMPARE(applied.code, 0);
        QVERIFY2(applied.out.contains("Misty: the class as the file gives it"), applied.out.constData());
        const QByteArray saved = clitest::readFile(path);
        QCOMPARE(classesrom::gameMultiplier(saved, classesrom::yellow, 35), 150);
        QCOMPARE(classesrom::gameLayers(saved, classesrom::yellow, 35), QByteArray::fromHex("01 02 03 04"));

        // Without "classes", apply leaves the classes alone, so the multiplier set by the first
        // apply survives.
        exported.remove("classes");
        clitest::writeFile(file, QJsonDocument(exported).toJson());
        QCOMPARE(cli({ "apply", path, file, "--no-backup" }, "Yellow").code, 0);
        QCOMPARE(classesrom::gameMultiplier(clitest::readFile(path), classesrom::yellow, 35), 150);
    }
};

QTEST_GUILESS_MAIN(TestCliClasses)
#include "tst_cli_classes.moc"
