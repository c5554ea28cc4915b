// SPDX-License-Identifier: MIT
// Atomic replacement of a file through a temporary file and a rename.
#include "gui/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cli/i18n.h"

namespace gui {

namespace fs = std::filesystem;

namespace {

std::string describeErrno() { return std::strerror(errno); }

// Past a file-size limit write() then fails with EFBIG instead of the process being killed.
void ignoreFileSizeSignal() {
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

void syncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

bool PendingFile::write(const std::string& path, std::string_view bytes, std::string& error) {
    ignoreFileSizeSignal();
    discard();
    std::error_code ec;
    const fs::path file(path), folder = fs::path(path).parent_path();
    fs::create_directories(folder, ec);
    if (ec) {
        error = cli::fmt(_("cannot make the folder %s: %s"), folder.string().c_str(),
                         ec.message().c_str());
        return false;
    }
    std::string temp = (folder / ("." + file.filename().string() + "." +
                                  std::to_string(::getpid()) + ".XXXXXX"))
                           .string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = cli::fmt(_("cannot write in %s: %s"), folder.string().c_str(), describeErrno().c_str());
        return false;
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // On the disk before it takes the old file's place, so that a crash leaves one or the other.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    if (!ok) error = cli::fmt(_("cannot write %s: %s"), path.c_str(), describeErrno().c_str());
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = cli::fmt(_("cannot write %s: %s"), path.c_str(), describeErrno().c_str());
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    path_ = path;
    temp_ = temp;
    return true;
}

bool PendingFile::commit(std::string& error) {
    if (temp_.empty()) return true;
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        error = cli::fmt(_("cannot replace %s: %s"), path_.c_str(), describeErrno().c_str());
        discard();
        return false;
    }
    temp_.clear();
    // The rename itself reaches the disk with the folder.
    syncFolder(fs::path(path_).parent_path());
    return true;
}

void PendingFile::discard() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    PendingFile f;
    return f.write(path, bytes, error) && f.commit(error);
}

void removeStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // ".NAME.PID.XXXXXX": the writer's process number between the last two dots.
        const std::string name = it->path().filename().string();
        if (name.size() < 10 || name[0] != '.') continue;
        const std::size_t last = name.rfind('.');
        const std::size_t before = last == std::string::npos ? last : name.rfind('.', last - 1);
        if (before == std::string::npos || before == 0 || name.size() - last != 7) continue;
        const std::string pid = name.substr(before + 1, last - before - 1);
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t writer = static_cast<pid_t>(std::stol(pid));
        // Its writer still runs (EPERM: another user's process, running too).
        if (writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code gone;
        fs::remove(it->path(), gone);
    }
}

}  // namespace gui
