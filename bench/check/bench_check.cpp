// SPDX-License-Identifier: GPL-3.0-or-later

// The check with the game: booting the machine alone, and booting it and
// calling the routine for each of Red's 391 trainers, on a 1 MiB synthetic
// ROM whose routine burns about the 330,000 cycles the game's takes on
// average. Prints the whole check as a multiple of the boot and the time per
// call; for the real games the whole check should take at most 1.5 s.
// Beside them, what the window's own thread pays before a check goes to the
// background: the plan of 391 trainers, from a document of an image laid
// out as the game's; it must stay well within a frame (16 ms).
#include "check/gamecheck.h"
#include "check/gamechecker.h"
#include "game/species.h"
#include "gamefacts/gamecheckrom.h"
#include "gamefacts/gamefactsrom.h"

#include "support/ratioreporter.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>

using namespace corvelle;
using namespace corvelle::check;

namespace {

// 11,270 loops of 28 cycles and the 272-byte copy: about 330,000 cycles.
constexpr int burnLoops = 11270;

RomImage gameSizedRom()
{
    gamecheckrom::Program program;
    program.romSize = 0x100000;
    program.burnLoops = burnLoops;
    for (int size = 1; size <= 6; ++size) {
        gamecheckrom::Record record;
        for (int k = 0; k < size; ++k)
            record.members.push_back({ species::idOf(k + 1), 30, { 0x21, 0, 0, 0 }, { 90, 50, 50, 50, 50 } });
        program.records.push_back(record);
    }
    for (const ClassFact &fact : redBlueRelease.classes) {
        program.classes.emplace_back();
        for (int index = 0; index < fact.trainers; ++index)
            program.classes.back().push_back(index % 6);
    }
    return RomImage(gamecheckrom::build(program));
}

std::vector<TrainerCall> everyTrainer()
{
    std::vector<TrainerCall> calls;
    for (int classId = 1; classId <= trainerClassCount; ++classId) {
        for (int index = 0; index < redBlueRelease.classes[classId - 1].trainers; ++index)
            calls.push_back({ classId, index });
    }
    return calls;
}

const RomImage rom = gameSizedRom();
const std::vector<TrainerCall> trainers = everyTrainer();

void boot(benchmark::State &state)
{
    for (auto _ : state)
        GameChecker checker(rom);
}

void checkEveryTrainer(benchmark::State &state)
{
    for (auto _ : state) {
        GameChecker checker(rom);
        const RunResults run = checker.run(trainers);
        for (const CallResult &result : run.results) {
            if (result.outcome != CallOutcome::Built)
                state.SkipWithError("a trainer was not built");
        }
    }
    state.counters["trainers"] = static_cast<double>(trainers.size());
}

void plan(benchmark::State &state)
{
    OpenOptions options;
    options.offsetsFile = scratch::path("offsets.ini");
    const std::unique_ptr<Document> document = Document::open(scratch::path("rom.gb"), options);
    for (auto _ : state)
        benchmark::DoNotOptimize(planCheck(*document));
    state.counters["trainers"] = static_cast<double>(planCheck(*document).trainers.size());
}

} // namespace

int main(int argc, char **argv)
{
    // The document looks for offsets files beside the program too.
    QCoreApplication app(argc, argv);
    scratch::write(scratch::path("rom.gb"), gamefacts::build().bytes);
    scratch::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), scratch::path("offsets.ini"));
    benchmark::RegisterBenchmark("plan/391 trainers", plan)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("boot", boot)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/391 trainers", checkEveryTrainer)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double boot = reporter.seconds["boot"];
    const double all = reporter.seconds["check/391 trainers"];
    if (boot > 0 && all > 0) {
        std::printf("check of 391 trainers / boot: %.2f\n", all / boot);
        std::printf("per call: %.2f ms (the whole check: %.0f ms, target <= 1500 ms)\n",
            (all - boot) / static_cast<double>(trainers.size()), all);
    }
    return 0;
}
