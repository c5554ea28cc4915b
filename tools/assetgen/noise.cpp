// SPDX-License-Identifier: MIT
// Hash-based noise: the same seed and coordinates always give the same values on any run.
#include "noise.h"

#include <cmath>

namespace assetgen {

// Builds noise from integer hashing, with no tables or stored state. Lattice coordinates and a
// seed are hashed to a float, vnoise blends the four corners around a point, and fbm and ridged
// sum octaves of that. Rng stands apart and carries its own state, so its results depend on call
// order.
std::uint32_t hash32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

std::uint32_t hash2(int x, int y, std::uint32_t seed) {
    return hash32(static_cast<std::uint32_t>(x) * 0x8da6b343U ^
                  hash32(static_cast<std::uint32_t>(y) * 0xd8163841U ^ seed * 0xcb1ab31fU));
}

float hashf(int x, int y, std::uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
    return (hash2(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float vnoise(float x, float y, std::uint32_t seed) {
    // floor, not truncation: x = -0.25 gives cell -1 and tx 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Quintic fade: slope and curvature vanish at cell borders, hiding the seams.
    tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    float a = hashf(ix, iy, seed), b = hashf(ix + 1, iy, seed);
    float c = hashf(ix, iy + 1, seed), d = hashf(ix + 1, iy + 1, seed);
    float top = a + (b - a) * tx, bot = c + (d - c) * tx;
    return top + (bot - top) * ty;
}

float fbm(float x, float y, std::uint32_t seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * vnoise(x, y, seed + i * 101);
        norm += amp;
        amp *= gain;
        // Rotate a little between octaves so the grid does not show.
        float nx = x * 1.6f - y * 1.2f, ny = x * 1.2f + y * 1.6f;
        // The step above also doubles the scale, since sqrt(1.6² + 1.2²) = 2; the shift moves the
        // origin off its lattice point.
        x = nx + 17.3f;
        y = ny + 5.1f;
    }
    // Needs octaves >= 1, otherwise 0/0.
    return sum / norm;
}

float ridged(float x, float y, std::uint32_t seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Folds noise at 0.5 into a crest: 0.5 gives 1, 0.75 gives 0.5, and squaring makes that
        // 0.25.
        float n = 1.0f - std::fabs(vnoise(x, y, seed + i * 131) * 2 - 1);
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / norm;
}

std::uint32_t Rng::next() {
    // A zero state would stay zero; the constructor's added constant keeps seed 0 clear of it.
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<std::uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
}

}  // namespace assetgen
