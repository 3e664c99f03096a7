// SPDX-License-Identifier: GPL-3.0-or-later

// One `set` against one `apply` of the whole game's 391 trainers, each the
// whole command as a user runs it: read the ROM and offsets.ini, change,
// save. Prints apply's time as a multiple of set's.
#include "cli.h"
#include "gamefacts/gamefactsrom.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/ratioreporter.h"
#include "support/scratch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace {

using scratch::path;
using scratch::write;

// Each command gets the scratch offsets.ini through --ini, as a user would pass it. Standard error
// is thrown away, and standard output is handed back only when the caller asks for it.
int run(const QStringList &args, std::string *output = nullptr)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = corvelle::cli::run(args + QStringList { "--ini", path("offsets.ini") }, out, err);
    if (output)
        *output = out.str();
    return code;
}

// The export with every shared level and every member's level set to `level`.
QByteArray everyLevel(const QByteArray &exported, int level)
{
    // Every trainer object and the trainers array are copies, so each is written back after the
    // change. For example, a trainer with "levels": [12, 14, 15] and level 61 ends up with [61,
    // 61, 61], and a shared "level" becomes 61.
    QJsonObject file = QJsonDocument::fromJson(exported).object();
    QJsonArray trainers = file.value("trainers").toArray();
    for (qsizetype t = 0; t < trainers.size(); ++t) {
        QJsonObject trainer = trainers[t].toObject();
        if (trainer.contains("level"))
            trainer.insert("level", level);
        if (trainer.contains("levels")) {
            QJsonArray levels;
            for (qsizetype m = 0; m < trainer.value("levels").toArray().size(); ++m)
                levels.append(level);
            trainer.insert("levels", levels);
        }
        trainers[t] = trainer;
    }
    file.insert("trainers", trainers);
    return QJsonDocument(file).toJson();
}

void setOne(benchmark::State &state)
{
    // The level runs over 5..94 and wraps, so each set writes a value that differs from the last:
    // iteration 0 gives 5, 89 gives 94, and 90 gives 5 again.
    int level = 0;
    for (auto _ : state) {
        if (run({ "set", path("rom.gb"), "Youngster", "00", "--level", QString::number(level++ % 90 + 5),
                "--species", "Mew,Mew,Mew", "--no-backup" })
            != 0)
            state.SkipWithError("set failed");
    }
}

void applyAll(benchmark::State &state)
{
    // Turns alternate between b.json (levels 62) on even turns and a.json (levels 61) on odd ones.
    // This way each apply changes every level instead of rewriting the same bytes.
    int turn = 0;
    for (auto _ : state) {
        if (run({ "apply", path("rom.gb"), path(turn++ % 2 ? "a.json" : "b.json"), "--no-backup" }) != 0)
            state.SkipWithError("apply failed");
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The synthetic image and the shipped offsets.ini go into the scratch directory that every
    // run() reads.
    write(path("rom.gb"), gamefacts::build().bytes);
    scratch::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), path("offsets.ini"));
    // Youngster 00 takes three members, so that set writes in place.
    run({ "set", path("rom.gb"), "Youngster", "00", "--level", "9", "--species", "Mew,Mew,Mew",
        "--no-backup" });
    // The export is taken after the set above, so both JSON files describe the ROM as the
    // benchmarks find it and differ from it only in levels.
    std::string exported;
    run({ "export", path("rom.gb") }, &exported);
    write(path("a.json"), everyLevel(QByteArray::fromStdString(exported), 61));
    write(path("b.json"), everyLevel(QByteArray::fromStdString(exported), 62));

    benchmark::RegisterBenchmark("set/one trainer", setOne)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("apply/391 trainers", applyAll)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // These are the names the benchmarks were registered under. The ratio is printed only when
    // both ran and reported a time.
    const double set = reporter.seconds["set/one trainer"];
    const double apply = reporter.seconds["apply/391 trainers"];
    if (set > 0 && apply > 0)
        std::printf("apply of 391 trainers / set of one: %.2f\n", apply / set);
    return 0;
}
