// SPDX-License-Identifier: MIT
// Sound effects: a decoded WAV image and the one channel that plays it.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace plat {

// An effect decoded once into the audio output's format: interleaved stereo float samples
// (left, right, ...) in -1..1 at 44100 frames per second.
struct SoundEffect {
    std::string name;
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

// Starts `effect` on the single effect channel and returns at once; an effect still playing
// there is cut off. nullptr does nothing. Opens the audio output on first use; without a
// working sound device the effect plays silently.
void playEffect(std::shared_ptr<const SoundEffect> effect);

}  // namespace plat
