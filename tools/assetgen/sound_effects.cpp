// SPDX-License-Identifier: MIT
// The five sound effects, synthesised: sand underfoot, a memory chime, a page turning, a step on
// stone and a whoosh for moving. 44.1 kHz, 16-bit mono, faded at both ends, and all about as
// loud as one another: each is brought to one loudness, as far as a peak of -1 dBFS allows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "audio.h"
#include "image_files.h"
#include "noise.h"

namespace assetgen {
namespace {

const int kRate = 44100;
const float kPi = 3.14159265f;

// A state-variable filter: low, band and high outputs from one input sample.
struct Svf {
    float low = 0, band = 0;
    float high = 0;
    void step(float in, float freq, float q) {
        float f = 2 * std::sin(kPi * std::min(freq, kRate / 6.0f) / kRate);
        low += f * band;
        high = in - low - band / q;
        band += f * high;
    }
};

float white(Rng& r) { return r.uniform() * 2 - 1; }

std::vector<float> sand() {
    // Two crunches of a foot pressing into dry sand: dense grains of filtered noise.
    std::vector<float> s(static_cast<std::size_t>(kRate * 0.62f));
    Rng r(101);
    Svf bp, lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        auto env = [](float u, float a, float d) {
            return u < 0 ? 0.0f : u < a ? u / a : std::exp(-(u - a) / d);
        };
        float e = env(t, 0.025f, 0.09f) + 0.7f * env(t - 0.16f, 0.03f, 0.12f);
        // Grains: sparse clicks whose density follows the pressure of the step.
        float grain = r.uniform() < 0.25f * e ? white(r) * 2.5f : 0;
        float n = white(r) * 0.35f + grain;
        bp.step(n, 2600 + 1400 * std::sin(t * 23), 1.4f);
        lp.step(n, 500, 0.7f);
        s[i] = e * (bp.band * 0.9f + lp.low * 0.5f);
    }
    return s;
}

std::vector<float> memoryChime() {
    // Two soft bell strikes a fifth apart, inharmonic partials decaying at their own rates.
    std::vector<float> s(static_cast<std::size_t>(kRate * 1.9f));
    const float ratio[] = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f, 0.5f};
    const float amp[] = {1.0f, 0.45f, 0.32f, 0.16f, 0.09f, 0.2f};
    const float decay[] = {1.1f, 0.7f, 0.45f, 0.3f, 0.2f, 1.3f};
    struct Strike {
        float at, freq, gain;
    } strikes[] = {{0.0f, 880.0f, 1.0f}, {0.28f, 1318.5f, 0.7f}, {0.56f, 1760.0f, 0.35f}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate, v = 0;
        for (auto st : strikes) {
            float u = t - st.at;
            if (u < 0) continue;
            float attack = std::min(1.0f, u / 0.004f);
            for (int p = 0; p < 6; ++p)
                v += st.gain * amp[p] * attack * std::exp(-u / decay[p]) *
                     std::sin(2 * kPi * st.freq * ratio[p] * u + p);
        }
        // A slow shimmer, as if heard through a veil.
        s[i] = v * (1 + 0.08f * std::sin(2 * kPi * 5.5f * t));
    }
    return s;
}

std::vector<float> pageTurn() {
    // The page lifts (rising rustle), slides over (crinkles) and lands (soft flap).
    std::vector<float> s(static_cast<std::size_t>(kRate * 0.75f));
    Rng r(303);
    Svf bp, hp, flap;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float swell = t < 0.42f ? std::sin(kPi * t / 0.42f) : 0;
        swell = swell * swell;
        float crinkle = r.uniform() < 0.02f + 0.1f * swell ? white(r) * 3 : 0;
        float n = white(r) * 0.5f + crinkle;
        bp.step(n, 1200 + 4200 * t / 0.42f, 0.9f);
        hp.step(n, 6000, 0.8f);
        float land =
            t > 0.40f ? std::exp(-(t - 0.40f) / 0.05f) * std::min(1.0f, (t - 0.4f) / 0.005f) : 0;
        flap.step(white(r), 350, 1.2f);
        s[i] = swell * (bp.band * 0.8f + hp.high * 0.25f) + land * flap.band * 1.6f +
               land * 0.4f * bp.band;
    }
    return s;
}

