// SPDX-License-Identifier: GPL-3.0-or-later

// What one keystroke in the overview's filter costs: the query folded and
// matched against every move's name, 391 prefolded rows matched (class,
// place, species, and the four moves of each member), and the level curve
// of those that pass drawn into a 900 × 400 image, as the window repaints
// it. Target: 16 ms a keystroke (one frame at 60 Hz); reported, not
// enforced. Also every row built from a document, moves and stats
// included, as the window does when a ROM opens or is saved.
//
// And the levels of all 391 trainers changed at once, on an image laid out
// as the game's, beside one `set`: as Change Levels makes it (plan, one
// step, the image made as Save makes it) and as `corvelle-cli levels` runs
// (read, change, save). Target: at most twice one `set`; the ratios are
// printed at the end.
#include "cli.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "overview/levelchange.h"
#include "overview/search.h"
#include "render/levelcurve.h"

#include "support/ratioreporter.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

using namespace corvelle;
using namespace corvelle::render;

namespace {

constexpr int rowCount = 391;
constexpr int stagedRows = 340;
const QSize chartSize(900, 400);
constexpr const char *target = "target <= 16 ms a keystroke";

struct Row {
    QString className;
    QString location;
    QStringList species;
    MoveSet moves;
    SearchFields folded;
    std::optional<double> x; // none: a party no trainer uses
    int level = 0;
    bool leader = false;
};

// The same numbers on every run.
struct Random {
    unsigned seed;
    int below(int n)
    {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    }
};

// Shaped like the game's table: 47 classes, 70 places, one to six members,
// 340 trainers on the way through the game and 13 leaders among them.
std::vector<Row> gameRows()
{
    const QStringList classes = { "Youngster", "Bug Catcher", "Lass", "Sailor", "Jr. Trainer (m)",
        "Jr. Trainer (f)", "PokeManiac", "Super Nerd", "Hiker", "Biker", "Burglar", "Engineer", "Fisherman",
        "Swimmer", "Cue Ball", "Gambler", "Beauty", "Psychic", "Rocker", "Juggler", "Tamer", "Bird Keeper",
        "Blackbelt", "Rival 1", "Scientist", "Rocket", "Cooltrainer (m)", "Cooltrainer (f)", "Gentleman",
        "Channeler" };
    const QStringList leaders = { "Brock", "Misty", "Lt. Surge", "Erika", "Koga", "Sabrina", "Blaine",
        "Giovanni", "Lorelei", "Bruno", "Agatha", "Lance", "Rival 3" };
    std::vector<Row> rows;
    Random random { 2024 };
    const auto next = [&random](int below) { return random.below(below); };
    Random moves { 151 }; // apart, so that the rows are the same with or without their moves
    for (int i = 0; i < rowCount; ++i) {
        Row row;
        row.leader = i % 30 == 0 && i / 30 < leaders.size();
        row.className = row.leader ? leaders[i / 30] : classes[next(int(classes.size()))];
        row.location = i % 5 == 0 ? QStringLiteral("Pok\u00e9mon Tower %1F").arg(2 + next(6))
                                  : QStringLiteral("Route %1").arg(1 + next(25));
        for (int m = next(6); m >= 0; --m) {
            const std::string_view name = species::nameOf(1 + next(species::count - 1));
            row.species << QString::fromUtf8(name.data(), qsizetype(name.size()));
            for (int move = 0; move < 4; ++move)
                row.moves.set(std::size_t(1 + moves.below(carriedMoveCount)));
        }
        row.folded = searchFieldsOf(row.className, row.location, row.species, row.moves);
        if (i < stagedRows)
            row.x = i * double(curveStages) / stagedRows;
        row.level = 5 + i * 60 / rowCount + next(8);
        rows.push_back(std::move(row));
    }
    return rows;
}

const std::vector<Row> &rows()
{
    static const std::vector<Row> all = gameRows();
    return all;
}

const SearchMoveNames &moveNames()
{
    static const SearchMoveNames names { MoveNames() };
    return names;
}

// Typing "route 1" and then "pikachu", a keystroke at a time.
const std::vector<QString> &keystrokes()
{
    static const std::vector<QString> typed = [] {
        std::vector<QString> all;
        for (const QString &word : { QStringLiteral("route 1"), QStringLiteral("pikachu") }) {
            for (qsizetype n = 0; n <= word.size(); ++n)
                all.push_back(word.left(n));
        }
        return all;
    }();
    return typed;
}

CurveData curveOf(const SearchQuery &query, bool withSaved)
{
    CurveData data;
    for (const Row &row : rows()) {
        if (!row.x || !query.matches(row.folded))
            continue;
        const CurvePoint point { *row.x, row.level, row.className };
        (row.leader ? data.now.leaders : data.now.trainers).push_back(point);
    }
    if (withSaved) {
        data.saved = data.now;
        for (CurvePoint &p : data.saved->trainers)
            p.level -= 3;
    }
    return data;
}

void draw(QImage &image, const CurveData &data)
{
    const QFont font = curveFont(QSizeF(chartSize));
    QPainter painter(&image);
    paintCurve(painter, curveGeometry(data, QSizeF(chartSize), font));
}

// Filter and draw, a keystroke per iteration; the picture is reused as the
// window's backing store is. Arg: 1 with the saved levels drawn behind.
void keystroke(benchmark::State &state)
{
    QImage image(chartSize, QImage::Format_RGB32);
    std::size_t k = 0;
    std::int64_t points = 0;
    for (auto _ : state) {
        const QString &text = keystrokes()[k++ % keystrokes().size()];
        const CurveData data = curveOf(SearchQuery(text, moveNames()), state.range(0) != 0);
        points += std::int64_t(data.now.trainers.size() + data.now.leaders.size());
        draw(image, data);
    }
    state.counters["points"] = benchmark::Counter(double(points), benchmark::Counter::kAvgIterations);
    state.SetLabel(target);
}
BENCHMARK(keystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The heaviest keystroke: the empty query, every row drawn.
void everyRow(benchmark::State &state)
{
    QImage image(chartSize, QImage::Format_RGB32);
    for (auto _ : state)
        draw(image, curveOf(SearchQuery(QString(), moveNames()), state.range(0) != 0));
    state.SetLabel(target);
}
BENCHMARK(everyRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The matching alone, with the fields prefolded as the table model keeps
// them, and folded again on every keystroke for comparison.
void matchPrefolded(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const SearchQuery query(keystrokes()[k++ % keystrokes().size()], moveNames());
        int passed = 0;
        for (const Row &row : rows())
            passed += query.matches(row.folded);
        benchmark::DoNotOptimize(passed);
    }
}
BENCHMARK(matchPrefolded)->Unit(benchmark::kMicrosecond);

void matchFoldingEachRow(benchmark::State &state)
{
    std::size_t k = 0;
    for (auto _ : state) {
        const SearchQuery query(keystrokes()[k++ % keystrokes().size()], moveNames());
        int passed = 0;
        for (const Row &row : rows())
            passed += query.matches(searchFieldsOf(row.className, row.location, row.species, row.moves));
        benchmark::DoNotOptimize(passed);
    }
}
BENCHMARK(matchFoldingEachRow)->Unit(benchmark::kMicrosecond);

using scratch::write;
const auto scratchPath = scratch::path;

int runCli(const QStringList &args)
{
    std::ostringstream out;
    std::ostringstream err;
    return cli::run(args + QStringList { "--ini", scratchPath("offsets.ini"), "--no-backup" }, out, err);
}

void setOne(benchmark::State &state)
{
    int level = 0;
    for (auto _ : state) {
        if (runCli({ "set", scratchPath("rom.gb"), "Youngster", "00", "--level",
                QString::number(level++ % 90 + 5), "--species", "Mew,Mew,Mew" })
            != 0)
            state.SkipWithError("set failed");
    }
}

// Every level one up, then one down again, so that each run changes them all.
void levelsAll(benchmark::State &state)
{
    int turn = 0;
    for (auto _ : state) {
        if (runCli({ "levels", scratchPath("rom.gb"), "--add", turn++ % 2 ? "-1" : "1" }) != 0)
            state.SkipWithError("levels failed");
    }
}

// Every trainer's row from the document, moves and stats included.
void rowsAll(benchmark::State &state)
{
    OpenOptions options;
    options.offsetsFile = scratchPath("offsets.ini");
    const std::unique_ptr<Document> document = Document::open(scratchPath("window.gb"), options);
    for (auto _ : state)
        benchmark::DoNotOptimize(trainerRows(*document));
}

void changeLevelsAll(benchmark::State &state)
{
    OpenOptions options;
    options.offsetsFile = scratchPath("offsets.ini");
    const std::unique_ptr<Document> document = Document::open(scratchPath("window.gb"), options);
    int turn = 0;
    for (auto _ : state) {
        const std::vector<TrainerKey> keys = selectTrainers(trainerRows(*document), {});
        const LevelChangePlan plan = planLevelChange(*document, keys, { 1.0, turn++ % 2 ? -1 : 1 });
        document->changeParties(plan.parties, plan.text);
        benchmark::DoNotOptimize(document->editedImage());
        if (plan.parties.size() != 391)
            state.SkipWithError("not every trainer changed");
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    write(scratchPath("rom.gb"), gamefacts::build().bytes);
    write(scratchPath("window.gb"), gamefacts::build().bytes);
    scratch::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), scratchPath("offsets.ini"));
    // Youngster 00 takes three members, so that set writes in place.
    runCli({ "set", scratchPath("rom.gb"), "Youngster", "00", "--level", "9", "--species", "Mew,Mew,Mew" });

    benchmark::RegisterBenchmark("set/one trainer", setOne)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("levels/391 trainers", levelsAll)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Change Levels/391 trainers", changeLevelsAll)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("rows/391 trainers", rowsAll)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double set = reporter.seconds["set/one trainer"];
    for (const char *bulk : { "levels/391 trainers", "Change Levels/391 trainers" }) {
        if (set > 0 && reporter.seconds[bulk] > 0)
            std::printf("%s / set of one: %.2f (target <= 2)\n", bulk, reporter.seconds[bulk] / set);
    }
    return 0;
}
