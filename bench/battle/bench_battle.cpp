// SPDX-License-Identifier: GPL-3.0-or-later

// The battle preview: the first of an image (the intro pressed through to
// the overworld, kept, then the battle's start up to its menu) and each next
// one (from the kept state), on a 1 MiB synthetic program whose intro and
// battle run busy code for as many frames as the games' do (Red: the bedroom
// at frame 3,016, the first text at +390, the menu at +772). Targets: the
// first within 3 s, each next within 1 s.
#include "check/battlerunner.h"
#include "gamefacts/battlerom.h"

#include "support/ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace corvelle;
using namespace corvelle::check;

namespace {

RomImage gameTimedRom()
{
    battlerom::Program program;
    program.introBusyFrames = 3000;
    program.battleBusyFrames = 390;
    std::vector<std::uint8_t> bytes = battlerom::build(program);
    bytes.resize(0x100000);
    bytes[0x148] = 0x05; // 1 MiB, as the games
    return RomImage(std::move(bytes));
}

const RomImage rom = gameTimedRom();
const BattleSetup brock { { 34, 0, 1, 0 }, { { 0x54, 20 } } };

void firstPreview(benchmark::State &state)
{
    for (auto _ : state) {
        BattleRunner runner(rom);
        benchmark::DoNotOptimize(runner.preview(brock));
    }
}

void nextPreview(benchmark::State &state)
{
    BattleRunner runner(rom);
    for (auto _ : state)
        benchmark::DoNotOptimize(runner.preview(brock));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::RegisterBenchmark("preview/first", firstPreview)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("preview/next", nextPreview)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("first preview: %.0f ms (target <= 3000 ms); each next: %.0f ms (target <= 1000 ms)\n",
        reporter.seconds["preview/first"], reporter.seconds["preview/next"]);
    return 0;
}
