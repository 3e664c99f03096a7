// Bad inputs through the open path of the core (the ROM load, the variant
// check and the class-table load, as the open command runs them) and
// through corvelle-cli's dump. Each row ends in the message the user is
// shown, the same in both, never in a crash or a hang.

#include "cli.h"
#include "config/classtable.h"
#include "data/errors.h"
#include "data/romimage.h"
#include "robustfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <sstream>

using namespace corvelle;

namespace {

const QByteArray twoClasses
    = "[Youngster]\nnumber=13\noffset=$39D99\n[Bug Catcher]\nnumber=14\noffset=$39DCE\n";
const QString invalidRom = QStringLiteral("invalid ROM");
const QString notFound = QStringLiteral("offsets.ini not found");

// What the open command ends with: the error's message, its own two
// reactions, or the game and the classes it lists (names percent-encoded
// past ASCII, so that raw bytes show).
QString openOutcome(const QString &romPath, const QString &iniPath)
{
    try {
        const RomImage image = loadRom(romPath);
        const std::string game = gameNameOf(image);
        if (game.empty())
            return invalidRom;
        const ClassTable table = loadClassTable(iniPath);
        if (table.empty())
            return notFound;
        if (table.size() > 3)
            return QString::fromStdString(game) + QStringLiteral(": %1 classes").arg(table.size());
        QStringList names;
        for (const auto &name : table.names)
            names << QString::fromLatin1(QByteArray::fromStdString(name).toPercentEncoding(" "));
        return QString::fromStdString(game) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    } catch (const Exception &error) {
        return QString::fromStdString(error.what());
    }
}

// corvelle-cli dump on the same files: its exit code and the first line of
// what it tells on stderr.
QString cliOutcome(const QString &romPath, const QString &iniPath)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code
        = cli::run({ QStringLiteral("dump"), romPath, QStringLiteral("--ini"), iniPath }, out, err);
    const std::string message = err.str();
    return QStringLiteral("exit %1: ").arg(code)
        + QString::fromStdString(message.substr(0, message.find('\n')));
}

// What the CLI says where the open command ends with that outcome.
QString cliExpected(const QString &outcome, const QString &iniPath)
{
    if (outcome == invalidRom)
        return QStringLiteral("exit 1: Invalid ROM.");
    if (outcome == notFound)
        return QStringLiteral("exit 1: Configuration file, %1, not found.").arg(iniPath);
    if (outcome.startsWith(QString::fromUtf8(nameRed)) || outcome.startsWith(QString::fromUtf8(nameBlue)))
        return QStringLiteral("exit 0: ");
    return QStringLiteral("exit 1: ") + outcome;
}

// Both ways in, one expected outcome.
void verifyOutcome(const QString &romPath, const QString &iniPath, const QString &expected)
{
    QCOMPARE(openOutcome(romPath, iniPath), expected);
    QCOMPARE(cliOutcome(romPath, iniPath), cliExpected(expected, iniPath));
}

QString openError(const QString &path)
{
    return QString::fromStdString(EFOpenError(path.toStdString()).what());
}

QByteArray rom(std::size_t size, char variant)
{
    return fixture::bytesOf(robust::makeRom(size, variant, 3));
}

// A file of that size that takes no disk space.
bool sparseFile(const QString &path, qint64 size, char variantByte)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size) && file.seek(variantOffset)
        && file.write(&variantByte, 1) == 1;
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
    QString romPath() const { return dir.filePath(QStringLiteral("rom.gb")); }
    QString iniPath() const { return dir.filePath(QStringLiteral("offsets.ini")); }

