// SPDX-License-Identifier: GPL-3.0-or-later

// From a 1 MiB ROM chosen in the open dialog to its first party shown, and
// from Save to the Saved box, with the shipped offsets.ini (45 classes), on
// the offscreen platform. Each is set against what the file system alone
// costs: a plain read of the same file, and a plain write of it with fsync.
#include "TfrmMain.h"
#include "gamefacts/partycoderom.h"
#include "offsets/classtable.h"
#include "support/quietdesktop.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 1 MiB, the size written and checked in main.
constexpr int romSize = 1 << 20;

// Answers the open dialog at once and notes when the Saved box is shown.
class BenchDesktop : public QuietDesktop {
public:
    // Stays at the default time point until the Saved box is shown, and saveToSavedBox resets it
    // before each Save.
    Clock::time_point savedBoxAt;
    // Counted rather than shown, and printed at the end only when nonzero.
    int warnings = 0;

    void warning(QWidget *, const QString &, const QString &) override { ++warnings; }
    void information(QWidget *, const QString &, const QString &) override { savedBoxAt = Clock::now(); }
};

// A synthetic ROM whose parties lie where offsets.ini says: three-byte
// records (level, one species, 0x00) in filler that holds no 0x00, and the
// party code whose trainer table points at each class, so that the window
// writes them.
QByteArray romFor(const corvelle::ClassTable &classes)
{
    // The filler i % 251 + 1 runs over 1..251, so it never holds 0x00, and the only zero bytes are
    // the record ends written below.
    QByteArray bytes(romSize, '\0');
    for (int i = 0; i < romSize; ++i)
        bytes[i] = char(i % 251 + 1);
    bytes[0x13C] = 'R';
    for (int c = 0; c < classes.size(); ++c) {
        int p = classes.classoffset[std::size_t(c)];
        // Trainer t gets level 5 + t % 40, so the 41st trainer is back at 5. The bound keeps every
        // three-byte record inside the image.
        for (int t = 0; t < classes.classnumber[std::size_t(c)] && p + 3 <= romSize; ++t, p += 3) {
            bytes[p] = char(5 + t % 40);
            bytes[p + 1] = char(0x99);
            bytes[p + 2] = '\0';
        }
        // Only classes with an entry get a pointer. An offset of 0x39D99 gives 0x1D99 + 0x4000 =
        // 0x5D99, stored low byte 0x99 then high byte 0x5D in the two-byte slot of entry id, so id
        // 1 is at 0x39D3B and id 2 at 0x39D3D.
        if (const auto id = classes.classentry[std::size_t(c)]) {
            const int address = 0x4000 + classes.classoffset[std::size_t(c)] % 0x4000;
            bytes[0x39D3B + 2 * (*id - 1)] = char(address & 0xFF);
            bytes[0x39D3B + 2 * (*id - 1) + 1] = char(address >> 8);
        }
    }
    // Laid after the records and pointers, so it writes over whatever lies where it goes.
    partycoderom::lay(bytes, partycoderom::red);
    return bytes;
}

// Benchmark functions are plain function pointers, so they reach the window and desktop through
// this global, which main sets before any of them run.
struct Setup {
    QTemporaryDir dir;
    QString romPath;
    BenchDesktop desktop;
    std::unique_ptr<corvelle::ui::TfrmMain> window;
};
Setup *setup = nullptr;

// Every iteration's time per name is kept, so main can print medians alongside what the library
// reports.
std::map<std::string, std::vector<double>> seconds;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The benchmarks use manual time, so the library sees only the span given here.
void record(benchmark::State &state, const char *name, Clock::time_point start, Clock::time_point end)
{
    const double s = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(s);
    seconds[name].push_back(s);
}

void openToFirstParty(benchmark::State &state)
{
    // The desktop answers the open dialog with romPath, and repaint draws at once so the painting
    // of the first party is timed too.
    auto *open = setup->window->findChild<QAction *>(QStringLiteral("mnuOpen"));
    for (auto _ : state) {
        const auto start = Clock::now();
        open->trigger();
        setup->window->repaint();
        record(state, "open", start, Clock::now());
    }
    // Checked once after the loop, from the status bar of the last open.
    if (!setup->window->statusText(0).startsWith(QStringLiteral("Trainer Battle Offset")))
        state.SkipWithError("no party was shown");
}

