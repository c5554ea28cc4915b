// SPDX-License-Identifier: MIT
// Decoding a WAV image in memory into a sound effect.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace plat {

// Parses a RIFF/WAVE image (8- or 16-bit PCM, mono or stereo, any rate from 1000 to 384000 Hz)
// and converts it once to the audio output's format. Throws plat::Error naming `name` and what
// is wrong with the data.
std::shared_ptr<const SoundEffect> decodeWave(std::span<const unsigned char> wav,
                                              const std::string& name);

struct LoadedEffect {
    std::vector<unsigned char> data;  // the file as read
    std::shared_ptr<const SoundEffect> sound;
};
// Reads the WAV file at `path` (at most `limit` bytes) and decodes it; throws plat::Error naming
// the file.
LoadedEffect loadEffect(const std::string& path, std::size_t limit);

}  // namespace plat
