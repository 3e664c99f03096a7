// SPDX-License-Identifier: GPL-3.0-or-later

// Levels changed in bulk: the arithmetic and its rounding, the factor as
// the user writes it, and the plan for the trainers chosen on an image laid
// out as the game's, counted here from the image's own records.
#include "core/releasefixture.h"
#include "core/romfixture.h"
#include "messages/messages.h"
#include "overview/curveplot.h"
#include "overview/levelchange.h"
#include "support/levelfacts.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace corvelle;
using levelfacts::keyOf;
using levelfacts::rawLevel;

namespace {

// Whether a record is one the selection should take, by its class, where
// the player meets it, and the stage then ("" for an unused party).
using Chosen = std::function<bool(const gamefacts::Record &, const QString &location, const QString &stage)>;

} // namespace

// Registered so that a predicate and a selection can be QTest data columns.
Q_DECLARE_METATYPE(Chosen)
Q_DECLARE_METATYPE(TrainerSelection)

class TestLevelChange : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // qFatal ends the whole run if the image cannot be written, since no row can go on without it.
    std::unique_ptr<Document> open(const QByteArray &rom)
    {
        const QString path = dir.filePath(QStringLiteral("red.gb"));
        if (!fixture::writeFile(path, rom))
            qFatal("cannot write %s", qPrintable(path));
        OpenOptions options;
        options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini");
        return Document::open(path, options);
    }

