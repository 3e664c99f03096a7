// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/release.h"
#include "messages/errors.h"
#include "rom/romimage.h"
#include "romfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvelle;

namespace {

// Claims `claimed` bytes but can deliver only `data`: a file that shrinks
// while it is read, or a medium that fails part-way.
class ShortDevice : public QIODevice {
public:
    // The data is taken over by move, and `claimed` is what size() will report, so a reader sized
    // by size() expects more bytes than are ever delivered.
    ShortDevice(QByteArray data, qint64 claimed)
        : data_(std::move(data))
        , claimed_(claimed)
    {
    }
    // Reporting the claimed size rather than data_.size() is what makes the reader ask for bytes
    // that never come; with 300 bytes of data and a claim of 400, a reader stops 100 bytes short.
    qint64 size() const override { return claimed_; }

protected:
    // Hands out the next unread part of data_. With 300 bytes and a 400-byte request, the first
    // call copies 300 and the second finds n = 0 and returns -1, an error rather than a quiet end
    // of data, so readRom must report it.
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = qMin(max, qint64(data_.size()) - done_);
        if (n <= 0)
            return -1;
        memcpy(out, data_.constData() + done_, size_t(n));
        done_ += n;
        return n;
    }
    // The device is only ever read, so every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 claimed_;
    // How many bytes of data_ have been handed out so far; readData copies from this offset and
    // advances it.
    qint64 done_ = 0;
};

// Takes at most `room` bytes, then fails, like a disk that fills up; and at
// most `chunk` bytes a call, like a device that writes part of a request.
class FailDevice : public QIODevice {
public:
    // The device opens itself write-only, so a test can pass it straight to a writer.
    FailDevice(qint64 room, qint64 chunk)
        : room_(room)
        , chunk_(chunk)
    {
        open(QIODevice::WriteOnly);
    }
    const QByteArray &written() const { return written_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Accepts what fits into both the chunk and the remaining room. With room 2500 and chunk 700,
    // calls take 700, 700, 700 and then 400, and the next call finds n = 0 and fails, so a writer
    // must loop and must treat -1 as an error.
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 n = qMin(qMin(size, chunk_), room_ - written_.size());
        if (n <= 0)
            return -1;
        written_.append(data, n);
        return n;
    }

private:
    qint64 room_;
    qint64 chunk_;
    QByteArray written_;
};

// Exit codes by which the forked child in saveThatRunsOutOfRoom reports how its save ended; the
// parent accepts only WriteError.
enum ChildExit { Saved = 0, WriteError = 10, CreateError = 11, OtherError = 12, ImageChanged = 13 };

} // namespace

class TestRomImage : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // dir_ is shared by every test and never emptied between them, so names must not clash across
    // tests.
    QString path(const QString &name) const { return dir_.filePath(name); }

