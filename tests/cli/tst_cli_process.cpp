// SPDX-License-Identifier: GPL-3.0-or-later

// The built corvelle-cli, run as a user runs it: exit codes, standard
// output and error, and offsets.ini found in the working directory.

#include "check/checkedrom.h"
#include "clitestsupport.h"
#include "render/partycard.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Trainer 00 shares one level; trainer 01 has a level per member.
const QByteArray records("\x05\x99\x09\x00\xFF\x09\x24\x00", 8);
// Class C, two trainers at $400, the offset init writes records to; wrong.ini claims three, which
// check reports as a finding.
const QByteArray offsets("[C]\nnumber=2\noffset=$400\n");

} // namespace

class TestCliProcess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void command_data();
    void command();
    void dumpJson();
    void set();
    void refusedSet();
    void cardWithoutDisplay();
    void curveWithoutADisplay();
    void verifyLoadsMgba();

private:
    // Runs the built executable with dir_ as its working directory, so relative names such as
    // "red.gb" and offsets.ini resolve there.
    clitest::Result cli(const QStringList &args,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir_.path());
        process.start(QStringLiteral(CORVELLE_CLI), args);
        clitest::Result result;
        // On a run longer than 30 seconds or a crash, the Result is returned as constructed, so
        // the callers' comparisons of code and output decide the outcome.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.code = process.exitCode();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QTemporaryDir dir_;
    QString rom_;
};

void TestCliProcess::initTestCase()
{
    QVERIFY(dir_.isValid());
    rom_ = dir_.filePath("red.gb");
    // Written once; only the ROM is rewritten before each test.
    QVERIFY(clitest::writeFile(dir_.filePath("offsets.ini"), offsets));
    QVERIFY(clitest::writeFile(dir_.filePath("wrong.ini"), "[C]\nnumber=3\noffset=$400\n"));
}

void TestCliProcess::init()
{
    // Runs before every test function, so set's change to the ROM never reaches a later test.
    QVERIFY(clitest::writeFile(rom_, clitest::gameRom(0x400, records)));
}

void TestCliProcess::command_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("lastLine"); // of standard output
    QTest::addColumn<QByteArray>("error"); // the start of standard error

    // No --ini is given, so offsets.ini must be found in the working directory.
    QTest::newRow("dump, offsets.ini from the working directory")
        << QStringList { "dump", "red.gb" } << 0 << QByteArray("C\t01\t$404\tper-member\t-\tPidgey Lv9\t-")
        << QByteArray();
    QTest::newRow("check, nothing wrong")
        << QStringList { "check", "red.gb" } << 0
        << QByteArray("OK: Pok\xC3\xA9mon Red, 1 class, 2 trainers (1 simple, 1 per-member).")
        << QByteArray();
    // When check finds something, the exit code is 1.
    QTest::newRow("check, a finding") << QStringList { "check", "--ini", "wrong.ini", "red.gb" } << 1
                                      << QByteArray("1 finding.") << QByteArray();
    QTest::newRow("no ROM file") << QStringList { "dump", "none.gb" } << 1 << QByteArray()
                                 << QByteArray(
                                        "Unable to open file \"none.gb\".\nNo such file or directory.\n");
    QTest::newRow("usage error") << QStringList { "dump" } << 2 << QByteArray()
                                 << QByteArray("corvelle-cli: dump needs one ROM\n");
    QTest::newRow("help")
        << QStringList { "--help" } << 0
        << QByteArray(
               "Exit codes: 0 done, 1 failed (or check or verify found something wrong), 2 wrong usage.")
        << QByteArray();
    // --version answers even where dump would otherwise demand a ROM.
    QTest::newRow("version, before a command's own rules")
        << QStringList { "dump", "--version" } << 0 << QByteArray("corvelle-cli " CORVELLE_VERSION)
        << QByteArray();
}

void TestCliProcess::command()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QByteArray, lastLine);
    QFETCH(QByteArray, error);

    const clitest::Result result = cli(args);
    // An empty expected error means standard error must be empty; otherwise it must start with the
    // expected text.
    QVERIFY2(
        result.err.startsWith(error) && (!error.isEmpty() || result.err.isEmpty()), result.err.constData());
    // value() gives an empty QByteArray when there are no lines, matching rows whose last line is
    // empty.
    QCOMPARE(result.outLines().value(result.outLines().size() - 1), lastLine);
    QCOMPARE(result.code, code);
}

