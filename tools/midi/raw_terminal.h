// SPDX-License-Identifier: MIT
// The terminal of velmora-midi play, one key at a time and without echo while a song plays, and
// always given back as it was: when the player ends, on an error, on exit, and while the
// program is suspended (Ctrl+Z). Ctrl+C still interrupts (the terminal sends SIGINT).
#pragma once
#include <string>

class RawTerminal {
  public:
    // Takes over the terminal on `fd` when it is one; otherwise does nothing.
    explicit RawTerminal(int fd);
    ~RawTerminal();
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

    bool active() const { return active_; }
    // What was typed since the last call, without waiting; empty when nothing was.
    std::string read();

  private:
    int fd_;
    bool active_ = false;
};
