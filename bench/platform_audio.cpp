// SPDX-License-Identifier: MIT
// The audio path's cost: mixing one device buffer, rendering the synthesizer, decoding a WAV.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio_output.h"
#include "platform/midi_out.h"
#include "platform/sound.h"
#include "platform/synth.h"
#include "platform/wave.h"

namespace {

constexpr int kFrames = 1024;  // one buffer of the device as it is opened

std::vector<unsigned char> wavImage(std::uint32_t rate, unsigned channels, int frames) {
    std::vector<unsigned char> v;
    auto put = [&](std::uint32_t x, int n) {
        for (int i = 0; i < n; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
    };
    std::uint32_t bytes = static_cast<std::uint32_t>(frames) * channels * 2;
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    put(36 + bytes, 4);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(channels, 2), put(rate, 4), put(rate * channels * 2, 4);
    put(channels * 2, 2), put(16, 2);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    put(bytes, 4);
    for (std::uint32_t i = 0; i < bytes / 2; ++i) put((i * 37) & 0x7FFF, 2);
    return v;
}

class Constant : public plat::AudioSource {
  public:
    void render(float* stereo, int frames) override {
        std::fill(stereo, stereo + 2 * frames, 0.1f);
    }
};

// The mixer's own work per device buffer: one source plus an effect.
void BM_MixSourceAndEffect(benchmark::State& state) {
    plat::AudioOutput out;  // no device
    Constant source;
    out.addSource(&source);
    auto effect = plat::decodeWave(wavImage(44100, 2, 44100 * 60), "bench");
    out.playEffect(effect);
    std::vector<float> buf(2 * kFrames);
    for (auto _ : state) {
        out.mix(buf.data(), kFrames);
        benchmark::DoNotOptimize(buf.data());
    }
    out.removeSource(&source);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_MixSourceAndEffect);

// The synthesizer rendering one device buffer with `state.range(0)` notes sounding.
void BM_SynthRender(benchmark::State& state) {
    plat::SynthRenderer renderer;
    plat::HMIDIOUT h = 0;
    if (plat::midiOutOpen(&h, 0) != plat::MMSYSERR_NOERROR) {
        state.SkipWithError("no synthesizer");
        return;
    }
    for (int i = 0; i < state.range(0); ++i) {
        std::uint32_t ch = static_cast<std::uint32_t>(i % 16 == 9 ? 0 : i % 16);
        plat::midiOutShortMsg(h, 0xC0 | ch | (std::uint32_t(i * 5 % 128) << 8));  // program change
        plat::midiOutShortMsg(
            h, 0x90 | ch | (std::uint32_t(36 + i % 48) << 8) | (100u << 16));  // note on
    }
    std::vector<float> buf(2 * kFrames);
    for (auto _ : state) {
        renderer.render(buf.data(), kFrames);
        benchmark::DoNotOptimize(buf.data());
    }
    plat::midiOutClose(h);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SynthRender)->Arg(1)->Arg(16)->Arg(64);

// Decoding (and resampling) a one-second 22050 Hz mono effect, as a load does once.
void BM_DecodeWave22050(benchmark::State& state) {
    auto image = wavImage(22050, 1, 22050);
    for (auto _ : state) benchmark::DoNotOptimize(plat::decodeWave(image, "bench"));
}
BENCHMARK(BM_DecodeWave22050);

}  // namespace
