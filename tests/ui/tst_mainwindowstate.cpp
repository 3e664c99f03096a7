// SPDX-License-Identifier: GPL-3.0-or-later

// What the main window shows of a document, worked out without a window:
// the title, the status panels and what the menus offer, as an edit, its
// undo, a read-only file and a trainer without a party change them.
#include "appinfo.h"
#include "core/romfixture.h"
#include "document/document.h"
#include "mainwindowstate.h"
#include "rom/savefile.h"

#include <QTemporaryDir>
#include <QTest>

using corvelle::Document;
using corvelle::TrainerKey;
using corvelle::ui::MainWindowState;

namespace {

const QString red = QStringLiteral("Pok\u00E9mon Red");

} // namespace

class TestMainWindowState : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Lass: a party of two at $1F4, one at $1F8, one at $1FC, where the
    // game's party code reads them; no terminator after them, so later
    // indices find no party. The game's table is not there: sizes are fixed.
    std::unique_ptr<Document> open()
    {
        QByteArray bytes = fixture::romBytes(0x1F4);
        bytes += QByteArray::fromHex("05 99 09 00  06 9A B0 00  07 B2 B4 00");
        bytes = fixture::withPartyCode(bytes, { 0x1F4 });
        const QString rom = dir_.filePath("red.gb");
        const QString ini = dir_.filePath("offsets.ini");
        if (!fixture::writeFile(rom, bytes) || !fixture::writeFile(ini, "[Lass]\nnumber=16\noffset=$1F4\n"))
            return nullptr;
        QFile::remove(rom + ".bak");
        corvelle::OpenOptions options;
        options.offsetsFile = ini;
        return Document::open(rom, options);
    }

private slots:
    void cleanup() { corvelle::setWritableProbe({}); }

    void withoutDocument()
    {
        MainWindowState expected;
        expected.title = QStringLiteral("Corvelle[*]");
        expected.panels[0].text = corvelle::ui::noticeText();
        expected.panels[1].text = QStringLiteral("Invalid ROM");
        expected.roomLeft = QStringLiteral("No ROM Loaded");
        expected.undo.text = QStringLiteral("Undo");
        expected.redo.text = QStringLiteral("Redo");
        QCOMPARE(MainWindowState::of(nullptr, { 0, 0 }, QStringLiteral("Invalid ROM")), expected);
    }

    // An edit marks the title, counts the trainer, names itself in Undo;
    // undone, everything is as it was.
    void followsAnEditAndItsUndo()
    {
        const std::unique_ptr<Document> document = open();
        QVERIFY(document);
        const TrainerKey lass { 0, 1 };
        const MainWindowState stored = MainWindowState::of(document.get(), lass, {});
        QCOMPARE(stored.title, QStringLiteral("Corvelle[*]"));
        QVERIFY(!stored.modified);
        QCOMPARE(stored.panels[0].text, QStringLiteral("Trainer Battle Offset: $1F8"));
        QCOMPARE(stored.panels[1], (corvelle::ui::PanelState { red, QString() }));
        QCOMPARE(stored.panels[2].text, QStringLiteral("Sizes fixed"));
        QCOMPARE(stored.roomLeft, stored.panels[2].toolTip);
        QVERIFY(stored.editing && stored.partyShown);
        QVERIFY(stored.save.enabled && stored.saveAs.enabled && stored.exportCard.enabled);
        QVERIFY(stored.pasteParty.enabled && stored.copyParty.enabled);
        // Sizes are fixed: no member added or taken, no change of kind.
        QVERIFY(!stored.add.enabled && !stored.remove.enabled && !stored.eachLevel.enabled);
        QCOMPARE(stored.undo, (corvelle::ui::ActionState { false, QStringLiteral("Undo"), {}, false }));

        document->setLevel(lass, 42);
        const MainWindowState changed = MainWindowState::of(document.get(), lass, {});
        QVERIFY(changed.modified);
        QCOMPARE(changed.panels[1], (corvelle::ui::PanelState { QStringLiteral("1 trainer changed"), red }));
        QCOMPARE(changed.undo.text, QStringLiteral("Undo Level of Lass 01 to 42"));
        QVERIFY(changed.undo.enabled && !changed.redo.enabled);

        document->undo();
        MainWindowState undone = MainWindowState::of(document.get(), lass, {});
        QCOMPARE(undone.redo.text, QStringLiteral("Redo Level of Lass 01 to 42"));
        undone.redo = stored.redo;
        QCOMPARE(undone, stored);
    }

    // A file that cannot be written: said in the title and the room's
    // panel; Save off with the reason, Save As and the edits still offered.
    void readOnlyFile()
    {
        corvelle::setWritableProbe(
            [](const QString &) { return std::optional<std::string>("Permission denied"); });
        const std::unique_ptr<Document> document = open();
        QVERIFY(document);
        const MainWindowState state = MainWindowState::of(document.get(), { 0, 0 }, {});
        QCOMPARE(state.title, QStringLiteral("Corvelle (read-only)[*]"));
        QVERIFY(!state.save.enabled);
        QVERIFY2(state.save.toolTip.contains("Permission denied"), qPrintable(state.save.toolTip));
        QCOMPARE(state.saveAs, (corvelle::ui::ActionState { true, {}, {}, false }));
        QCOMPARE(state.panels[2].text, QStringLiteral("Read-only"));
        QCOMPARE(state.roomLeft, state.panels[2].toolTip);
        QVERIFY(state.pasteParty.enabled);
    }

    // The trainer chosen: no trainer yet, one with a party, one the image
    // ends before.
    void trainerChosen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<bool>("party");
        QTest::newRow("none yet") << -1 << 0 << corvelle::ui::noticeText() << false;
        QTest::newRow("a party") << 0 << 2 << "Trainer Battle Offset: $1FC" << true;
        QTest::newRow("no party") << 0 << 10 << "No party found at trainer index 0A" << false;
    }
    void trainerChosen()
    {
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(QString, panel0);
        QFETCH(bool, party);
        const std::unique_ptr<Document> document = open();
        QVERIFY(document);
        const MainWindowState state = MainWindowState::of(document.get(), { row, index }, {});
        QCOMPARE(state.panels[0].text, panel0);
        QCOMPARE(state.partyShown, party);
        QCOMPARE(state.exportCard.enabled, party);
        QCOMPARE(state.copyParty.enabled, party);
        QCOMPARE(state.pasteParty.enabled, party);
        // What the file offers stays the same.
        QVERIFY(state.editing && state.save.enabled && state.exportPatch.enabled && state.trainers.enabled);
    }
};

QTEST_GUILESS_MAIN(TestMainWindowState)
#include "tst_mainwindowstate.moc"
