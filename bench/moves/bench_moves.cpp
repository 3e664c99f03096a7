// SPDX-License-Identifier: GPL-3.0-or-later

// The four moves and five stats of every member of all 391 trainers of an
// image laid out as the game's (1 MiB, the tables where Red keeps them),
// as the document gives them, unsaved changes and special moves included:
// what a window that shows every party's moves pays on a redraw. Beside it
// a plain read of the ROM file, and reading the tables once, which every
// open and every save now adds. Target: every trainer in at most 2 ms;
// the figures are printed at the end.
#include "document/document.h"
#include "game/partybuildtables.h"
#include "gamefacts/gamefactsrom.h"

#include "support/ratioreporter.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdio>

using namespace corvelle;

namespace {

using scratch::path;
using scratch::write;

std::unique_ptr<Document> openDocument()
{
    OpenOptions options;
    options.offsetsFile = path("offsets.ini");
    std::unique_ptr<Document> document = Document::open(path("rom.gb"), options);
    // One unsaved change, so that the party now is what is built.
    document->setLevel({ 0, 0 }, 42);
    return document;
}

void readFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRom(path("rom.gb")));
}

// Every class walked once, each trainer built as it is found.
void everyTrainer(benchmark::State &state)
{
    const std::unique_ptr<Document> document = openDocument();
    int trainers = 0;
    int members = 0;
    for (auto _ : state) {
        trainers = members = 0;
        for (int row = 0; row < document->classCount(); ++row) {
            document->walk(row, [&](const Trainer &trainer) {
                const BuiltParty party = document->builtPartyOf(trainer);
                members += static_cast<int>(party.members.size());
                ++trainers;
                benchmark::DoNotOptimize(party);
            });
        }
    }
    if (trainers != 391)
        state.SkipWithError("not every trainer was built");
    state.counters["trainers"] = trainers;
    state.counters["members"] = members;
}

// Each trainer asked for by its key, as a view asks for the one it shows.
void everyTrainerByKey(benchmark::State &state)
{
    const std::unique_ptr<Document> document = openDocument();
    std::vector<TrainerKey> keys;
    for (int row = 0; row < document->classCount(); ++row)
        document->walk(row, [&](const Trainer &trainer) { keys.push_back(trainer.key); });
    for (auto _ : state) {
        for (const TrainerKey key : keys)
            benchmark::DoNotOptimize(document->builtParty(key));
    }
    state.counters["trainers"] = static_cast<double>(keys.size());
}

void readTables(benchmark::State &state)
{
    const RomImage image = loadRom(path("rom.gb"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PartyBuildTables(image, *redBlueRelease.moves));
}

} // namespace

int main(int argc, char **argv)
{
    // The document looks for offsets files beside the program too.
    QCoreApplication app(argc, argv);
    write(path("rom.gb"), gamefacts::build().bytes);
    scratch::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), path("offsets.ini"));

    benchmark::RegisterBenchmark("read/the ROM file", readFile)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moves/391 trainers, walked", everyTrainer)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("moves/391 trainers, by key", everyTrainerByKey)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tables/read once", readTables)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Every benchmark here reports in milliseconds.
    const double read = reporter.seconds["read/the ROM file"];
    for (const char *moves : { "moves/391 trainers, walked", "moves/391 trainers, by key" }) {
        const double ms = reporter.seconds[moves];
        if (ms > 0 && read > 0)
            std::printf(
                "%s: %.3f ms (target <= 2 ms), %.2f times a plain read of the file\n", moves, ms, ms / read);
    }
    return 0;
}
