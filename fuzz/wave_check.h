// SPDX-License-Identifier: MIT
// Decoding arbitrary bytes as a sound effect: either a clear error or whole stereo frames.
// Shared by the fuzz target and the replay of its findings in tests/faults.
#pragma once
#include <cmath>
#include <span>
#include <string>

#include "platform/error.h"
#include "platform/wave.h"

namespace fuzzing {

inline std::string checkWave(std::span<const unsigned char> data) {
    std::shared_ptr<const plat::SoundEffect> fx;
    try {
        fx = plat::decodeWave(data, "fuzz.wav");
    } catch (const plat::Error&) {
        return "";
    }
    if (!fx || fx->samples.size() % 2 != 0) {
        return "the decoder returned half a stereo frame";
    }
    for (float s : fx->samples)
        if (!std::isfinite(s) || s < -1.0001f || s > 1.0001f)
            return "a decoded sample is out of range: " + std::to_string(s);
    return "";
}

}  // namespace fuzzing
