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

[[noreturn]] void tooLarge(const std::string& path, std::size_t limit) {
    throw Error(cli::fmt(_("File \"%s\" is too large (the limit is %s bytes)."), path.c_str(),
                         std::to_string(limit).c_str()));
}

}  // namespace

std::vector<unsigned char> readFile(const std::string& path, std::size_t limit) {
    // Non-blocking, so that a FIFO in its place is not waited on; it is then refused.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (in.fd < 0)
        throw Error(cli::fmt(_("Cannot open file \"%s\". %s"), path.c_str(), std::strerror(errno)));
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        throw Error(cli::fmt(_("Cannot read file \"%s\". %s"), path.c_str(), std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        throw Error(cli::fmt(_("Cannot read file \"%s\": not a file."), path.c_str()));
    // Refused at once by its size, before any of it is read.
    if (static_cast<std::uintmax_t>(st.st_size) > limit) tooLarge(path, limit);
    std::vector<unsigned char> data(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // One byte more than the size said, to see a file that grew meanwhile.
        if (done == data.size()) {
            if (done >= limit + 1) break;
            data.resize(std::min(limit + 1, done + 65536));
        }
        const ssize_t n = ::read(in.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw Error(cli::fmt(_("Cannot read file \"%s\". %s"), path.c_str(), std::strerror(errno)));
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > limit) tooLarge(path, limit);
    data.resize(done);
    return data;
}

}  // namespace plat
