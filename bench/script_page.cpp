// SPDX-License-Identifier: MIT
// The cost of the script engine: one conversation page interpreted and typed (portrait, flag,
// jump and eight display lines), and the choice of the start page in a long script.
#include <benchmark/benchmark.h>

#include "platform/text.h"
#include "script/page_select.h"
#include "support/headless_game.h"

namespace {

// Every click shows line 1 again: a jump, a flag, a portrait and 8 display lines of text.
void BM_ConversationPage(benchmark::State& state) {
    std::string line = "goto1.flag1+1.ch001「砂の向こうから来たのかい」";
    for (int i = 0; i < 7; ++i) line += "kg0老人はそう言って、遠い砂丘を指さした。";
    // The game in action mode, in a scratch folder with the game's data and this one script.
    testsupport::ScratchDir dir;
    dir.write("text/ppl99.txt", plat::utf8ToSjis(line) + "\r\n");
    testsupport::HeadlessGame g;
    g.startConversation("ppl99");
    for (auto _ : state) g->ClicklabelClick();
    if (g->flags[1] != static_cast<int>(state.iterations()) + 1)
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
