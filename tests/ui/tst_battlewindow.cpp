// SPDX-License-Identifier: GPL-3.0-or-later

// The battle window through the real main window, on a small ROM whose
// tiny Game Boy program takes the battle's path and holds Brock's party
// where Corvelle reads it: Tools › Preview Battle shows the screens the
// game stops on; playing runs it a frame at a time; an unsaved edit offers
// to start again and is in the next preview.
#include "battlescreenview.h"
#include "battlewindow.h"
#include "check/checkedrom.h"
#include "gamefacts/battlerom.h"
#include "gamefacts/partycoderom.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using corvelle::ui::BattleWindow;

namespace {

QByteArray romOf(const battlerom::Program &program)
{
    const std::vector<std::uint8_t> bytes = battlerom::build(program);
    QByteArray rom(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    rom.replace(checkedrom::recordsAt, checkedrom::partyRecords.size(), checkedrom::partyRecords);
    // The game's party code and its table, which name Brock's record: the
    // party can be edited.
    partycoderom::lay(rom, partycoderom::red);
    const std::int32_t table = 0x39D3B;
    const std::int32_t brocks = checkedrom::recordsAt + 12;
    rom[table + 2 * (checkedrom::brock - 1)] = static_cast<char>(brocks & 0xFF);
    rom[table + 2 * (checkedrom::brock - 1) + 1] = static_cast<char>(0x40 | (brocks >> 8 & 0x3F));
    return rom;
}

} // namespace

class TestBattleWindow : public QObject, WindowFixture<> {
    Q_OBJECT

    BattleWindow *battle() { return window->findChild<BattleWindow *>(); }
    bool waitForRun()
    {
        QSignalSpy done(battle(), &BattleWindow::runFinished);
        return done.wait(20000);
    }
    QPushButton *button(const QString &text)
    {
        for (QPushButton *found : battle()->findChildren<QPushButton *>()) {
            if (found->text() == text)
                return found;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        QSettings().remove("battle/party");
        QVERIFY(startWindow([this] {
            battlerom::Program program;
            program.ends = true;
            QVERIFY(fixture::writeFile(path("rom.gb"), romOf(program)));
            QVERIFY(fixture::writeFile(path("offsets.ini"), checkedrom::offsetsFile()));
        }));
        open(path("rom.gb"));
        QVERIFY(window->document());
    }
    void cleanup() { stopWindow(); }

    void previewPlayAndChange()
    {
        const corvelle::TrainerKey brock = window->document()->requireParty("Brock", 0);
        window->showTrainer(brock);
        control<QAction>("mnuPreviewBattle")->trigger();
        QVERIFY(battle());
        QVERIFY(waitForRun());
        // The program shows the party count (the three starters' lines by
        // default), the trainer number and the class's letter (Brock: 34).
        QCOMPARE(battle()->statusText(), QString());
        QCOMPARE(battle()->screens().size(), std::size_t(3));
        QCOMPARE(battle()->screens()[0].text, std::string("3 1 b"));

        // Played: the program ends the battle after its text, a win.
        button("Play the Battle")->click();
        QVERIFY(battle()->playing());
        // Z is A, held long enough for each wait to see it.
        for (int press = 0; press < 20 && battle()->playing(); ++press) {
            QTest::keyPress(battle()->screenView(), Qt::Key_Z);
            QTest::qWait(150);
            QTest::keyRelease(battle()->screenView(), Qt::Key_Z);
            QTest::qWait(150);
        }
        QVERIFY(!battle()->playing());
        QCOMPARE(battle()->statusText(),
            QString(" won against Brock 00 and got \xE2\x82\xBD"
                    "1386."));

        // An unsaved edit: the offer to start again.
        QLabel *offer = nullptr;
        for (QLabel *label : battle()->findChildren<QLabel *>()) {
            if (label->text().startsWith("The trainers changed"))
                offer = label;
        }
        QVERIFY(offer && !offer->isVisible());
        window->document()->setMemberLevel(brock, 0, 30);
        QVERIFY(offer->isVisible());
    }
};

QTEST_MAIN(TestBattleWindow)
#include "tst_battlewindow.moc"
