// Saving under injected faults. After each fault the ROM on disk is exactly
// the old file or exactly the new one, never a mix; the edited image stays
// in memory, so a save after the fault is gone writes the edit.
// Runs as root in CI, where permission bits stop nothing, so every fault
// here is one that stops root too.

#include "data/errors.h"
#include "data/party.h"
#include "data/romimage.h"
#include "robustfixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>

using namespace corvelle;
using fixture::bytesOf;
using fixture::readFile;

namespace {

constexpr std::int32_t partyAt = 0x200;

// A ROM file on disk, loaded, with a party edited in memory but not saved.
struct Scene {
    QTemporaryDir dir;
    QString path;
    QByteArray oldFile;
    RomImage image;
    QByteArray newFile;

    explicit Scene(const QString &relativePath, std::size_t size = 64 * 1024)
    {
        path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        RomImage rom = robust::makeRom(size, 'R', 7);
        const std::uint8_t record[] = { 0x05, 0x99, 0x09, 0x00 }; // level 5, Bulbasaur, Ivysaur
        for (int k = 0; k < 4; ++k)
            rom.setByte(partyAt + k, record[k]);
        oldFile = bytesOf(rom);
        if (!fixture::writeFile(path, oldFile))
            qFatal("cannot write the fixture");
        image = loadRom(path);

        Party party;
        if (!findParty(image, partyAt, party))
            qFatal("fixture party not found");
        PartyEdit edit;
        edit.level = 42;
        edit.members = { { 0, 3 }, { 0, 4 } };
        writeParty(image, party, edit);
        newFile = bytesOf(image);
    }

    // What the folder holds besides the ROM: a failed save must leave
    // no temporary file behind.
    QStringList strays() const
    {
        QStringList names = QDir(QFileInfo(path).absolutePath())
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        names.removeAll(QFileInfo(path).fileName());
        return names;
    }
};

QString createError(const QString &path)
{
    return QString::fromStdString(EFCreateError(path.toStdString()).what());
}

QString saveMessage(const RomImage &image, const QString &path)
{
    try {
        saveRom(image, path);
        return QStringLiteral("saved");
    } catch (const Exception &error) {
        return QString::fromStdString(error.what());
    }
}

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void vanishedParentFolder()
    {
        Scene scene(QStringLiteral("roms/rom.gb"));
        const QString folder = QFileInfo(scene.path).absolutePath();
        QVERIFY(QDir(folder).removeRecursively());

        QCOMPARE(saveMessage(scene.image, scene.path), createError(scene.path));
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(bytesOf(scene.image), scene.newFile);

        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(saveMessage(scene.image, scene.path), QStringLiteral("saved"));
        QCOMPARE(readFile(scene.path), scene.newFile);
    }

    void romPathReplacedByFolder()
    {
        Scene scene(QStringLiteral("rom.gb"));
        QVERIFY(QFile::remove(scene.path));
        QVERIFY(QDir().mkdir(scene.path));
        const QString inside = scene.path + QStringLiteral("/keep.txt");
        QVERIFY(fixture::writeFile(inside, "kept"));

        QCOMPARE(saveMessage(scene.image, scene.path), createError(scene.path));
        QVERIFY(QFileInfo(scene.path).isDir());
        QCOMPARE(
            QDir(scene.path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "keep.txt" });
        QCOMPARE(readFile(inside), QByteArray("kept"));
        QCOMPARE(scene.strays(), QStringList());
        QCOMPARE(bytesOf(scene.image), scene.newFile);

        QVERIFY(QDir(scene.path).removeRecursively());
        QCOMPARE(saveMessage(scene.image, scene.path), QStringLiteral("saved"));
        QCOMPARE(readFile(scene.path), scene.newFile);
    }

