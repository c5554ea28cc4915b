// SPDX-License-Identifier: MIT
// The recording MIDI device: every message it is given, with its time, in a text file.
//
// The file is named by VELMORA_MIDI_RECORD; one line per message, flushed at once:
//   <ms since the device was opened> short|long <bytes in hexadecimal, space-separated>
//   <ms since the device was opened> reset
// e.g. "120 short 90 3C 64" or "0 long F0 41 10 42 12 40 00 7F 00 41 F7". The file is emptied
// by the first open in a process and appended to by later ones. Without VELMORA_MIDI_RECORD the
// device opens and writes nothing. Times come from GetTickCount, so they are virtual time on the
// headless backend.
#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/midi_out_device.h"

namespace plat {

class MidiRecorder : public MidiOutDevice {
  public:
    // `file` may be null: a device that records nothing.
    explicit MidiRecorder(std::FILE* file);
    ~MidiRecorder() override;

    void shortMsg(std::uint32_t message, int length) override;
    void longMsg(const unsigned char* data, std::size_t length) override;
    void reset() override;

  private:
    void line(const char* kind, const unsigned char* data, std::size_t length);

    std::mutex mutex_;
    std::FILE* file_;
    std::uint32_t openedAt_;
    std::string buffer_;
};

}  // namespace plat
