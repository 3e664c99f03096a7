// SPDX-License-Identifier: GPL-3.0-or-later

// levels and curve on images laid out as the games lay out their parties,
// with the shipped offsets files: the bytes levels writes, counted here from
// the records the image was built of, and the chart curve draws.
#include "clitestsupport.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "messages/messages.h"
#include "support/levelfacts.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using clitest::Result;
using levelfacts::keyOf;

namespace {

// Only "Yellow" picks Yellow; any other name, including an empty one, gives Red.
const gamefacts::Game &gameNamed(const QString &name)
{
    return name == QLatin1String("Yellow") ? gamefacts::yellow : gamefacts::red;
}

// Returns the path of the release's shipped offsets file in the source tree, offsets-yellow.ini or
// offsets.ini.
QString offsetsOf(const QString &release)
{
    return QStringLiteral(CORVELLE_SOURCE_DIR "/%1")
        .arg(release == "Yellow" ? "offsets-yellow.ini" : "offsets.ini");
}

// As partyText writes a party: "Lv11 Rattata, Ekans" or "Geodude Lv12, Onix Lv14".
QString partyOf(const gamefacts::Record &record, const QList<int> &levels)
{
    QStringList members;
    for (qsizetype m = 0; m < record.ids.size(); ++m)
        members << QString::fromStdString(corvelle::species::labelOf(record.ids[m]))
                + (record.perMember ? QStringLiteral(" Lv%1").arg(levels[m]) : QString());
    // A simple record shows only levels[0], as its shared level, ahead of the members. levels is
    // passed apart from the record so that one party can print both before and after a change.
    return (record.perMember ? QString() : QStringLiteral("Lv%1 ").arg(levels[0])) + members.join(", ");
}

// Whether levels should take a record, from its class, place and stage.
using Chosen = std::function<bool(const gamefacts::Record &, const QString &location, const QString &stage)>;

} // namespace

// This declaration lets a Chosen travel in a QTest data column.
Q_DECLARE_METATYPE(Chosen)

