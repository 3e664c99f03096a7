// SPDX-License-Identifier: GPL-3.0-or-later

// What the hints cost on an image laid out as the game's (391 trainers):
// every trainer's hints from scratch, as when a ROM opens (the rows, moves
// and stats included, then the rules), and after one edit, as the window
// keeps them current (the edited trainer's row made anew, the rules run
// over all rows). Target: an edit's hints within 16 ms (one frame at
// 60 Hz); reported, not enforced. And one plan of the balance assistant,
// as its preview makes one for each choice.
#include "balance/balanceplan.h"
#include "balance/hintbook.h"
#include "gamefacts/gamefactsrom.h"

#include "support/scratch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace corvelle;

namespace {

std::unique_ptr<Document> openGame()
{
    static bool written = false;
    if (!written) {
        scratch::write(scratch::path("red.gb"), gamefacts::build(gamefacts::red).bytes);
        written = true;
    }
    OpenOptions options;
    options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini");
    return Document::open(scratch::path("red.gb"), options);
}

void everyHint(benchmark::State &state)
{
    const std::unique_ptr<Document> document = openGame();
    for (auto _ : state) {
        const HintScene scene = hintSceneOf(*document);
        benchmark::DoNotOptimize(allHints(scene));
    }
}
BENCHMARK(everyHint)->Unit(benchmark::kMillisecond);

void hintsAfterAnEdit(benchmark::State &state)
{
    const std::unique_ptr<Document> document = openGame();
    HintBook &book = HintBook::of(*document);
    const TrainerKey key = book.scene().rows.front().key;
    int level = 10;
    for (auto _ : state) {
        document->setLevel(key, level = level == 10 ? 11 : 10);
        benchmark::DoNotOptimize(book.hints().size());
    }
}
BENCHMARK(hintsAfterAnEdit)->Unit(benchmark::kMillisecond);

void balancePlan(benchmark::State &state)
{
    const std::unique_ptr<Document> document = openGame();
    const HintScene scene = hintSceneOf(*document);
    BalanceOptions options;
    options.target = *parseTarget(QStringLiteral("leaders"));
    options.evolve = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(planBalance(*document, scene, options).changes.size());
}
BENCHMARK(balancePlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
