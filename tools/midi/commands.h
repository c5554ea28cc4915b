// The sub-commands of velmora-midi, given the command line as the parser read it (operands
// counted, option values checked); each returns the process exit code.
#pragma once
#include <string>

#include "cli/options.h"

int dumpCommand(const cli::Args& args);
int devicesCommand(const cli::Args& args);
int playCommand(const cli::Args& args);
int renderCommand(const cli::Args& args);

// A line of text safe for one tab-separated field: Shift-JIS turned into UTF-8, tabs and line
// breaks written as \t, \n, \r.
std::string printable(const std::string& sjis);
