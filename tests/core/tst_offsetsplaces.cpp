// SPDX-License-Identifier: GPL-3.0-or-later

// Where a release's offsets file is looked up: the working folder, the
// user's folder, the installed sample, in that order, each by the release's
// own file name; and the copy an edit of the sample makes.
#include "offsets/offsetsplaces.h"
#include "romfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using corvelle::OffsetsPlaces;

class TestOffsetsPlaces : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString startDir_;

    // Each place under the temporary folder, made as `kinds` says: "file",
    // "folder" or nothing, for the working folder, the user's, the sample.
    OffsetsPlaces makePlaces(const QStringList &kinds)
    {
        const OffsetsPlaces places { "offsets.ini", dir_.filePath("config/corvelle/offsets.ini"),
            dir_.filePath("share/corvelle/offsets.ini") };
        const QString paths[] = { places.working, places.user, places.sample };
        for (int i = 0; i < 3; ++i) {
            QDir().mkpath(QFileInfo(paths[i]).absolutePath());
            if (kinds[i] == "file")
                fixture::writeFile(paths[i], "[Place " + QByteArray::number(i) + "]\n");
            else if (kinds[i] == "folder")
                QDir().mkpath(paths[i]);
        }
        return places;
    }

private slots:
    void init()
    {
        startDir_ = QDir::currentPath();
        QVERIFY(QDir(dir_.path()).removeRecursively() && QDir().mkpath(dir_.filePath("work")));
        QVERIFY(QDir::setCurrent(dir_.filePath("work")));
    }
    void cleanup() { QDir::setCurrent(startDir_); }

    void lookupOrder_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<int>("found"); // 0 working, 1 user, 2 sample, -1 none
        QTest::newRow("all three") << QStringList { "file", "file", "file" } << 0;
        QTest::newRow("the user's and the sample") << QStringList { "", "file", "file" } << 1;
        QTest::newRow("the sample only") << QStringList { "", "", "file" } << 2;
        QTest::newRow("a folder in the working folder") << QStringList { "folder", "file", "file" } << 1;
        QTest::newRow("none") << QStringList { "", "", "" } << -1;
    }
    void lookupOrder()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, found);
        const OffsetsPlaces places = makePlaces(kinds);
        const QString paths[] = { places.working, places.user, places.sample };
        QCOMPARE(corvelle::findOffsetsFile(places), found < 0 ? QString() : paths[found]);
    }

    // The installed sample is copied to the user's folder, writable, and the
    // copy is what is edited and found from then on; any other file is
    // edited where it is.
    void editingTheSampleCopiesIt()
    {
        const OffsetsPlaces places = makePlaces({ "", "", "file" });
        QVERIFY(QFile::setPermissions(places.sample, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        bool copied = false;
        QCOMPARE(corvelle::editableOffsetsFile(places, &copied), places.user);
        QVERIFY(copied);
        QCOMPARE(fixture::readFile(places.user), fixture::readFile(places.sample));
        QVERIFY(QFileInfo(places.user).permissions() & QFile::WriteOwner);
        QCOMPARE(corvelle::findOffsetsFile(places), places.user);
        QCOMPARE(corvelle::editableOffsetsFile(places), places.user);

        QVERIFY(fixture::writeFile(places.working, "[Here]\n"));
        QCOMPARE(corvelle::editableOffsetsFile(places), places.working);
    }

    // Red and Blue keep offsets.ini as before; Yellow has its own file, and
    // another release's file is never taken for it.
    void eachReleaseItsOwnFile_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("other");
        QTest::newRow("Red and Blue") << "Red"
                                      << "offsets.ini"
                                      << "offsets-yellow.ini";
        QTest::newRow("Yellow") << "Yellow"
                                << "offsets-yellow.ini"
                                << "offsets.ini";
    }
    void eachReleaseItsOwnFile()
    {
        QFETCH(QString, release);
        QFETCH(QString, file);
        QFETCH(QString, other);
        const OffsetsPlaces places = corvelle::offsetsPlaces(
            release == "Yellow" ? corvelle::yellowRelease : corvelle::redBlueRelease);
        QCOMPARE(places.working, file);
        QVERIFY2(places.user.endsWith("/corvelle/" + file), qPrintable(places.user));
        QVERIFY2(places.sample.isEmpty() || places.sample.endsWith("/corvelle/" + file),
            qPrintable(places.sample));

        QVERIFY(fixture::writeFile(other, "[Other]\n"));
        QCOMPARE(corvelle::findOffsetsFile(places), QString());
        QVERIFY(fixture::writeFile(file, "[Own]\n"));
        QCOMPARE(corvelle::findOffsetsFile(places), file);
    }

    void editingWithoutAnyFile()
    {
        const OffsetsPlaces places = makePlaces({ "", "", "" });
        QCOMPARE(corvelle::editableOffsetsFile(places), QStringLiteral("offsets.ini"));
        QVERIFY(!QFileInfo::exists(places.user));
    }
};

QTEST_GUILESS_MAIN(TestOffsetsPlaces)
#include "tst_offsetsplaces.moc"