void TestCliProcess::dumpJson()
{
    const clitest::Result result = cli({ "dump", "red.gb", "--json" });
    QCOMPARE(result.code, 0);
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(result.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray trainers = dump["trainers"].toArray();
    QCOMPARE(trainers.size(), 2);
    // Trainer 00 lists two species.
    QCOMPARE(trainers[0].toObject()["species"].toArray().size(), 2);
    QCOMPARE(trainers[1].toObject()["kind"].toString(), QStringLiteral("per-member"));
}

void TestCliProcess::set()
{
    const QByteArray before = clitest::readFile(rom_);
    const clitest::Result result
        = cli({ "set", "red.gb", "C", "00", "--level", "42", "--species", "Mew,Mewtwo" });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.code, 0);
    QByteArray expected = before;
    // Only the three bytes at 0x400, where class C starts, may change; the rest of the file must
    // be identical.
    expected.replace(0x400, 3, QByteArray("\x2A\x15\x83", 3));
    QCOMPARE(clitest::readFile(rom_), expected);
}

void TestCliProcess::refusedSet()
{
    const QByteArray before = clitest::readFile(rom_);
    const clitest::Result result
        = cli({ "set", "red.gb", "C", "00", "--level", "0", "--species", "Mew,Mewtwo" });
    // A level of 0 is refused, and the ROM stays byte for byte as it was.
    QVERIFY2(result.err.startsWith("C 00: A level of 0 would end this party early"), result.err.constData());
    QCOMPARE(result.code, 1);
    QCOMPARE(clitest::readFile(rom_), before);
}

// A card is drawn with no display to show it on, and no platform named.
void TestCliProcess::cardWithoutDisplay()
{
    // The child gets no display variables and no platform name, and here no XDG_RUNTIME_DIR
    // either.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A plain shell: no display, no session's runtime folder.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR" })
        environment.remove(QString::fromLatin1(name));
    const clitest::Result result = cli({ "card", "red.gb", "C", "01", "-o", "card.png" }, environment);
    QVERIFY2(result.code == 0, result.err.constData());
    QCOMPARE(result.err, QByteArray()); // nothing of Qt's start-up
    // Trainer 01 has one member, Pidgey, so the card has the size partyCardSize gives for 1.
    QCOMPARE(QImage(dir_.filePath("card.png")).size(), corvelle::partyCardSize(1));
}

// Drawing takes Qt Gui's offscreen platform of itself: no display, and no
// platform named, as on a build server.
void TestCliProcess::curveWithoutADisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Unlike cardWithoutDisplay, XDG_RUNTIME_DIR is kept.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    const clitest::Result result
        = cli({ "curve", "red.gb", "-o", "curve.png", "--width", "300", "--height", "200" }, environment);
    QCOMPARE(result.code, 0);
    QCOMPARE(result.out, QByteArray());
    // --width and --height set the image's exact size.
    QCOMPARE(QImage(dir_.filePath("curve.png")).size(), QSize(300, 200));
    // The other commands need no Qt Gui at all.
    QCOMPARE(cli({ "check", "red.gb" }, environment).code, 0);
}

// mGBA's library is loaded when verify runs: found, it checks; missing, a
// sentence says so.
void TestCliProcess::verifyLoadsMgba()
{
    // Writes rom.gb and rom.ini into dir_, the files args names.
    QVERIFY(checkedrom::writeRom(dir_.path()));
    const QStringList args { "verify", "rom.gb", "--ini", "rom.ini" };
    const clitest::Result found = cli(args);
    QCOMPARE(found.code, 0);
    QCOMPARE(found.out, "4 of 4 trainers built by the game as Corvelle reads them.\n");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the loader at a library file that does not exist, so verify takes its missing-library
    // path.
    environment.insert("CORVELLE_MGBA_LIBRARY", dir_.filePath("libmgba-missing.so"));
    const clitest::Result missing = cli(args, environment);
    QCOMPARE(missing.code, 1);
    QCOMPARE(missing.out, QByteArray());
    QVERIFY2(missing.err.startsWith(
                 "The check with the game needs mGBA's library (libmgba), which is not installed: "),
        missing.err.constData());
}

// The test itself needs no Qt Gui; only the child process draws.
QTEST_GUILESS_MAIN(TestCliProcess)
#include "tst_cli_process.moc"
