// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamefacts/gamefactsrom.h"
#include "layout/partylayout.h"
#include "layout/trainertable.h"
#include "offsets/classtable.h"
#include "party/party.h"
#include "rom/romimage.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace corvelle;

namespace {

constexpr std::int32_t romSize = 1 << 20;
constexpr std::int32_t classOffset = 0x39D99;

QString scratch(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// 1 MiB of non-zero filler with 200 two-member records at the class offset.
QByteArray romBytes()
{
    QByteArray bytes(romSize, '\0');
    for (std::int32_t i = 0; i < romSize; ++i)
        bytes[i] = static_cast<char>(i % 251 + 1);
    bytes[variantOffset] = 'R';
    for (int t = 0; t < 200; ++t)
        bytes.replace(classOffset + 4 * t, 4, QByteArray::fromHex("05 99 09 00"));
    return bytes;
}

// Shaped like the shipped file: a comment, then a header and two keys per class.
QByteArray offsetsFile(int classes)
{
    QByteArray text = "; benchmark classes\r\n";
    for (int i = 0; i < classes; ++i) {
        text += "\r\n[Trainer class " + QByteArray::number(i)
            + "]\r\nnumber=" + QByteArray::number(i % 40 + 1) + "\r\noffset=$"
            + QByteArray::number(0x39D99 + i, 16).toUpper() + "\r\n";
    }
    return text;
}

void loadAndWalkToTrainer100(benchmark::State &state)
{
    const QString path = scratch("walk.gb");
    writeFile(path, romBytes());
    for (auto _ : state) {
        const RomImage image = loadRom(path);
        Party party;
        party.partyindex = 100;
        if (!findParty(image, classOffset, party))
            state.SkipWithError("no party");
        benchmark::DoNotOptimize(viewParty(image, party));
    }
    state.SetBytesProcessed(state.iterations() * romSize);
}
BENCHMARK(loadAndWalkToTrainer100)->Unit(benchmark::kMicrosecond);

void walkToTrainer100(benchmark::State &state)
{
    const QByteArray bytes = romBytes();
    const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    for (auto _ : state) {
        Party party;
        party.partyindex = 100;
        benchmark::DoNotOptimize(findParty(image, classOffset, party));
        benchmark::DoNotOptimize(viewParty(image, party));
    }
}
BENCHMARK(walkToTrainer100)->Unit(benchmark::kMicrosecond);

void save1MiB(benchmark::State &state)
{
    const QByteArray bytes = romBytes();
    const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const QString path = scratch("save.gb");
    for (auto _ : state)
        saveRom(image, path);
    state.SetBytesProcessed(state.iterations() * romSize);
}
BENCHMARK(save1MiB)->Unit(benchmark::kMicrosecond);

// bytes_per_second shows whether the load stays linear in the file's size.
void loadClassTableOf(benchmark::State &state, const QByteArray &text, const QString &name)
{
    const int classes = static_cast<int>(state.range(0));
    const QString path = scratch(name + "-" + QString::number(classes) + ".ini");
    writeFile(path, text);
    for (auto _ : state) {
        const ClassTable table = loadClassTable(path);
        if (table.size() != classes)
            state.SkipWithError("wrong class count");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

void classTableLoad(benchmark::State &state)
{
    loadClassTableOf(state, offsetsFile(static_cast<int>(state.range(0))), "offsets");
}
BENCHMARK(classTableLoad)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Sections that share a name all take the first one's values; with many
// keys in that first section, a lookup per listed class must not rescan it.
QByteArray sharedNameFile(int classes)
{
    QByteArray text = "[Trainer]\r\n";
    for (int i = 0; i < classes; ++i)
        text += "key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    text += "number=13\r\noffset=$39D99\r\n";
    for (int i = 1; i < classes; ++i)
        text += "[trainer]\r\n";
    return text;
}

void classTableLoadSharedName(benchmark::State &state)
{
    loadClassTableOf(state, sharedNameFile(static_cast<int>(state.range(0))), "shared");
}
BENCHMARK(classTableLoadSharedName)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The trainer table of the image shaped like the release: 47 entries, 391
// records walked, both areas scanned.
void checkTable(benchmark::State &state)
{
    const QByteArray bytes = gamefacts::build().bytes;
    const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    for (auto _ : state) {
        const TableCheck check = checkTrainerTable(image, redBlueRelease);
        if (!check.table)
            state.SkipWithError(check.problem.c_str());
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(checkTable)->Unit(benchmark::kMicrosecond);

void layOut(benchmark::State &state, const std::vector<RecordChange> &changes)
{
    const QByteArray bytes = gamefacts::build().bytes;
    const RomImage image(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    const TrainerTable table = *checkTrainerTable(image, redBlueRelease).table;
    for (auto _ : state)
        benchmark::DoNotOptimize(layOutParties(image, table, changes, redBlueRelease));
}

// Youngster's first party one member longer: every later class moves, and
// Lance goes to the unused space. The checks before and after included.
void layOutAfterOneChange(benchmark::State &state)
{
    const QByteArray record = gamefacts::bytesOf(gamefacts::build().records.first()) + '\x99';
    layOut(state, { { 1, 0, { record.begin(), record.end() } } });
}
BENCHMARK(layOutAfterOneChange)->Unit(benchmark::kMicrosecond);

// Both areas filled to the byte by a split that the table order does not
// give: the subset sum over the class sizes runs.
void layOutByAnotherSplit(benchmark::State &state)
{
    std::vector<RecordChange> changes;
    int turn = 0;
    const std::pair<int, int> classBytes[]
        = { { 3, 246 }, { 6, 330 }, { 23, 232 }, { 15, 175 }, { 30, 500 }, { 45, 171 } };
    for (const auto &[classId, size] : classBytes) {
        const QList<QByteArray> records = gamefacts::recordsFilling(classId, size, turn);
        for (qsizetype k = 0; k < records.size(); ++k)
            changes.push_back({ classId, std::int32_t(k), { records[k].begin(), records[k].end() } });
    }
    layOut(state, changes);
}
BENCHMARK(layOutByAnotherSplit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
