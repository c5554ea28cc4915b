// SPDX-License-Identifier: MIT
// LoadFile of large generated songs: whole load (file read, parse, beats, order, times), and
// its peak memory per item.
//
//   bench_midi_load                        the benchmarks
//   bench_midi_load --write-song N FILE    writes a generated song of about N events
//   bench_midi_load --load FILE            loads FILE once and prints a summary line: a whole
//                                          process to time beside other readers
//                                          (bench/midi_load_process.sh)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "midi/midi_play_v.h"
#include "midi_song_gen.h"

namespace {

bool writeSong(const std::string& path, std::size_t events) {
    const auto bytes = benchsong::make(events);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string songFile(std::size_t events) {
    const std::string path = "/tmp/velmora_bench_song_" + std::to_string(events) + ".mid";
    writeSong(path, events);
    return path;
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long statusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long kb = -1;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':')
            kb = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}

// Starts the peak resident size again from the present one (Linux: clear_refs 5).
bool resetPeak() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (f == nullptr) return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

void BM_LoadFile(benchmark::State& state) {
    const auto events = static_cast<std::size_t>(state.range(0));
    const std::string path = songFile(events);
    midi::TMidiPlayV player;
    player.LoadFile(path);  // a reload: the player's item memory is already there
    for (auto _ : state) {
        player.LoadFile(path);
        benchmark::DoNotOptimize(player.EndTime);
    }
    // Memory the song keeps: the item arena plus the pointer list, per item.
    const double bytes = static_cast<double>(player.Events.ArenaBytes()) +
                         static_cast<double>(player.Events.Capacity() * sizeof(void*));
    state.counters["items"] = player.Events.Count();
    state.counters["kept_bytes_per_item"] = bytes / player.Events.Count();
    state.counters["items_per_s"] = benchmark::Counter(
        static_cast<double>(player.Events.Count()), benchmark::Counter::kIsIterationInvariantRate);
    std::remove(path.c_str());
}

// The first load into a new player: every block of item memory is fresh from the system. The
// peak resident size during the load (file bytes, items, lists, anything transient) over the
// size before it, per item, is `peak_bytes_per_item`.
void BM_LoadFileFreshPlayer(benchmark::State& state) {
    const auto events = static_cast<std::size_t>(state.range(0));
    const std::string path = songFile(events);
    int count = 0;
    double peakPerItem = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<midi::TMidiPlayV>();
        const bool peakKnown = resetPeak();
        const long before = statusKb("VmRSS");
        state.ResumeTiming();
        player->LoadFile(path);
        state.PauseTiming();
        count = player->Events.Count();
        if (peakKnown && before >= 0)
            peakPerItem = static_cast<double>(statusKb("VmHWM") - before) * 1024.0 / count;
        player.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = count;
    if (peakPerItem > 0) state.counters["peak_bytes_per_item"] = peakPerItem;
    state.counters["items_per_s"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_LoadFile)->Arg(100000)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileFreshPlayer)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(5000000)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write-song") == 0)
        return writeSong(argv[3], std::strtoull(argv[2], nullptr, 10)) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
        midi::TMidiPlayV player;
        try {
            player.LoadFile(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        std::printf("items=%d end_tick=%d end_time=%d warnings=%zu\n", player.Events.Count(),
                    player.EndTick, player.EndTime, player.LoadWarnings.size());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
