// SPDX-License-Identifier: MIT
// Plain file access relative to the working directory.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cli/i18n.h"
#include "platform/error.h"

namespace plat {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool nothingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string programPath() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
    path.resize(static_cast<std::size_t>(n));
    return path;
}

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// What went wrong reading a file: the step and the reason, in words that follow the file's name
// ("not a file", "too large (the limit is N bytes)", the system's reason).
struct Failure {
    enum { None, Open, Read, NotFile, TooLarge } step = None;
    std::string why;
};

Failure readInto(const std::string& path, std::size_t limit, std::vector<unsigned char>& data) {
    const auto tooLarge = [limit] {
        return Failure{Failure::TooLarge,
                       cli::fmt(_("too large (the limit is %s bytes)"), std::to_string(limit).c_str())};
    };
    // Non-blocking, so that a FIFO in its place is not waited on; it is then refused.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0) return {Failure::Open, std::strerror(errno)};
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return {Failure::Read, std::strerror(errno)};
    if (!S_ISREG(st.st_mode)) return {Failure::NotFile, _("not a file")};
    // Refused at once by its size, before any of it is read.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) return tooLarge();
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // One byte more than the size said, to see a file that grew meanwhile.
        if (done == data.size()) {
            if (done >= limit + 1) break;
            data.resize(std::min(limit + 1, done + 65536));
        }
        const ssize_t n = ::read(in.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {Failure::Read, std::strerror(errno)};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit) return tooLarge();
    data.resize(done);
    return {};
}

}  // namespace

std::vector<unsigned char> readFile(const std::string& path, std::size_t limit) {
    std::vector<unsigned char> data;
    const Failure f = readInto(path, limit, data);
    const char* p = path.c_str();
    switch (f.step) {
    case Failure::None: return data;
    case Failure::Open: throw Error(cli::fmt(_("Cannot open file \"%s\". %s"), p, f.why.c_str()));
    case Failure::Read: throw Error(cli::fmt(_("Cannot read file \"%s\". %s"), p, f.why.c_str()));
    case Failure::NotFile: throw Error(cli::fmt(_("Cannot read file \"%s\": not a file."), p));
    case Failure::TooLarge:
        throw Error(cli::fmt(_("File \"%s\" is too large (the limit is %s bytes)."), p,
                             std::to_string(limit).c_str()));
    }
    return data;
}

bool readFile(const std::string& path, std::size_t limit, std::vector<unsigned char>& data,
              std::string& why) {
    data.clear();
    why = readInto(path, limit, data).why;
    if (why.empty()) return true;
    data.clear();
    return false;
}

}  // namespace plat
