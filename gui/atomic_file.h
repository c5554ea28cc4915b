// Replacing a file whole or not at all: the new text goes to a temporary file beside it, is
// flushed to the disk and renamed over the old one, so that a crash leaves one or the other.
#pragma once
#include <string>
#include <string_view>

namespace gui {

// Writes `bytes` to `path`, making its folder when needed; false with `error` set (naming the
// file or folder) when it could not, and the file there before is left as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace gui
