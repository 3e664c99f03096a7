// SPDX-License-Identifier: GPL-3.0-or-later

// The whole edit cycle through the real handlers: synthetic ROM files and
// offsets files in a temporary working directory, dialogs answered by the
// fake desktop.
#include "TfrmMain.h"
#include "appinfo.h"
#include "clicklistwidget.h"
#include "core/romfixture.h"
#include "dropdownlist.h"
#include "errorcollector.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "gamefacts/picturerom.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "partypictures.h"
#include "patch/patch.h"
#include "render/partycard.h"
#include "rom/savefile.h"
#include "windowfixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>

using corvelle::ui::TfrmMain;

namespace {

const QString invalidRomText
    = QStringLiteral("Invalid ROM.\nPlease select a Pok\u00E9mon Red, Blue or Yellow ROM.");
// %1: the folder the test runs in, the first place looked in.
QString configNotFoundText()
{
    return QStringLiteral("Configuration file, offsets.ini, not found.\nIt was looked for in %1, then ")
        + qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/corvelle.\nPlease re-download from ")
        + corvelle::ui::homepage();
}

constexpr int romSize = 0x1000;

// Filler without 0x00, the variant byte, and each record block at its offset.
// Each block begins a class. An image of the default size is grown to a
// whole game whose party code reads them; one of another size stays as
// small as the test needs it, its parties read-only.
QByteArray romWith(char variant, const QList<QPair<int, QByteArray>> &blocks, int size = romSize)
{
    QByteArray bytes = fixture::romBytes(size, variant);
    QList<std::int32_t> classes;
    for (const auto &[offset, block] : blocks) {
        bytes.replace(offset, block.size(), block);
        classes.append(offset);
    }
    return size == romSize ? fixture::withPartyCode(bytes, classes) : bytes;
}

// Two classes, the second named in UTF-8. Youngsters at $200, $204, $207;
// PokéManiacs at $300 and $303.
const QByteArray standardIni = "[Youngster]\nnumber=3\noffset=$200\n"
                               "[Pok\xC3\xA9Maniac]\nnumber=2\noffset=$300\n";
QByteArray standardRom(char variant = 'R')
{
    return romWith(variant,
        { { 0x200, QByteArray::fromHex("05 99 09 00  0A 9A 00  0C B0 B2 B4 00") },
            { 0x300, QByteArray::fromHex("14 24 00  15 96 97 00") } });
}

// The members the Moves and Stats panel shows ("Mew  Lv 9"): what the
// filler's tables give them is no matter to these tests.
QStringList membersOf(const QList<MovesRow> &rows)
{
    QStringList members;
    for (const MovesRow &row : rows)
        members << row.member;
    return members;
}

// Lets a test look at the ROM file at the moment the Saved box is shown.
class WatchingDesktop : public FakeDesktop {
public:
    std::function<void()> onInformation;
    void information(QWidget *parent, const QString &caption, const QString &text) override
    {
        FakeDesktop::information(parent, caption, text);
        if (onInformation)
            onInformation();
    }
};

enum class State { NoRom, InvalidRom, NoConfiguration, Loaded };

// What the user does that would replace the party shown.
enum class Leave { OtherTrainer, OtherClass, Open, Quit, CloseButton };

using corvelle::ui::UnsavedAnswer;

} // namespace

Q_DECLARE_METATYPE(State)
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(UnsavedAnswer)

class TestEditCycle : public QObject, WindowFixture<WatchingDesktop> {
    Q_OBJECT

    void writeRom(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(fixture::writeFile(path(name), bytes));
    }
    void writeIni(const QByteArray &text) { QVERIFY(fixture::writeFile(path("offsets.ini"), text)); }
    void writeStandard()
    {
        writeRom("red.gb", standardRom('R'));
        writeIni(standardIni);
    }

    void clickClass(int row)
    {
        auto *list = control<QListWidget>("lsttrainers");
        list->scrollToItem(list->item(row));
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // What QComboBox does when the user picks an entry.
    void pickTrainer(int index)
    {
        auto *list = control<QComboBox>("cmbIndex");
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    corvelle::ui::PartyPictures *pictures() { return control<corvelle::ui::PartyPictures>("imgParty"); }
    QList<int> selections()
    {
        QList<int> s;
        for (int k = 1; k <= 6; ++k)
            s << species(k)->currentIndex();
        return s;
    }
    // Save told the user why it wrote nothing, and showed nothing else.
    void verifyRefused()
    {
        QCOMPARE(desktop.warnings.size(), 1);
        QCOMPARE(desktop.warnings[0].caption, QStringLiteral("Warning"));
        QVERIFY2(
            desktop.warnings[0].text.contains("nothing was written"), qPrintable(desktop.warnings[0].text));
        QVERIFY(desktop.informations.isEmpty());
        QVERIFY(errors.isEmpty());
    }
    QList<bool> listsEnabled()
    {
        QList<bool> e;
        for (int k = 1; k <= 6; ++k)
            e << species(k)->isEnabled();
        return e;
    }

private slots:
    void init() { QVERIFY(startWindow()); }
    void cleanup()
    {
        stopWindow();
        corvelle::setWritableProbe({});
    }

    void openShowsTheFirstTrainerOfTheFirstClass_data()
    {
        QTest::addColumn<char>("variant");
        QTest::addColumn<QString>("gamename");
        QTest::newRow("Red") << 'R' << QStringLiteral("Pok\u00E9mon Red");
        QTest::newRow("Blue") << 'B' << QStringLiteral("Pok\u00E9mon Blue");
    }
    void openShowsTheFirstTrainerOfTheFirstClass()
    {
        QFETCH(char, variant);
        QFETCH(QString, gamename);
        writeIni(standardIni);
        writeRom("game.gbc", standardRom(variant));
        open(path("game.gbc"));

        QVERIFY(desktop.warnings.isEmpty());
        QVERIFY(errors.isEmpty());
        QCOMPARE(aborts, 0);
        Look expected;
        expected.panel0 = "Trainer Battle Offset: $200";
        expected.panel1 = gamename;
        expected.group1 = expected.group2 = expected.save = true;
        expected.classes = QStringList { "Youngster", QStringLiteral("Pok\u00E9Maniac") };
        expected.classRow = 0;
        expected.indexCount = 3;
        expected.index = 0;
        expected.indexText = "00";
        expected.levelText = "5";
        expected.species = { 1, 2, -1, -1, -1, -1 };
        expected.enabled = { true, true, false, false, false, false };
        expected.moves = look().moves;
        QCOMPARE(membersOf(expected.moves), (QStringList { "Bulbasaur  Lv 5", "Ivysaur  Lv 5" }));
        QCOMPARE(look(), expected);
        QCOMPARE(window->document()->path(), path("game.gbc"));
        QCOMPARE(window->document()->gameName(), gamename.toStdString());
    }

    // Each state with its controls, and "Edit INI File" working in it: one
    // call to the desktop per use, no message, nothing else changed.
    void windowStates_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("indices");
        QTest::newRow("No ROM") << State::NoRom << QString() << "No ROM Loaded" << false << 0 << 0;
        QTest::newRow("No ROM after an invalid file")
            << State::InvalidRom << invalidRomText << "Invalid ROM" << false << 0 << 0;
        // The index list empties with the class list: both were the closed ROM's.
        QTest::newRow("Image without classes")
            << State::NoConfiguration << configNotFoundText() << "INI File Missing" << false << 0 << 0;
        QTest::newRow("ROM loaded, class chosen")
            << State::Loaded << QString() << QStringLiteral("Pok\u00E9mon Red") << true << 2 << 3;
    }
    void windowStates()
    {
        QFETCH(State, state);
        QFETCH(QString, warning);
        QFETCH(QString, panel1);
        QFETCH(bool, editing);
        QFETCH(int, classes);
        QFETCH(int, indices);

        writeStandard();
        writeRom("blue.gb", standardRom('B'));
        writeRom("lower.gb", standardRom('r'));
        // A party on show, to see the reset; a ROM whose offsets file is
        // missing opens only where none is open (else that one stays).
        if (state != State::NoRom && state != State::NoConfiguration) {
            open(path("red.gb"));
            pickTrainer(2);
        }
        if (state == State::InvalidRom)
            open(path("lower.gb"));
        if (state == State::NoConfiguration) {
            QVERIFY(QFile::remove(path("offsets.ini")));
            open(path("blue.gb"));
        }

        QCOMPARE(desktop.warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QCOMPARE(desktop.warnings[0].caption, QStringLiteral("Warning"));
            QCOMPARE(desktop.warnings[0].text, QString(warning).replace("%1", dir->path()));
            QCOMPARE(aborts, 1); // and nothing shown for it
        }
        QVERIFY(errors.isEmpty());
        const Look now = look();
        QCOMPARE(now.panel1, panel1);
        QCOMPARE(
            now.panel0, editing ? QStringLiteral("Trainer Battle Offset: $207") : corvelle::ui::noticeText());
        QCOMPARE(now.group1, editing);
        QCOMPARE(now.group2, editing);
        QCOMPARE(now.save, editing);
        QCOMPARE(now.classes.size(), classes);
        QCOMPARE(now.indexCount, indices);
        QCOMPARE(now.index, indices ? 2 : -1);
        QCOMPARE(now.indexText, indices ? QStringLiteral("02") : QString());
        QCOMPARE(now.levelText, editing ? QStringLiteral("12") : QStringLiteral("0"));
        QCOMPARE(now.species, editing ? QList<int>({ 4, 5, 6, -1, -1, -1 }) : QList<int>(6, -1));
        QCOMPARE(window->document() != nullptr, state == State::Loaded || state == State::NoConfiguration);
        if (state == State::NoConfiguration)
            QCOMPARE(window->document()->path(), path("blue.gb"));

        for (int uses = 1; uses <= 2; ++uses) {
            control<QAction>("mnuINI")->trigger();
            QCOMPARE(
                desktop.openedFiles, QStringList(uses, QDir(dir->path()).absoluteFilePath("offsets.ini")));
        }
        QCOMPARE(look(), now);
        QCOMPARE(desktop.warnings.size(), warning.isEmpty() ? 0 : 1);
        QVERIFY(desktop.informations.isEmpty());

        // Save is off outside editing: its shortcut writes nothing.
        if (!editing) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(desktop.informations.isEmpty());
            QCOMPARE(fixture::readFile(path("red.gb")), standardRom('R'));
            QCOMPARE(fixture::readFile(path("blue.gb")), standardRom('B'));
        }
    }

