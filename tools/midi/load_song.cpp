// SPDX-License-Identifier: MIT
// A song read for a command, from a file or from standard input ("-"): what the reader refused
// or passed over is said on standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "cli/i18n.h"
#include "commands.h"
#include "platform/diagnostics.h"

namespace {

// The whole of `in`; false with errno set when it cannot be read.
bool readAll(std::FILE* in, std::vector<unsigned char>& data) {
    unsigned char block[1 << 16];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0) data.insert(data.end(), block, block + n);
    return !std::ferror(in);
}

}  // namespace

std::string inputName(const std::string& file) { return file == "-" ? _("standard input") : file; }

bool loadSong(midi::TMidiPlayV& player, const std::string& file) {
    std::vector<unsigned char> data;
    const bool stdinput = file == "-";
    std::FILE* in = stdinput ? stdin : std::fopen(file.c_str(), "rb");
    if (!in || !readAll(in, data)) {
        plat::diagnostic(inputName(file) + ": " + std::strerror(errno));
        if (in && !stdinput) std::fclose(in);
        return false;
    }
    if (!stdinput) std::fclose(in);
    try {
        player.LoadFromMemory(std::move(data), inputName(file));
    } catch (const std::exception& e) {
        // The reader's errors already name the file.
        plat::diagnostic(e.what());
        return false;
    }
    for (const std::string& w : player.LoadWarnings)
        plat::diagnostic(inputName(file) + ": " + _("warning: ") + w);
    return true;
}
