// SPDX-License-Identifier: MIT
// The cost of the game on the headless backend: the whole title sequence, and one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/headless_game.h"

namespace {

// From start-up to the game starting by itself: 8834 ticks of the title timer.
void BM_WholeTitleSequence(benchmark::State& state) {
    std::filesystem::current_path(VELMORA_DATA_DIR);
    for (auto _ : state) {
        testsupport::HeadlessGame g;
        g.wait(88340);
        if (g->mode != "story") state.SkipWithError("the title did not end in story mode");
    }
}
BENCHMARK(BM_WholeTitleSequence)->Unit(benchmark::kMillisecond);

// Composing the whole window while the title caption rises over the title picture, at the
// scale the argument gives (pictures enlarged by whole pixels).
void BM_ComposeTitleFrame(benchmark::State& state) {
    std::filesystem::current_path(VELMORA_DATA_DIR);
    testsupport::HeadlessGame g;
    g.wait(5000);
    plat::Picture frame;
    const plat::View view{static_cast<int>(state.range(0)), false};
    for (auto _ : state) {
        g->invalidate();
        g->compose(frame, view);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_ComposeTitleFrame)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
