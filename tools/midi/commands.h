// The sub-commands of velmora-midi; each returns the process exit code.
#pragma once
#include <string>
#include <vector>

int dumpCommand(const std::vector<std::string>& args);
int devicesCommand(const std::vector<std::string>& args);
int playCommand(const std::vector<std::string>& args);
int renderCommand(const std::vector<std::string>& args);

// A line of text safe for one tab-separated field: Shift-JIS turned into UTF-8, tabs and line
// breaks written as \t, \n, \r.
std::string printable(const std::string& sjis);
