// SPDX-License-Identifier: MIT
// Start-up work begun early, beside the window opening, and taken over by the code that would
// otherwise do it then and there: a picture decoded from given bytes, a sound effect read and
// decoded from its file. What the early work threw is thrown to whoever takes it, so a failure
// is reported as if the work had been done in place.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "platform/wave.h"

namespace plat {

// Decodes a JPEG on a thread of its own. The bytes must stay where they are until the picture
// is taken (a built-in resource's do). `what` names them in errors, as decodeJpeg does.
void decodeJpegAhead(std::span<const unsigned char> data, std::string what);
// The picture decoded ahead from exactly these bytes, once; nullptr when none was begun.
PicturePtr takeJpegAhead(std::span<const unsigned char> data);

// Reads and decodes the WAV files on a thread of their own, one after the other.
void loadEffectsAhead(std::vector<std::string> paths, std::size_t limit);
// The effect loaded ahead from this file, once; nothing when it was not asked for.
std::optional<LoadedEffect> takeEffectAhead(const std::string& path);

}  // namespace plat
