// SPDX-License-Identifier: GPL-3.0-or-later

// Party › Trainer Class through the real window: the class of the trainer
// shown, each change a step of the history that the class list, the saved
// file and Undo follow; a name the game cannot print refused beside the
// field.
#include "TfrmMain.h"
#include "core/romfixture.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "gamefacts/classesrom.h"
#include "gamefacts/gamefactsrom.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

// Each test starts with Brock's class chosen and the class dialog open, and reaches its fields by
// object name.
class TestClassDialog : public QObject, WindowFixture<> {
    Q_OBJECT

    void choose(const char *className)
    {
        auto *classes = control<QListWidget>("lsttrainers");
        // `first()` needs a match, so the name must be exactly an item of the list. The row is set
        // and then the list's click handler is run directly, as a user's click would run it.
        classes->setCurrentRow(
            classes->row(classes->findItems(QString::fromLatin1(className), Qt::MatchExactly).first()));
        window->lsttrainersClick();
    }

    QWidget *dialog() { return window->findChild<QWidget *>(QStringLiteral("dlgClass")); }
    // Looks only inside the dialog, so the dialog must already exist.
    template <typename T> T *field(const char *name) { return dialog()->findChild<T *>(QLatin1String(name)); }

    // Select all, then type, so the text replaces the whole name rather than adding to it; Return
    // commits it.
    void typeName(const QString &name)
    {
        auto *edit = field<QLineEdit>("edtClassName");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void init()
    {
        QVERIFY(startWindow([this] {
            fixture::writeFile(path("red.gb"), gamefacts::build().bytes);
            QFile::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), path("offsets.ini"));
        }));
        open(path("red.gb"));
        // The class is chosen before Party › Trainer Class is triggered, so the dialog opens on
        // Brock.
        choose("Brock");
        findControl<QAction>(window.get(), "mnuClass")->trigger();
        QVERIFY(dialog() && dialog()->isVisible());
    }
    void cleanup() { stopWindow(); }

    void editsTheClassShown()
    {
        QCOMPARE(field<QLabel>("lblClassTitle")->text(), QStringLiteral("Brock (class 34)"));
        // The fixture holds no font: the greeting in plain text.
        QCOMPARE(field<QLabel>("lblBattleText")->text(), QStringLiteral("BROCK wants to fight!"));
        typeName("GYMLEADERXYZ");
        auto *classes = control<QListWidget>("lsttrainers");
        QCOMPARE(classes->currentItem()->text(), QStringLiteral("GYMLEADERXYZ (Brock)"));
        QVERIFY(classes->currentItem()->font().bold());

        field<QSpinBox>("spnPrize")->setValue(120);
        QVERIFY(field<QLabel>("lblPrizePaid")->text().startsWith(QStringLiteral("Brock 00 pays \u00A5")));
        field<QCheckBox>("chkLayer3")->setChecked(true);
        auto *ai = field<QComboBox>("cmbAi");
        ai->setCurrentIndex(ai->findText(QStringLiteral("Lance's")));
        emit ai->activated(ai->currentIndex());
        // Four edits (name, prize, layer 3 and AI) make four history steps, one each.
        QCOMPARE(window->document()->history().count(), std::size_t(4));

        save();
        const QByteArray saved = fixture::readFile(path("red.gb"));
        // 34 is Brock's class number, as the dialog's title shows.
        QCOMPARE(classesrom::gameName(saved, classesrom::red, 34), classesrom::gameText("GYMLEADERXYZ"));
        QCOMPARE(classesrom::gameMultiplier(saved, classesrom::red, 34), 120);
        QCOMPARE(classesrom::gameLayers(saved, classesrom::red, 34), QByteArray::fromHex("01 03"));
        // The AI entries are three bytes each, so class 34's entry is at index 33; the two bytes
        // after its first are compared.
        QCOMPARE(saved.mid(classesrom::red.ai + 3 * 33 + 1, 2), QByteArray::fromHex("87 66"));

        // One Undo for each of the four steps restores the stored name, the unchecked layer and a
        // prize of 99.
        for (int k = 0; k < 4; ++k)
            findControl<QAction>(window.get(), "mnuUndo")->trigger();
        QCOMPARE(classes->currentItem()->text(), QStringLiteral("Brock"));
        QCOMPARE(field<QLineEdit>("edtClassName")->text(), QStringLiteral("BROCK"));
        QVERIFY(!field<QCheckBox>("chkLayer3")->isChecked());
        QCOMPARE(field<QSpinBox>("spnPrize")->value(), 99);
    }

    void refusesWhatTheGameCannotPrint()
    {
        // Ö is a character the game cannot print. The name is refused beside the field and adds no
        // history step.
        typeName(QStringLiteral("BR\u00D6CK"));
        auto *problem = field<QLabel>("lblNameProblem");
        QVERIFY(problem->isVisibleTo(dialog()));
        QVERIFY2(problem->text().contains(QStringLiteral("\"\u00D6\"")), qPrintable(problem->text()));
        QCOMPARE(window->document()->history().count(), std::size_t(0));
        QVERIFY(errors.isEmpty());
    }

    void rivalNotNamedHere()
    {
        // For Rival 2 the name field is disabled, so the dialog does not edit its name, though the
        // title still shows its class number.
        choose("Rival 2");
        QVERIFY(!field<QLineEdit>("edtClassName")->isEnabled());
        QCOMPARE(field<QLabel>("lblClassTitle")->text(), QStringLiteral("Rival 2 (class 42)"));
    }
};

QTEST_MAIN(TestClassDialog)
#include "tst_classdialog.moc"
