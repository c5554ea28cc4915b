// SPDX-License-Identifier: MIT
// Replacing a file whole or not at all: the new text goes to a temporary file beside it, is
// flushed to the disk and renamed over the old one, so that a crash leaves one or the other.
// Temporary files are named ".NAME.PID.XXXXXX" after the file and the process writing them, so
// that the ones a killed game left are known and removed (removeStaleTemporaries). A file-size
// limit (ulimit -f) is an error like a full disk: SIGXFSZ is ignored before the first write.
#pragma once
#include <string>
#include <string_view>

namespace gui {

// Writes `bytes` to `path`, making its folder when needed; false with `error` set (naming the
// file or folder) when it could not, and the file there before is left as it was.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// A file written beside its place and not yet put there: `commit` renames it into place,
// dropping it (or `discard`) removes it. For files replaced together: every one is written
// first, then all are put in place.
class PendingFile {
  public:
    PendingFile() = default;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() { discard(); }
    // Writes the temporary file; false with `error` naming the file or folder.
    bool write(const std::string& path, std::string_view bytes, std::string& error);
    bool commit(std::string& error);
    void discard();

  private:
    std::string path_, temp_;
};

// Removes the temporary files in `folder` whose writer is no longer running.
void removeStaleTemporaries(const std::string& folder);

}  // namespace gui