private slots:
    void init()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void badRoms_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // %1: the ROM path given
        const QString openFailed = QStringLiteral("Unable to open file \"%1\"");
        QTest::newRow("empty file") << "empty" << invalidRom;
        QTest::newRow("316 bytes") << "316" << invalidRom;
        QTest::newRow("317 bytes") << "317" << QString::fromUtf8(nameRed) + ": Youngster, Bug Catcher";
        QTest::newRow("folder as ROM path") << "folder" << openFailed;
        QTest::newRow("dangling symlink") << "dangling" << openFailed;
        QTest::newRow("a file as a folder in the path") << "notdir" << openFailed;
        // Qt takes file names as UTF-8; a name that is not cannot be reached.
        QTest::newRow("file name with invalid UTF-8") << "badname" << openFailed;
        QTest::newRow("64 MiB") << "64MiB" << QString::fromUtf8(nameBlue) + ": Youngster, Bug Catcher";
        QTest::newRow("over 2 GiB") << "2GiB" << QStringLiteral("Stream read error");
        // sysfs files claim 4096 bytes and give fewer.
        QTest::newRow("fewer bytes than its size") << "sysfs" << QStringLiteral("Stream read error");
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
        } else if (kind == "64MiB")
            QVERIFY(sparseFile(path, 64 << 20, 'B'));
        else if (kind == "2GiB")
            QVERIFY(sparseFile(path, maxRomSize + 1, 'B'));
        else if (kind == "sysfs") {
            path = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
            if (QFileInfo(path).size() <= fixture::readFile(path).size())
                QSKIP("no sysfs file that reads short here");
        }

        verifyOutcome(path, iniPath(), expected.contains("%1") ? expected.arg(path) : expected);
        if (!rawName.isEmpty())
            ::unlink(rawName.constData()); // QDir cannot name it to remove it
    }

    void badOffsetsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("expected");
        const QString red = QString::fromUtf8(nameRed) + QStringLiteral(": ");
        QTest::newRow("missing") << "missing" << QByteArray() << notFound;
        QTest::newRow("a folder") << "folder" << QByteArray() << notFound;
        QTest::newRow("dangling symlink") << "dangling" << QByteArray() << notFound;
        QTest::newRow("binary garbage") << "file" << garbage(64 * 1024) << notFound;
        QTest::newRow("binary garbage in a class")
            << "file" << QByteArray("[\x01\xfe\x7f]\n") + garbage(64 * 1024).replace('=', '-')
            << QStringLiteral("\"\" is an invalid integer");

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
            << QStringLiteral("\"%1\" is an invalid integer").arg(QString::fromLatin1(hugeValue));

        QTest::newRow("names with invalid UTF-8")
            << "file" << QByteArray("[Bad\xff]\nnumber=1\noffset=2\n[\xc3(]\nnumber=3\noffset=4\n")
            << red + QStringLiteral("Bad%FF, %C3%28");
    }
    void badOffsetsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QString, expected);
        QVERIFY(fixture::writeFile(romPath(), rom(1024, 'R')));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(iniPath()));
        else if (kind == "dangling")
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.ini")), iniPath()));
        else if (kind == "file")
            QVERIFY(fixture::writeFile(iniPath(), contents));
        verifyOutcome(romPath(), iniPath(), expected);
    }

    // Every form of a value that is not an integer, as written in the file;
    // "shown" is the text the message quotes once the line is read.
    void conversionErrors_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("shown");
        const auto row = [](const char *name, const QByteArray &line, const QByteArray &shown) {
            QTest::newRow(name) << line << shown;
        };
        row("missing key", "", "");
        row("empty value", "offset=", "");
        row("lone minus", "offset=-", "-");
        row("lone plus", "offset=+", "+");
        row("lone $", "offset=$", "$");
        row("lone 0x", "offset=0x", "0x");
        row("lone x", "offset=x", "x");
        row("lone %", "offset=%", "%");
        row("lone &", "offset=&", "&");
        row("sign then blank", "offset=- 5", "- 5");
        row("two signs", "offset=--5", "--5");
        row("sign after prefix", "offset=$-5", "$-5");
        row("blank inside", "offset=1 2", "1 2");
        row("point", "offset=12.0", "12.0");
        row("hex digits without prefix", "offset=1F", "1F");
        row("not binary", "offset=%102", "%102");
        row("not octal", "offset=&18", "&18");
        row("not hex", "offset=$1G", "$1G");
        row("decimal above range", "offset=2147483648", "2147483648");
        row("decimal below range", "offset=-2147483649", "-2147483649");
        row("hex above 32 bits", "offset=$100000000", "$100000000");
        row("binary above 32 bits", "offset=%1" + QByteArray(32, '0'), "%1" + QByteArray(32, '0'));
        row("octal above 32 bits", "offset=&40000000000", "&40000000000");
        row("256 characters", "offset=" + QByteArray(255, '0') + "1", QByteArray(255, '0') + "1");
        row("remark after the value", "offset=5 ; five", "5 ; five");
        row("blank inside quotes", "offset=\"12 \"", "12 ");
        row("one quotation mark", "offset=\"12", "\"12");
        row("mixed quotes", "offset='12\"", "'12\"");
    }
    void conversionErrors()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, shown);
        QVERIFY(fixture::writeFile(romPath(), rom(1024, 'R')));
        QVERIFY(fixture::writeFile(iniPath(), "[Lass]\nnumber=1\n" + line + "\n"));
        verifyOutcome(romPath(), iniPath(), "\"" + QString::fromLatin1(shown) + "\" is an invalid integer");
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
        QVERIFY(fixture::writeFile(iniPath(), twoClasses));
        if (special.isEmpty()) {
            special = dir.filePath(QStringLiteral("fifo"));
            QVERIFY(mkfifo(QFile::encodeName(special).constData(), 0644) == 0);
        }
        const QString romFile = asRom ? special : romPath();
        const QString iniFile = asRom ? iniPath() : special;
        const QString expected = openError(special);

        const int result = robust::inChild([&] {
            alarm(10);
            const bool same = openOutcome(romFile, iniFile) == expected
                && cliOutcome(romFile, iniFile) == cliExpected(expected, iniFile);
            return same ? 'y' : 'n';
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
        const QString expected = openError(locked);

        if (getuid() != 0) {
            verifyOutcome(romPath(), iniPath(), expected);
            return;
        }
        QVERIFY(chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const int result = robust::inChild([&] {
            const gid_t nobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                return 'u';
            const bool same = openOutcome(romPath(), iniPath()) == expected
                && cliOutcome(romPath(), iniPath()) == cliExpected(expected, iniPath());
            return same ? 'y' : 'n';
        });
        if (result == 'u')
            QSKIP("cannot become another user here");
        QCOMPARE(result, int('y'));
    }
};

QTEST_GUILESS_MAIN(TestBadInputs)
#include "tst_badinputs.moc"
