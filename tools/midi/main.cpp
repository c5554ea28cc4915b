// velmora-midi: the MIDI player from the command line.
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {
int usage() {
    std::fputs(
        "usage: velmora-midi dump FILE\n"
        "       velmora-midi devices\n"
        "       velmora-midi play FILE [--volume V] [--from MS]\n"
        "       velmora-midi render FILE OUT.wav\n",
        stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::vector<std::string> args(argv + 2, argv + argc);
    const std::string cmd = argv[1];
    if (cmd == "dump") return dumpCommand(args);
    if (cmd == "devices") return devicesCommand(args);
    if (cmd == "play") return playCommand(args);
    if (cmd == "render") return renderCommand(args);
    return usage();
}
