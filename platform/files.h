// Plain file access relative to the working directory.
#pragma once
#include <string>
#include <vector>

namespace plat {

// True when a regular file exists at `path`.
bool fileExists(const std::string& path);

// The running program's own file, with every link resolved; empty when it cannot be known.
std::string programPath();

// The whole file; throws plat::Error naming the file when it cannot be read.
std::vector<unsigned char> readFile(const std::string& path);

}  // namespace plat
