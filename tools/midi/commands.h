// SPDX-License-Identifier: MIT
// The sub-commands of velmora-midi, given the command line as the parser read it (operands
// counted, option values checked); each returns the process exit code.
#pragma once
#include <string>

#include "cli/options.h"
#include "midi/midi_play_v.h"
#include "platform/synth.h"

int dumpCommand(const cli::Args& args);
int devicesCommand(const cli::Args& args);
int playCommand(const cli::Args& args);
int renderCommand(const cli::Args& args);

// A line of text safe for one tab-separated field: Shift-JIS turned into UTF-8, tabs and line
// breaks written as \t, \n, \r.
std::string printable(const std::string& sjis);

// Reads `file` ("-": standard input) into `player`; says on standard error why it cannot (false),
// and each thing the reader passed over.
bool loadSong(midi::TMidiPlayV& player, const std::string& file);

// The options play and render share, read and checked: `ok` is false after a usage error was
// said (the command then ends with status 2).
struct SongChoices {
    bool ok = true;
    int fromMs = 0;
    int volume = 127;
    plat::SynthOptions synth;
};
SongChoices songChoices(const cli::Args& args);
