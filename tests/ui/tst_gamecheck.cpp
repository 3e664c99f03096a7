// SPDX-License-Identifier: GPL-3.0-or-later

// The check with the game through the real window, on a small ROM that the
// tiny Game Boy program stands in for the game's code of: started from
// Tools and cancelled; run by itself after a save, the window not waiting,
// its panel counting what differs, its list going to the trainer.
#include "check/checkedrom.h"
#include "gamecheckrun.h"
#include "gamecheckview.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

using corvelle::ui::GameCheckRun;
using corvelle::ui::GameCheckView;

class TestGameCheck : public QObject, WindowFixture<> {
    Q_OBJECT

    CheckPanel panel() const { return look().check; }
    GameCheckRun &run() { return window->findChild<GameCheckView *>()->run(); }
    bool waitForCheck()
    {
        QSignalSpy done(&run(), &GameCheckRun::finished);
        return run().running() && done.wait(20000);
    }
    // Check With the Game, to its end: the results it shows.
    QDialog *checkAsked()
    {
        control<QAction>("mnuCheckGame")->trigger();
        if (!waitForCheck())
            return nullptr;
        auto *dialog = window->findChild<QDialog *>("GameCheckDialog");
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }
    static QString summaryOf(QDialog *dialog)
    {
        return findControl<QLabel>(dialog, "lblCheckSummary")->text();
    }

private slots:
    void init()
    {
        QSettings().setValue("check/afterSave", true);
        QVERIFY(startWindow([this] {
            QVERIFY(checkedrom::writeRom(dir->path()));
            QVERIFY(fixture::writeFile(path("offsets.ini"), checkedrom::offsetsFile()));
        }));
        QVERIFY(!control<QAction>("mnuCheckGame")->isEnabled());
        open(path("rom.gb"));
        QVERIFY(window->document());
        QCOMPARE(panel(), CheckPanel());
    }
    void cleanup()
    {
        stopWindow();
        QVERIFY(errors.isEmpty());
    }

    // Asked for: a progress dialog whose Cancel stops the check before its
    // first trainer, and then no list; asked again, all four agree.
    void startedAndCancelled()
    {
        control<QAction>("mnuCheckGame")->trigger();
        QVERIFY(run().running());
        auto *progress = window->findChild<QProgressDialog *>("GameCheckProgress");
        QVERIFY(progress && progress->isVisible());
        QVERIFY(!progress->isModal());
        QTest::mouseClick(findControl<QPushButton>(progress, QString()), Qt::LeftButton);
        QVERIFY(waitForCheck());
        QVERIFY(run().report() && run().report()->cancelled);
        QCOMPARE(
            panel(), (CheckPanel { "Not checked by the game", "The check with the game was cancelled." }));
        QVERIFY(!window->findChild<QWidget *>("GameCheckDialog"));
        QVERIFY(!window->findChild<QProgressDialog *>("GameCheckProgress"));

        control<QAction>("mnuCheckGame")->trigger();
        QVERIFY(waitForCheck());
        QCOMPARE(panel().text, "Checked by the game: 4/4");
        auto *dialog = window->findChild<QDialog *>("GameCheckDialog");
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(findControl<QLabel>(dialog, "lblCheckSummary")->text(),
            "The game built all 4 trainers' parties as Corvelle reads them.");
        QVERIFY(!findControl<QTreeWidget>(dialog, "lstCheckDifferences")->isVisibleTo(dialog));
    }

