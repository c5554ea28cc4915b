// SPDX-License-Identifier: MIT
// Audible timing of the synthesizer: 80 wood-block clicks exactly 100 ms apart, played by the
// real sequencer into the synthesizer, and where the clicks begin in the sound that comes out.
//
//   BM_ClickTrackRealTime: in real time, on the real multimedia timer, through the program's
//     audio output on SDL's disk driver (SDL_AUDIODRIVER=disk), whose file is then analysed.
//   BM_ClickTrackSteadyCapture: in real time on the real multimedia timer too, but the
//     synthesizer's sound is taken by a thread of the benchmark's own that asks for 1,024 frames
//     on exact steady-clock deadlines, a device whose clock does not wander (the disk driver's
//     sleeps of whole milliseconds run about 0.2 % fast and unevenly).
//   BM_ClickTrackOffline: the same song on the virtual clock, rendered as fast as it goes (what
//     `velmora-midi render` does): the synthesizer's own limit, its 64-frame blocks.
//
// Counters: pp_ms (peak to peak of the onsets off the best-fitting even grid), std_ms, the
// fitted spacing (in the audio's frames: the disk driver's clock may run a little off), the
// shortest and longest interval, the number of onsets found (80), and in real time the messages
// that reached the synthesizer too late for their place (late) and the device's stalls. Each
// repetition plays the song once (about 10 s in real time); for medians run e.g.
//   build/bench/bench_synth_click_timing --benchmark_repetitions=5
// VELMORA_BENCH_KEEP_AUDIO=1 keeps the last real-time capture (/tmp/velmora_bench_clicks_PID.raw,
// interleaved stereo float at 44100 Hz).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "click_track.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/audio_output.h"
#include "platform/backend_headless.h"
#include "platform/synth.h"
#include "platform/synth_engine.h"

namespace {

constexpr int kSynthDevice = 0;

std::vector<float> readFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> v(bytes.size() / sizeof(float));
    std::memcpy(v.data(), bytes.data(), v.size() * sizeof(float));
    return v;
}

void report(benchmark::State& state, const std::vector<float>& audio) {
    const std::vector<double> at = clicktrack::onsets(audio);
    state.counters["onsets"] = static_cast<double>(at.size());
    if (at.size() != clicktrack::kClicks) {
        state.SkipWithError(("found " + std::to_string(at.size()) + " onsets, not 80").c_str());
        return;
    }
    const clicktrack::Deviation d = clicktrack::deviation(at);
    state.counters["pp_ms"] = d.peakToPeakMs;
    state.counters["std_ms"] = d.stdMs;
    state.counters["spacing_ms"] = d.spacingMs;
    state.counters["shortest_ms"] = d.shortestMs;
    state.counters["longest_ms"] = d.longestMs;
}

// The click track in a player on the synthesizer, opened; false (and the benchmark skipped)
// when the synthesizer does not open.
bool openClickTrack(benchmark::State& state, midi::TMidiPlayV& player) {
    player.LoadFromMemory(clicktrack::song(), "clicks.mid");
    player.PlayDevices.Add(kSynthDevice, 1);
    if (player.Open()) return true;
    state.SkipWithError("the synthesizer did not open");
    return false;
}

// Plays the opened click track from its start in real time, with the device running for a
// moment before the song, as it does in the game, and the last click's tail after it.
void playInRealTime(midi::TMidiPlayV& player) {
    player.SetPosition(0);
    player.SetVolume(127);
    player.Chase(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    player.Start();
    while (player.Playing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    player.Stop();
}

// The messages too late for their place and the device's stalls since `before`.
void reportDelivery(benchmark::State& state, const plat::SynthTiming& before) {
    const plat::SynthTiming after = plat::synthTiming();
    state.counters["late"] = static_cast<double>(after.lateMessages - before.lateMessages);
    state.counters["stalls"] = static_cast<double>(after.deviceStalls - before.deviceStalls);
}

void BM_ClickTrackRealTime(benchmark::State& state) {
    const std::string file = "/tmp/velmora_bench_clicks_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    plat::app().reset();  // real timer threads
    std::vector<float> audio;
    const plat::SynthTiming before = plat::synthTiming();
    for (auto _ : state) {
        plat::AudioOutput::instance().close();  // the next open starts the file afresh
        {
            midi::TMidiPlayV player;
            if (!openClickTrack(state, player)) return;
            playInRealTime(player);
            player.Close();
        }
        plat::AudioOutput::instance().close();
        audio = readFloats(file);
    }
    if (!std::getenv("VELMORA_BENCH_KEEP_AUDIO")) std::remove(file.c_str());
    reportDelivery(state, before);
    report(state, audio);
}
BENCHMARK(BM_ClickTrackRealTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClickTrackSteadyCapture(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the program's own device, which is left silent
    plat::app().reset();                    // real timer threads
    std::vector<float> audio;
    const plat::SynthTiming before = plat::synthTiming();
    for (auto _ : state) {
        audio.clear();
        midi::TMidiPlayV player;
        if (!openClickTrack(state, player)) return;
        // The synthesizer is taken off the program's device and mixed by the capture instead.
        plat::SynthEngine* engine = plat::SynthEngine::get(nullptr);
        plat::AudioOutput::instance().removeSource(engine);
        plat::AudioOutput capture;
        capture.addSource(engine);
        std::atomic<bool> done{false};
        std::thread device([&] {
            constexpr int kFrames = 1024;
            const auto period = std::chrono::duration<double>(double(kFrames) / clicktrack::kRate);
            const auto start = std::chrono::steady_clock::now();
            std::vector<float> buffer(2 * kFrames);
            for (long n = 1; !done; ++n) {
                std::this_thread::sleep_until(
                    start +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(n * period));
                capture.mix(buffer.data(), kFrames);
                audio.insert(audio.end(), buffer.begin(), buffer.end());
            }
        });
        playInRealTime(player);
        done = true;
        device.join();
        capture.removeSource(engine);
        player.Close();
    }
    plat::AudioOutput::instance().close();
    reportDelivery(state, before);
    report(state, audio);
}
BENCHMARK(BM_ClickTrackSteadyCapture)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClickTrackOffline(benchmark::State& state) {
    std::vector<float> audio;
    for (auto _ : state) {
        plat::app().reset();
        plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
        audio.clear();
        {
            plat::SynthRenderer renderer;
            midi::TMidiPlayV player;
            player.LoadFromMemory(clicktrack::song(), "clicks.mid");
            player.PlayDevices.Add(kSynthDevice, 1);
            player.Open();
            player.SetPosition(0);
            player.SetVolume(127);
            player.Chase(true);
            player.Start();
            // Five milliseconds of virtual time (one player period), then the audio of that time.
            std::uint64_t framesDone = 0;
            for (std::uint64_t ms = 5; player.Playing || ms < 500; ms += 5) {
                plat::app().advance(5);
                const std::uint64_t target = ms * clicktrack::kRate / 1000;
                const std::size_t at = audio.size();
                audio.resize(at + 2 * (target - framesDone));
                renderer.render(audio.data() + at, static_cast<int>(target - framesDone));
                framesDone = target;
            }
            player.Stop();
            player.Close();
        }
        plat::app().reset();
    }
    report(state, audio);
}
BENCHMARK(BM_ClickTrackOffline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
