// Writing a file whole or not at all: a temporary file beside it, flushed to the disk, renamed
// over it. A crash or a full disk leaves either the old file or the new one, never half of one.
#pragma once
#include <string>

namespace gui {

// Writes `bytes` to `path`, making its folder when needed; false with `error` set when it could
// not (the file there before is then left as it was).
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace gui