    // Save returns, its report shown, before the check starts; then the
    // panel counts in red what the game built otherwise, a click lists it,
    // and Go to Trainer shows the trainer. Another open forgets it; with
    // Check After Each Save off, a save checks nothing.
    void saveThenCheck()
    {
        choose("Giovanni", 0);
        control<QSpinBox>("txtlevel")->setValue(20);
        choose("Brock", 0);
        QVERIFY(window->isWindowModified());
        QSignalSpy started(&run(), &GameCheckRun::started);
        save();
        QCOMPARE(desktop.informations.size(), 1); // the save's report, before the check starts
        QVERIFY(!run().running());
        QVERIFY(started.wait(5000));
        QCOMPARE(panel().text, "Checking with the game\xE2\x80\xA6");
        QVERIFY(waitForCheck());
        QCOMPARE(panel().text, "Checked by the game: 1 of 4 differ");
        QVERIFY(panel().red);
        QVERIFY(!window->findChild<QWidget *>("GameCheckDialog")); // nothing pops up after a save

        QTest::mouseClick(control<QLabel>("StatusBarCheckPanel"), Qt::LeftButton);
        auto *dialog = window->findChild<QDialog *>("GameCheckDialog");
        QVERIFY(dialog && dialog->isVisible());
        auto *list = findControl<QTreeWidget>(dialog, "lstCheckDifferences");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), "Giovanni 00");
        QCOMPARE(list->topLevelItem(0)->text(1), "Pok\xC3\xA9mon 1: Bulbasaur Lv20");
        QCOMPARE(list->topLevelItem(0)->text(2), "Pok\xC3\xA9mon 1: Bulbasaur Lv25");
        findControl<QPushButton>(dialog, "btnGoToTrainer")->click();
        QCOMPARE(control<QListWidget>("lsttrainers")->currentItem()->text(), "Giovanni");
        QCOMPARE(control<QComboBox>("cmbIndex")->currentIndex(), 0);
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 20);

        open(path("rom.gb"));
        QCOMPARE(panel(), CheckPanel());
        QVERIFY(!run().report());

        control<QAction>("mnuCheckAfterSave")->trigger();
        QCOMPARE(QSettings().value("check/afterSave").toBool(), false);
        choose("Giovanni", 0);
        control<QSpinBox>("txtlevel")->setValue(21);
        QSignalSpy startedAgain(&run(), &GameCheckRun::started);
        save();
        // What a save would start is posted: with the posted events done, none started.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(startedAgain.count(), 0);
        QVERIFY(!run().running());
        QCOMPARE(panel(), CheckPanel());
    }

    // With an unsaved edit the game runs the ROM as shown, built in memory
    // and never written. An edit after the check marks its result as of the
    // ROM before it; a save with Check After Each Save off drops it.
    void unsavedEdits()
    {
        const QByteArray saved = fixture::readFile(path("rom.gb"));
        choose("Giovanni", 0);
        control<QSpinBox>("txtlevel")->setValue(20);
        QDialog *dialog = checkAsked();
        QVERIFY(dialog);
        QCOMPARE(panel().text, "Checked by the game: 1 of 4 differ");
        auto *summary = findControl<QLabel>(dialog, "lblCheckSummary");
        QCOMPARE(summary->text(),
            "3 of 4 trainers built by the game as Corvelle reads them; Giovanni 00 differs.\n"
            "The game ran the ROM as shown, its unsaved changes included.");
        auto *list = findControl<QTreeWidget>(dialog, "lstCheckDifferences");
        QCOMPARE(list->topLevelItem(0)->text(1), "Pok\xC3\xA9mon 1: Bulbasaur Lv20");
        QCOMPARE(fixture::readFile(path("rom.gb")), saved);

        control<QSpinBox>("txtlevel")->setValue(21);
        QCOMPARE(panel().text, "Checked before your edits: 1 of 4 differ");
        QVERIFY2(summary->text().startsWith("The parties have been edited since: this is what the game built "
                                            "before those edits.\n"),
            qPrintable(summary->text()));
        QCOMPARE(list->topLevelItemCount(), 1); // the list stays, to work through

        control<QAction>("mnuCheckAfterSave")->trigger();
        save();
        QVERIFY(!run().running());
        QCOMPARE(panel().text, QString());
        QVERIFY(!run().report());
    }

    // Where Save would refuse the unsaved changes, the game runs the ROM as
    // saved, and the result says whose changes it did not check.
    void unsavedRefused()
    {
        window->document()->setLevel({ 0, 0 }, 0);
        QDialog *dialog = checkAsked();
        QVERIFY(dialog);
        QCOMPARE(panel().text, "Checked before your edits: 4/4");
        QCOMPARE(summaryOf(dialog),
            "The unsaved changes of Giovanni 00 were not checked: Save would refuse them, so the "
            "game ran the ROM as saved.\nThe game built all 4 trainers' parties as Corvelle reads them.");
    }

    // A ROM cut short is not run: the warning says it is cut short.
    void cutShort()
    {
        QByteArray rom = fixture::readFile(path("rom.gb"));
        rom.truncate(0x80000);
        QVERIFY(fixture::writeFile(path("rom.gb"), rom));
        open(path("rom.gb"));
        control<QAction>("mnuCheckGame")->trigger();
        QVERIFY(waitForCheck());
        QCOMPARE(desktop.warnings.size(), 1);
        const QString warning = desktop.warnings.first().text;
        QVERIFY2(warning.contains("The file is cut short.") && warning.endsWith("needs the whole ROM."),
            qPrintable(warning));
        QCOMPARE(panel().text, "Not checked by the game");
    }

    // Moves that Corvelle could not compute: the trainer is not counted as
    // agreeing in full, and its row says why and what was compared.
    void comparedInPart()
    {
        QVERIFY(checkedrom::writeRom(
            dir->path(), {}, [](QByteArray &rom) { checkedrom::breakLearnset(rom, movesrom::geodude); }));
        open(path("rom.gb"));
        QDialog *dialog = checkAsked();
        QVERIFY(dialog);
        QCOMPARE(panel().text, "Checked by the game: 3/4 in full");
        QCOMPARE(summaryOf(dialog),
            "3 of 4 trainers built by the game as Corvelle reads them; 1 compared on species, "
            "levels and stats only: Brock 00.");
        auto *list = findControl<QTreeWidget>(dialog, "lstCheckDifferences");
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), "Brock 00");
        QCOMPARE(list->topLevelItem(0)->text(1),
            "Moves unknown: The learnset pointer of Geodude, $3000, points outside its bank.");
        QCOMPARE(list->topLevelItem(0)->text(2), "the same species, levels and stats; moves not compared");
    }

    // A ROM whose party code is not the game's: asked for, a warning says
    // so; the panel says it was not checked, the reason in its tooltip.
    void refused()
    {
        QVERIFY(checkedrom::writeRom(dir->path(), [](gamecheckrom::Program &program) {
            program.firstBytes = { 0xFA, 0x2A, 0xD1 };
        }));
        open(path("rom.gb"));
        // Code of another shape reads the parties: they are not written either.
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY(desktop.warnings.first().text.startsWith("Corvelle cannot find this ROM's party code"));
        desktop.warnings.clear();
        control<QAction>("mnuCheckGame")->trigger();
        QVERIFY(waitForCheck());
        const QString refusal = QString::fromUtf8("This ROM's party code is not Pok\xC3\xA9mon "
                                                  "Red/Blue/Yellow's: the check with the game cannot run.");
        QCOMPARE(desktop.warnings.size(), 1);
        QCOMPARE(desktop.warnings.first().text, refusal);
        QCOMPARE(panel(), (CheckPanel { "Not checked by the game", refusal }));
        QVERIFY(!window->findChild<QWidget *>("GameCheckDialog"));
    }
};

QTEST_MAIN(TestGameCheck)
#include "tst_gamecheck.moc"
