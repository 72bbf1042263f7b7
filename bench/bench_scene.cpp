// The scene's cost per tick: the pure step, and a tick applied to the window and painted.
#include "core/Clock.h"
#include "core/scene/SceneStep.h"
#include "core/settings/ClockSettings.h"
#include "ui/scene/SceneWindow.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_SceneStep(benchmark::State &state) {
    SceneInput input;
    input.month = 4;
    input.hour = 9;
    SceneCounters counters;
    int minute = 0;
    for (auto _ : state) {
        input.minute = minute;
        minute = minute == 59 ? 0 : minute + 1;
        // Not const: Google Benchmark 1.9 deprecates DoNotOptimize of a const value this large.
        SceneStepResult result = SceneStep(input, counters);
        counters = result.counters;
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_SceneStep);

void BM_TickAppliedAndPainted(benchmark::State &state) {
    FakeClock clock(QDateTime(QDate(2024, 4, 9), QTime(9, 30, 0)));
    ClockSettings settings;
    settings.options.voiceOn = false;
    SceneWindow sceneWindow(clock, settings);
    sceneWindow.sceneTick();
    QImage image(75, 89, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        sceneWindow.sceneTick();
        sceneWindow.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TickAppliedAndPainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