    // A file-size limit in a child makes the disk "fill up" at a chosen
    // byte, for root as for anyone.
    void diskFillsUpMidWrite_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("expected");
        const qint64 size = 64 * 1024;
        const QString writeError = QString::fromStdString(EWriteError().what());
        QTest::newRow("no room at all") << qint64(0) << writeError;
        QTest::newRow("one byte") << qint64(1) << writeError;
        QTest::newRow("below the write buffer") << qint64(16 * 1024 - 1) << writeError;
        QTest::newRow("half") << size / 2 << writeError;
        QTest::newRow("one byte short") << size - 1 << writeError;
        QTest::newRow("just enough") << size << QStringLiteral("saved");
    }
    void diskFillsUpMidWrite()
    {
        QFETCH(qint64, limit);
        QFETCH(QString, expected);
        Scene scene(QStringLiteral("rom.gb"));

        const int kind = robust::inChild([&] {
            signal(SIGXFSZ, SIG_IGN);
            rlimit fsize {};
            getrlimit(RLIMIT_FSIZE, &fsize);
            fsize.rlim_cur = static_cast<rlim_t>(limit);
            if (setrlimit(RLIMIT_FSIZE, &fsize) != 0)
                return 'L';
            try {
                saveRom(scene.image, scene.path);
                return 'S';
            } catch (const EWriteError &) {
                return 'W';
            } catch (const Exception &) {
                return 'E';
            }
        });
        QVERIFY2(kind == 'S' || kind == 'W', qPrintable(QStringLiteral("child reported %1").arg(kind)));
        QCOMPARE(
            kind == 'S' ? QStringLiteral("saved") : QString::fromStdString(EWriteError().what()), expected);

        QCOMPARE(readFile(scene.path), kind == 'S' ? scene.newFile : scene.oldFile);
        QCOMPARE(scene.strays(), QStringList());

        // The disk has room again: the edit still held in memory is saved.
        QCOMPARE(bytesOf(scene.image), scene.newFile);
        QCOMPARE(saveMessage(scene.image, scene.path), QStringLiteral("saved"));
        QCOMPARE(readFile(scene.path), scene.newFile);
    }

    // A child saves two large images in turn, without pause, and is killed
    // at a random moment; then the file must be one image or the other,
    // whole. Many kills, bounded in number and time.
    void killedWhileSaving()
    {
        constexpr std::size_t size = 8 * 1024 * 1024;
        constexpr int maxKills = 300;
        constexpr qint64 maxMillis = 20000;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.gb"));
        const RomImage first = robust::makeRom(size, 'R', 1);
        const RomImage second = robust::makeRom(size, 'B', 2);
        const QByteArray firstFile = bytesOf(first);
        const QByteArray secondFile = bytesOf(second);

        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 3; ++i)
            saveRom(first, path);
        const qint64 saveMicros = std::max<qint64>(timer.nsecsElapsed() / 3000, 1000);

        std::mt19937 random(20240611);
        std::uniform_int_distribution<qint64> delay(0, 3 * saveMicros);
        int kills = 0;
        int saves = 0;
        int inside = 0; // kills that landed while a save was running
        int leftovers = 0;
        int torn = 0;
        timer.restart();
        while (kills < maxKills && timer.elapsed() < maxMillis) {
            int fds[2];
            QVERIFY(pipe2(fds, O_NONBLOCK) == 0);
            const pid_t pid = fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                close(fds[0]);
                // "b" as a save begins, "e" when it has ended.
                for (unsigned n = 0;; ++n) {
                    [[maybe_unused]] auto written = write(fds[1], "b", 1);
                    try {
                        saveRom(n % 2 ? second : first, path);
                    } catch (...) {
                        _exit(1);
                    }
                    written = write(fds[1], "e", 1);
                }
            }
            close(fds[1]);
            usleep(static_cast<useconds_t>(delay(random)));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            QVERIFY2(WIFSIGNALED(status), "the saving child stopped on its own");
            ++kills;
            char buffer[256];
            char last = 0;
            for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
                saves += static_cast<int>(std::count(buffer, buffer + got, 'e'));
                last = buffer[got - 1];
            }
            close(fds[0]);
            if (last == 'b')
                ++inside;

            const QByteArray onDisk = readFile(path);
            if (onDisk != firstFile && onDisk != secondFile)
                ++torn;
            // Where the temporary file has a name, a kill before the rename
            // leaves it behind; it is not the ROM. (On Linux it usually
            // has none until it replaces the ROM.)
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            for (const QString &name : left) {
                if (name != QLatin1String("big.gb")) {
                    ++leftovers;
                    QFile::remove(dir.filePath(name));
                }
            }
        }
        qInfo("%d kills (%d inside a save), %d saves completed, %d torn files, %d temporary files left, "
              "in %lld ms (one save %lld us)",
            kills, inside, saves, torn, leftovers, timer.elapsed(), saveMicros);
        QCOMPARE(torn, 0);
        QVERIFY2(kills >= 50, "too few kills to mean anything");
        QVERIFY2(inside >= kills / 2, "too few kills landed inside a save");

        QCOMPARE(saveMessage(second, path), QStringLiteral("saved"));
        QCOMPARE(readFile(path), secondFile);
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
