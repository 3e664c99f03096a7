// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/picturecache.h"
#include "game/picturefacts.h"
#include "gamefacts/picturerom.h"
#include "render/partycard.h"
#include "rom/romimage.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace corvelle;
using picturerom::Release;

namespace {

// Pictures of 175 to 571 bytes, as the games' are (134 to 637).
RomImage imageOf(Release release)
{
    // The built ROM bytes are copied into a byte vector, since that is what RomImage is
    // constructed from.
    const QByteArray bytes = picturerom::build(release);
    return RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

const PictureFacts &factsOf(Release release)
{
    // Any release other than RedBlue gets the Yellow picture facts.
    return release == Release::RedBlue ? redBluePictures : yellowPictures;
}

// What opening a ROM costs anyway, to weigh the pictures against.
void readRomFile(benchmark::State &state)
{
    // The ROM is written to disk once, before timing, so the loop measures only loadRom; the
    // temporary folder and its file go away when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.gb"));
    QFile file(path);
    const QByteArray bytes = picturerom::build(Release::RedBlue);
    // A short or failed write is fatal, so a partial file is never timed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closing flushes the file before loadRom reads it.
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRom(path));
    // Each iteration counts the whole ROM's size as processed.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(readRomFile)->Unit(benchmark::kMillisecond);

// All 151 Pokémon, each from its table entries to its 56×56 frame.
void decodeAll151(benchmark::State &state)
{
    // Arg 0 benchmarks Red/Blue and arg 1 Yellow; the label set at the end tells which.
    const Release release = state.range(0) == 0 ? Release::RedBlue : Release::Yellow;
    const RomImage image = imageOf(release);
    // The compressed stream lengths are summed once, outside the timed loop, so that bytes per
    // second reflects the 151 streams a pass decodes.
    std::int64_t streamBytes = 0;
    for (int dex = 1; dex <= 151; ++dex)
        streamBytes += speciesPicture(image, factsOf(release), species::idOf(dex)).length;
    for (auto _ : state) {
        for (int dex = 1; dex <= 151; ++dex) {
            const PictureRead read = speciesPicture(image, factsOf(release), species::idOf(dex));
            // A failed decode marks the run as errored with the read's own problem text, but the
            // pass still goes on through the remaining species.
            if (!read.picture)
                state.SkipWithError(read.problem.c_str());
            benchmark::DoNotOptimize(read);
        }
    }
    state.SetBytesProcessed(state.iterations() * streamBytes);
    state.counters["stream_bytes"] = static_cast<double>(streamBytes);
    state.SetLabel(release == Release::RedBlue ? "Red/Blue" : "Yellow");
}
BENCHMARK(decodeAll151)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void decodeAll47Trainers(benchmark::State &state)
{
    const RomImage image = imageOf(Release::Yellow);
    for (auto _ : state) {
        // Class ids 1 through 47, each with picture index 0.
        for (int classId = 1; classId <= 47; ++classId)
            benchmark::DoNotOptimize(trainerPicture(image, yellowPictures, classId, 0));
    }
}
BENCHMARK(decodeAll47Trainers)->Unit(benchmark::kMillisecond);

// The seven pictures the window shows with a party: what the first showing
// of a party adds to it, and what showing it again costs once they are kept.
void showParty(PictureCache &cache)
{
    // Class 34's picture 0 plus species of dex numbers 1 to 6 make the seven pictures.
    benchmark::DoNotOptimize(cache.trainer(34, 0));
    for (int dex = 1; dex <= 6; ++dex)
        benchmark::DoNotOptimize(cache.species(species::idOf(dex)));
}

void partyPicturesFirstShown(benchmark::State &state)
{
    const RomImage image = imageOf(Release::RedBlue);
    for (auto _ : state) {
        // A fresh cache each iteration makes every lookup a first showing, so decoding is
        // included.
        PictureCache cache(image, redBluePictures);
        showParty(cache);
    }
}
BENCHMARK(partyPicturesFirstShown)->Unit(benchmark::kMicrosecond);

void partyPicturesShownAgain(benchmark::State &state)
{
    const RomImage image = imageOf(Release::RedBlue);
    PictureCache cache(image, redBluePictures);
    // One showing before timing fills the cache, so the loop measures lookups of pictures already
    // kept.
    showParty(cache);
    for (auto _ : state)
        showParty(cache);
}
BENCHMARK(partyPicturesShownAgain)->Unit(benchmark::kMicrosecond);

// Six members and the trainer, decoded and drawn: what sharing a team costs.
void drawPartyCardOfSix(benchmark::State &state)
{
    const RomImage image = imageOf(Release::RedBlue);
    for (auto _ : state) {
        PartyCard card;
        // Pictures are decoded inside the loop, with no cache, so the time covers decoding and
        // drawing together.
        card.trainerPicture = trainerPicture(image, redBluePictures, 34, 0).picture;
        card.trainerName = QStringLiteral("Brock");
        card.location = QStringLiteral("Pewter City Gym");
        for (int dex = 1; dex <= 6; ++dex)
            card.members.push_back({ speciesPicture(image, redBluePictures, species::idOf(dex)).picture,
                QStringLiteral("Geodude"), 12, std::nullopt });
        benchmark::DoNotOptimize(drawPartyCard(card));
    }
}
BENCHMARK(drawPartyCardOfSix)->Unit(benchmark::kMillisecond);

} // namespace

// Text needs a QGuiApplication; no screen is needed.
int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller already chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments that the benchmark library does not recognise end the program with status 1 before
    // anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
