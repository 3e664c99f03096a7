// SPDX-License-Identifier: GPL-3.0-or-later

// Bad inputs through the open path of the real window (the ROM load, the
// variant check and the class-table load, as "Open ROM..." runs them) and
// through corvelle-cli's dump. Each row ends in the message the user is
// shown, the same in both, never in a crash or a hang. Both read
// offsets.ini from the working directory, the test's folder.

#include "TfrmMain.h"
#include "cli.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "offsets/classtable.h"
#include "robustfixtures.h"
#include "rom/romimage.h"
#include "rom/romsize.h"
#include "ui/fakedesktop.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <sstream>

using namespace corvelle;

namespace {

const QByteArray twoClasses
    = "[Youngster]\nnumber=13\noffset=$39D99\n[Bug Catcher]\nnumber=14\noffset=$39DCE\n";
const QString nameRed = QStringLiteral("Pok\u00E9mon Red");
const QString nameBlue = QStringLiteral("Pok\u00E9mon Blue");
const QString invalidRom = QStringLiteral("invalid ROM");
const QString notFound = QStringLiteral("offsets.ini not found");

// What "Open ROM..." in a new window ends with: an error that reached the
// error display (none should), the first line of its warning, or the game
// and the classes it lists (names percent-encoded past ASCII, so that raw
// bytes show).
QString openOutcome(const QString &romPath)
{
    FakeDesktop desktop;
    desktop.fileAnswers = QStringList { romPath };
    QString error;
    const ui::ErrorHook old = ui::setErrorHook([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const EAbort &) {
        } catch (const std::exception &ex) {
            error = QString::fromUtf8(ex.what());
        }
    });
    ui::TfrmMain window(desktop);
    window.findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
    ui::setErrorHook(old);
    if (!error.isEmpty())
        return error;
    // Told at the open, and opened read-only.
    if (!desktop.informations.isEmpty())
        return desktop.informations[0].text.section(QLatin1Char('\n'), 0, 0);
    // Random bytes hold no party code: their parties are shown, not written.
    const QString partiesLocked = QStringLiteral("Corvelle cannot find this ROM's party code");
    if (!desktop.warnings.isEmpty() && !desktop.warnings[0].text.startsWith(partiesLocked)) {
        const QString text = desktop.warnings[0].text;
        if (text == QString::fromStdString(messages::invalidRom()))
            return invalidRom;
        if (text.startsWith(QStringLiteral("Configuration file, ")))
            return notFound;
        return text.section(QLatin1Char('\n'), 0, 0);
    }
    const auto *classes = window.findChild<QListWidget *>(QStringLiteral("lsttrainers"));
    const QString game = window.statusText(1) + QStringLiteral(": ");
    if (classes->count() > 3)
        return game + QStringLiteral("%1 classes").arg(classes->count());
    QStringList names;
    for (int i = 0; i < classes->count(); ++i)
        names << QString::fromLatin1(classes->item(i)->text().toUtf8().toPercentEncoding(" "));
    return game + names.join(QStringLiteral(", "));
}

// corvelle-cli dump on the same files: its exit code and the first line of
// what it tells on stderr.
QString cliOutcome(const QString &romPath)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run({ QStringLiteral("dump"), romPath }, out, err);
    const std::string message = err.str();
    return QStringLiteral("exit %1: ").arg(code)
        + QString::fromStdString(message.substr(0, message.find('\n')));
}

// What the CLI says where the open command ends with that outcome.
QString cliExpected(const QString &outcome)
{
    if (outcome == invalidRom)
        return QStringLiteral("exit 1: Invalid ROM.");
    if (outcome == notFound)
        return QStringLiteral("exit 1: Configuration file, offsets.ini, not found.");
    if (outcome.startsWith(nameRed) || outcome.startsWith(nameBlue))
        return QStringLiteral("exit 0: ");
    return QStringLiteral("exit 1: ") + outcome;
}

// Both ways in, one expected outcome.
void verifyOutcome(const QString &romPath, const QString &expected)
{
    QCOMPARE(openOutcome(romPath), expected);
    QCOMPARE(cliOutcome(romPath), cliExpected(expected));
}

bool sameOutcome(const QString &romPath, const QString &expected)
{
    return openOutcome(romPath) == expected && cliOutcome(romPath) == cliExpected(expected);
}

QString openError(const QString &path)
{
    return QString::fromStdString(EFOpenError(path.toStdString()).what()) + QLatin1Char('.');
}