private slots:
    // Levels are rounded half up after scaling, the add comes after rounding, and the result is
    // held to 1..100. For example, 10 × 1.15 = 11.5 gives 12, while 10 × 1.14 = 11.4 gives 11.
    // Also, 5 × 0.5 = 2.5 rounds to 3, and adding 2 gives 5.
    void changedLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("add");
        QTest::addColumn<int>("expected");
        QTest::newRow("120 %") << 10 << 1.2 << 0 << 12;
        QTest::newRow("a half, up") << 10 << 1.15 << 0 << 12;
        // 0.29 × 50 comes a hair below 14.5 in a double: still a half.
        QTest::newRow("a half from a binary fraction") << 50 << 0.29 << 0 << 15;
        QTest::newRow("below a half, down") << 10 << 1.14 << 0 << 11;
        QTest::newRow("add after rounding") << 5 << 0.5 << 2 << 5;
        QTest::newRow("negative add") << 30 << 1.0 << -3 << 27;
        // 90 × 1.2 = 108, held at 100.
        QTest::newRow("held at 100") << 90 << 1.2 << 0 << 100;
        QTest::newRow("held at 1") << 3 << 1.0 << -5 << 1;
        QTest::newRow("0 % sets every level to the number added") << 77 << 0.0 << 40 << 40;
        QTest::newRow("0 % alone holds at 1") << 77 << 0.0 << 0 << 1;
        // 100 × 10 + 99 = 1099, held at 100.
        QTest::newRow("the largest factor") << 100 << 10.0 << 99 << 100;
    }
    void changedLevel()
    {
        QFETCH(int, level);
        QFETCH(double, scale);
        QFETCH(int, add);
        QFETCH(int, expected);
        QCOMPARE(corvelle::changedLevel(level, { scale, add }), expected);
    }

    // Every whole percentage of every level: the doubles agree with whole numbers.
    void changedLevelAgreesWithWholeNumbers()
    {
        // 1001 percentages times 100 levels is 100,100 pairs, each compared with levelfacts'
        // whole-number version.
        for (int percent = 0; percent <= 1000; ++percent) {
            for (int level = 1; level <= 100; ++level) {
                if (corvelle::changedLevel(level, { percent / 100.0, 0 })
                    != levelfacts::changedLevel(level, percent, 0))
                    QFAIL(qPrintable(QStringLiteral("%1 % of %2").arg(percent).arg(level)));
            }
        }
    }

    // A bare factor or a percentage with optional spaces is accepted, up to 1000 % (a factor of
    // 10). Negatives, commas, exponents, words, empty text and a lone "%" give no value.
    void parseScale_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("scale");
        QTest::newRow("factor") << "1.2" << std::optional(1.2);
        QTest::newRow("percentage") << "120%" << std::optional(1.2);
        QTest::newRow("percentage with spaces") << " 120 % " << std::optional(1.2);
        QTest::newRow("leading point") << ".5" << std::optional(0.5);
        QTest::newRow("zero") << "0" << std::optional(0.0);
        QTest::newRow("the largest") << "1000%" << std::optional(10.0);
        QTest::newRow("too large") << "1001%" << std::optional<double>();
        QTest::newRow("negative") << "-1" << std::optional<double>();
        QTest::newRow("decimal comma") << "1,2" << std::optional<double>();
        QTest::newRow("exponent") << "1e1" << std::optional<double>();
        QTest::newRow("word") << "double" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("percent alone") << "%" << std::optional<double>();
    }
    void parseScale()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, scale);
        // Exact comparison: "120%" has to give the same double as the literal 1.2.
        QCOMPARE(corvelle::parseScale(text), scale);
    }

    // The trainers a selection takes and what the change does to them, against
    // the same counted from the image's records and the shipped stage table.
    void plan_data()
    {
        // The percent and add columns are whole numbers; chosen mirrors the selection on the raw
        // records. An empty text column skips the text check.
        QTest::addColumn<QString>("release");
        QTest::addColumn<TrainerSelection>("selection");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("add");
        QTest::addColumn<Chosen>("chosen");
        QTest::addColumn<QString>("text");

        const Chosen all = [](const gamefacts::Record &, const QString &, const QString &) { return true; };
        // A record with an empty stage, an unused party, is never taken; otherwise its stage
        // number has to be at least the given one.
        const auto fromStage = [](int least) {
            return Chosen([least](const gamefacts::Record &, const QString &, const QString &stage) {
                return !stage.isEmpty() && stage.toInt() >= least;
            });
        };
        // The text shows "+n" alone when the factor is 100 %, "×factor" when nothing is added, and
        // both when both apply.
        QTest::newRow("every trainer, +60, many held at 100")
            << "Red" << TrainerSelection {} << 100 << 60 << all << "Levels of 391 trainers +60";
        QTest::newRow("every trainer, 115 %, halves up")
            << "Red" << TrainerSelection {} << 115 << 0 << all << "Levels of 391 trainers \u00D71.15";
        QTest::newRow("from stage 8, half and 3 less")
            << "Red" << TrainerSelection { 8, {}, {} } << 50 << -3 << fromStage(8)
            << "Levels of 21 trainers \u00D70.5 \u22123";
        // The class is matched whatever its letter case: "lass" selects the Lass records.
        QTest::newRow("one class in any case, 0 % holds every level at 1")
            << "Red" << TrainerSelection { {}, "lass", {} } << 0 << 0
            << Chosen([](const gamefacts::Record &r, const QString &, const QString &) {
                   return r.className == "Lass";
               })
            << "Levels of 18 trainers \u00D70";
        // A part of the place name is enough, and the accent is ignored: "pokemon tower" matches
        // "Pokémon Tower".
        QTest::newRow("part of a place, accent left out")
            << "Red" << TrainerSelection { {}, {}, "pokemon tower" } << 100 << 1
            << Chosen([](const gamefacts::Record &, const QString &location, const QString &) {
                   return location.contains(QStringLiteral("Pok\u00E9mon Tower"));
               })
            << "Levels of 19 trainers +1";
        QTest::newRow("Yellow, from stage 3")
            << "Yellow" << TrainerSelection { 3, {}, {} } << 130 << 0 << fromStage(3) << QString();
    }
    void plan()
    {
        QFETCH(QString, release);
        QFETCH(TrainerSelection, selection);
        QFETCH(int, percent);
        QFETCH(int, add);
        QFETCH(Chosen, chosen);
        QFETCH(QString, text);

        const gamefacts::Game &game = fixture::gameNamed(release);
        const gamefacts::Rom rom = gamefacts::build(game);
        const QString path = dir.filePath(release + ".gb");
        QVERIFY(fixture::writeFile(path, rom.bytes));
        OpenOptions options;
        options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR "/%1")
                                  .arg(release == "Red" ? "offsets.ini" : "offsets-yellow.ini");
        const std::unique_ptr<Document> document = Document::open(path, options);
        const std::vector<TrainerRow> rows = trainerRows(*document);
        // trainerRows gives exactly one row for each record in the built image.
        QCOMPARE(rows.size(), std::size_t(rom.records.size()));

        // Location and stage are looked up by each record's key in the shipped tables, columns 2
        // and 3.
        const auto locations = levelfacts::tableColumn(release, "trainer-locations", 2);
        const auto stages = levelfacts::tableColumn(release, "progression", 3);
        const std::vector<TrainerKey> keys = selectTrainers(rows, selection);
        const LevelChangePlan plan = planLevelChange(*document, keys, { percent / 100.0, add });

        // What the records say the change does.
        std::size_t taken = 0;
        std::size_t trainers = 0;
        int levels = 0;
        int clamped = 0;
        std::map<std::pair<QString, int>, QList<int>> after;
        for (const gamefacts::Record &record : rom.records) {
            if (!chosen(record, locations.value(keyOf(record)), stages.value(keyOf(record))))
                continue;
            ++taken;
            QList<int> levelsAfter;
            for (const int level : record.levels) {
                const int raw = rawLevel(level, percent, add);
                levelsAfter << std::clamp(raw, 1, 100);
                levels += levelsAfter.last() != level;
                clamped += raw != levelsAfter.last();
            }
            trainers += levelsAfter != record.levels;
            after[{ record.className, record.index }] = levelsAfter;
        }
        // The plan lists only the parties it changes, so its size is compared with trainers, not
        // with taken.
        QCOMPARE(keys.size(), taken);
        QCOMPARE(plan.parties.size(), trainers);
        QCOMPARE(plan.levels, levels);
        QCOMPARE(plan.clamped, clamped);
        if (!text.isEmpty())
            QCOMPARE(QString::fromStdString(plan.text), text);

        // The preview of each row is the row the change then makes.
        std::vector<TrainerRow> preview = rows;
        // A Simple party carries one shared level; any other kind carries one level per member.
        // The preview row is rebuilt from the planned edit through withLevels.
        for (const auto &[key, edit] : plan.parties) {
            const QString className = QString::fromStdString(document->className(key.row));
            QList<int> got;
            if (edit.kind == PartyKind::Simple)
                got << edit.level;
            else
                for (const MemberEdit &member : edit.members)
                    got << member.level;
            QCOMPARE(got, after.at({ className, key.index }));
            for (TrainerRow &row : preview) {
                if (row.key == key)
                    row = withLevels(row, edit);
            }
        }
        // The whole plan is applied as a single step under the plan's text.
        document->changeParties(plan.parties, plan.text);
        const std::vector<TrainerRow> changed = trainerRows(*document);
        // The preview built with withLevels has to match, field by field, the rows the document
        // shows after the change.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QCOMPARE(preview[r].lowest, changed[r].lowest);
            QCOMPARE(preview[r].highest, changed[r].highest);
            QCOMPARE(preview[r].changed, changed[r].changed);
            QCOMPARE(levelsText(preview[r]), levelsText(changed[r]));
            QCOMPARE(membersText(preview[r]), membersText(changed[r]));
        }
        // The curve as saved is the one before the change, and differs where it did.
        std::vector<const TrainerRow *> now, saved;
        // With true, the rows come from the saved state, so their highest levels equal the rows
        // before the change.
        const std::vector<TrainerRow> asSaved = trainerRows(*document, true);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            now.push_back(&changed[r]);
            saved.push_back(&asSaved[r]);
            QCOMPARE(asSaved[r].highest, rows[r].highest);
        }
        // The two curves match exactly when the plan changes nothing.
        QCOMPARE(sameLevels(curvePlot(now), curvePlot(saved)), plan.parties.empty());
    }

    // Another tool's level above 100 stays until a change moves it.
    void storedLevelAbove100()
    {
        QByteArray rom = gamefacts::build().bytes;
        // Writes 120 into Youngster 00's shared level byte, above what the editor allows.
        rom[gamefacts::red.classes[0].offset] = char(120); // Youngster 00's shared level
        const std::unique_ptr<Document> document = open(rom);
        const std::vector<TrainerKey> youngster { { 0, 0 } };
        // ×1 with nothing added leaves the 120 alone: no party and no level in the plan.
        const LevelChangePlan same = planLevelChange(*document, youngster, { 1.0, 0 });
        QVERIFY(same.parties.empty());
        QCOMPARE(same.levels, 0);
        // Adding 1 gives a raw 121, held at 100: one party, one level changed, one clamped.
        const LevelChangePlan up = planLevelChange(*document, youngster, { 1.0, 1 });
        QCOMPARE(up.parties.size(), std::size_t(1));
        QCOMPARE(up.parties[0].second.level, 100);
        QCOMPARE(up.levels, 1);
        QCOMPARE(up.clamped, 1);
    }
};

QTEST_GUILESS_MAIN(TestLevelChange)
#include "tst_levelchange.moc"
