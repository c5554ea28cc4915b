// A song read for a command: what the reader refused or passed over is said on standard error.
#include <cstdio>
#include <exception>

#include "commands.h"

bool loadSong(midi::TMidiPlayV& player, const std::string& file) {
    try {
        player.LoadFile(file);
    } catch (const std::exception& e) {
        // The reader's errors already name the file; the platform's say what could not be read.
        std::fprintf(stderr, "velmora-midi: %s\n", e.what());
        return false;
    }
    for (const std::string& w : player.LoadWarnings)
        std::fprintf(stderr, "velmora-midi: %s: warning: %s\n", file.c_str(), w.c_str());
    return true;
}