QByteArray rom(std::size_t size, char variant)
{
    return fixture::bytesOf(robust::makeRom(size, variant, 3));
}

// A file of that size that takes no disk space, with the header's size code.
bool sparseFile(const QString &path, qint64 size, char variantByte, char sizeCode = 0)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) && file.seek(variantOffset)
        && file.write(&variantByte, 1) == 1 && file.seek(romSizeCodeOffset) && file.write(&sizeCode, 1) == 1;
}

// Garbage with no line that could start a section.
QByteArray garbage(int size)
{
    std::mt19937 random(11);
    QByteArray bytes(size, '\0');
    for (char &c : bytes) {
        c = static_cast<char>(random());
        if (c == '[')
            c = '{';
    }
    return bytes;
}

} // namespace

class TestBadInputs : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString startDir;
    QString romPath() const { return dir.filePath(QStringLiteral("rom.gb")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("offsets.ini")); }

private slots:
    void initTestCase() { startDir = QDir::currentPath(); }
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        QVERIFY(QDir::setCurrent(dir.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startDir); }

    void badRoms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // %1: the ROM path given
        const QString openFailed = QStringLiteral("Unable to open file \"%1\".");
        QTest::newRow("empty file") << "empty" << invalidRom;
        QTest::newRow("316 bytes") << "316" << invalidRom;
        QTest::newRow("317 bytes") << "317" << nameRed + ": Youngster, Bug Catcher";
        QTest::newRow("folder as ROM path") << "folder" << openFailed;
        QTest::newRow("dangling symlink") << "dangling" << openFailed;
        QTest::newRow("a file as a folder in the path") << "notdir" << openFailed;
        // Qt takes file names as UTF-8; a name that is not cannot be reached.
        QTest::newRow("file name with invalid UTF-8") << "badname" << openFailed;
        // Sizes: no Game Boy ROM is larger than 8 MiB, and one shorter than
        // its header says is cut short (told, and opened read-only); a hack
        // may have made it larger.
        const QString tooLarge = QStringLiteral(
            "\"%1\" holds %2, more than the largest Game Boy ROM (8 MiB), so it was not opened.");
        QTest::newRow("8 MiB, the largest") << "8MiB" << nameBlue + ": Youngster, Bug Catcher";
        QTest::newRow("8 MiB and a byte") << "8MiB+1" << tooLarge.arg("%1", "8388609 bytes (8.0 MiB)");
        QTest::newRow("64 MiB") << "64MiB" << tooLarge.arg("%1", "67108864 bytes (64 MiB)");
        QTest::newRow("3 GiB") << "3GiB" << tooLarge.arg("%1", "3221225472 bytes (3 GiB)");
        QTest::newRow("2 MiB, expanded") << "2MiB" << nameBlue + ": Youngster, Bug Catcher";
        QTest::newRow("the first 100,000 bytes of 1 MiB") << "cut"
                                                          << "\"%1\" is shorter than a " + nameRed
                + " ROM: it holds 100000 bytes (97.7 KiB), and its header gives 1048576 bytes (1 MiB). The "
                  "file "
                  "is cut short.";
        // sysfs files claim 4096 bytes and give fewer.
        QTest::newRow("fewer bytes than its size") << "sysfs" << QStringLiteral("Stream read error.");
    }
    void badRoms()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QVERIFY(fixture::writeFile(iniPath(), twoClasses));
        QString path = romPath();
        QByteArray rawName;
        if (kind == "empty")
            QVERIFY(fixture::writeFile(path, {}));
        else if (kind == "316")
            QVERIFY(fixture::writeFile(path, rom(316, 'R')));
        else if (kind == "317")
            QVERIFY(fixture::writeFile(path, rom(317, 'R')));
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.gb")), path));
        else if (kind == "notdir") {
            QVERIFY(fixture::writeFile(path, rom(1024, 'R')));
            path += QStringLiteral("/rom.gb");
        } else if (kind == "badname") {
            rawName = QFile::encodeName(dir.path()) + "/rom\xff.gb";
            const QByteArray bytes = rom(1024, 'R');
            FILE *file = std::fopen(rawName.constData(), "wb");
            QVERIFY(file && std::fwrite(bytes.data(), 1, bytes.size(), file) == std::size_t(bytes.size()));
            std::fclose(file);
            path = QFile::decodeName(rawName);
        } else if (kind == "8MiB")
            QVERIFY(sparseFile(path, 8 << 20, 'B', 0x08));
        else if (kind == "8MiB+1")
            QVERIFY(sparseFile(path, (8 << 20) + 1, 'B', 0x08));
        else if (kind == "64MiB")
            QVERIFY(sparseFile(path, 64 << 20, 'B'));
        else if (kind == "3GiB")
            QVERIFY(sparseFile(path, qint64(3) << 30, 'B'));
        else if (kind == "2MiB")
            QVERIFY(sparseFile(path, 2 << 20, 'B', 0x05));
        else if (kind == "cut") {
            QByteArray bytes = rom(100'000, 'R');
            bytes[romSizeCodeOffset] = 0x05;
            QVERIFY(fixture::writeFile(path, bytes));
        } else if (kind == "sysfs") {
            path = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
            if (QFileInfo(path).size() <= fixture::readFile(path).size())
                QSKIP("no sysfs file that reads short here");
        }

        verifyOutcome(path, expected.contains("%1") ? expected.arg(path) : expected);
        if (kind == "cut") {
            // check tells it as a finding.
            std::ostringstream out;
            std::ostringstream err;
            QCOMPARE(cli::run({ QStringLiteral("check"), path }, out, err), 1);
            QVERIFY(QString::fromStdString(out.str()).contains(expected.arg(path) + "\n"));
        }
        if (!rawName.isEmpty())
            ::unlink(rawName.constData()); // QDir cannot name it to remove it
    }

    // A header checksum that a real Game Boy refuses: the window warns at
    // open and still opens it, check finds it. Without Nintendo's logo the
    // boot ROM stops before the checksum, and nothing is said of it.
    void headerChecksum_data()
    {
        QTest::addColumn<bool>("logo");
        QTest::addColumn<int>("off"); // from the checksum the header sums to
        QTest::newRow("right") << true << 0;
        QTest::newRow("wrong") << true << 1;
        QTest::newRow("wrong, no logo") << false << 1;
    }
    void headerChecksum()
    {
        QFETCH(bool, logo);
        QFETCH(int, off);
        QVERIFY(fixture::writeFile(iniPath(), twoClasses));
        QByteArray bytes = rom(0x8000, 'R');
        bytes[romSizeCodeOffset] = 0x00;
        if (logo)
            bytes.replace(0x104, 48,
                QByteArray::fromHex("CEED6666CC0D000B03730083000C000D0008111F8889000EDCCC6EE6DDDDD999BBBB6763"
                                    "6E0EECCCDDDC999FBBB9333E"));
        std::uint8_t sum = 0;
        for (int at = 0x134; at < 0x14D; ++at)
            sum = static_cast<std::uint8_t>(sum - static_cast<std::uint8_t>(bytes[at]) - 1);
        bytes[0x14D] = static_cast<char>(sum + off);
        QVERIFY(fixture::writeFile(romPath(), bytes));
        const bool told = logo && off != 0;
        const auto hex
            = [](int value) { return QString::number(value & 0xFF, 16).toUpper().rightJustified(2, '0'); };
        const QString refused
            = QStringLiteral("The header checksum at 0x14D reads $%1, but the header sums to "
                             "$%2: a real Game Boy will not start this ROM, though emulators "
                             "may.")
                  .arg(hex(sum + off), hex(sum));

        FakeDesktop desktop;
        desktop.fileAnswers = QStringList { romPath() };
        ui::TfrmMain window(desktop);
        window.findChild<QAction *>(QStringLiteral("mnuOpen"))->trigger();
        QVERIFY(window.document());
        // Beside what else it tells of random bytes (that its party code is not the game's).
        const auto warned = std::count_if(desktop.warnings.begin(), desktop.warnings.end(),
            [&](const FakeDesktop::Message &warning) { return warning.text == refused; });
        QCOMPARE(warned, told ? 1 : 0);

        std::ostringstream out;
        std::ostringstream err;
        cli::run({ QStringLiteral("check"), romPath() }, out, err);
        QCOMPARE(QString::fromStdString(out.str()).contains(refused + "\n"), told);
    }

    void badOffsetsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        const QString red = nameRed + QStringLiteral(": ");
        QTest::newRow("dangling symlink") << "dangling" << QByteArray() << notFound;
        // A file that is there is never "not found".
        QTest::newRow("binary garbage")
            << "file" << garbage(64 * 1024)
            << QStringLiteral("The offsets file offsets.ini lists no trainer class.");
        QTest::newRow("binary garbage in a class")
            << "file" << QByteArray("[\x01\xfe\x7f]\n") + garbage(64 * 1024).replace('=', '-')
            << QStringLiteral(
                   "offsets.ini, line 1, [?\uFFFD\x7f]: there is no \"number\" key, and \"\" is an "
                   "invalid integer.");

        QByteArray manyClasses;
        int count = 0;
        for (; manyClasses.size() < 10'000'000; ++count)
            manyClasses += "[Class " + QByteArray::number(count) + "]\nnumber=1\noffset=$"
                + QByteArray::number(count, 16) + "\n";
        QTest::newRow("10 MB of classes")
            << "file" << manyClasses << red + QStringLiteral("%1 classes").arg(count);

        QByteArray remarks = "[Lass]\nnumber=2\noffset=7\n";
        while (remarks.size() < 10'000'000)
            remarks += "; a remark of no consequence, repeated to make the file large\n";
        QTest::newRow("10 MB of remarks") << "file" << remarks << red + QStringLiteral("Lass");

        const QByteArray hugeValue(10'000'000, '7');
        QTest::newRow("10 MB value")
            << "file" << QByteArray("[Lass]\nnumber=") + hugeValue + "\noffset=1\n"
            << QStringLiteral("offsets.ini, line 2, [Lass] number: \"%1\" is an invalid integer.")
                   .arg(QString::fromLatin1(hugeValue));

        QTest::newRow("names with invalid UTF-8")
            << "file" << QByteArray("[Bad\xff]\nnumber=1\noffset=2\n[\xc3(]\nnumber=3\noffset=4\n")
            << red + QStringLiteral("Bad%EF%BF%BD, %EF%BF%BD%28"); // shown with U+FFFD
    }
    void badOffsetsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QVERIFY(fixture::writeFile(romPath(), rom(1024, 'R')));
        if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.ini")), iniPath()));
        else if (kind == "file")
            QVERIFY(fixture::writeFile(iniPath(), contents));
        verifyOutcome(romPath(), expected);
    }

    // Only a regular file is read: opening a FIFO would wait for a writer
    // forever. Each open runs in a child with an alarm, so a hang fails fast.
    void specialFiles_data()
    {
        QTest::addColumn<bool>("asRom");
        QTest::addColumn<QString>("special"); // empty: a FIFO made here
        QTest::newRow("FIFO as ROM") << true << QString();
        QTest::newRow("FIFO as offsets.ini") << false << QString();
        QTest::newRow("device as ROM") << true << QStringLiteral("/dev/null");
        QTest::newRow("device as offsets.ini") << false << QStringLiteral("/dev/null");
    }
    void specialFiles()
    {
        QFETCH(bool, asRom);
        QFETCH(QString, special);
        QVERIFY(fixture::writeFile(romPath(), rom(1024, 'R')));
        if (asRom)
            QVERIFY(fixture::writeFile(iniPath(), twoClasses));
        // offsets.ini is found by that name: the special file stands there.
        const QString place = asRom ? dir.filePath(QStringLiteral("special.gb")) : iniPath();
        if (special.isEmpty())
            QVERIFY(mkfifo(QFile::encodeName(place).constData(), 0644) == 0);
        else
            QVERIFY(QFile::link(special, place));
        const QString romFile = asRom ? place : romPath();
        const QString expected = openError(asRom ? place : QStringLiteral("offsets.ini"));

        const int result = robust::inChild([&] {
            alarm(10);
            return sameOutcome(romFile, expected) ? 'y' : 'n';
        });
        QVERIFY2(result != -1, "the open hung or crashed");
        QCOMPARE(result, int('y'));
    }

    // A file without read permission. Root reads it anyway, so as root the
    // open runs in a child that has become nobody.
    void unreadable_data()
    {
        QTest::addColumn<bool>("romUnreadable");
        QTest::newRow("ROM") << true;
        QTest::newRow("offsets.ini") << false;
    }
    void unreadable()
    {
        QFETCH(bool, romUnreadable);
        QVERIFY(fixture::writeFile(romPath(), rom(1024, 'R')));
        QVERIFY(fixture::writeFile(iniPath(), twoClasses));
        const QString locked = romUnreadable ? romPath() : iniPath();
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        const QString expected = openError(romUnreadable ? romPath() : QStringLiteral("offsets.ini"));

        if (getuid() != 0) {
            verifyOutcome(romPath(), expected);
            return;
        }
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const int result = robust::inChild([&] {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                return 'u';
            return sameOutcome(romPath(), expected) ? 'y' : 'n';
        });
        if (result == 'u')
            QSKIP("cannot become another user here");
        QCOMPARE(result, int('y'));
    }
};

QTEST_MAIN(TestBadInputs)
#include "tst_badinputs.moc"
