// SPDX-License-Identifier: MIT
// Decoding a WAV image in memory into a sound effect.
#pragma once
#include <memory>
#include <span>
#include <string>

#include "platform/sound.h"

namespace plat {

// Parses a RIFF/WAVE image (8- or 16-bit PCM, mono or stereo, any rate from 1000 to 384000 Hz)
// and converts it once to the audio output's format. Throws plat::Error naming `name` and what
// is wrong with the data.
std::shared_ptr<const SoundEffect> decodeWave(std::span<const unsigned char> wav,
                                              const std::string& name);

}  // namespace plat