std::vector<float> stoneStep() {
    // A heel on stone: a low thud with a falling pitch, then the click of the sole.
    std::vector<float> s(static_cast<std::size_t>(kRate * 0.4f));
    Rng r(404);
    Svf lp, hp;
    float phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 55 + 70 * std::exp(-t / 0.02f);
        phase += 2 * kPi * f / kRate;
        float thud = std::sin(phase) * std::exp(-t / 0.05f) * std::min(1.0f, t / 0.002f);
        lp.step(white(r), 300, 0.8f);
        float body = lp.low * std::exp(-t / 0.04f) * 2.0f;
        float tc = t - 0.035f;
        hp.step(white(r), 4500, 1.5f);
        float click = tc > 0 ? hp.band * std::exp(-tc / 0.008f) * 1.3f : 0;
        float scuff = tc > 0 ? hp.band * std::exp(-tc / 0.06f) * 0.12f : 0;
        s[i] = thud * 0.9f + body + click + scuff;
    }
    return s;
}

std::vector<float> whoosh() {
    // Air moving past: band-passed noise sweeping up and back down, swelling and fading.
    std::vector<float> s(static_cast<std::size_t>(kRate * 0.55f));
    Rng r(505);
    Svf a, b;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate, u = t / 0.55f;
        float env = std::pow(std::sin(kPi * std::pow(u, 0.7f)), 2.0f);
        float f = 400 + 2200 * std::sin(kPi * u);
        float n = white(r);
        a.step(n, f, 2.5f);
        b.step(a.band, f * 1.1f, 2.0f);
        s[i] = env * (b.band * 0.8f + a.band * 0.4f);
    }
    return s;
}

// One biquad section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The loudest 400 ms of a sound, weighted as the ear hears it (the K-weighting of ITU-R
// BS.1770: a high shelf of +4 dB above about 1.7 kHz and a high pass at 38 Hz), in LUFS. A
// chime in the ear's most sensitive range and a low thud of the same peak differ by 12 dB here.
double loudestMomentary(const std::vector<float>& s) {
    const double pi = 3.14159265358979;
    Biquad shelf, highPass;
    {
        const double a = std::pow(10.0, 3.99984385397 / 40), w = 2 * pi * 1681.97445095553 / kRate;
        const double alpha = std::sin(w) / (2 * 0.70717523695542), c = std::cos(w),
                     r = 2 * std::sqrt(a) * alpha;
        const double a0 = (a + 1) - (a - 1) * c + r;
        shelf = {a * ((a + 1) + (a - 1) * c + r) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                 a * ((a + 1) + (a - 1) * c - r) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                 ((a + 1) - (a - 1) * c - r) / a0};
    }
    {
        const double w = 2 * pi * 38.1354708761398 / kRate;
        const double alpha = std::sin(w) / (2 * 0.50032703732540), c = std::cos(w), a0 = 1 + alpha;
        highPass = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0,
                    (1 - alpha) / a0};
    }
    // Running sums of the weighted energy; windows of 400 ms every 10 ms, the sound's silence
    // around it counted as silence.
    std::vector<double> sum(s.size() + 1, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double y = highPass.step(shelf.step(s[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    const long n = static_cast<long>(s.size()), window = kRate * 4 / 10, hop = kRate / 100;
    double loudest = 1e-12;
    for (long at = hop - window; at < n; at += hop) {
        const long from = std::max(at, 0L), to = std::min(at + window, n);
        loudest = std::max(
            loudest,
            (sum[static_cast<std::size_t>(to)] - sum[static_cast<std::size_t>(from)]) / window);
    }
    return -0.691 + 10 * std::log10(loudest);
}

// The loudness every effect is brought to: the page turn's own level, which is balanced
// against the title music.
constexpr double kEffectLoudness = -17.5;

std::vector<std::uint8_t> toWav(std::vector<float> s) {
    // Fades against clicks, then the common loudness, never above a peak of -1 dBFS.
    std::size_t fadeIn = kRate * 3 / 1000, fadeOut = kRate * 25 / 1000;
    for (std::size_t i = 0; i < fadeIn && i < s.size(); ++i) s[i] *= static_cast<float>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut && i < s.size(); ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    float peak = 1e-9f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    const auto toLoudness =
        static_cast<float>(std::pow(10.0, (kEffectLoudness - loudestMomentary(s)) / 20));
    float gain = std::min(toLoudness, 0.891f / peak);
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (float v : s) {
        auto q = static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32767));
        put(static_cast<std::uint16_t>(q), 2);
    }
    return out;
}

}  // namespace

void writeSoundEffects(const std::string& folder) {
    writeFile(folder + "/se_sand.wav", toWav(sand()));
    writeFile(folder + "/se_memory.wav", toWav(memoryChime()));
    writeFile(folder + "/se_book.wav", toWav(pageTurn()));
    writeFile(folder + "/se_walk.wav", toWav(stoneStep()));
    writeFile(folder + "/se_move.wav", toWav(whoosh()));
}

}  // namespace assetgen
