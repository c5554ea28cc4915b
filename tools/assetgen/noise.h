// SPDX-License-Identifier: MIT
// Deterministic hashing, a small random generator, value noise and fractal sums of it.
#pragma once

#include <cstdint>

namespace assetgen {

std::uint32_t hash32(std::uint32_t x);
std::uint32_t hash2(int x, int y, std::uint32_t seed);
float hashf(int x, int y, std::uint32_t seed);  // 0..1

// Smooth value noise in 0..1 with unit cell size.
float vnoise(float x, float y, std::uint32_t seed);
// Fractal sum of value noise, 0..1; lacunarity 2, given gain.
float fbm(float x, float y, std::uint32_t seed, int octaves = 5, float gain = 0.5f);
// Ridged variant for wind-cut sand and cracked stone, 0..1.
float ridged(float x, float y, std::uint32_t seed, int octaves = 4);

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint32_t next();
    float uniform() { return (next() >> 8) * (1.0f / 16777216.0f); }
    float range(float a, float b) { return a + (b - a) * uniform(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint64_t s_;
};

}  // namespace assetgen