    void openAfterMissingConfigurationWorksOnceItIsBack()
    {
        writeRom("red.gb", standardRom('R'));
        open(path("red.gb"));
        QCOMPARE(window->statusText(1), QStringLiteral("INI File Missing"));
        writeIni(standardIni);
        open(path("red.gb"));
        QCOMPARE(window->statusText(1), QStringLiteral("Pok\u00E9mon Red"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $200"));
        QCOMPARE(control<QListWidget>("lsttrainers")->count(), 2);
    }

    // The party shown belongs to the open image: a ROM opened without a
    // configuration does not replace it, and Save never writes the party
    // into that ROM.
    void openWithoutConfigurationKeepsTheOldParty()
    {
        writeStandard();
        writeRom("blue.gb", standardRom('B'));
        open(path("red.gb"));
        QVERIFY(QFile::remove(path("offsets.ini")));
        open(path("blue.gb"));
        QCOMPARE(window->statusText(1), QStringLiteral("Pok\u00E9mon Red"));
        QCOMPARE(window->document()->path(), path("red.gb"));
        desktop.warnings.clear();
        corvelle::ui::guarded(window.get(), &TfrmMain::mnuSaveClick)();
        QCOMPARE(fixture::readFile(path("blue.gb")), standardRom('B'));
    }

    // An open that fails, or is cancelled, leaves the ROM, its table and the
    // window as they were, with an edit in progress still savable to the
    // first ROM's file. The failure is a warning that names what went wrong,
    // never the error display.
    void failedOpenChangesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("iniAfter"); // empty: unchanged; "socket": cannot be opened
        QTest::addColumn<QString>("error");
        QTest::newRow("cancelled") << QString() << QByteArray() << QString();
        QTest::newRow("typed name of a missing file")
            << "missing.gb" << QByteArray() << "Unable to open file \"%1\".\nNo such file or directory.";
        QTest::newRow("offsets.ini cannot be opened")
            << "blue.gb" << QByteArray("socket") << "Unable to open file \"offsets.ini\".";
        QTest::newRow("a bad value") << "blue.gb" << QByteArray("[Lass]\nnumber=12.0\noffset=$200\n")
                                     << "offsets.ini, line 2, [Lass] number: \"12.0\" is an invalid integer.";
        QTest::newRow("a class without offset")
            << "blue.gb" << QByteArray("[Lass]\nnumber=1\n[Youngster]\nnumber=3\noffset=$200\n")
            << "offsets.ini, line 1, [Lass]: there is no \"offset\" key, and \"\" is an invalid integer.";
    }
    void failedOpenChangesNothing()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, iniAfter);
        QFETCH(QString, error);
        writeStandard();
        writeRom("blue.gb", standardRom('B'));
        open(path("red.gb"));
        clickClass(1);
        pickTrainer(1);
        control<QSpinBox>("txtlevel")->setValue(33);
        species(2)->setCurrentIndex(151); // Mew
        const Look before = look();

        if (iniAfter == "socket") {
            QVERIFY(QFile::remove(path("offsets.ini")));
            QVERIFY(fixture::makeUnopenableFile(path("offsets.ini")));
        } else if (!iniAfter.isEmpty()) {
            writeIni(iniAfter);
        }
        const QString chosen = answer.isEmpty() ? QString() : path(answer);
        // Once a file is chosen the edit may go: the user lets it.
        desktop.unsavedAnswers = { corvelle::ui::UnsavedAnswer::Discard };
        open(chosen);

        QCOMPARE(desktop.questions.size(), chosen.isEmpty() ? 0 : 1);
        QVERIFY(errors.isEmpty());
        QCOMPARE(desktop.warnings.size(), error.isEmpty() ? 0 : 1);
        if (!error.isEmpty())
            QCOMPARE(desktop.warnings[0].text,
                QString(error).replace("%1", chosen)
                    + "\nThe ROM that was open stays open, with its changes.");
        QCOMPARE(look(), before);
        QCOMPARE(window->document()->path(), path("red.gb"));

