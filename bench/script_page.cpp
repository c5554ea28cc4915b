// The cost of the script engine: one conversation page interpreted and typed (portrait, flag,
// jump and eight display lines), and the choice of the start page in a long script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/text.h"
#include "script/page_select.h"

namespace {

namespace fs = std::filesystem;

// The game in action mode, in a scratch folder with the game's data and one loose script.
struct Game {
    explicit Game(const std::string& script) {
        std::string tmpl = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        fs::create_directory_symlink(fs::path(VELMORA_DATA_DIR) / "files", dir / "files");
        fs::create_directory(dir / "text");
        std::ofstream(dir / "text" / "ppl99.txt", std::ios::binary) << script;
        fs::current_path(dir);
        plat::app().reset();
        plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
        plat::app().setShowErrorBox(false);
        form = std::make_unique<TForm1>();
        plat::app().setMainForm(form.get());
        plat::app().guarded([&] { form->FormCreate(); });
        form->gamestart();
        form->koudouon();
    }
    ~Game() {
        form->FormDestroy();
        plat::app().setMainForm(nullptr);
        form.reset();
        plat::app().reset();
        fs::current_path(VELMORA_DATA_DIR);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<TForm1> form;
};

// Every click shows line 1 again: a jump, a flag, a portrait and 8 display lines of text.
void BM_ConversationPage(benchmark::State& state) {
    std::string line = "goto1.flag1+1.ch001「砂の向こうから来たのかい」";
    for (int i = 0; i < 7; ++i) line += "kg0老人はそう言って、遠い砂丘を指さした。";
    Game g(plat::utf8ToSjis(line) + "\r\n");
    g.form->mesname = "ppl99";
    g.form->messagestart();
    for (auto _ : state) g.form->ClicklabelClick();
    if (g.form->flags[1] != static_cast<int>(state.iterations()) + 1)
        state.SkipWithError("pages were not shown");
    if (!plat::app().takeErrors().empty()) state.SkipWithError("errors while typing");
}
BENCHMARK(BM_ConversationPage)->Unit(benchmark::kMicrosecond);

// A script of 5000 lines with a header every 5 lines, all parsed and compared.
void BM_PageSelection(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        lines.push_back(i % 2 ? "page_flag" + std::to_string(i % 50 + 1) + "=1"
                              : "page_story<" + std::to_string(i));
        lines.push_back("ch001flag3=1.text");
        lines.push_back("more text");
        lines.push_back("endcl");
        lines.push_back("");
    }
    std::array<std::int32_t, 51> flags{};
    flags[7] = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(script::selectPage(lines, script::PageState{2, &flags}, 0));
}
BENCHMARK(BM_PageSelection)->Unit(benchmark::kMicrosecond);

}  // namespace