class TestCliOverview : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Writes a fresh image on each call, replacing any file of that name from an earlier row.
    QString romFor(const QString &release, const QString &name)
    {
        const QString path = dir_.filePath(name);
        if (!clitest::writeFile(path, gamefacts::build(gameNamed(release)).bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    // Each changed level at its byte, nothing else; one line a changed
    // trainer, the counts, and the saved message.
    void levels_data()
    {
        // percent and add must state what args ask for, since the expected bytes are computed from
        // them and not from args; for example, "1.1" gives 110 and "--add=1" gives 1.
        QTest::addColumn<QString>("release");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("add");
        QTest::addColumn<Chosen>("chosen");

        // Matches a class by its exact name, while args may spell it in another case, as "lass"
        // does.
        const auto ofClass = [](const char *name) {
            return Chosen([name](const gamefacts::Record &r, const QString &, const QString &) {
                return r.className == QLatin1String(name);
            });
        };
        QTest::newRow("one class, a percentage")
            << "Red" << QStringList { "--class", "lass", "--scale", "150%" } << 150 << 0 << ofClass("Lass");
        // Adding 60 pushes many levels past 100, where they are held, and covers both simple and
        // per-member Rival 1 records.
        QTest::newRow("both kinds, many held at 100")
            << "Red" << QStringList { "--class", "Rival 1", "--add", "60" } << 100 << 60
            << ofClass("Rival 1");
        QTest::newRow("from a stage, a factor and fewer")
            << "Red" << QStringList { "--from-stage", "7", "--scale", "1.1", "--add", "-2" } << 110 << -2
            << Chosen([](const gamefacts::Record &, const QString &, const QString &stage) {
                   // Trainers without a stage are never chosen.
                   return !stage.isEmpty() && stage.toInt() >= 7;
               });
        QTest::newRow("a place, case aside")
            << "Red" << QStringList { "--location", "MT. MOON", "--add=1" } << 100 << 1
            << Chosen([](const gamefacts::Record &, const QString &location, const QString &) {
                   // The CLI is given "MT. MOON" in capitals and must still match the place names.
                   return location.startsWith("Mt. Moon");
               });
        QTest::newRow("Yellow") << "Yellow" << QStringList { "--class", "Lass", "--scale", "1.2" } << 120 << 0
                                << ofClass("Lass");
    }
    void levels()
    {
        QFETCH(QString, release);
        QFETCH(QStringList, args);
        QFETCH(int, percent);
        QFETCH(int, add);
        QFETCH(Chosen, chosen);

        const gamefacts::Rom rom = gamefacts::build(gameNamed(release));
        const QString path = romFor(release, release + "-levels.gb");
        // levelfacts reads locations and stages from the shipped tables, keyed as keyOf gives a
        // record.
        const auto locations = levelfacts::tableColumn(release, "trainer-locations", 2);
        const auto stages = levelfacts::tableColumn(release, "progression", 3);
        QByteArray expected = rom.bytes;
        QList<QByteArray> lines;
        int trainers = 0;
        int levels = 0;
        int clamped = 0;
        for (const gamefacts::Record &record : rom.records) {
            if (!chosen(record, locations.value(keyOf(record)), stages.value(keyOf(record))))
                continue;
            QList<int> after;
            for (qsizetype m = 0; m < record.levels.size(); ++m) {
                // raw may fall outside 1 to 100. The clamp keeps the stored level in range, and
                // clamped counts each level it altered; a raw 105, for example, is stored as 100
                // and counted once.
                const int raw = levelfacts::rawLevel(record.levels[m], percent, add);
                after << std::clamp(raw, 1, 100);
                // levels counts every level that ends up different from before.
                levels += after[m] != record.levels[m];
                clamped += raw != after[m];
                // A simple record's one level is its first byte, while a per-member record's level
                // for member m sits at offset + 1 + 2m.
                expected[record.offset + (record.perMember ? 1 + 2 * m : 0)] = char(after[m]);
            }
            // Parties left exactly as they were get no line and do not count as changed trainers.
            if (after == record.levels)
                continue;
            ++trainers;
            // Each line reads "Brock 00: <before> -> <after>", with the key's tab turned into a
            // space.
            lines << (keyOf(record).replace('\t', ' ') + ": " + partyOf(record, record.levels) + " -> "
                + partyOf(record, after))
                         .toUtf8();
        }
        // Guards against a row whose selection changes nothing and would otherwise compare empty
        // expectations.
        QVERIFY(trainers > 0);
        // The summary and saved lines come from the messages library, so their wording matches
        // what the CLI prints.
        lines << QByteArray::fromStdString(corvelle::messages::levelChangeSummary(trainers, levels, clamped))
              << QByteArray::fromStdString(corvelle::messages::saved());

        const Result result = clitest::run(
            QStringList { "levels", path } + args + QStringList { "--ini", offsetsOf(release) });
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.code, 0);
        QCOMPARE(result.outLines(), lines);
        gamefacts::fixChecksum(expected); // kept right, as it was
        QCOMPARE(clitest::readFile(path), expected);
        // The backup holds the image as it was before the change.
        QCOMPARE(clitest::readFile(path + ".bak"), rom.bytes);
    }

    // The same lines, and not a byte written.
    void dryRunWritesNothing()
    {
        const QString path = romFor("Red", "dry.gb");
        const QStringList args { "levels", path, "--scale", "2", "--class", "Brock", "--ini",
            offsetsOf("Red") };
        // The same arguments run with --dry-run added, so the two outputs can be compared line for
        // line.
        const Result dry = clitest::run(args + QStringList { "--dry-run" });
        QCOMPARE(dry.code, 0);
        QCOMPARE(dry.outLines().last(), QByteArray("Nothing was written."));
        QCOMPARE(clitest::readFile(path), gamefacts::build().bytes);
        QVERIFY(!QFile::exists(path + ".bak"));
        const Result saved = clitest::run(args);
        // Brock has one record, so the first two lines are his change and the counts, and they
        // must match between the dry run and the saved run.
        QCOMPARE(saved.outLines().mid(0, 2), dry.outLines().mid(0, 2));
        QVERIFY(dry.outLines()[0].startsWith("Brock 00: "));
        QVERIFY(clitest::readFile(path) != gamefacts::build().bytes);
    }

    void refusedWords_data()
    {
        QTest::addColumn<QStringList>("args");
        // Code 2 rows are refused with "corvelle-cli:" messages about the words given, while code
        // 1 rows parse but select nothing to change.
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message"); // the first line, on standard error or else output
        QTest::newRow("no change") << QStringList { "levels", "ROM" } << 2
                                   << QByteArray("corvelle-cli: levels needs --scale F or --add N");
        QTest::newRow("no factor")
            << QStringList { "levels", "ROM", "--scale", "twice" } << 2
            << QByteArray(
                   "corvelle-cli: --scale must be a factor such as 1.2 or a percentage such as 120%, from "
                   "0 to 10");
        QTest::newRow("negative factor")
            << QStringList { "levels", "ROM", "--scale", "-1" } << 2
            << QByteArray("corvelle-cli: --scale must be a factor such as 1.2 or a "
                          "percentage such as 120%, from 0 to 10");
        QTest::newRow("too many levels") << QStringList { "levels", "ROM", "--add",
            "100" } << 2 << QByteArray("corvelle-cli: --add must be a whole number from -99 to 99");
        QTest::newRow("no such stage") << QStringList { "levels", "ROM", "--add", "1", "--from-stage",
            "9" } << 2 << QByteArray("corvelle-cli: --from-stage must be a whole number from 0 to 8");
        QTest::newRow("another command's option") << QStringList { "levels", "ROM", "--add", "1", "-o", "x" }
                                                  << 2 << QByteArray("corvelle-cli: levels takes no -o");
        QTest::newRow("no such class") << QStringList { "levels", "ROM", "--add", "1", "--class",
            "Nobody" } << 1 << QByteArray("There is no trainer class \"Nobody\" in the offsets file.");
        QTest::newRow("no trainer met there") << QStringList { "levels", "ROM", "--add", "1", "--location",
            "Mars" } << 1 << QByteArray("No trainer matches the selection: nothing to change.");
        QTest::newRow("no picture named")
            << QStringList { "curve", "ROM" } << 2 << QByteArray("corvelle-cli: curve needs -o FILE");
        QTest::newRow("a picture of another kind") << QStringList { "curve", "ROM", "-o",
            "curve.jpg" } << 2 << QByteArray("corvelle-cli: -o must name a .svg or .png file");
        QTest::newRow("no width") << QStringList { "curve", "ROM", "-o", "c.png", "--width",
            "0" } << 2 << QByteArray("corvelle-cli: --width must be a whole number from 1 to 10000");
    }
    void refusedWords()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        const QString path = romFor("Red", "refused.gb");
        // Argument 1 becomes the path of a fresh image.
        args.replace(1, path);
        const Result result = clitest::run(args + QStringList { "--ini", offsetsOf("Red") });
        QCOMPARE(result.code, code);
        // Every row expects a nonzero code, so the message is checked against the first line on
        // standard error.
        QCOMPARE((code == 0 ? result.out : result.err).split('\n').first(), message);
        // A refused command writes nothing to the image.
        QCOMPARE(clitest::readFile(path), gamefacts::build().bytes);
    }

    // One point a trainer with a stage, each named in its title.
    void curveSvg_data()
    {
        QTest::addColumn<QString>("release");
        QTest::newRow("Red") << "Red";
        QTest::newRow("Yellow") << "Yellow";
    }
    void curveSvg()
    {
        QFETCH(QString, release);
        const QString svg = dir_.filePath(release + ".svg");
        const Result result
            = clitest::run({ "curve", romFor(release, "curve.gb"), "-o", svg, "--ini", offsetsOf(release) });
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.code, 0);
        // staged counts the trainers the progression table gives a stage, and one point is
        // expected for each.
        int staged = 0;
        for (const QString &stage : levelfacts::tableColumn(release, "progression", 3))
            staged += !stage.isEmpty();
        const QString text = QString::fromUtf8(clitest::readFile(svg));
        const auto count = [&](const char *pattern) {
            return int(text.count(QRegularExpression(QLatin1String(pattern))));
        };
        // Each point is marked either "trainer" or "leader", so together they must equal staged.
        QCOMPARE(count("class=\"trainer\"") + count("class=\"leader\""), staged);
        QVERIFY(text.contains("<title>Brock 00, Pewter Gym\nLevel "));
        // The leaders' line meets the Champion once, though he has three parties.
        QCOMPARE(count("class=\"leader\""), 15);
        const QRegularExpressionMatch line
            = QRegularExpression(QStringLiteral("class=\"leaders\" points=\"([^\"]*)\"")).match(text);
        QVERIFY(line.hasMatch());
        // There are 15 leader points but only 13 coordinates in the line, since the Champion's
        // three parties give it one point: 15 - 3 + 1 = 13.
        QCOMPARE(line.captured(1).split(QLatin1Char(' ')).size(), 13);
        // The chart says whose it is.
        const QString title = QStringLiteral("Level curve of curve.gb, Pok\u00E9mon ") + release;
        QVERIFY(text.contains("<title>" + title + "</title>"));
        QVERIFY(
            text.contains(QRegularExpression(QStringLiteral("class=\"chart-title\"[^>]*>") + title + "<")));
    }

    void curvePng_data()
    {
        QTest::addColumn<QStringList>("size");
        QTest::addColumn<QSize>("expected");
        // With no --width or --height, the default size is 1200 by 600.
        QTest::newRow("asked") << QStringList { "--width", "640", "--height", "360" } << QSize(640, 360);
        QTest::newRow("by default") << QStringList {} << QSize(1200, 600);
    }
    void curvePng()
    {
        QFETCH(QStringList, size);
        QFETCH(QSize, expected);
        // The upper-case ".PNG" extension is accepted as a png.
        const QString png = dir_.filePath("curve.PNG");
        const Result result = clitest::run(
            QStringList { "curve", romFor("Red", "curve.gb"), "-o", png, "--ini", offsetsOf("Red") } + size);
        QCOMPARE(result.code, 0);
        // The file is read explicitly as PNG, so the size check fails if it holds anything else.
        const QImage image(png, "PNG");
        QCOMPARE(image.size(), expected);
    }
};

// Text is laid out by Qt Gui, as corvelle-cli's own curve command does.
QTEST_MAIN(TestCliOverview)
#include "tst_cli_overview.moc"
