// SPDX-License-Identifier: MIT
// velmora-midi: the MIDI player from the command line. Its command line is the table of
// cli/programs/velmora_midi.cpp.
#include "cli/programs.h"
#include "commands.h"

int main(int argc, char** argv) {
    cli::Args args;
    if (auto done = cli::parse(cli::velmoraMidi(), argc, argv, args)) return *done;
    if (args.command == "dump") return dumpCommand(args);
    if (args.command == "devices") return devicesCommand(args);
    if (args.command == "play") return playCommand(args);
    return renderCommand(args);
}