void plainRead(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        QFile file(setup->romPath);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the ROM");
            return;
        }
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
        record(state, "read", start, Clock::now());
    }
}

void saveToSavedBox(benchmark::State &state)
{
    auto *save = setup->window->findChild<QAction *>(QStringLiteral("mnuSave"));
    auto *level = setup->window->findChild<QSpinBox *>(QStringLiteral("txtlevel"));
    int value = 10;
    for (auto _ : state) {
        // Alternating 10 and 11 means the document always has a change to save.
        level->setValue(value = value == 10 ? 11 : 10); // a real change each time
        setup->desktop.savedBoxAt = {};
        const auto start = Clock::now();
        save->trigger();
        // The Saved box was never shown, so there is no end time to record.
        if (setup->desktop.savedBoxAt == Clock::time_point {}) {
            state.SkipWithError("the Saved box was not shown");
            return;
        }
        // The span ends when the box is shown, not when trigger returns.
        record(state, "save", start, setup->desktop.savedBoxAt);
    }
}

void plainWriteFsync(benchmark::State &state)
{
    QFile source(setup->romPath);
    // Read once outside the timing, so only the write and fsync are measured.
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QByteArray path = QFile::encodeName(setup->dir.filePath("plain.gb"));
    for (auto _ : state) {
        const auto start = Clock::now();
        // Each iteration truncates and rewrites the whole file and waits for fsync. It counts as
        // written only if every byte went out and fsync succeeded, and the descriptor is closed
        // whenever it was opened.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written = fd >= 0
            && ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size() && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            state.SkipWithError("cannot write");
            return;
        }
        record(state, "write", start, Clock::now());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Setup s;
    setup = &s;
    const QString ini = s.dir.filePath(QStringLiteral("offsets.ini"));
    // The window runs with the temporary directory as its current directory, where this copy of
    // offsets.ini lies.
    if (!QFile::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), ini)
        || !QDir::setCurrent(s.dir.path()))
        return 1;
    // The same table the window will load, so the records land where it looks for them.
    const corvelle::ClassTable classes = corvelle::loadClassTable(ini);
    s.romPath = s.dir.filePath("red.gb");
    QFile rom(s.romPath);
    if (!rom.open(QIODevice::WriteOnly) || rom.write(romFor(classes)) != romSize)
        return 1;
    rom.close();
    s.desktop.romPath = s.romPath;
    // romPath must be set before the window is built, since the desktop answers its open dialog
    // with it.
    s.window = std::make_unique<corvelle::ui::TfrmMain>(s.desktop);
    s.window->show();
    std::printf("%d classes in offsets.ini\n", classes.size());

    benchmark::RegisterBenchmark("editcycle/open_to_first_party", openToFirstParty)->UseManualTime();
    benchmark::RegisterBenchmark("editcycle/plain_read", plainRead)->UseManualTime();
    benchmark::RegisterBenchmark("editcycle/save_to_saved_box", saveToSavedBox)->UseManualTime();
    benchmark::RegisterBenchmark("editcycle/plain_write_fsync", plainWriteFsync)->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // All four medians must be positive before the ratios are printed against their targets of 20
    // and 1.5.
    const double open = median(seconds["open"]), read = median(seconds["read"]);
    const double save = median(seconds["save"]), write = median(seconds["write"]);
    if (read > 0 && write > 0 && open > 0 && save > 0) {
        std::printf("open to first party / plain read: %.3f / %.3f ms = %.1f (target: at most 20)\n",
            open * 1e3, read * 1e3, open / read);
        std::printf("save to Saved box / plain write+fsync: %.3f / %.3f ms = %.2f (target: at most 1.5)\n",
            save * 1e3, write * 1e3, save / write);
    }
    if (s.desktop.warnings)
        std::printf("warnings shown: %d\n", s.desktop.warnings);
    // The window is destroyed first, before the desktop it was given and the QApplication.
    s.window.reset();
    return 0;
}