        save();
        QCOMPARE(desktop.informations.size(), 1);
        QByteArray expected = standardRom('R');
        expected[0x303] = 33;
        expected[0x305] = 0x15;
        QCOMPARE(fixture::readFile(path("red.gb")), expected);
        QCOMPARE(fixture::readFile(path("blue.gb")), standardRom('B'));
    }

    void trainerIndexList_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("texts"); // at 0, 9, 10, 15, 255, 256 and the last, as far as there
        QTest::addColumn<QString>("lastShown");
        // 300 records of three bytes from $200.
        QTest::newRow("16 trainers") << QByteArray("16") << 16 << QStringList { "00", "09", "0A", "0F" }
                                     << "Trainer Battle Offset: $22D";
        QTest::newRow("300 trainers")
            << QByteArray("300") << 300 << QStringList { "00", "09", "0A", "0F", "FF", "100", "12B" }
            << "Trainer Battle Offset: $581";
        QTest::newRow("none") << QByteArray("0") << 0 << QStringList() << QString();
        QTest::newRow("negative") << QByteArray("-5") << 0 << QStringList() << QString();
        // Never more indices than records can fit after the offset.
        QTest::newRow("more than the image holds")
            << QByteArray("2147483647") << 0x100000 - 0x200
            << QStringList { "00", "09", "0A", "0F", "FF", "100", "FFDFF" }
            << "No party found at trainer index FFDFF";
    }
    void trainerIndexList()
    {
        QFETCH(QByteArray, number);
        QFETCH(int, count);
        QFETCH(QStringList, texts);
        QFETCH(QString, lastShown);
        writeIni("[Lass]\nnumber=" + number + "\noffset=$200\n");
        writeRom("red.gb", romWith('R', { { 0x200, QByteArray::fromHex("05 99 00").repeated(300) } }));
        open(path("red.gb"));

        auto *list = control<QComboBox>("cmbIndex");
        QCOMPARE(list->count(), count);
        QCOMPARE(list->currentIndex(), count ? 0 : -1);
        const int at[] = { 0, 9, 10, 15, 255, 256 };
        QStringList shown;
        for (int i : at) {
            if (i < count - 1)
                shown << list->itemText(i);
        }
        if (count)
            shown << list->itemText(count - 1);
        QCOMPARE(shown, texts);

        // Trainer 0 is read and shown even when the class lists none.
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $200"));
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 5);
        if (count) {
            pickTrainer(count - 1);
            QCOMPARE(window->statusText(0), lastShown);
        }
    }

    void classAndTrainerChosenByMouseAndKeyboard()
    {
        writeStandard();
        open(path("red.gb"));
        auto *index = control<QComboBox>("cmbIndex");

        clickClass(1);
        QCOMPARE(index->count(), 2);
        QCOMPARE(index->currentText(), QStringLiteral("00"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $300"));
        QCOMPARE(selections(), (QList<int> { 16, -1, -1, -1, -1, -1 }));

        index->setFocus();
        QTest::keyClick(index, Qt::Key_Down);
        QCOMPARE(index->currentText(), QStringLiteral("01"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $303"));
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 0x15);
        QCOMPARE(selections(), (QList<int> { 17, 18, -1, -1, -1, -1 }));

        // The class already selected, clicked again: back to trainer 0.
        clickClass(1);
        QCOMPARE(index->currentText(), QStringLiteral("00"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $300"));

        QTest::keyClick(control("lsttrainers"), Qt::Key_Up);
        QCOMPARE(control<QListWidget>("lsttrainers")->currentRow(), 0);
        QCOMPARE(index->count(), 3);
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $200"));
        QVERIFY(errors.isEmpty());
    }

    // Trainer 0 has six members, so that what each record leaves of them shows.
    void membersShown_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("levelEditable");
        QTest::addColumn<QList<int>>("species");
        QTest::addColumn<QList<bool>>("enabled");
        const QList<int> none(6, -1);
        const QList<bool> off(6, false);
        // Ids of Bulbasaur to Charizard, catalogue positions 1 to 6.
        const QByteArray ids = QByteArray::fromHex("99 09 9A B0 B2 B4");
        QTest::newRow("no member") << QByteArray::fromHex("0C") << "12" << true << none << off;
        for (int n = 1; n <= 6; ++n) {
            QList<int> positions = none;
            QList<bool> enabled = off;
            for (int k = 0; k < n; ++k) {
                positions[k] = k + 1;
                enabled[k] = true;
            }
            QTest::addRow("%d members", n) << QByteArray(1, char(10 + n)) + ids.left(n)
                                           << QString::number(10 + n) << true << positions << enabled;
        }
        QTest::newRow("7 members") << QByteArray::fromHex("14") + ids + QByteArray::fromHex("99") << "20"
                                   << true << none << off;
        // Another tool's level above 100 shows as it is stored (and is kept).
        QTest::newRow("level above 100")
            << QByteArray::fromHex("96 99") << "150" << true << QList<int> { 1, -1, -1, -1, -1, -1 }
            << QList<bool> { true, false, false, false, false, false };
        QTest::newRow("empty record") << QByteArray() << QStringLiteral("\u2014") << false << none << off;
    }
    void membersShown()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, level);
        QFETCH(bool, levelEditable);
        QFETCH(QList<int>, species);
        QFETCH(QList<bool>, enabled);
        writeIni("[Lass]\nnumber=2\noffset=$200\n");
        writeRom("red.gb",
            romWith('R', { { 0x200, QByteArray::fromHex("05 99 09 9A B0 B2 B4 00") + record + '\0' } }));
        open(path("red.gb"));
        QCOMPARE(selections(), (QList<int> { 1, 2, 3, 4, 5, 6 }));

        pickTrainer(1);
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $208"));
        auto *txtlevel = control<QSpinBox>("txtlevel");
        QCOMPARE(txtlevel->text(), level);
        QCOMPARE(txtlevel->isEnabled(), levelEditable);
        QCOMPARE(selections(), species);
        QCOMPARE(listsEnabled(), enabled);
        QVERIFY(control("GroupBox2")->isEnabled());
        QVERIFY(control<QAction>("mnuSave")->isEnabled());
    }

    void saveWritesThePartyAndReadsItBack()
    {
        writeStandard();
        const QByteArray original = fixture::readFile(path("red.gb"));
        open(path("red.gb"));
        clickClass(1);
        pickTrainer(1);
        control<QSpinBox>("txtlevel")->setValue(42);
        species(1)->setCurrentIndex(151); // Mew, id 0x15
        QByteArray onDiskAtTheBox;
        Look whenSaved;
        desktop.onInformation = [&] {
            onDiskAtTheBox = fixture::readFile(path("red.gb"));
            whenSaved = look();
        };
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);

        QVERIFY(errors.isEmpty());
        QCOMPARE(desktop.informations.size(), 1);
        QCOMPARE(desktop.informations[0].caption, QStringLiteral("Information"));
        QCOMPARE(desktop.informations[0].text, QStringLiteral("Trainer Battle data saved successfully!"));
        QByteArray expected = original;
        expected[0x303] = 42;
        expected[0x304] = 0x15;
        QCOMPARE(onDiskAtTheBox, expected);
        QCOMPARE(fixture::readFile(path("red.gb")), expected);

        // The same class and trainer again, read back from the image.
        const Look after = look();
        QCOMPARE(after.classRow, 1);
        QCOMPARE(after.index, 1);
        QCOMPARE(after.indexText, QStringLiteral("01"));
        QCOMPARE(after.panel0, QStringLiteral("Trainer Battle Offset: $303"));
        QCOMPARE(after.levelText, QStringLiteral("42"));
        QCOMPARE(after.species, (QList<int> { 151, 18, -1, -1, -1, -1 }));
        QCOMPARE(after, whenSaved);
        QCOMPARE(window->shownTrainer().index, 1);
    }

    void failedSaveKeepsTheEditForALaterSave()
    {
        QVERIFY(QDir(dir->path()).mkdir("roms"));
        writeIni(standardIni);
        writeRom("roms/red.gb", standardRom('R'));
        open(path("roms/red.gb"));
        control<QSpinBox>("txtlevel")->setValue(50);
        QVERIFY(QDir(path("roms")).removeRecursively());

        // The file is gone: the user is asked, and chooses to write it
        // anyway; with its folder gone, nothing can be written, and the
        // warning says why and that the change is kept.
        desktop.overwriteAnswers = { true, true };
        save();
        QCOMPARE(desktop.questions.size(), 1);
        QVERIFY(desktop.questions[0].contains("was changed or removed by another program"));
        QCOMPARE(desktop.warnings.size(), 1);
        QCOMPARE(desktop.warnings[0].text,
            "Unable to create file \"" + path("roms/red.gb")
                + "\".\nNo such file or directory.\nNothing was written; your changes are still here.");
        QVERIFY(errors.isEmpty());
        QVERIFY(desktop.informations.isEmpty());
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 50);
        QVERIFY(window->isWindowModified());

        QVERIFY(QDir(dir->path()).mkdir("roms"));
        save();
        QCOMPARE(desktop.questions.size(), 2);
        QCOMPARE(desktop.informations.size(), 1);
        QCOMPARE(fixture::readFile(path("roms/red.gb")).at(0x200), char(50));
        QCOMPARE(fixture::readFile(path("roms/red.gb.bak")), standardRom('R'));
        QVERIFY(!window->isWindowModified());
    }

    // The walk finds no party: the party group is cleared and off.
    void noPartyFoundClearsAndDisablesTheParty()
    {
        writeIni("[Lass]\nnumber=16\noffset=$1F4\n");
        // The image ends after three records: 12 bytes, so 12 indices. It
        // is too small for the game's party code, so its parties are shown
        // and never written.
        writeRom("red.gb",
            romWith('R', { { 0x1F4, QByteArray::fromHex("05 99 09 00  06 9A B0 00  07 B2 B4 00") } }, 0x200));
        open(path("red.gb"));
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(desktop.warnings[0].text.startsWith("Corvelle cannot find this ROM's party code"),
            qPrintable(desktop.warnings[0].text));
        desktop.warnings.clear();
        QCOMPARE(control<QComboBox>("cmbIndex")->count(), 12);

        pickTrainer(10);
        QCOMPARE(window->statusText(0), QStringLiteral("No party found at trainer index 0A"));
        QVERIFY(!control("GroupBox2")->isEnabled());
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 0);
        QCOMPARE(selections(), QList<int>(6, -1));
        QVERIFY(control("GroupBox1")->isEnabled());

        // Save saves the ROM's changes, not the party shown: with none, the
        // file stays as it was.
        QVERIFY(control<QAction>("mnuSave")->isEnabled());
        save();
        QVERIFY(desktop.warnings.isEmpty() && errors.isEmpty());
        QCOMPARE(
            fixture::readFile(path("red.gb")).mid(0x1F4), QByteArray::fromHex("05990900069AB00007B2B400"));

        pickTrainer(1);
        QCOMPARE(window->statusText(0),
            QStringLiteral("Read-only: the game's party code reads no party here at $1F8"));
        QVERIFY(control<QAction>("mnuSave")->isEnabled());
        QCOMPARE(selections(), (QList<int> { 3, 4, -1, -1, -1, -1 }));
    }

    // A whole name typed picks that species, though a longer name before it
    // begins with it (Mewtwo before Mew): in the closed list and in its popup.
    void typingAWholeNamePicksIt()
    {
        writeStandard();
        open(path("red.gb"));
        species(1)->setFocus();
        QTest::keyClicks(species(1), "mew");
        QCOMPARE(species(1)->currentText(), QStringLiteral("Mew"));
        QTest::keyClicks(species(1), "t");
        QCOMPARE(species(1)->currentText(), QStringLiteral("Mewtwo"));

        species(2)->showPopup();
        QAbstractItemView *popup = species(2)->view();
        QTest::keyClicks(popup, "mew");
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(species(2)->currentText(), QStringLiteral("Mew"));
    }

    void unknownSpeciesKeepsItsByte()
    {
        writeIni("[Lass]\nnumber=2\noffset=$200\n");
        writeRom(
            "red.gb", romWith('R', { { 0x200, QByteArray::fromHex("05 99 1F 09 00  06 9A 9A 9A 00") } }));
        open(path("red.gb"));
        QCOMPARE(selections(), (QList<int> { 1, -1, 2, -1, -1, -1 }));
        QCOMPARE(species(2)->placeholderText(), QStringLiteral("Unknown ($1F)"));
        QVERIFY(species(2)->isEnabled());

        species(1)->setCurrentIndex(151);
        save();
        QCOMPARE(fixture::readFile(path("red.gb")).mid(0x200, 5), QByteArray::fromHex("05 15 1F 09 00"));
        QCOMPARE(species(2)->placeholderText(), QStringLiteral("Unknown ($1F)"));
        QCOMPARE(species(2)->currentIndex(), -1);

        pickTrainer(1);
        QCOMPARE(selections(), (QList<int> { 3, 3, 3, -1, -1, -1 }));
        QCOMPARE(species(2)->placeholderText(), QString());
    }

    // Rival 1 as the game lays it out: simple records, then records with a
    // level for each member. Each kind is shown and saved as such, and
    // switching back leaves a simple party exactly as it was.
    void perMemberParties()
    {
        writeIni("[Rival 1]\nnumber=6\noffset=$200\n");
        const QByteArray records = QByteArray::fromHex("05 24 00  05 B1 00  05 99 00") // simple
            + QByteArray::fromHex("FF 09 24 08 B1 00") // 03: Pidgey Lv9, Squirtle Lv8, at $209
            + QByteArray::fromHex("FF 12 24 0F 99 11 B0 0E 1F 00") // 04: four, one unknown id
            + QByteArray::fromHex("FF 00"); // 05: a marker and no member
        const QByteArray rom = romWith('R', { { 0x200, records } });
        writeRom("red.gb", rom);
        open(path("red.gb"));
        const Look simple = look();
        QCOMPARE(simple.team, QStringLiteral("Pok\u00E9mon Team"));
        QVERIFY(simple.memberLevels.isEmpty());
        QList<QRect> places;
        for (int k = 1; k <= 6; ++k)
            places << species(k)->geometry();

        pickTrainer(3);
        Look expected = simple;
        expected.panel0 = "Trainer Battle Offset: $209";
        expected.index = 3;
        expected.indexText = "03";
        expected.levelText = QStringLiteral("\u2014");
        expected.species = { 16, 7, -1, -1, -1, -1 };
        expected.enabled = { true, true, false, false, false, false };
        expected.team = QStringLiteral("Pok\u00E9mon Team: a level for each");
        expected.memberLevels = QStringList { "Lv 9", "Lv 8", "", "", "", "" };
        expected.moves = look().moves;
        QCOMPARE(membersOf(expected.moves), (QStringList { "Pidgey  Lv 9", "Squirtle  Lv 8" }));
        QCOMPARE(look(), expected);
        QVERIFY(!control<QSpinBox>("txtlevel")->isEnabled());

        // Each member's level, then its species, in the order of the rows.
        QStringList order;
        for (QWidget *w = control("txtlevel1"); order.size() < 4; w = w->nextInFocusChain()) {
            if (w->objectName().startsWith("txtlevel") || w->objectName().startsWith("cmbpoke"))
                order << w->objectName();
        }
        QCOMPARE(order, (QStringList { "txtlevel1", "cmbpoke1", "txtlevel2", "cmbpoke2" }));

        // Only the members' level and species bytes change.
        control<QSpinBox>("txtlevel2")->setValue(30);
        species(1)->setCurrentIndex(151); // Mew
        save();
        QVERIFY(errors.isEmpty() && desktop.warnings.isEmpty());
        QCOMPARE(desktop.informations.size(), 1);
        QByteArray written = rom;
        written.replace(0x209, 6, QByteArray::fromHex("FF 09 15 1E B1 00"));
        QCOMPARE(fixture::readFile(path("red.gb")), written);
        expected.species[0] = 151;
        expected.memberLevels[1] = "Lv 30";
        expected.moves = look().moves;
        QCOMPARE(membersOf(expected.moves), (QStringList { "Mew  Lv 9", "Squirtle  Lv 30" }));
        QCOMPARE(look(), expected);

        // An unknown id keeps its byte; a level of 0 is refused by name.
        pickTrainer(4);
        QCOMPARE(look().memberLevels, (QStringList { "Lv 18", "Lv 15", "Lv 17", "Lv 14", "", "" }));
        QCOMPARE(species(4)->placeholderText(), QStringLiteral("Unknown ($1F)"));
        // The field turns a 0 into 1; other paths to the document may still hold one.
        window->document()->setMemberLevel(window->shownTrainer(), 2, 0);
        save();
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(desktop.warnings[0].text.startsWith(
                     QStringLiteral("Rival 1 04: A level of 0 for Charmander (Pok\u00E9mon 3)")),
            qPrintable(desktop.warnings[0].text));
        QCOMPARE(fixture::readFile(path("red.gb")), written);
        control<QSpinBox>("txtlevel3")->setValue(50);
        save();
        written.replace(0x20F, 10, QByteArray::fromHex("FF 12 24 0F 99 32 B0 0E 1F 00"));
        QCOMPARE(fixture::readFile(path("red.gb")), written);

        // No member to write: nothing of it can be changed, and the status says why.
        pickTrainer(5);
        QCOMPARE(window->statusText(0), QStringLiteral("Read-only: no Pok\u00E9mon at $219"));
        QCOMPARE(listsEnabled(), QList<bool>(6, false));
        QVERIFY(!control("txtlevel")->isEnabled());

        // Back to a simple party: the form's places, its texts, no level fields.
        pickTrainer(0);
        QCOMPARE(look(), simple);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(species(k)->geometry(), places[k - 1]);
        QVERIFY(!control("txtlevel1")->isVisible());
    }

    // Every party of the game with a level for each member, edited in the
    // window and saved, reads back as saved; no other byte changes.
    void everyPerMemberPartyOfTheGame()
    {
        const gamefacts::Rom game = gamefacts::build();
        writeRom("red.gb", game.bytes);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
        open(path("red.gb"));
        const auto *classes = control<QListWidget>("lsttrainers");
        QByteArray expected = game.bytes;
        int edited = 0;
        for (const auto &record : game.records) {
            if (!record.perMember)
                continue;
            clickClass(classes->row(classes->findItems(record.className, Qt::MatchExactly).first()));
            pickTrainer(record.index);
            for (qsizetype m = 0; m < record.ids.size(); ++m) {
                const int level = 100 - int(m) - edited % 40;
                const int position = 151 - int(m) - edited % 100;
                control<QSpinBox>(QStringLiteral("txtlevel%1").arg(m + 1))->setValue(level);
                species(int(m) + 1)->setCurrentIndex(position);
                expected[record.offset + 1 + 2 * m] = char(level);
                expected[record.offset + 2 + 2 * m] = char(corvelle::species::idOf(position));
            }
            save();
            QByteArray withChecksum = expected; // kept right, as it was
            gamefacts::fixChecksum(withChecksum);
            QCOMPARE(fixture::readFile(path("red.gb")), withChecksum);
            QCOMPARE(look().memberLevels.at(0), QStringLiteral("Lv %1").arg(100 - edited % 40));
            ++edited;
        }
        QCOMPARE(edited, 38);
        QVERIFY(errors.isEmpty() && desktop.warnings.isEmpty());
    }

    // A ROM whose party code reads another table than the one Corvelle
    // walks (a hack that moved its parties) opens with a warning that says
    // so; its parties are shown and cannot be changed, and neither Save nor
    // Save As changes a byte of it.
    void partiesLockedWhereTheGameReadsElsewhere()
    {
        QByteArray bytes = gamefacts::build().bytes;
        bytes.replace(0x3BC00, 94, bytes.mid(0x39D3B, 94));
        bytes[0x39C53 + 19] = '\x00';
        bytes[0x39C53 + 20] = '\x7C';
        writeRom("red.gb", bytes);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
        open(path("red.gb"));
        QCOMPARE(desktop.warnings.size(), 1);
        QCOMPARE(desktop.warnings[0].text,
            QStringLiteral(
                "This ROM's party code does not read its trainers from $39D3B: Corvelle cannot tell "
                "where its parties are, so it will not change them."));
        QCOMPARE(window->statusText(0),
            QStringLiteral("Read-only: the game's party code reads no party here at $39D99"));
        QVERIFY(!control("txtlevel")->isEnabled());
        QCOMPARE(listsEnabled(), QList<bool>(6, false));
        for (const char *action : { "mnuAdd", "mnuRemove", "mnuEachLevel", "mnuPasteParty" })
            QVERIFY(!control<QAction>(action)->isEnabled());
        QVERIFY(!window->isWindowModified());
        save();
        desktop.fileAnswers = QStringList { path("copy.gb") };
        control<QAction>("mnuSaveAs")->trigger();
        QCOMPARE(fixture::readFile(path("red.gb")), bytes);
        QVERIFY(errors.isEmpty());
    }

    // A wheel turned over a control the user has not focused (to scroll
    // past it) changes nothing; over the focused one it changes its value.
    void wheelChangesOnlyTheFocusedControl()
    {
        writeStandard();
        open(path("red.gb"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const auto turn = [](QWidget *w) {
            QWheelEvent down(QPointF(w->rect().center()), QPointF(w->mapToGlobal(w->rect().center())),
                QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &down);
        };
        const Look before = look();
        control("lsttrainers")->setFocus();
        for (QWidget *w : { control("cmbpoke1"), control("txtlevel"), control("cmbIndex") })
            turn(w);
        QCOMPARE(look(), before);

        const auto turnFocused = [&](QWidget *w) {
            w->setFocus();
            QVERIFY(w->hasFocus());
            turn(w);
        };
        turnFocused(species(1));
        QCOMPARE(species(1)->currentIndex(), 2);
        turnFocused(control("txtlevel"));
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 4);
        // A deliberate turn of the index list shows the next trainer; the
        // edit stays in the ROM's changes.
        turnFocused(control("cmbIndex"));
        QVERIFY(desktop.questions.isEmpty());
        QVERIFY(window->isWindowModified());
        QCOMPARE(look().indexText, QStringLiteral("01"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $204"));
    }

    // Once a ROM is open a class is always chosen: a click on the empty
    // space below the names, or Ctrl with a click on the chosen one, keeps
    // it, and runs the class handler as a click does.
    void aClassStaysChosen()
    {
        writeStandard();
        open(path("red.gb"));
        clickClass(1);
        pickTrainer(1);
        auto *list = control<QListWidget>("lsttrainers");
        const QPoint below = list->visualItemRect(list->item(1)).bottomLeft() + QPoint(5, 30);
        QVERIFY(!list->itemAt(below));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
        QCOMPARE(look().indexText, QStringLiteral("00"));
        QCOMPARE(window->statusText(0), QStringLiteral("Trainer Battle Offset: $300"));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
            list->visualItemRect(list->item(1)).center());
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(list->item(1)->isSelected());
        QCOMPARE(list->selectedItems().size(), 1);
        QVERIFY(control<QAction>("mnuSave")->isEnabled());
    }

    // A class whose offset lies past the end of the file offers trainer 00,
    // which shows that no party was found, not an empty class.
    void classOffsetPastTheEnd()
    {
        writeIni("[Lass]\nnumber=3\noffset=$100005\n");
        writeRom("red.gb", standardRom());
        open(path("red.gb"));
        const Look l = look();
        QCOMPARE(l.indexCount, 1);
        QCOMPARE(l.index, 0);
        QCOMPARE(l.indexText, QStringLiteral("00"));
        QCOMPARE(l.panel0, QStringLiteral("No party found at trainer index 00"));
        QVERIFY(!l.group2);
        QVERIFY(l.group1);
    }

    // Every way of closing the ROM with changes not saved asks first, also
    // where the change is in another trainer than the one shown. Save
    // writes it and goes on, Discard goes on without it, Cancel stays with
    // the change and the selection as they were.
    void closingWithChanges_data()
    {
        QTest::addColumn<Leave>("leave");
        QTest::addColumn<UnsavedAnswer>("answer");
        const std::pair<const char *, Leave> leaves[] = {
            { "Open", Leave::Open },
            { "Quit", Leave::Quit },
            { "the close button", Leave::CloseButton },
        };
        const std::pair<const char *, UnsavedAnswer> answers[] = {
            { "Save", UnsavedAnswer::Save },
            { "Discard", UnsavedAnswer::Discard },
            { "Cancel", UnsavedAnswer::Cancel },
        };
        for (const auto &[leaveName, leave] : leaves) {
            for (const auto &[answerName, answer] : answers)
                QTest::addRow("%s, %s", leaveName, answerName) << leave << answer;
        }
    }
    void closingWithChanges()
    {
        QFETCH(Leave, leave);
        QFETCH(UnsavedAnswer, answer);
        writeStandard();
        writeRom("blue.gb", standardRom('B'));
        open(path("red.gb"));
        pickTrainer(1);
        control<QSpinBox>("txtlevel")->setValue(33);
        clickClass(1);
        QVERIFY(window->isWindowModified());
        QVERIFY(desktop.questions.isEmpty());
        const Look edited = look();

        desktop.unsavedAnswers = { answer };
        switch (leave) {
        case Leave::Open:
            open(path("blue.gb"));
            break;
        case Leave::Quit:
            control<QAction>("mnuQuit")->trigger();
            break;
        case Leave::CloseButton:
            window->close();
            break;
        default:
            QFAIL("not a way to close");
        }
        QCOMPARE(desktop.questions, QStringList { "Save the changes to the party of Youngster 01?" });
        QCOMPARE(desktop.unsavedOffersSaveAs, QList<bool> { false });
        QVERIFY(errors.isEmpty());

        QByteArray onDisk = standardRom('R');
        if (answer == UnsavedAnswer::Save)
            onDisk[0x204] = 33;
        QCOMPARE(fixture::readFile(path("red.gb")), onDisk);
        if (answer == UnsavedAnswer::Cancel) {
            QCOMPARE(look(), edited);
            QVERIFY(window->isVisible());
            QVERIFY(window->isWindowModified());
            return;
        }
        if (leave == Leave::Open) {
            QVERIFY(!window->isWindowModified());
            QCOMPARE(look().panel1, QStringLiteral("Pok\u00E9mon Blue"));
        } else {
            QVERIFY(!window->isVisible());
        }
    }

    // Save chosen on closing, and refused: the user stays where they were,
    // with the change.
    void refusedSaveOnClosingStays()
    {
        writeStandard();
        open(path("red.gb"));
        pickTrainer(1);
        // The field turns a 0 into 1; other paths to the document may still hold one.
        window->document()->setLevel(window->shownTrainer(), 0);
        pickTrainer(2);
        const Look edited = look();
        desktop.unsavedAnswers = { UnsavedAnswer::Save };
        control<QAction>("mnuQuit")->trigger();
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(desktop.warnings[0].text.startsWith("Youngster 01: A level of 0 would end this party early"),
            qPrintable(desktop.warnings[0].text));
        QVERIFY(desktop.warnings[0].text.endsWith("so nothing was written.\nYour changes are still here."));
        QCOMPARE(look(), edited);
        QVERIFY(window->isVisible());
        QCOMPARE(fixture::readFile(path("red.gb")), standardRom('R'));
        QVERIFY(window->isWindowModified());
    }

    // Choosing what is already shown keeps the edit and asks nothing: the
    // same trainer, or the same class while its trainer 00 is shown.
    void choosingTheSamePartyKeepsTheEdit()
    {
        writeStandard();
        open(path("red.gb"));
        species(1)->setCurrentIndex(151);
        const Look edited = look();
        pickTrainer(0);
        clickClass(0);
        QCOMPARE(look(), edited);
        QVERIFY(desktop.questions.isEmpty());
        QVERIFY(window->isWindowModified());
    }

    // The title marks a changed party, the Qt way; without a change it is
    // exactly "Corvelle", also after a change made and undone by hand.
    void modifiedMark()
    {
        writeStandard();
        const auto title = [this] { return window->windowHandle()->title(); };
        QCOMPARE(title(), QStringLiteral("Corvelle"));
        open(path("red.gb"));
        QCOMPARE(title(), QStringLiteral("Corvelle"));
        control<QSpinBox>("txtlevel")->setValue(6);
        QVERIFY(window->isWindowModified());
        QCOMPARE(title(), QStringLiteral("Corvelle*"));
        control<QSpinBox>("txtlevel")->setValue(5);
        QCOMPARE(title(), QStringLiteral("Corvelle"));
        species(2)->setCurrentIndex(3);
        QCOMPARE(title(), QStringLiteral("Corvelle*"));
        save();
        QCOMPARE(title(), QStringLiteral("Corvelle"));
    }

    // The first save keeps the untouched ROM beside it; later saves leave
    // that backup alone.
    void firstSaveKeepsABackup()
    {
        writeStandard();
        open(path("red.gb"));
        QVERIFY(!QFileInfo::exists(path("red.gb.bak")));
        control<QSpinBox>("txtlevel")->setValue(20);
        save();
        QCOMPARE(fixture::readFile(path("red.gb.bak")), standardRom('R'));
        control<QSpinBox>("txtlevel")->setValue(21);
        save();
        QCOMPARE(fixture::readFile(path("red.gb.bak")), standardRom('R'));
        QCOMPARE(fixture::readFile(path("red.gb")).at(0x200), char(21));
    }

    // A backup that cannot be written (a folder has its name, which stops
    // root too) refuses the save: nothing written, the edit kept.
    void backupThatCannotBeWritten()
    {
        writeStandard();
        QVERIFY(QDir(dir->path()).mkdir("red.gb.bak"));
        open(path("red.gb"));
        control<QSpinBox>("txtlevel")->setValue(20);
        save();
        QCOMPARE(desktop.warnings.size(), 1);
        QCOMPARE(desktop.warnings[0].text,
            "The untouched ROM could not be kept as a backup in \"" + path("red.gb.bak")
                + "\", so nothing was saved.\nA folder has its name.\nYour changes are still here.");
        QVERIFY(desktop.informations.isEmpty() && errors.isEmpty());
        QCOMPARE(fixture::readFile(path("red.gb")), standardRom('R'));
        QVERIFY(window->isWindowModified());
        QCOMPARE(control<QSpinBox>("txtlevel")->value(), 20);
    }

    // Another program changed the file after it was opened: the user is
    // warned and chooses; it is never overwritten silently, and when it is
    // overwritten, the other program's version is kept beside it.
    void fileChangedOnDisk_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("cancel") << false;
        QTest::newRow("overwrite") << true;
    }
    void fileChangedOnDisk()
    {
        QFETCH(bool, overwrite);
        writeStandard();
        open(path("red.gb"));
        control<QSpinBox>("txtlevel")->setValue(20);
        QByteArray theirs = standardRom('R');
        theirs[0x800] = 'X';
        writeRom("red.gb", theirs);

        desktop.overwriteAnswers = { overwrite };
        save();
        QCOMPARE(desktop.questions,
            QStringList { "The ROM file \"" + path("red.gb")
                + "\" was changed or removed by another program since Corvelle read it.\nOverwrite it with "
                  "your changes?" });
        QVERIFY(errors.isEmpty());
        QByteArray expected = overwrite ? standardRom('R') : theirs;
        if (overwrite)
            expected[0x200] = 20;
        QCOMPARE(fixture::readFile(path("red.gb")), expected);
        QCOMPARE(window->isWindowModified(), !overwrite);
        QCOMPARE(desktop.informations.size(), overwrite ? 1 : 0);
        const QStringList kept = QDir(dir->path()).entryList({ "red.gb.changed-*" });
        QCOMPARE(kept.size(), overwrite ? 1 : 0);
        if (overwrite) {
            QVERIFY2(QRegularExpression("^red\\.gb\\.changed-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d$")
                         .match(kept[0])
                         .hasMatch(),
                qPrintable(kept[0]));
            QCOMPARE(fixture::readFile(path(kept[0])), theirs);
            QCOMPARE(desktop.informations[0].text,
                "Trainer Battle data saved successfully!\nThe version another program had written was kept "
                "as "
                    + kept[0] + ".");
        }
    }

    // Yellow opens with its own offsets file, found by its own name, and is
    // edited and resized through its own table and unused space.
    void yellowOpensAndResizes()
    {
        const gamefacts::Rom game = gamefacts::build(gamefacts::yellow);
        writeRom("yellow.gb", game.bytes);
        writeIni(standardIni); // Red and Blue's: not Yellow's
        QVERIFY(fixture::writeFile(path("offsets-yellow.ini"),
            fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets-yellow.ini"))));
        open(path("yellow.gb"));
        QVERIFY(desktop.warnings.isEmpty() && errors.isEmpty());
        QCOMPARE(window->statusText(1), QStringLiteral("Pok\u00E9mon Yellow"));
        QCOMPARE(window->statusText(2), QStringLiteral("0 + 1109"));
        QCOMPARE(control<QListWidget>("lsttrainers")->count(), 45);

        auto *classes = control<QListWidget>("lsttrainers");
        clickClass(classes->row(classes->findItems("Rocket", Qt::MatchExactly).first()));
        pickTrainer(0x29);
        QCOMPARE(control<QLabel>("lblLocation")->text(),
            QStringLiteral("Location: Mt. Moon B2F (Jessie & James)"));
        const QByteArray before
            = gamefacts::gameWalk(game.bytes, gamefacts::classIdOf("Rocket"), 0x29, gamefacts::yellow);
        control<QAction>("mnuAdd")->trigger();
        species(int(before.size()))->setCurrentIndex(25); // Pikachu
        save();
        QVERIFY(desktop.warnings.isEmpty() && errors.isEmpty());
        const QByteArray after = gamefacts::gameWalk(
            fixture::readFile(path("yellow.gb")), gamefacts::classIdOf("Rocket"), 0x29, gamefacts::yellow);
        QCOMPARE(after, before + '\x54');
        QCOMPARE(fixture::readFile(path("yellow.gb"))
                     .mid(gamefacts::yellow.movesBegin,
                         gamefacts::yellow.tableOffset - gamefacts::yellow.movesBegin),
            game.bytes.mid(
                gamefacts::yellow.movesBegin, gamefacts::yellow.tableOffset - gamefacts::yellow.movesBegin));
    }

    // A release in another language ('R' at 0x13C, another title, parties
    // elsewhere) is said plainly, and its sizes stay fixed.
    void anotherLanguageIsSaidPlainly()
    {
        QByteArray bytes = gamefacts::build().bytes;
        const QByteArray title("POKEMON ROUGE");
        bytes.replace(0x134, title.size(), title);
        bytes[gamefacts::tableOffset + 1] = 0x20; // the first entry points outside the bank's window
        writeRom("rouge.gb", bytes);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
        open(path("rouge.gb"));
        const auto *panel = control<QLabel>("StatusBar1Panel2");
        QCOMPARE(panel->text(), QStringLiteral("Not English"));
        QVERIFY2(panel->toolTip().startsWith(
                     "Party sizes cannot change: this is not the English release that "
                     "offsets.ini describes: its title is \"POKEMON ROUGE\", not \"POKEMON RED\""),
            qPrintable(panel->toolTip()));
        QVERIFY(!control<QAction>("mnuAdd")->isEnabled());
    }

    // Add and remove members, and change a party's kind, on an image laid
    // out as the game's: every change reads back through the game's own
    // walk from its table, and every other party stays as it was.
    void partySizesWithTheGameTable()
    {
        const gamefacts::Rom game = gamefacts::build();
        writeRom("red.gb", game.bytes);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
        open(path("red.gb"));
        const auto *room = control<QLabel>("StatusBar1Panel2");
        QCOMPARE(room->text(), QStringLiteral("0 + 1050"));
        QCOMPARE(room->toolTip(),
            QStringLiteral(
                "Bytes left for parties: 0 in the party records, 1050 in the bank's unused space"));
        QVERIFY(control<QAction>("mnuAdd")->isEnabled());
        QVERIFY(control<QAction>("mnuEachLevel")->isEnabled());
        QVERIFY(!control<QAction>("mnuEachLevel")->isChecked());
        const auto classes = control<QListWidget>("lsttrainers");
        const auto choose = [&](const char *name, int trainer) {
            clickClass(classes->row(classes->findItems(QString::fromLatin1(name), Qt::MatchExactly).first()));
            pickTrainer(trainer);
        };
        const auto walked = [&](const char *name, int trainer) {
            return gamefacts::gameWalk(
                fixture::readFile(path("red.gb")), gamefacts::classIdOf(name), trainer);
        };
        const auto original = [&](const char *name, int trainer) {
            for (const auto &record : game.records) {
                if (record.className == QLatin1String(name) && record.index == trainer)
                    return gamefacts::bytesOf(record);
            }
            return QByteArray();
        };

        // Youngster 00 gains a Mew; it starts as a copy of the last member.
        const int count = int(original("Youngster", 0).size()) - 1;
        const int last = species(count)->currentIndex();
        control<QAction>("mnuAdd")->trigger();
        QCOMPARE(species(count + 1)->currentIndex(), last);
        QVERIFY(species(count + 1)->isEnabled());
        QVERIFY(window->isWindowModified());
        species(count + 1)->setCurrentIndex(151);
        save();
        QVERIFY(desktop.warnings.isEmpty() && errors.isEmpty());
        QCOMPARE(walked("Youngster", 0), original("Youngster", 0) + '\x15');
        QCOMPARE(walked("Lance", 0), original("Lance", 0));
        QCOMPARE(walked("Rival 1", 3), original("Rival 1", 3));
        QCOMPARE(look().species.at(count), 151);
        QVERIFY(!window->isWindowModified());
        const QRegularExpressionMatch free
            = QRegularExpression(QStringLiteral("^(\\d+) \\+ (\\d+)$")).match(room->text());
        QVERIFY2(free.hasMatch(), qPrintable(room->text()));
        QCOMPARE(free.captured(1).toInt() + free.captured(2).toInt(), 1049);

        // Brock loses his last member.
        choose("Brock", 0);
        const QByteArray brock = original("Brock", 0);
        QVERIFY(control<QAction>("mnuRemove")->isEnabled());
        control<QAction>("mnuRemove")->trigger();
        QVERIFY(!species(int(brock.size() - 1) / 2)->isEnabled());
        save();
        QCOMPARE(walked("Brock", 0), brock.chopped(2));

        // A Lass's party takes a level for each member, the level they shared.
        choose("Lass", 4);
        const QByteArray lass = original("Lass", 4);
        control<QAction>("mnuEachLevel")->trigger();
        QVERIFY(control<QAction>("mnuEachLevel")->isChecked());
        QCOMPARE(look().team, QStringLiteral("Pok\u00E9mon Team: a level for each"));
        save();
        QByteArray perMember("\xFF");
        for (qsizetype m = 1; m < lass.size(); ++m)
            perMember.append(lass[0]).append(lass[m]);
        QCOMPARE(walked("Lass", 4), perMember);

        // Rival 1's fourth party, back to one level: theirs differ, so the
        // user is asked (and first cancels).
        choose("Rival 1", 3);
        const QByteArray rival = original("Rival 1", 3);
        desktop.levelAnswers = { std::nullopt, 42 };
        control<QAction>("mnuEachLevel")->trigger();
        QVERIFY(control<QAction>("mnuEachLevel")->isChecked());
        QVERIFY(!window->isWindowModified());
        control<QAction>("mnuEachLevel")->trigger();
        QCOMPARE(look().levelText, QStringLiteral("42"));
        save();
        QByteArray simple("\x2A");
        for (qsizetype m = 2; m < rival.size(); m += 2)
            simple.append(rival[m]);
        QCOMPARE(walked("Rival 1", 3), simple);
        QCOMPARE(walked("Youngster", 0), original("Youngster", 0) + '\x15');

        // Opened again with the same offsets.ini, every party shows where the
        // game's table says, not where the file's offsets say.
        open(path("red.gb"));
        choose("Lance", 0);
        const QByteArray rom = fixture::readFile(path("red.gb"));
        const int at = gamefacts::tableOffset + 2 * (gamefacts::classIdOf("Lance") - 1);
        const int lanceAt
            = gamefacts::offsetOfAddress(std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8);
        QCOMPARE(window->statusText(0), "Trainer Battle Offset: $" + QString::number(lanceAt, 16).toUpper());
        QVERIFY(lanceAt != 0x3A522);
    }

    // Where the player meets each trainer: in the index list's popup and
    // under the party; the closed list still shows the index alone. Nothing
    // for classes that are not the game's.
    void locationsShown()
    {
        writeRom("red.gb", gamefacts::build().bytes);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
        writeRom("other.gb", standardRom());
        open(path("red.gb"));
        auto *index = control<QComboBox>("cmbIndex");
        QCOMPARE(control<QLabel>("lblLocation")->text(), QStringLiteral("Location: Route 3"));
        QCOMPARE(index->currentText(), QStringLiteral("00"));
        QCOMPARE(index->itemData(0, corvelle::ui::DropDownList::PopupTextRole).toString(),
            QStringLiteral("00  Route 3"));
        QCOMPARE(index->itemData(12, corvelle::ui::DropDownList::PopupTextRole).toString(),
            QStringLiteral("0C  Unused"));
        index->showPopup();
        QVERIFY(index->view()->width() > index->width());
        index->hidePopup();
        pickTrainer(12);
        QCOMPARE(control<QLabel>("lblLocation")->text(), QStringLiteral("Location: Unused"));
        QCOMPARE(index->currentText(), QStringLiteral("0C"));

        writeIni(standardIni);
        open(path("other.gb"));
        QCOMPARE(control<QLabel>("lblLocation")->text(), QString());
        QVERIFY(!index->itemData(0, corvelle::ui::DropDownList::PopupTextRole).isValid());
    }

    // The Red ROM of the game's party layout, with made-up pictures where
    // the game keeps its own, and the shipped offsets.ini.
    void writePictureRom(const std::function<void(QByteArray &)> &change = {})
    {
        QByteArray rom = gamefacts::build().bytes;
        picturerom::layPictures(rom, picturerom::Release::RedBlue);
        if (change)
            change(rom);
        gamefacts::fixChecksum(rom);
        writeRom("red.gb", rom);
        writeIni(fixture::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini")));
    }
    void chooseClass(const char *name)
    {
        const auto *classes = control<QListWidget>("lsttrainers");
        clickClass(classes->row(classes->findItems(QString::fromLatin1(name), Qt::MatchExactly).first()));
    }

    // Under the party, the trainer's picture with the prize and each
    // member's picture, drawn pixel for pixel as the game's four shades;
    // none for an id that no species has. The species lists' popups show
    // each species' picture, and none for Missingno.
    void partyPictures()
    {
        const gamefacts::Record youngster = gamefacts::build().records.first();
        QVERIFY(youngster.ids.size() >= 3);
        writePictureRom([&](QByteArray &rom) { rom[youngster.offset + 2] = char(0x1F); });
        open(path("red.gb"));
        QList<int> pictured { 0, 1 };
        for (int k = 3; k <= int(youngster.ids.size()); ++k)
            pictured << k;
        const Look shown = look();
        QCOMPARE(shown.pictured, pictured);
        QCOMPARE(shown.prize, QStringLiteral("Prize: \u00A5%1").arg(15 * youngster.levels.first()));
        QCOMPARE(species(2)->placeholderText(), QStringLiteral("Unknown ($1F)"));

        const corvelle::Picture first = corvelle::placeInFrame(
            picturerom::speciesPicture(picturerom::Release::RedBlue, youngster.ids[0]));
        QVERIFY(pictures()->card().members.front().picture == first);
        const QImage drawn = pictures()->grab().toImage();
        const QRect place = corvelle::ui::PartyPictures::pictureRect(1);
        const auto greys = corvelle::paletteColours(corvelle::Palette::Greys);
        for (int y = 0; y < first.height; ++y) {
            for (int x = 0; x < first.width; ++x)
                QCOMPARE(drawn.pixel(place.topLeft() + QPoint(x, y)), greys[first.at(x, y)]);
        }

        auto *list = species(1);
        const auto pictureOf = [&](int position) {
            return list->model()
                ->index(position, 0)
                .data(corvelle::ui::DropDownList::PopupPictureRole)
                .value<QPixmap>()
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        const corvelle::Picture bulbasaur
            = corvelle::placeInFrame(picturerom::speciesPicture(picturerom::Release::RedBlue, 0x99));
        QCOMPARE(pictureOf(1), corvelle::pictureImage(bulbasaur, corvelle::Palette::Greys));
        QVERIFY(pictureOf(0).isNull());
        list->showPopup();
        QVERIFY(list->view()->sizeHintForRow(0) >= corvelle::frameSide);
        list->hidePopup();
    }

    // The prize is the class's money per level × the level of the party's
    // last Pokémon, as the party is now.
    void prizeFollowsTheLastLevel()
    {
        writePictureRom();
        open(path("red.gb"));
        chooseClass("Brock");
        const int perLevel = picturerom::prizePerLevel(gamefacts::classIdOf("Brock"));
        const auto prize = [&](int level) { return QStringLiteral("Prize: \u00A5%1").arg(perLevel * level); };
        const Look stored = look();
        QCOMPARE(stored.memberLevels.size(), 6);
        const int last = int(stored.memberLevels.size() - stored.memberLevels.count(QString()) - 1);
        QCOMPARE(stored.prize, prize(stored.memberLevels[last].mid(3).toInt()));

        control<QSpinBox>(QStringLiteral("txtlevel%1").arg(last + 1))->setValue(50);
        QCOMPARE(look().prize, prize(50));
        control<QSpinBox>("txtlevel1")->setValue(60);
        QCOMPARE(look().prize, prize(50));
        control<QAction>("mnuUndo")->trigger();
        control<QAction>("mnuUndo")->trigger();
        QCOMPARE(look(), stored);
    }

    void exportPartyCard_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("palette");
        QTest::newRow("greys") << 0 << int(corvelle::Palette::Greys);
        QTest::newRow("green") << 1 << int(corvelle::Palette::Green);
    }
    void exportPartyCard()
    {
        QFETCH(int, filter);
        QFETCH(int, palette);
        writePictureRom();
        open(path("red.gb"));
        const corvelle::PartyCard shown = pictures()->card();
        desktop.fileAnswers = QStringList { path("card.png") };
        desktop.filterAnswers = { filter };
        control<QAction>("mnuExportCard")->trigger();
        QCOMPARE(desktop.saveQuestions.size(), 1);
        QCOMPARE(desktop.saveQuestions[0].suggested, QStringLiteral("Youngster 00.png"));
        QCOMPARE(desktop.saveQuestions[0].filters.size(), 2);
        QCOMPARE(desktop.informations.size(), 1);
        QCOMPARE(desktop.informations[0].text,
            QStringLiteral("The party card of Youngster 00 was written to card.png."));

        // The card of the party shown, in the palette of the filter chosen,
        // the trainer's picture drawn at twice its size.
        const QImage card(path("card.png"));
        QCOMPARE(card.size(), corvelle::partyCardSize(int(shown.members.size())));
        const auto colours = corvelle::paletteColours(corvelle::Palette(palette));
        QCOMPARE(card.pixel(0, 0), colours[0]);
        const corvelle::Picture &trainer = *shown.trainerPicture;
        const QPoint at = corvelle::cardTrainerRect().topLeft();
        for (int y = 0; y < trainer.height; ++y) {
            for (int x = 0; x < trainer.width; ++x)
                QCOMPARE(card.pixel(at + QPoint(2 * x + 1, 2 * y + 1)), colours[trainer.at(x, y)]);
        }

        // Into a folder that is not there: a warning, and nothing written.
        desktop.fileAnswers = QStringList { path("gone/card.png") };
        control<QAction>("mnuExportCard")->trigger();
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(
            desktop.warnings[0].text.contains("Nothing was written"), qPrintable(desktop.warnings[0].text));
        QCOMPARE(desktop.informations.size(), 1);
        QVERIFY(errors.isEmpty());
    }

    // Installed, the editor finds the sample; Edit INI File then opens the
    // user's own copy of it, which it finds from then on.
    void editIniFileOfTheInstalledSample()
    {
        QVERIFY(QDir(dir->path()).mkpath("share/corvelle"));
        QVERIFY(fixture::writeFile(path("share/corvelle/offsets.ini"), standardIni));
        window->offsetsPlaces()
            = { "offsets.ini", path("config/corvelle/offsets.ini"), path("share/corvelle/offsets.ini") };
        writeRom("red.gb", standardRom());
        open(path("red.gb"));
        QCOMPARE(window->statusText(1), QStringLiteral("Pok\u00E9mon Red"));
        control<QAction>("mnuINI")->trigger();
        QCOMPARE(desktop.openedFiles, QStringList { path("config/corvelle/offsets.ini") });
        QCOMPARE(fixture::readFile(path("config/corvelle/offsets.ini")), standardIni);
        control<QAction>("mnuINI")->trigger();
        QCOMPARE(desktop.openedFiles.last(), path("config/corvelle/offsets.ini"));
    }

    // File › Export Patch: the ROM as shown, unsaved changes included,
    // against this ROM's backup once there is one, else against the file as
    // it was opened (never a backup of another ROM); the message says which.
    void exportPatch_data()
    {
        QTest::addColumn<bool>("saved"); // a save first, which keeps the backup
        QTest::addColumn<bool>("foreign"); // red.gb.bak holds another ROM
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("said"); // the message's first lines
        const QString unsaved = "\nIt holds the ROM as shown, with the changes not saved yet.";
        QTest::newRow("after a save, BPS") << true << false << "red.bps"
                                           << "The patch from red.gb.bak was written to red.bps." + unsaved;
        QTest::newRow("after a save, IPS") << true << false << "red.ips"
                                           << "The patch from red.gb.bak was written to red.ips." + unsaved;
        QTest::newRow("no backup yet")
            << false << false << "red.bps"
            << "The patch from red.gb as it was opened was written to red.bps." + unsaved;
        QTest::newRow("a backup of another ROM")
            << false << true << "red.bps"
            << "The patch from red.gb as it was opened was written to red.bps." + unsaved
                + "\nred.gb.bak holds another ROM, so the patch was not made against it.";
        QTest::newRow("a backup of another ROM, then a save")
            << true << true << "red.bps"
            << "The patch from red.gb.bak.1 was written to red.bps." + unsaved;
    }
    void exportPatch()
    {
        QFETCH(bool, saved);
        QFETCH(bool, foreign);
        QFETCH(QString, name);
        QFETCH(QString, said);
        writeStandard();
        if (foreign)
            writeRom("red.gb.bak", standardRom('B'));
        open(path("red.gb"));
        if (saved) {
            control<QSpinBox>("txtlevel")->setValue(44);
            save();
        }
        species(2)->setCurrentIndex(7); // not saved
        desktop.fileAnswers = QStringList { path(name) };
        control<QAction>("mnuExportPatch")->trigger();
        QVERIFY(desktop.questions.isEmpty());
        QVERIFY(errors.isEmpty() && desktop.warnings.isEmpty());
        QCOMPARE(desktop.informations.last().text, said);
        // The patch turns the untouched ROM into what Save then writes.
        save();
        QVERIFY(!window->isWindowModified());
        const QByteArray patch = fixture::readFile(path(name));
        const auto bytes = [](const QByteArray &b) { return std::vector<std::uint8_t>(b.begin(), b.end()); };
        QCOMPARE(corvelle::applyPatch(bytes(standardRom('R')), bytes(patch)),
            bytes(fixture::readFile(path("red.gb"))));
        if (foreign)
            QCOMPARE(fixture::readFile(path("red.gb.bak")), standardRom('B'));
    }

    // File › Save ROM As: a ROM that cannot be written is saved, with every
    // change, to a file the user picks, and the window then edits that file:
    // writable, its own backup beside it, saved to by Save. The open ROM's
    // backup is never a target.
    void saveAs()
    {
        const auto title = [this] { return window->windowHandle()->title(); };
        writeStandard();
        QVERIFY(QDir(dir->path()).mkdir("mine"));
        corvelle::setWritableProbe([locked = dir->path()](const QString &p) -> std::optional<std::string> {
            if (QFileInfo(p).absolutePath() == locked)
                return std::string("Permission denied");
            return std::nullopt;
        });
        open(path("red.gb"));
        QCOMPARE(title(), QStringLiteral("Corvelle (read-only)"));
        QVERIFY(!control<QAction>("mnuSave")->isEnabled());
        QVERIFY(control<QAction>("mnuSaveAs")->isEnabled());
        QCOMPARE(control<QAction>("mnuSaveAs")->shortcut(), QKeySequence("Ctrl+Shift+S"));
        control<QSpinBox>("txtlevel")->setValue(44);
        desktop.informations.clear();

        // Quit asks with Save As… where Save was; the file dialog
        // cancelled, the window stays with the change.
        desktop.unsavedAnswers = { UnsavedAnswer::Save };
        control<QAction>("mnuQuit")->trigger();
        QCOMPARE(desktop.unsavedOffersSaveAs, QList<bool> { true });
        QCOMPARE(desktop.saveQuestions.size(), 1);
        QVERIFY(window->isVisible() && window->isWindowModified());
        desktop.saveQuestions.clear();

        // Cancelled: nothing.
        control<QAction>("mnuSaveAs")->trigger();
        QCOMPARE(desktop.saveQuestions.size(), 1);
        QCOMPARE(desktop.saveQuestions[0].suggested, path("red.gb"));
        QVERIFY(window->isWindowModified() && desktop.informations.isEmpty());

        desktop.fileAnswers = QStringList { path("mine/hack.gb") };
        control<QAction>("mnuSaveAs")->trigger();
        corvelle::setWritableProbe({});
        QVERIFY(errors.isEmpty() && desktop.warnings.isEmpty());
        QCOMPARE(desktop.informations.size(), 1);
        QCOMPARE(desktop.informations[0].text,
            "Trainer Battle data saved successfully!\nThe ROM was saved as " + path("mine/hack.gb")
                + ", the file open from now on.\nThe untouched ROM was kept as hack.gb.bak.");
        QByteArray expected = standardRom('R');
        expected[0x200] = 44;
        QCOMPARE(fixture::readFile(path("mine/hack.gb")), expected);
        QCOMPARE(fixture::readFile(path("mine/hack.gb.bak")), standardRom('R'));
        QCOMPARE(fixture::readFile(path("red.gb")), standardRom('R'));
        QCOMPARE(window->document()->path(), path("mine/hack.gb"));
        QCOMPARE(title(), QStringLiteral("Corvelle"));
        QVERIFY(control<QAction>("mnuSave")->isEnabled());

        // Save now writes the new file; its backup stays the untouched ROM.
        control<QSpinBox>("txtlevel")->setValue(45);
        save();
        expected[0x200] = 45;
        QCOMPARE(fixture::readFile(path("mine/hack.gb")), expected);
        QCOMPARE(fixture::readFile(path("mine/hack.gb.bak")), standardRom('R'));
        QCOMPARE(fixture::readFile(path("red.gb")), standardRom('R'));

        // Its backup is refused as a target: nothing written, the change kept.
        control<QSpinBox>("txtlevel")->setValue(46);
        desktop.fileAnswers = QStringList { path("mine/hack.gb.bak") };
        control<QAction>("mnuSaveAs")->trigger();
        QCOMPARE(desktop.warnings.size(), 1);
        QVERIFY2(desktop.warnings[0].text.startsWith(
                     "\"" + path("mine/hack.gb.bak") + "\" is the backup of the ROM open"),
            qPrintable(desktop.warnings[0].text));
        QVERIFY(desktop.warnings[0].text.endsWith("Nothing was written; your changes are still here."));
        QCOMPARE(fixture::readFile(path("mine/hack.gb.bak")), standardRom('R'));
        QVERIFY(window->isWindowModified());
    }

    // Where the table cannot be checked, sizes are fixed, the status bar
    // says so, and everything else works as before.
    void sizesFixedWithoutTheTable()
    {
        writeStandard();
        open(path("red.gb"));
        const auto *room = control<QLabel>("StatusBar1Panel2");
        QCOMPARE(room->text(), QStringLiteral("Sizes fixed"));
        QVERIFY2(room->toolTip().startsWith("Party sizes cannot change: the trainer table entry"),
            qPrintable(room->toolTip()));
        QCOMPARE(control<QAction>("mnuRoomLeft")->text(), room->toolTip());
        for (const char *action : { "mnuAdd", "mnuRemove", "mnuEachLevel" })
            QVERIFY(!control<QAction>(action)->isEnabled());
        control<QSpinBox>("txtlevel")->setValue(30);
        save();
        QCOMPARE(fixture::readFile(path("red.gb")).at(0x200), char(30));
    }

    // What a save would refuse is not offered: a level typed as 0 is 1, and
    // Missingno. (id 0x00, which would end the record early) is in no
    // species list, neither its popup nor its keys.
    void unsavableNotOffered()
    {
        writeStandard();
        open(path("red.gb"));
        auto *level = control<QSpinBox>("txtlevel");
        level->setFocus();
        level->selectAll();
        QTest::keyClicks(level, "0");
        QCOMPARE(level->value(), 1);
        for (const corvelle::CardMember &member : pictures()->card().members)
            QCOMPARE(member.level, 1);
        QTest::keyClick(level, Qt::Key_Return);
        QCOMPARE(level->text(), QStringLiteral("1"));

        auto *list = species(2);
        list->showPopup();
        QVERIFY(qobject_cast<QListView *>(list->view())->isRowHidden(0));
        QVERIFY(!qobject_cast<QListView *>(list->view())->isRowHidden(1));
        list->hidePopup();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(list->currentIndex(), 1);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentIndex(), 1);

        save();
        QVERIFY(desktop.warnings.isEmpty());
        QCOMPARE(fixture::readFile(path("red.gb")).mid(0x200, 4), QByteArray::fromHex("01 99 99 00"));
    }
};

QTEST_MAIN(TestEditCycle)
#include "tst_editcycle.moc"
