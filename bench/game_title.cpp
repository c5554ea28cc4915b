// The cost of the game on the headless backend: the whole title sequence, and one frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/backend_headless.h"

namespace {

struct Game {
    Game() {
        std::filesystem::current_path(VELMORA_DATA_DIR);
        plat::app().reset();
        plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
        plat::app().setShowErrorBox(false);
        form = std::make_unique<TForm1>();
        plat::app().setMainForm(form.get());
        plat::app().guarded([&] { form->FormCreate(); });
    }
    ~Game() {
        form->FormDestroy();
        plat::app().setMainForm(nullptr);
        form.reset();
        plat::app().reset();
    }
    std::unique_ptr<TForm1> form;
};

// From start-up to the game starting by itself: 8834 ticks of the title timer.
void BM_WholeTitleSequence(benchmark::State& state) {
    for (auto _ : state) {
        Game g;
        plat::app().advance(88340);
        if (g.form->mode != "story") state.SkipWithError("the title did not end in story mode");
    }
}
BENCHMARK(BM_WholeTitleSequence)->Unit(benchmark::kMillisecond);

// Composing the window while the title caption rises over the title picture.
void BM_ComposeTitleFrame(benchmark::State& state) {
    Game g;
    plat::app().advance(5000);
    plat::Picture frame;
    for (auto _ : state) {
        g.form->invalidate();
        g.form->compose(frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_ComposeTitleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
