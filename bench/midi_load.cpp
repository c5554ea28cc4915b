// LoadFile of large generated songs: whole load (file read, parse, sort, beats, times).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "midi/midi_play_v.h"
#include "midi_song_gen.h"

namespace {

std::string songFile(std::size_t events) {
    const std::string path = "/tmp/velmora_bench_song_" + std::to_string(events) + ".mid";
    const auto bytes = benchsong::make(events);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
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
    // Memory of the song: the item arena plus the pointer list, per channel event (beat and
    // meta items share the arena, so this overstates a channel event's cost a little).
    int channel = 0;
    for (int i = 0; i < player.Events.Count(); ++i)
        if (player.Events[i]->Kind >= 1 && player.Events[i]->Kind <= 7) ++channel;
    const double bytes = static_cast<double>(player.Events.ArenaBytes()) +
                         static_cast<double>(player.Events.Capacity() * sizeof(void*));
    state.counters["events"] = player.Events.Count();
    state.counters["bytes_per_channel_event"] = bytes / channel;
    state.counters["events_per_s"] = benchmark::Counter(
        static_cast<double>(player.Events.Count()), benchmark::Counter::kIsIterationInvariantRate);
    std::remove(path.c_str());
}

// The first load into a new player: every block of item memory is fresh from the system.
void BM_LoadFileFreshPlayer(benchmark::State& state) {
    const auto events = static_cast<std::size_t>(state.range(0));
    const std::string path = songFile(events);
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<midi::TMidiPlayV>();
        state.ResumeTiming();
        player->LoadFile(path);
        count = player->Events.Count();
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
    state.counters["events_per_s"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
    std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_LoadFile)->Arg(100000)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFileFreshPlayer)->Arg(100000)->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond);
