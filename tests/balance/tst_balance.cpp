// SPDX-License-Identifier: GPL-3.0-or-later

// The balance assistant on an image laid out as the game's, with Pidgey's
// level evolutions in its records: a plan's levels and species follow the
// rules, Apply and Undo give back the very bytes, the command line's dry
// run writes nothing; and the hints follow the document's changes.
#include "balance/balanceplan.h"
#include "balance/hintbook.h"
#include "cli/clitestsupport.h"
#include "core/releasefixture.h"
#include "game/species.h"
#include "gamefacts/evolutionsrom.h"
#include "overview/levelchange.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {

std::uint8_t id(const char *name)
{
    return species::idOf(*species::positionOfName(name));
}

// The species a Pokémon of the game's parties should be at its new level,
// by the two evolutions the image is given: Pidgey → Pidgeotto at 18 →
// Pidgeot at 36 (and Geodude → Graveler at 25, from its real record).
std::uint8_t expectedSpecies(std::uint8_t was, int level)
{
    const std::array<std::uint8_t, 3> line { id("Pidgey"), id("Pidgeotto"), id("Pidgeot") };
    if (std::find(line.begin(), line.end(), was) != line.end())
        return level >= 36 ? line[2] : level >= 18 ? line[1] : line[0];
    if (was == id("Geodude") || was == id("Graveler"))
        return level >= 25 ? id("Graveler") : id("Geodude");
    return was;
}

QByteArray bytesOf(const RomImage &image)
{
    QByteArray bytes;
    for (std::int32_t k = 0; k < image.size(); ++k)
        bytes.append(char(*image.byteAt(k)));
    return bytes;
}

} // namespace

class TestBalance : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;

    std::unique_ptr<Document> open()
    {
        OpenOptions options;
        options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini");
        return Document::open(path, options);
    }

