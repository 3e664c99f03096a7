// SPDX-License-Identifier: GPL-3.0-or-later

// The history's own rules: which steps join, and when the ROM is as saved.
#include "document/partychanges.h"
#include "document/undostack.h"

#include <QTest>

using namespace corvelle;

namespace {

// The one trainer's level, as the steps set it.
struct Level : EditTarget {
    int level = 10;
    std::vector<TrainerKey> setPartiesNow(const Parties &parties) override
    {
        level = parties.front().second.level;
        return {};
    }
    std::vector<TrainerKey> setSpecialMovesNow(const SpecialMoves &) override { return {}; }
    std::vector<TrainerKey> setClassesNow(const Classes &) override { return {}; }
};

} // namespace

class TestUndoStack : public QObject {
    Q_OBJECT
private slots:
    // A script of what the user does to one trainer's level, from 10:
    // "L4" types 4 into the level field (steps that join), "K4" sets 4 as a
    // step of its own, "u" undo, "r" redo, "s" save.
    void rules_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<QString>("redoText");

        QTest::newRow("typing is one step") << "L4 L42" << 1 << 1 << false << "to 42"
                                            << "";
        QTest::newRow("typed back to where it was: no step") << "L4 L10" << 0 << 0 << true << ""
                                                             << "";
        QTest::newRow("a save ends the typing's step") << "L4 s L42" << 2 << 2 << false << "to 42"
                                                       << "";
        QTest::newRow("steps of their own never join") << "K4 K42" << 2 << 2 << false << "to 42"
                                                       << "";
        QTest::newRow("undone past the save") << "K4 s u" << 1 << 0 << false << ""
                                              << "to 4";
        QTest::newRow("redone to the save") << "K4 s u r" << 1 << 1 << true << "to 4"
                                            << "";
        QTest::newRow("undone back to the save") << "K4 s K5 u" << 2 << 1 << true << "to 4"
                                                 << "to 5";
        QTest::newRow("a new step drops the undone ones") << "K4 K5 u u K6" << 1 << 1 << false << "to 6"
                                                          << "";
        // The saved step dropped: no state of the history is the file now.
        QTest::newRow("the saved step dropped") << "K4 s u K5" << 1 << 1 << false << "to 5"
                                                << "";
        QTest::newRow("... and undone") << "K4 s u K5 u" << 1 << 0 << false << ""
                                        << "to 5";
    }
    void rules()
    {
        QFETCH(QString, script);
        UndoStack stack;
        Level now;
        const TrainerKey trainer { 0, 0 };
        const auto edit = [](int l) { return PartyEdit { PartyKind::Simple, l, {} }; };
        for (const QString &op : script.split(' ')) {
            if (op == "u") {
                stack.undo().apply(now, false);
            } else if (op == "r") {
                stack.redo().apply(now, true);
            } else if (op == "s") {
                stack.setClean();
            } else {
                const int to = op.mid(1).toInt();
                const auto typed = op.startsWith('L')
                    ? std::optional(PartyChanges::TypedLevel { trainer, -1 })
                    : std::nullopt;
                stack.push(std::make_unique<PartyChanges>("to " + std::to_string(to),
                    std::vector<PartyChanges::Change> { { trainer, edit(now.level), edit(to) } }, typed));
                now.level = to;
            }
        }
        QTEST(int(stack.count()), "count");
        QTEST(int(stack.index()), "index");
        QTEST(stack.isClean(), "clean");
        QTEST(QString::fromStdString(stack.undoText()), "undoText");
        QTEST(QString::fromStdString(stack.redoText()), "redoText");
    }
};

QTEST_GUILESS_MAIN(TestUndoStack)
#include "tst_undostack.moc"
