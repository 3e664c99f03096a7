// SPDX-License-Identifier: GPL-3.0-or-later

// Editing as in any editor, through the real window: changes kept across
// trainers until one save, marked where they are, and every one of them
// taken back with Undo and done again with Redo.
#include "TfrmMain.h"
#include "core/romfixture.h"
#include "errorcollector.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using corvelle::ui::TfrmMain;
using corvelle::ui::UnsavedAnswer;

namespace {

enum class Change { Level, Species, MemberLevel, Add, Remove, Kind };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestHistory : public QObject, WindowFixture<> {
    Q_OBJECT

    gamefacts::Rom game;

    // The key press the user makes, to the widget with the focus.
    void press(QKeySequence::StandardKey key)
    {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        const QKeySequence sequence(key);
        QTest::keyClick(focused, Qt::Key(sequence[0].key()), sequence[0].keyboardModifiers());
    }
    // Where the game's data puts a trainer's record in the untouched ROM.
    std::int32_t offsetOf(const char *className, int index) const
    {
        for (const auto &record : game.records) {
            if (record.className == QLatin1String(className) && record.index == index)
                return record.offset;
        }
        return -1;
    }

private slots:
    void init()
    {
        QVERIFY(startWindow([this] {
            game = gamefacts::build();
            fixture::writeFile(path("red.gb"), game.bytes);
            QFile::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), path("offsets.ini"));
        }));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        open(path("red.gb"));
        QVERIFY(window->document());
    }
    void cleanup()
    {
        const QStringList reached = errors;
        stopWindow();
        QCOMPARE(reached, QStringList());
    }

    // Lass 02 to 42, Lass 03 to 43 without a question, one save of exactly
    // those two bytes; Undo and Save take back the 43, then the 42, to the
    // untouched ROM byte for byte.
    void changesKeptUntilOneSave()
    {
        const std::int32_t lass2 = offsetOf("Lass", 2);
        const std::int32_t lass3 = offsetOf("Lass", 3);
        choose("Lass", 2);
        control<QSpinBox>("txtlevel")->setValue(42);
        choose("Lass", 3);
        control<QSpinBox>("txtlevel")->setValue(43);
        QVERIFY(desktop.questions.isEmpty());
        QVERIFY(window->isWindowModified());

        // Marked where they are: the class in bold, the two indices in the
        // popup, the count in the status bar.
        auto *classes = control<QListWidget>("lsttrainers");
        QVERIFY(classes->findItems("Lass", Qt::MatchExactly).first()->font().bold());
        QVERIFY(!classes->findItems("Youngster", Qt::MatchExactly).first()->font().bold());
        const auto *indices = control<QComboBox>("cmbIndex")->model();
        QVERIFY(indices->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(indices->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!indices->index(4, 0).data(Qt::FontRole).isValid());
        QCOMPARE(window->statusText(1), QStringLiteral("2 trainers changed"));

        // Coming back shows the change.
        choose("Lass", 2);
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 42);

        press(QKeySequence::Save);
        QCOMPARE(desktop.informations.size(), 1);
        QByteArray expected = game.bytes;
        expected[lass2] = 42;
        expected[lass3] = 43;
        gamefacts::fixChecksum(expected); // kept right, as it was
        QCOMPARE(fixture::readFile(path("red.gb")), expected);
        QCOMPARE(fixture::readFile(path("red.gb.bak")), game.bytes);
        QCOMPARE(window->statusText(1), QStringLiteral("Pok\u00E9mon Red"));
        QVERIFY(!classes->findItems("Lass", Qt::MatchExactly).first()->font().bold());

        QCOMPARE(control<QAction>("mnuUndo")->text(), QStringLiteral("Undo Level of Lass 03 to 43"));
        press(QKeySequence::Undo);
        QVERIFY(window->isWindowModified());
        press(QKeySequence::Save);
        expected[lass3] = game.bytes[lass3];
        gamefacts::fixChecksum(expected);
        QCOMPARE(fixture::readFile(path("red.gb")), expected);

        press(QKeySequence::Undo);
        press(QKeySequence::Save);
        QCOMPARE(fixture::readFile(path("red.gb")), game.bytes);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(control<QAction>("mnuRedo")->text(), QStringLiteral("Redo Level of Lass 02 to 42"));
    }

    // Every kind of change is one step: Undo shows the party as before,
    // Redo as after, and the mark follows the state last saved.
    void eachChangeUndoneAndRedone_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("text");
        QTest::newRow("level") << Change::Level << "Level of Lass 02 to 42";
        QTest::newRow("species") << Change::Species << "Lass 02's Pok\u00E9mon 1 to Mew";
        QTest::newRow("a member's level") << Change::MemberLevel << "Level of Brock 00's %1 to 42";
        QTest::newRow("add") << Change::Add << "Add Pok\u00E9mon to Lass 02";
        QTest::newRow("remove") << Change::Remove << "Remove Pok\u00E9mon from Brock 00";
        QTest::newRow("kind") << Change::Kind << "A level for each Pok\u00E9mon of Lass 02";
    }
    void eachChangeUndoneAndRedone()
    {
        QFETCH(Change, change);
        QFETCH(QString, text);
        const bool brock = change == Change::MemberLevel || change == Change::Remove;
        choose(brock ? "Brock" : "Lass", brock ? 0 : 2);
        const auto shown = [&] {
            QStringList look { window->statusText(0), control<QSpinBox>("txtlevel")->text() };
            for (int k = 1; k <= 6; ++k) {
                look << QString::number(species(k)->currentIndex()) + (species(k)->isEnabled() ? "+" : "-");
                const auto *level = window->findChild<QSpinBox *>(QStringLiteral("txtlevel%1").arg(k));
                look << (level && level->isVisible() ? level->text() : QString());
            }
            return look;
        };
        const QStringList before = shown();
        switch (change) {
        case Change::Level:
            control<QSpinBox>("txtlevel")->setValue(42);
            break;
        case Change::Species:
            species(1)->setCurrentIndex(151);
            break;
        case Change::MemberLevel:
            text = text.arg(species(1)->currentText());
            control<QSpinBox>("txtlevel1")->setValue(42);
            break;
        case Change::Add:
            control<QAction>("mnuAdd")->trigger();
            break;
        case Change::Remove:
            control<QAction>("mnuRemove")->trigger();
            break;
        case Change::Kind:
            control<QAction>("mnuEachLevel")->trigger();
            break;
        }
        const QStringList after = shown();
        QVERIFY(after != before);
        QCOMPARE(control<QAction>("mnuUndo")->text(), "Undo " + text);
        QVERIFY(window->isWindowModified());

        control<QAction>("mnuUndo")->trigger();
        QCOMPARE(shown(), before);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(control<QAction>("mnuRedo")->text(), "Redo " + text);
        control<QAction>("mnuRedo")->trigger();
        QCOMPARE(shown(), after);
        QVERIFY(window->isWindowModified());
        QVERIFY(!control<QAction>("mnuRedo")->isEnabled());
    }

    // Undoing a change to a trainer not shown shows that trainer.
    void undoShowsTheTrainerChanged()
    {
        choose("Lass", 2);
        species(2)->setCurrentIndex(25);
        choose("Brock", 0);
        control<QAction>("mnuUndo")->trigger();
        QCOMPARE(window->shownTrainer().index, 2);
        QCOMPARE(control<QListWidget>("lsttrainers")->currentItem()->text(), QStringLiteral("Lass"));
        QCOMPARE(control<QComboBox>("cmbIndex")->currentText(), QStringLiteral("02"));
        QVERIFY(species(2)->currentIndex() != 25);
    }

    // Ctrl+Z does the same from the level field as from the lists: it takes
    // back the last change of the ROM, typed digits and all.
    void undoKeyFromTheLevelFieldAndTheLists()
    {
        choose("Lass", 2);
        auto *level = control<QSpinBox>("txtlevel");
        const int stored = level->value();
        level->setFocus();
        level->selectAll();
        QTest::keyClicks(level, "42");
        QCOMPARE(level->value(), 42);
        QCOMPARE(control<QAction>("mnuUndo")->text(), QStringLiteral("Undo Level of Lass 02 to 42"));
        press(QKeySequence::Undo);
        QCOMPARE(level->value(), stored);
        QVERIFY(!window->isWindowModified());
        press(QKeySequence::Redo);
        QCOMPARE(level->value(), 42);

        control<QListWidget>("lsttrainers")->setFocus();
        press(QKeySequence::Undo);
        QCOMPARE(level->value(), stored);
        species(1)->setFocus();
        press(QKeySequence::Redo);
        QCOMPARE(level->value(), 42);

        // From the level field, a change made elsewhere is taken back too:
        // the field keeps no undo of its own.
        const int before = species(2)->currentIndex();
        species(2)->setCurrentIndex(25);
        level->setFocus();
        press(QKeySequence::Undo);
        QCOMPARE(species(2)->currentIndex(), before);
        QCOMPARE(level->value(), 42);

        // Ctrl+Y redoes as the platform's Redo does, from the field as from a list.
        QTest::keyClick(level, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(species(2)->currentIndex(), 25);
        QVERIFY(!control<QAction>("mnuRedo")->isEnabled());
        press(QKeySequence::Undo);
        QTest::keyClick(species(1), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(species(2)->currentIndex(), 25);
    }

    // A party copied from one trainer pastes on another, here or in a ROM
    // opened later, as one step; the clipboard holds export's JSON form, and
    // text that holds no party is refused where the user pasted. A focused
    // level field keeps the keys for its own text.
    void copyAndPasteParty()
    {
        choose("Lance", 0);
        const corvelle::PartyEdit lance = window->document()->trainer(window->shownTrainer()).edit;
        window->activateWindow();
        species(1)->setFocus();
        QTest::keyClick(species(1), Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(R"({"class":"Lance","index":"00","kind":"per-member","levels":[)"),
            qPrintable(copied));

        QVERIFY2(copied.contains(R"("special":[null,null,null,null,{"3":"Barrier"}])"), qPrintable(copied));

        // Lance's class move cannot go to a Lass: the party goes without it.
        choose("Lass", 2);
        QTest::keyClick(species(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document()->trainer(window->shownTrainer()).edit, lance);
        QCOMPARE(control<QAction>("mnuUndo")->text(), QStringLiteral("Undo Paste Party to Lass 02"));
        QCOMPARE(desktop.informations.size(), 1);
        QVERIFY2(desktop.informations[0].text.startsWith(
                     "The party was pasted to Lass 02 without its special moves: The game gives"),
            qPrintable(desktop.informations[0].text));
        control<QAction>("mnuUndo")->trigger();
        QVERIFY(!window->isWindowModified());

        auto *level = control<QSpinBox>("txtlevel");
        level->setFocus();
        level->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("42"));
        QTest::keyClick(level, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(level->value(), 42);
        QCOMPARE(control<QAction>("mnuUndo")->text(), QStringLiteral("Undo Level of Lass 02 to 42"));

        species(1)->setFocus();
        QTest::keyClick(species(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(desktop.warnings[0].text.startsWith("The clipboard holds no party."),
            qPrintable(desktop.warnings[0].text));

        // Into another ROM, opened after the copy: what export writes pastes back.
        QGuiApplication::clipboard()->setText(copied);
        QVERIFY(fixture::writeFile(path("blue.gb"), game.bytes));
        desktop.unsavedAnswers = { UnsavedAnswer::Discard };
        desktop.fileAnswers = QStringList { path("blue.gb") };
        control<QAction>("mnuOpen")->trigger();
        choose("Youngster", 0);
        control<QAction>("mnuPasteParty")->trigger();
        QCOMPARE(window->document()->trainer(window->shownTrainer()).edit, lance);

        // Misty's gym move goes with her party to Brock's gym.
        choose("Misty", 0);
        control<QAction>("mnuCopyParty")->trigger();
        choose("Brock", 0);
        control<QAction>("mnuPasteParty")->trigger();
        const corvelle::BuiltParty brock = window->document()->builtParty(window->shownTrainer());
        QCOMPARE(brock.members.at(1).moves->at(2).move, std::uint8_t(0x3D)); // Bubblebeam
    }

    // Beside the party, each member's moves and stats as the game will build
    // them, following a level typed and its undo at once: Brock's Onix at
    // 14, then 20 (Bind and Rock Throw learned, Bide still the gym's).
    // Brock's 2nd Pokémon made an Onix of level 14, as in the game; its
    // row of the Moves and Stats panel.
    QStringList brocksOnix()
    {
        choose("Brock", 0);
        corvelle::Document &document = *window->document();
        const corvelle::TrainerKey brock = window->shownTrainer();
        while (document.trainer(brock).edit.members.size() < 2)
            control<QAction>("mnuAdd")->trigger();
        // The level first, then the species: two steps, so that the level
        // typed later is a step of its own.
        control<QSpinBox>("txtlevel2")->setValue(14);
        species(2)->setCurrentIndex(*corvelle::species::positionOfName("Onix"));
        return onixRow();
    }
    QStringList onixRow()
    {
        const MovesRow onix = look().moves.value(1);
        return QStringList { onix.heading() } + onix.moves;
    }

    void movesFollowTheParty()
    {
        brocksOnix();
        auto *level = control<QSpinBox>("txtlevel2");
        const auto shown = [&] { return onixRow(); };
        const QStringList at14 { "Onix  Lv 14 | HP 36  Atk 20  Def 52  Spd 26  Spc 15", "Tackle", "Screech",
            "\u2605 Bide", "\u2014" };
        QCOMPARE(shown(), at14);
        QVERIFY(look().moves[1].special(2));
        QVERIFY(control<QLabel>("lblMove2_3")->toolTip().startsWith("Brock's gym: Bide in the 3rd slot"));

        level->setValue(20);
        QCOMPARE(shown(),
            (QStringList { "Onix  Lv 20 | HP 47  Atk 26  Def 72  Spd 36  Spc 20", "Tackle", "Screech",
                "\u2605 Bide", "Rock Throw" }));
        control<QAction>("mnuUndo")->trigger();
        QCOMPARE(shown(), at14);
    }

    // A special move chosen in the panel: typed into the slot's list, one
    // step of the history, taken back with Undo. Slots the gym's table
    // cannot reach take none and say why.
    void specialMoveChosenInThePanel()
    {
        const QStringList before = brocksOnix();
        const Look brock = look();
        QVERIFY(brock.moves[1].choosable[2]);
        QVERIFY(brock.moves[0].choosable[2]); // the gym's move may go to the 1st Pokémon
        QVERIFY(!brock.moves[1].choosable[3]);
        QVERIFY(control<QLabel>("lblMove2_4")->toolTip().contains("3rd move slot only"));
        control<QAction>("mnuSave")->trigger();
        QVERIFY(!window->isWindowModified());

        auto *list = control<QComboBox>("cboSpecialMove");
        QVERIFY(!list->isVisible());
        QTest::mouseClick(control<QLabel>("lblMove2_4"), Qt::LeftButton);
        QVERIFY(!list->isVisible());
        QTest::mouseClick(control<QLabel>("lblMove2_3"), Qt::LeftButton);
        QVERIFY(list->isVisible());
        QCOMPARE(list->currentText(), QStringLiteral("Bide"));
        QTest::keyClicks(list->lineEdit(), "earthquake");
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QVERIFY(!list->isVisible());

        QStringList earthquake = before;
        earthquake[3] = "\u2605 Earthquake";
        QCOMPARE(onixRow(), earthquake);
        QVERIFY(window->isWindowModified());
        QCOMPARE(control<QAction>("mnuUndo")->text(), QStringLiteral("Undo Special Move of Brock 00"));
        control<QAction>("mnuUndo")->trigger();
        QCOMPARE(onixRow(), before);
        QVERIFY(!window->isWindowModified());
        control<QAction>("mnuRedo")->trigger();
        QCOMPARE(onixRow(), earthquake);
    }

    // Closing with a change of size: Save lays the parties out anew, or,
    // where they no longer fit, says so and the window stays with them.
    void closingWithSizeChanges_data()
    {
        QTest::addColumn<bool>("fits");
        QTest::newRow("fits") << true;
        QTest::newRow("does not fit") << false;
    }
    void closingWithSizeChanges()
    {
        QFETCH(bool, fits);
        corvelle::Document &document = *window->document();
        choose("Lass", 2);
        control<QAction>("mnuAdd")->trigger();
        control<QAction>("mnuEachLevel")->trigger();
        if (!fits) {
            for (int row = 0; row < document.classCount(); ++row) {
                for (int index = 0; index < document.trainerCount(row); ++index) {
                    while (document.actions({ row, index }).add
                        && document.trainer({ row, index }).edit.members.size() < 6)
                        document.addMember({ row, index });
                }
            }
        }
        desktop.unsavedAnswers = { UnsavedAnswer::Save };
        window->close();
        QCOMPARE(desktop.questions.size(), 1);
        if (fits) {
            QVERIFY(!window->isVisible());
            QVERIFY(fixture::readFile(path("red.gb")) != game.bytes);
            const QByteArray lass
                = gamefacts::gameWalk(fixture::readFile(path("red.gb")), gamefacts::classIdOf("Lass"), 2);
            QVERIFY(lass.startsWith('\xFF'));
            return;
        }
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(
            desktop.warnings[0].text.startsWith("The parties need "), qPrintable(desktop.warnings[0].text));
        QVERIFY(desktop.warnings[0].text.endsWith("so nothing was written.\nYour changes are still here."));
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindowModified());
        QCOMPARE(fixture::readFile(path("red.gb")), game.bytes);
    }
};

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
