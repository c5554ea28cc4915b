// SPDX-License-Identifier: MIT
// Drawing a graph with Graphviz's dot, run as a child process without a shell.
#include "tools/check/graphviz.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "cli/i18n.h"

// POSIX leaves this declaration to the program; it hands our environment on to dot.
extern char** environ;

namespace check {

namespace {

// The extension in lower case without its dot: "A.SVG" gives "svg". A name such as ".svg" has no
// extension for std::filesystem and gives "".
std::string ending(const std::string& file) {
    const std::string ext = std::filesystem::path(file).extension().string();
    std::string s = ext.empty() ? "" : ext.substr(1);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of a UTF-8 name can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A temporary file holding `text`, removed when this goes.
class TempFile {
  public:
    explicit TempFile(const std::string& text) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velmora-graph-XXXXXX").string();
        // mkstemp creates the file and writes the chosen name over the X's, so the path is taken
        // from pattern only afterwards.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            throw std::runtime_error(_("cannot make a temporary file: ") +
                                     std::string(std::strerror(errno)));
        path_ = pattern;
        std::size_t done = 0;
        // write may take only part of the text or be interrupted by a signal, so it goes on from
        // what is done.
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(fd);
                throw std::runtime_error(cli::fmt(_("cannot write %s"), path_.c_str()));
            }
            done += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    ~TempFile() { ::unlink(path_.c_str()); }
    // A copy would unlink the same file a second time, or while the other still needs it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

// The result doubles as dot's -T value; "gv" maps to "dot", and "" tells drawGraph to refuse the
// file.
std::string graphFormat(const std::string& file) {
    const std::string e = ending(file);
    if (e == "svg" || e == "png" || e == "pdf") return e;
    if (e == "dot" || e == "gv") return "dot";
    return "";
}

bool haveDot() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH means the current directory, as in the search posix_spawnp makes.
        const std::string candidate = (dir.empty() ? "." : dir) + "/dot";
        if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

void drawGraph(const std::string& dotText, const std::string& file) {
    const std::string format = graphFormat(file);
    if (format.empty())
        throw std::runtime_error(file +
                                 ": the picture's file must end in .svg, .png, .pdf or .dot");
    // Graph source is written out directly, so this works without Graphviz installed.
    if (format == "dot") {
        std::ofstream out(file, std::ios::binary);
        if (!out) throw std::runtime_error(file + ": " + std::strerror(errno));
        out << dotText;
        // Flushed here because an error met while the destructor closes the file, such as a full
        // disk, would go unnoticed.
        if (!out.flush()) throw std::runtime_error(file + ": " + std::strerror(errno));
        return;
    }
    // Lives until the function returns or throws, so the file is still there while dot reads it.
    const TempFile input(dotText);
    int errPipe[2];
    // O_CLOEXEC closes both pipe ends in the child when dot starts; the duplicate made on
    // descriptor 2 does not inherit the flag and stays open.
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string(_("cannot run dot: ")) + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dot reads its input from a file, not from a second pipe, so the parent has just one stream
    // to serve and the two cannot block each other.
    posix_spawn_file_actions_addopen(&actions, 0, input.path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    const std::string typeArg = "-T" + format;
    std::vector<char*> argv{const_cast<char*>("dot"), const_cast<char*>(typeArg.c_str()),
                            const_cast<char*>("-o"), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "dot", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errPipe[1]);
    // posix_spawnp returns the error number itself, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        ::close(errPipe[0]);
        if (spawned == ENOENT)
            throw std::runtime_error(cli::fmt(_("cannot draw %s: Graphviz's dot is not installed "
                                                "(it is in the package graphviz)"),
                                              file.c_str()));
        throw std::runtime_error(std::string(_("cannot run dot: ")) + std::strerror(spawned));
    }
    std::string said;
    char buf[4096];
    // Read to the end before waiting: a child blocked on a full pipe would never exit. The end
    // comes only because the parent has closed its own write end above.
    for (;;) {
        const ssize_t n = ::read(errPipe[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        said.append(buf, static_cast<std::size_t>(n));
    }
    ::close(errPipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    // A child killed by a signal has no exit status, so WIFEXITED is tested first. What dot said
    // is shown only on failure; warnings from a successful run are dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(cli::fmt(_("dot could not draw %s"), file.c_str()) +
                                 (said.empty() ? std::string() : ": " + said));
}

}  // namespace check
