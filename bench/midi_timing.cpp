// SPDX-License-Identifier: MIT
// Sequencer timing: how late messages leave against their items' Time on the real 5 ms timer
// (median, p99, worst, drift), and the cost of a tick with nothing due. Lateness is measured
// from the first tick, where the song clock starts; the delay from Start to that tick (one
// timer period, by design) is reported on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "midi/midi_play_v.h"
#include "midi_song_gen.h"
#include "platform/app.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRecorderDevice = 1;

// Stamps every short message as it is handed to the device.
class StampingPlayer : public midi::TMidiPlayV {
public:
    std::vector<std::pair<std::int32_t, Clock::time_point>> sent;  // item Time, when sent
    Clock::time_point firstTick{};  // the song clock starts here: the first tick's step is 0
    void Tick(std::uint32_t elapsed) override {
        if (firstTick == Clock::time_point{}) firstTick = Clock::now();
        TMidiPlayV::Tick(elapsed);
    }
    void SendShort(int track, midi::TMidiEventItemShort* item) override {
        sent.emplace_back(item->Time, Clock::now());
        TMidiPlayV::SendShort(track, item);
    }
};

// A song of notes 3 to 9 ms apart for about `seconds`, one track.
std::vector<unsigned char> steadySong(int seconds) {
    std::vector<unsigned char> t;
    std::uint32_t seed = 5;
    int ms = 0;
    bool on = true;
    while (ms < seconds * 1000) {
        const int gap = 3 + static_cast<int>((seed = seed * 1664525u + 1013904223u) >> 29);
        ms += gap;
        benchsong::vlq(t, static_cast<std::uint32_t>(gap));  // division 500 at 500000: 1 ms/tick
        t.insert(t.end(), {0x90, static_cast<unsigned char>(60 + ms % 12),
                           static_cast<unsigned char>(on ? 80 : 0)});
        on = !on;
    }
    t.insert(t.end(), {0x00, 0xFF, 0x2F, 0x00});
    return benchsong::oneTrackMs(t);
}

void BM_MessageLateness(benchmark::State& state) {
    plat::app().reset();  // real timer threads
    setenv("VELMORA_MIDI_RECORD", "/tmp/velmora_bench_timing_record.txt", 1);
    const int seconds = static_cast<int>(state.range(0));
    std::vector<double> late;
    double drift = 0;
    double startDelay = 0;
    for (auto _ : state) {
        StampingPlayer p;
        p.LoadFromMemory(steadySong(seconds), "steady.mid");
        p.PlayDevices.Add(kRecorderDevice, 1);
        p.Open();
        p.SetPosition(0);
        p.sent.reserve(static_cast<std::size_t>(p.Events.Count()));
        const Clock::time_point start = Clock::now();
        p.Start();
        while (p.Playing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        p.Stop();
        p.Close();
        late.clear();
        startDelay = std::chrono::duration<double, std::milli>(p.firstTick - start).count();
        for (auto& [time, at] : p.sent)
            late.push_back(std::chrono::duration<double, std::milli>(at - p.firstTick).count() -
                           time);
        // Drift: the lateness of the last tenth against the first tenth of the song.
        const std::size_t tenth = std::max<std::size_t>(late.size() / 10, 1);
        double first = 0, last = 0;
        for (std::size_t i = 0; i < tenth; ++i) {
            first += late[i];
            last += late[late.size() - 1 - i];
        }
        drift = (last - first) / static_cast<double>(tenth);
    }
    std::vector<double> sorted = late;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
    };
    state.counters["messages"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = pct(0.5);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["worst_ms"] = sorted.back();
    state.counters["early_ms"] = sorted.front();  // negative would mean sent before its time
    state.counters["drift_ms"] = drift;
    state.counters["start_delay_ms"] = startDelay;  // Start to the first tick (one period)
}

// A tick with nothing due: the clock moves, one item is looked at.
void BM_TickNothingDue(benchmark::State& state) {
    midi::TMidiPlayV p;
    p.LoadFromMemory(steadySong(60), "idle.mid");
    p.SetPosition(0);
    p.PlayTime = -1000000000;  // far before every item: nothing will fall due
    for (auto _ : state) {
        p.Tick(0);
        benchmark::DoNotOptimize(p.NextIndex);
    }
}

}  // namespace

BENCHMARK(BM_MessageLateness)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_TickNothingDue);
