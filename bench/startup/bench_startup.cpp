// SPDX-License-Identifier: GPL-3.0-or-later

// Time from process start to the main window shown and idle, and peak
// memory, for the editor and for a bare Qt main window, on the offscreen
// platform. Prints the editor's figures as ratios of the bare program's.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <vector>

namespace {

struct Sample {
    double seconds;
    double maxrssKib;
};

std::map<std::string, std::vector<Sample>> samples;

bool startOnce(const QString &program, const QStringList &arguments, Sample &sample)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_PLUGIN_PATH", PROBE_PLUGIN_PATH);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(CORVELLE_SOURCE_DIR);
    QElapsedTimer clock;
    clock.start();
    process.start(program, QStringList { "-plugin", "startupprobe" } + arguments);
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    sample.seconds = double(clock.nsecsElapsed()) / 1e9;
    process.waitForFinished(10000);
    long rss = 0;
    if (std::sscanf(out.constData(), "ready maxrss_kib=%ld", &rss) != 1)
        return false;
    sample.maxrssKib = double(rss);
    return true;
}

// Reports the samples taken beforehand, one an iteration.
void startUp(benchmark::State &state, const std::string &name)
{
    std::size_t next = 0;
    for (auto _ : state)
        state.SetIterationTime(samples[name][next++ % samples[name].size()].seconds);
    state.counters["maxrss_kib"] = samples[name].back().maxrssKib;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double medianOf(const std::string &name, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &s : samples[name])
        values.push_back(s.*field);
    return median(values);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const struct {
        const char *name;
        QString program;
        QStringList arguments;
    } programs[] = {
        { "bare", BARE_EXECUTABLE, {} },
        { "bare_text", BARE_EXECUTABLE, { "--text" } },
        { "corvelle", CORVELLE_EXECUTABLE, {} },
    };
    // The programs take turns, so that a machine getting slower or faster
    // while it runs weighs on each of them alike.
    constexpr int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        for (const auto &p : programs) {
            Sample sample {};
            if (!startOnce(p.program, p.arguments, sample)) {
                std::fprintf(stderr, "%s did not report a shown window\n", p.name);
                return 1;
            }
            samples[p.name].push_back(sample);
        }
    }
    for (const auto &p : programs) {
        benchmark::RegisterBenchmark(("startup/" + std::string(p.name)).c_str(), startUp, p.name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(rounds);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const char *yardstick : { "bare", "bare_text" }) {
        const double time = medianOf(yardstick, &Sample::seconds);
        const double rss = medianOf(yardstick, &Sample::maxrssKib);
        const double editorTime = medianOf("corvelle", &Sample::seconds);
        const double editorRss = medianOf("corvelle", &Sample::maxrssKib);
        std::printf("corvelle / %s: start-up %.1f / %.1f ms = %.2f, peak memory %.0f / %.0f KiB = %.2f\n",
            yardstick, editorTime * 1e3, time * 1e3, editorTime / time, editorRss, rss, editorRss / rss);
    }
    return 0;
}
