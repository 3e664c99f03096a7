// SPDX-License-Identifier: GPL-3.0-or-later

// The ROM file behind an image: the backup of the untouched ROM, and a
// change made behind the editor's back.
#include "messages/errors.h"
#include "rom/backup.h"
#include "rom/romfile.h"
#include "rom/romimage.h"
#include "rom/savefile.h"
#include "romfixture.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace corvelle;

namespace {

// An image with one byte changed from the file's.
RomImage edited(const RomImage &image, std::int32_t at, std::uint8_t value)
{
    RomImage copy = image;
    copy.setByte(at, value);
    return copy;
}

SaveOptions noBackup()
{
    SaveOptions options;
    options.backup = false;
    return options;
}

SaveOptions overwrite()
{
    SaveOptions options;
    options.overwriteChanged = true;
    return options;
}

} // namespace

class TestRomFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString rom_;
    QByteArray original_;

private slots:
    void init()
    {
        QVERIFY(QDir(dir_.path()).removeRecursively() && QDir().mkpath(dir_.path()));
        rom_ = dir_.filePath("red.gb");
        original_ = fixture::romBytes(0x8000, 'R');
        QVERIFY(fixture::writeFile(rom_, original_));
    }

    // The first save keeps the file as it was opened; later saves, and
    // later sessions, leave that backup alone.
    void firstSaveKeepsTheUntouchedRom()
    {
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        const RomImage first = edited(opened, 0x200, 1);
        saveRomFile(first, file);
        QCOMPARE(fixture::readFile(backupPathOf(rom_)), original_);
        QCOMPARE(fixture::readFile(rom_), fixture::bytesOf(first));

        saveRomFile(edited(first, 0x201, 2), file);
        QCOMPARE(fixture::readFile(backupPathOf(rom_)), original_);

        // Opened again: the backup is still the first one.
        const RomImage again = loadRom(rom_);
        RomFile later = romFileOf(rom_, again);
        saveRomFile(edited(again, 0x202, 3), later);
        QCOMPARE(fixture::readFile(backupPathOf(rom_)), original_);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList { "red.gb", "red.gb.bak" }));
    }

    void anExistingBackupIsNeverReplaced_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a file") << false;
        QTest::newRow("a link to a file") << true;
    }
    void anExistingBackupIsNeverReplaced()
    {
        QFETCH(bool, link);
        const QString backup = backupPathOf(rom_);
        QVERIFY(fixture::writeFile(dir_.filePath("own"), "someone's own"));
        if (link)
            QVERIFY(QFile::link(dir_.filePath("own"), backup));
        else
            QVERIFY(QFile::rename(dir_.filePath("own"), backup));
        QCOMPARE(keepBackup(rom_, std::vector<std::uint8_t>(10, 7)).state, Backup::Kept);
        QCOMPARE(fixture::readFile(backup), QByteArray("someone's own"));
        QCOMPARE(QFileInfo(backup).isSymLink(), link);
    }

    // Which file is this ROM's backup: of the same size, and different from
    // the ROM as opened only where parties are written and in the global
    // checksum. A file of a backup's name that holds another ROM is left as
    // it is, and the backup takes the next free name.
    void backupNames_data()
    {
        QTest::addColumn<QStringList>("there"); // the files beside the ROM: "own", "other" or "folder"
        QTest::addColumn<QString>("backup"); // the backup's name after the save, "" for a refusal
        QTest::addColumn<bool>("written");

        QTest::newRow("none yet") << QStringList() << "red.gb.bak" << true;
        QTest::newRow("this ROM's, parties and checksum changed since")
            << QStringList { "own" } << "red.gb.bak" << false;
        QTest::newRow("another ROM's") << QStringList { "other" } << "red.gb.bak.1" << true;
        QTest::newRow("another size") << QStringList { "shorter" } << "red.gb.bak.1" << true;
        QTest::newRow("two of other ROMs") << QStringList { "other", "other" } << "red.gb.bak.2" << true;
        QTest::newRow("another ROM's, then this one's")
            << QStringList { "other", "own" } << "red.gb.bak.1" << false;
        QTest::newRow("another ROM's, then a folder") << QStringList { "other", "folder" } << "" << false;
    }
    void backupNames()
    {
        QFETCH(QStringList, there);
        QFETCH(QString, backup);
        QFETCH(bool, written);
        // The editor writes parties in 0x200 to 0x300.
        const std::vector<ByteRange> parties { { 0x200, 0x300 } };
        QByteArray own = original_;
        own[0x250] = 9;
        own[0x14E] = 1;
        QByteArray other = original_;
        other[0x400] = 9;
        QList<QByteArray> contents;
        for (int turn = 0; turn < there.size(); ++turn) {
            const QString name = backupPathOf(rom_, turn);
            if (there[turn] == "folder") {
                QVERIFY(QDir().mkdir(name));
                continue;
            }
            const QByteArray bytes = there[turn] == "own" ? own
                : there[turn] == "other"                  ? other
                                                          : original_.chopped(1);
            QVERIFY(fixture::writeFile(name, bytes));
            contents << bytes;
        }
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        SaveOptions options;
        options.checkBackup = [&](const std::vector<std::uint8_t> &bytes) {
            return isBackupOf(bytes, opened.bytes(), parties);
        };
        if (backup.isEmpty()) {
            QVERIFY(!fixture::messageOf<EBackupError>([&] {
                saveRomFile(edited(opened, 0x200, 1), file, options);
            }).isEmpty());
            QCOMPARE(fixture::readFile(rom_), original_);
        } else {
            const SaveReport report = saveRomFile(edited(opened, 0x200, 1), file, options);
            QCOMPARE(QFileInfo(report.backup->path).fileName(), backup);
            QCOMPARE(report.backup->state, written ? Backup::Written : Backup::Kept);
            if (written)
                QCOMPARE(fixture::readFile(report.backup->path), original_);
        }
        // What was there stays as it was.
        for (int turn = 0; turn < contents.size(); ++turn)
            QCOMPARE(fixture::readFile(backupPathOf(rom_, turn)), contents[turn]);
    }

    void saveWithoutBackup()
    {
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        saveRomFile(edited(opened, 0x200, 1), file, noBackup());
        QVERIFY(!QFileInfo::exists(backupPathOf(rom_)));
    }

    // The saved file keeps its mode; a read-only one (which only root may
    // replace) stays read-only.
    void saveKeepsTheMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("rw-r-----") << 0640;
        QTest::newRow("r--r--r--") << 0444;
    }
    void saveKeepsTheMode()
    {
        QFETCH(int, mode);
        QVERIFY(::chmod(QFile::encodeName(rom_).constData(), mode_t(mode)) == 0);
        if (whyNotWritable(rom_))
            QSKIP("only root replaces a read-only file");
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        saveRomFile(edited(opened, 0x200, 1), file, noBackup());
        struct stat after { };
        QVERIFY(::stat(QFile::encodeName(rom_).constData(), &after) == 0);
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(fixture::readFile(rom_).at(0x200), '\x01');
    }

    // A backup that cannot be written refuses the save, and the ROM file
    // stays as it was. A folder or a broken link in the backup's place stops
    // root as it stops anyone.
    void backupThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder") << true;
        QTest::newRow("a broken link") << false;
    }
    void backupThatCannotBeWritten()
    {
        QFETCH(bool, folder);
        const QString backup = backupPathOf(rom_);
        QVERIFY(folder ? QDir().mkdir(backup) : QFile::link(dir_.filePath("gone/rom"), backup));
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        const QString message
            = fixture::messageOf<EBackupError>([&] { saveRomFile(edited(opened, 0x200, 1), file); });
        QCOMPARE(message,
            "The untouched ROM could not be kept as a backup in \"" + backup + "\", so nothing was saved.");
        QCOMPARE(fixture::readFile(rom_), original_);
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "red.gb" });

        // The same image saves once the backup is not wanted.
        saveRomFile(edited(opened, 0x200, 1), file, noBackup());
        QCOMPARE(fixture::readFile(rom_).at(0x200), char(1));
    }

    // What counts as a change behind the editor's back: other contents,
    // another size, a file gone; not a copy of the same bytes put in its
    // place, nor a touch.
    void changedOnDisk_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing") << "none" << false;
        QTest::newRow("one byte, same size") << "byte" << true;
        QTest::newRow("longer") << "longer" << true;
        QTest::newRow("removed") << "removed" << true;
        QTest::newRow("replaced by a folder") << "folder" << true;
        QTest::newRow("replaced by the same bytes") << "same" << false;
    }
    void changedOnDisk()
    {
        QFETCH(QString, change);
        QFETCH(bool, changed);
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        QByteArray other = original_;
        if (change == "byte") {
            other[0x300] = char(other[0x300] + 1);
            QVERIFY(fixture::writeFile(rom_, other));
        } else if (change == "longer") {
            QVERIFY(fixture::writeFile(rom_, other + "x"));
        } else if (change == "removed") {
            QVERIFY(QFile::remove(rom_));
        } else if (change == "folder") {
            QVERIFY(QFile::remove(rom_) && QDir().mkdir(rom_));
        } else if (change == "same") {
            QVERIFY(QFile::remove(rom_));
            QVERIFY(fixture::writeFile(rom_, original_));
        }
        QCOMPARE(corvelle::changedOnDisk(file), changed);
    }

    // A changed file is refused, untouched and without a backup, unless the
    // user chose to overwrite it; after a save, the saved bytes are what the
    // next save compares with.
    void changedFileIsNotOverwrittenSilently()
    {
        const RomImage opened = loadRom(rom_);
        RomFile file = romFileOf(rom_, opened);
        QByteArray theirs = original_;
        theirs[0x400] = 'X';
        QVERIFY(fixture::writeFile(rom_, theirs));

        const RomImage mine = edited(opened, 0x200, 1);
        QCOMPARE(fixture::messageOf<EChangedOnDisk>([&] { saveRomFile(mine, file); }),
            "The ROM file \"" + rom_
                + "\" was changed or removed by another program since Corvelle read it.");
        QCOMPARE(fixture::readFile(rom_), theirs);
        QVERIFY(!QFileInfo::exists(backupPathOf(rom_)));

        saveRomFile(mine, file, overwrite());
        QCOMPARE(fixture::readFile(rom_), fixture::bytesOf(mine));
        QCOMPARE(fixture::readFile(backupPathOf(rom_)), original_);
        QVERIFY(!corvelle::changedOnDisk(file));
        saveRomFile(edited(mine, 0x201, 2), file);
    }
};

QTEST_GUILESS_MAIN(TestRomFile)
#include "tst_romfile.moc"