private slots:
    // Every test writes into dir_, so it must exist before any of them runs.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Only upper-case R, B and Y name a game, and only in images of at least 317 bytes: the
    // 316-byte and empty rows give none. The size can be far larger, as the 1 MiB row shows.
    void loadAndVariant_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("gamename");
        QTest::newRow("R") << 317 << 0x52 << "Pokémon Red";
        QTest::newRow("B") << 317 << 0x42 << "Pokémon Blue";
        QTest::newRow("B, 1 MiB") << (1 << 20) << 0x42 << "Pokémon Blue";
        QTest::newRow("Y") << 317 << 0x59 << "Pokémon Yellow";
        QTest::newRow("lower-case r") << 317 << 0x72 << "";
        QTest::newRow("lower-case y") << 317 << 0x79 << "";
        QTest::newRow("lower-case b") << 317 << 0x62 << "";
        QTest::newRow("0x00") << 317 << 0x00 << "";
        QTest::newRow("0xFF") << 4096 << 0xFF << "";
        QTest::newRow("316 bytes") << 316 << 0x52 << "";
        QTest::newRow("empty") << 0 << 0x52 << "";
    }
    void loadAndVariant()
    {
        QFETCH(int, size);
        QFETCH(int, variant);
        QFETCH(QString, gamename);
        const QByteArray bytes = fixture::romBytes(size, char(variant));
        QVERIFY(fixture::writeFile(path("variant.gb"), bytes));

        const RomImage image = loadRom(path("variant.gb"));
        QCOMPARE(fixture::bytesOf(image), bytes);
        QCOMPARE(QString::fromStdString(gameNameOf(image)), gamename);
        // The release answers with the game, once.
        const auto rom = releaseOf(image);
        QCOMPARE(rom.has_value(), !gamename.isEmpty());
        if (rom) {
            QCOMPARE(
                QString::fromUtf8(rom->variant->gameName.data(), qsizetype(rom->variant->gameName.size())),
                gamename);
            // Releases are compared by address: Yellow has its own, and Red and Blue share one.
            QCOMPARE(rom->release, variant == 'Y' ? &yellowRelease : &redBlueRelease);
        }
    }

    // The header is put at titleOffset. The title ends at the first 0x00, after the whole field,
    // or where the image ends, whichever comes first.
    void title_data()
    {
        QTest::addColumn<QByteArray>("header"); // from 0x134
        QTest::addColumn<QString>("title");
        QTest::newRow("padded with 0x00") << QByteArray("POKEMON RED\0\0\0\0\0", 16) << "POKEMON RED";
        QTest::newRow("ended by the colour flag")
            << QByteArray("POKEMON YELLOW\0\x80", 16) << "POKEMON YELLOW";
        QTest::newRow("all sixteen") << QByteArray("ABCDEFGHIJKLMNOP") << "ABCDEFGHIJKLMNOP";
        QTest::newRow("none") << QByteArray(16, '\0') << "";
        QTest::newRow("the image ends in it") << QByteArray("POKE") << "POKE";
    }
    void title()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, title);
        // fixture::romBytes(titleOffset) gives an image that ends just where the title begins, so
        // the header row decides what follows.
        QByteArray bytes = fixture::romBytes(titleOffset) + header;
        // When the header fills the whole title field, bytes that are not 0x00 are added after it,
        // so the title must stop at the field's length and not run on into them. A shorter header,
        // as in the "POKE" row, is left as the image's end.
        if (bytes.size() == titleOffset + titleLength)
            bytes += QByteArray(64, 'X');
        const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        QCOMPARE(QString::fromStdString(titleOf(image)), title);
    }

    // Reassigning the image from a larger and then a smaller file must leave only the smaller
    // one's bytes, with no tail left from the earlier load.
    void laterLoadTakesTheNewFileSize()
    {
        const QByteArray small = fixture::romBytes(400, 'B');
        const QByteArray large = fixture::romBytes(70000, 'R');
        QVERIFY(fixture::writeFile(path("small.gb"), small));
        QVERIFY(fixture::writeFile(path("large.gb"), large));

        RomImage image = loadRom(path("small.gb"));
        image = loadRom(path("large.gb"));
        QCOMPARE(fixture::bytesOf(image), large);
        image = loadRom(path("small.gb"));
        QCOMPARE(fixture::bytesOf(image), small);
    }

    void openErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << "missing.gb";
        QTest::newRow("folder") << "folder.gb";
        QTest::newRow("cannot be opened") << "socket.gb";
    }
    void openErrors()
    {
        QFETCH(QString, name);
        QVERIFY(QDir(dir_.path()).mkpath("folder.gb"));
        // dir_ outlives each data row, so the unopenable file is made only on the first row that
        // needs it.
        if (!QFileInfo::exists(path("socket.gb")))
            QVERIFY(fixture::makeUnopenableFile(path("socket.gb")));
        const QString target = path(name);
        QCOMPARE(fixture::messageOf<EFOpenError>([&] { loadRom(target); }),
            "Unable to open file \"" + target + "\"");
    }

    void readThatEndsEarly()
    {
        ShortDevice device(fixture::romBytes(300), 400);
        // Unbuffered keeps QIODevice from reading ahead, so each read reaches readData directly.
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QCOMPARE(fixture::messageOf<EReadError>([&] { readRom(device); }), "Stream read error");
    }

    void bytesOutsideTheImage()
    {
        RomImage image(std::vector<std::uint8_t> { 1, 2, 3 });
        // The extremes of int32 are tried as well, so no offset sum or sign conversion can wrap
        // into range.
        for (std::int32_t p : { -1, 3, INT32_MIN, INT32_MAX }) {
            QCOMPARE(image.byteAt(p), std::nullopt);
            QVERIFY(!image.setByte(p, 9));
        }
        // An offset inside the image still writes, so the failures above come from the range check
        // alone.
        QVERIFY(image.setByte(2, 9));
        QCOMPARE(image.bytes(), (std::vector<std::uint8_t> { 1, 2, 9 }));
    }

    void unchangedSaveIsIdentical()
    {
        const QByteArray bytes = fixture::romBytes(64 * 1024, 'B');
        QVERIFY(fixture::writeFile(path("same.gb"), bytes));
        saveRom(loadRom(path("same.gb")), path("same.gb"));
        QCOMPARE(fixture::readFile(path("same.gb")), bytes);
    }

    void saveCreatesANewFile()
    {
        const RomImage image(std::vector<std::uint8_t>(1000, 0x5A));
        QVERIFY(!QFileInfo::exists(path("new.gb")));
        saveRom(image, path("new.gb"));
        QCOMPARE(fixture::readFile(path("new.gb")), fixture::bytesOf(image));
    }

    // The saved file must be cut to the image's 100 bytes; no tail of the old 5000 may remain.
    void saveReplacesALargerFile()
    {
        QVERIFY(fixture::writeFile(path("shrink.gb"), fixture::romBytes(5000)));
        const RomImage image(std::vector<std::uint8_t>(100, 0x11));
        saveRom(image, path("shrink.gb"));
        QCOMPARE(fixture::readFile(path("shrink.gb")), fixture::bytesOf(image));
    }

    void saveThroughSymlinkWritesItsTarget()
    {
        QVERIFY(fixture::writeFile(path("target.gb"), fixture::romBytes(500)));
        // The link's target is relative, so it resolves against the link's own folder. The save
        // must write through it and leave the link a link.
        QVERIFY(QFile::link("target.gb", path("link.gb")));
        const RomImage image(std::vector<std::uint8_t>(500, 0x33));
        saveRom(image, path("link.gb"));
        QVERIFY(QFileInfo(path("link.gb")).isSymLink());
        QCOMPARE(fixture::readFile(path("target.gb")), fixture::bytesOf(image));
    }

    // The save fails before it writes; once the fault is gone, the same
    // image saves.
    void saveThatCannotCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder missing") << "gone/rom.gb";
        QTest::newRow("folder in the file's place") << "romfolder.gb";
    }
    void saveThatCannotCreate()
    {
        QFETCH(QString, name);
        // A directory of its own lets the faults be made and then removed without touching dir_.
        QTemporaryDir own;
        QVERIFY(QDir(own.path()).mkpath("romfolder.gb"));
        // A file inside the folder shows that a failed save neither removed nor replaced it.
        QVERIFY(fixture::writeFile(own.filePath("romfolder.gb/inside"), "kept"));
        const RomImage image(std::vector<std::uint8_t>(600, 0x44));
        const auto before = image.bytes();
        const QString target = own.filePath(name);
        QCOMPARE(fixture::messageOf<EFCreateError>([&] { saveRom(image, target); }),
            "Unable to create file \"" + target + "\"");
        QCOMPARE(image.bytes(), before);
        QVERIFY(!QFileInfo::exists(own.filePath("gone")));
        QVERIFY(QFileInfo(own.filePath("romfolder.gb")).isDir());
        QCOMPARE(QDir(own.filePath("romfolder.gb"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "inside" });
        QCOMPARE(fixture::readFile(own.filePath("romfolder.gb/inside")), QByteArray("kept"));

        // Removing the folder and creating "gone" clears the fault of either row, so the same
        // target then saves.
        QVERIFY(QDir(own.filePath("romfolder.gb")).removeRecursively());
        QVERIFY(QDir(own.path()).mkpath("gone"));
        saveRom(image, target);
        QCOMPARE(fixture::readFile(target), fixture::bytesOf(image));
    }

    // A device that fails part-way: the write error reaches the caller.
    void writeThatFailsPartWay_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<qint64>("chunk");
        QTest::addColumn<bool>("written");
        // Must match the 5000 bytes written in writeThatFailsPartWay.
        const qint64 size = 5000;
        QTest::newRow("no room") << qint64(0) << size << false;
        QTest::newRow("one byte") << qint64(1) << size << false;
        QTest::newRow("half") << size / 2 << qint64(700) << false;
        QTest::newRow("one byte short") << size - 1 << size << false;
        QTest::newRow("just enough") << size << size << true;
        // 7-byte pieces take 714 full calls and one of 2 bytes; success here proves the writer
        // loops over partial writes.
        QTest::newRow("in small pieces") << size << qint64(7) << true;
    }
    void writeThatFailsPartWay()
    {
        QFETCH(qint64, room);
        QFETCH(qint64, chunk);
        QFETCH(bool, written);
        const QByteArray bytes = fixture::romBytes(5000);
        const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        FailDevice device(room, chunk);
        // messageOf gives an empty string when nothing is thrown, which the rows that fit compare
        // against.
        const QString message = fixture::messageOf<EWriteError>([&] { writeRom(image, device); });
        QCOMPARE(message, written ? QString() : QStringLiteral("Stream write error"));
        if (written)
            QCOMPARE(device.written(), bytes);
        // The backup is written by the same loop: it knows when it did not get every byte.
        FailDevice backup(room, chunk);
        // A fresh device with the same limits, because the first one has already taken its bytes.
        QCOMPARE(writeAll(image.bytes(), backup), written);
    }

    // The disk fills up mid-write, for real: a child process under a small
    // file-size limit saves, and reports the error kind through its exit
    // code. The old file stays whole.
    void saveThatRunsOutOfRoom()
    {
        // A separate directory, so the entry list below sees only this test's files.
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QString rom = own.filePath("rom.gb");
        const QByteArray old = fixture::romBytes(64 * 1024, 'R');
        QVERIFY(fixture::writeFile(rom, old));
        RomImage edited = loadRom(rom);
        QVERIFY(edited.setByte(0x1000, 0x00));
        // A copy of the edited bytes, so the child can tell whether a failed save altered the
        // image.
        const auto editedBytes = edited.bytes();

        // The file-size limit is set only in the child, so the parent can save normally
        // afterwards.
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing
            // the child.
            std::signal(SIGXFSZ, SIG_IGN);
            // 4096 bytes is far below the 64 KiB image, so the save runs out of room part-way.
            const rlimit limit { 4096, 4096 };
            setrlimit(RLIMIT_FSIZE, &limit);
            int code = Saved;
            try {
                saveRom(edited, rom);
            } catch (const EWriteError &) {
                code = WriteError;
            } catch (const EFCreateError &) {
                code = CreateError;
            } catch (...) {
                code = OtherError;
            }
            // A changed image outranks any other exit code.
            if (edited.bytes() != editedBytes)
                code = ImageChanged;
            // _exit ends the forked copy without running the test framework's teardown or atexit
            // handlers a second time.
            _exit(code);
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        // A crash or signal would not count as a normal exit, so the code must come from the
        // child's own _exit.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), int(WriteError));
        // The failed save left the old 64 KiB file whole.
        QCOMPARE(fixture::readFile(rom), old);
        // No temporary file is left beside the ROM.
        QCOMPARE(
            QDir(own.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { "rom.gb" });

        // Without the limit the same image saves.
        saveRom(edited, rom);
        QCOMPARE(fixture::readFile(rom), fixture::bytesOf(edited));
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestRomImage)
#include "tst_romimage.moc"