private slots:
    void init()
    {
        gamefacts::Rom rom = gamefacts::build(gamefacts::red);
        evolutionsrom::addLevelEvolution(rom.bytes, movesrom::red, id("Pidgey"), 18, id("Pidgeotto"));
        evolutionsrom::addLevelEvolution(rom.bytes, movesrom::red, id("Pidgeotto"), 36, id("Pidgeot"));
        gamefacts::fixChecksum(rom.bytes);
        path = dir.filePath(QStringLiteral("red.gb"));
        QVERIFY(fixture::writeFile(path, rom.bytes));
    }

    // The records read back as the game reads them, the moves after them
    // still where they were.
    void evolutionsRead()
    {
        const std::unique_ptr<Document> document = open();
        const MoveTables &tables = document->moveTables();
        const std::vector<Evolution> geodude { { EvolutionKind::Level, 25, 0, id("Graveler") } };
        QCOMPARE(tables.species(id("Geodude")).data->evolutions, geodude);
        const std::vector<Evolution> pidgeotto { { EvolutionKind::Level, 36, 0, id("Pidgeot") } };
        QCOMPARE(tables.species(id("Pidgeotto")).data->evolutions, pidgeotto);
        QVERIFY(tables.species(id("Pidgeotto")).data->learnsetProblem.empty());
        QVERIFY(tables.species(id("Pidgeot")).data->evolutions.empty());
    }

    void plan_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("within");
        QTest::addColumn<bool>("evolve");
        QTest::newRow("levels typed, evolved") << "10,15,20,25,30,35,40,45,50" << 3 << true;
        QTest::newRow("the curve scaled, nothing evolved") << "130%" << 0 << false;
        QTest::newRow("through the leaders' aces") << "leaders" << 5 << true;
    }

    void plan()
    {
        QFETCH(QString, target);
        QFETCH(int, within);
        QFETCH(bool, evolve);
        const std::unique_ptr<Document> document = open();
        const HintScene scene = hintSceneOf(*document);
        const BalancePlan plan = planBalance(*document, scene, { *parseTarget(target), within, evolve });
        QVERIFY(plan.changes.size() > 100);
        int evolved = 0;
        for (const BalanceChange &change : plan.changes) {
            const TrainerRow &row = *std::find_if(scene.rows.begin(), scene.rows.end(),
                [&](const TrainerRow &r) { return r.key == change.key; });
            QVERIFY(row.stage);
            const Trainer after = document->trainer(change.key, change.edit);
            const std::vector<PartyMember> &was = row.members;
            const std::vector<PartyMember> &now = after.view.members;
            QCOMPARE(now.size(), was.size());
            const int highest = std::max_element(now.begin(), now.end(), [](auto &a, auto &b) {
                return a.level < b.level;
            })->level;
            const auto s = std::size_t(*row.stage);
            if (row.leader < 0) {
                // The stage's target, give or take its place in the stage.
                const int goal = *plan.target[s] + std::clamp(row.highest - *plan.now[s], -within, within);
                QCOMPARE(highest, std::clamp(goal, 1, 100));
            }
            // The spread kept: every member moved as far as the highest.
            const int delta = highest - row.highest;
            for (std::size_t k = 0; k < was.size(); ++k) {
                QCOMPARE(now[k].level, std::clamp(was[k].level + delta, 1, 100));
                const std::uint8_t species = evolve ? expectedSpecies(was[k].id, now[k].level) : was[k].id;
                QCOMPARE(now[k].id, species);
                evolved += now[k].id != was[k].id ? 1 : 0;
            }
        }
        QCOMPARE(evolved, plan.evolved + plan.devolved);
        QCOMPARE(evolved > 0, evolve);
        // Unused parties have no stage and stay as they are.
        for (const TrainerRow &row : scene.rows) {
            if (!row.stage)
                QVERIFY(std::none_of(plan.changes.begin(), plan.changes.end(),
                    [&](const BalanceChange &c) { return c.key == row.key; }));
        }
        QVERIFY(document->refusals(plan.parties()).empty());
    }

    // Applied, the image to be saved differs; undone, it is the very image
    // opened; done again, the applied one.
    void applyAndUndo()
    {
        const std::unique_ptr<Document> document = open();
        const QByteArray opened = bytesOf(document->image());
        const BalancePlan plan
            = planBalance(*document, hintSceneOf(*document), { *parseTarget("leaders"), 3, true });
        document->changeParties(plan.parties(), plan.text);
        QCOMPARE(document->history().undoText(), plan.text);
        const QByteArray applied = bytesOf(document->editedImage().image);
        QVERIFY(applied != opened);
        document->undo();
        QVERIFY(!document->isModified());
        QCOMPARE(bytesOf(document->editedImage().image), opened);
        document->redo();
        QCOMPARE(bytesOf(document->editedImage().image), applied);
    }

    // The hints follow an edit: a Pidgeot below 36 is told, then gone once
    // its level is raised, and back with Undo.
    void hintsFollowEdits()
    {
        const std::unique_ptr<Document> document = open();
        HintBook &book = HintBook::of(*document);
        QCOMPARE(&HintBook::of(*document), &book);
        const auto pidgeot
            = std::find_if(book.scene().rows.begin(), book.scene().rows.end(), [](const TrainerRow &row) {
                  return row.kind == PartyKind::PerMember && row.members[0].id == id("Pidgeot")
                      && row.members[0].level < 36;
              });
        QVERIFY(pidgeot != book.scene().rows.end());
        const TrainerKey key = pidgeot->key;
        const auto early = [&] {
            const std::vector<Hint> hints = book.hintsOf(key);
            return std::count_if(hints.begin(), hints.end(),
                [](const Hint &h) { return h.rule == HintRule::EarlyEvolution && h.member == 0; });
        };
        QCOMPARE(early(), 1);
        document->setMemberLevel(key, 0, 40);
        QCOMPARE(early(), 0);
        document->undo();
        QCOMPARE(early(), 1);
    }

    // A hint a line, the same as JSON, and exit 1 when there is any.
    void hintsCommand()
    {
        const QString ini = QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini");
        const clitest::Result text = clitest::run({ "hints", path, "--ini", ini });
        QCOMPARE(text.code, 1);
        const std::unique_ptr<Document> document = open();
        const std::vector<Hint> hints = allHints(hintSceneOf(*document));
        QVERIFY(!hints.empty());
        QCOMPARE(text.outLines().size(), qsizetype(hints.size() + 1));
        QVERIFY(text.outLines().first().split('\t').size() == 5);
        const clitest::Result json = clitest::run({ "hints", path, "--json", "--ini", ini });
        QCOMPARE(json.code, 1);
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(root.value("hints").toArray().size(), qsizetype(hints.size()));
        QCOMPARE(root.value("hints").toArray().first().toObject().value("text").toString(),
            QString::fromStdString(hints.front().text));
    }

    // The dry run tells what would change and writes nothing, no backup
    // either; without it the ROM is saved and the game's layout read back.
    void commandLine()
    {
        const QByteArray before = fixture::readFile(path);
        const clitest::Result dry = clitest::run({ "balance", path, "--target", "leaders", "--evolve",
            "--dry-run", "--ini", CORVELLE_SOURCE_DIR "/offsets.ini" });
        QCOMPARE(dry.code, 0);
        QVERIFY(dry.out.contains(" -> "));
        QVERIFY(dry.out.endsWith("Nothing was written.\n"));
        QCOMPARE(fixture::readFile(path), before);
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));

        const clitest::Result wrong = clitest::run({ "balance", path, "--target", "1,2,3" });
        QCOMPARE(wrong.code, 2);

        const clitest::Result saved = clitest::run({ "balance", path, "--target", "leaders", "--no-backup",
            "--ini", CORVELLE_SOURCE_DIR "/offsets.ini" });
        QCOMPARE(saved.code, 0);
        const std::unique_ptr<Document> reopened = open();
        const BalancePlan again
            = planBalance(*reopened, hintSceneOf(*reopened), { *parseTarget("leaders"), 3, false });
        QVERIFY(fixture::readFile(path) != before);
        // Balanced once, the same target leaves every trainer where it is.
        QCOMPARE(again.changes.size(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestBalance)
#include "tst_balance.moc"
