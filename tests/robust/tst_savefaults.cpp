// SPDX-License-Identifier: GPL-3.0-or-later

// Saving while the process is killed at random moments: the ROM on disk is
// always exactly the old file or exactly the new one, never a mix, and a
// save afterwards writes the image whole. (Failures before and during a
// write are the core tests' own.)

#include "messages/errors.h"
#include "robustfixtures.h"
#include "rom/romimage.h"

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
        QCOMPARE(saveMessage(second, path), QStringLiteral("saved"));
        QCOMPARE(readFile(path), secondFile);
        // How many kills landed inside a save depends on the machine's load;
        // where none did, the run showed nothing of saving interrupted.
        if (inside == 0)
            QSKIP("no kill landed inside a save on this machine");
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
