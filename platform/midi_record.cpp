// SPDX-License-Identifier: MIT
// The recording MIDI device: one flushed text line per message.
#include "platform/midi_record.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/tick_count.h"

namespace plat {

// Takes ownership of `file`, which the destructor closes; the times written count from this
// moment.
MidiRecorder::MidiRecorder(std::FILE* file) : file_(file), openedAt_(GetTickCount()) {}

MidiRecorder::~MidiRecorder() {
    if (file_) std::fclose(file_);
}

void MidiRecorder::line(const char* kind, const unsigned char* data, std::size_t length) {
    if (!file_) return;
    static const char hex[] = "0123456789ABCDEF";
    std::lock_guard lock(mutex_);
    // Read under the lock, so lines stand in the file in time order. Opened at 0xFFFFFFF0 and now
    // at 0x10, the difference is 32.
    std::uint32_t ms = GetTickCount() - openedAt_;  // modulo 2^32, so a wrap changes nothing
    buffer_ = std::to_string(ms);
    buffer_ += ' ';
    buffer_ += kind;
    for (std::size_t i = 0; i < length; ++i) {
        buffer_ += ' ';
        // High digit first: 0x3C becomes "3C".
        buffer_ += hex[data[i] >> 4];
        buffer_ += hex[data[i] & 15];
    }
    buffer_ += '\n';
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    std::fflush(file_);
}

void MidiRecorder::shortMsg(std::uint32_t message, int length) {
    // The status is the lowest byte: 0x643C90 gives 90 3C 64. With a length of 2 the third byte is
    // left out.
    unsigned char bytes[3] = {static_cast<unsigned char>(message),
                              static_cast<unsigned char>(message >> 8),
                              static_cast<unsigned char>(message >> 16)};
    line("short", bytes, static_cast<std::size_t>(length));
}

void MidiRecorder::longMsg(const unsigned char* data, std::size_t length) {
    line("long", data, length);
}

// With length 0 the null data is never read, and the line ends after the word.
void MidiRecorder::reset() { line("reset", nullptr, 0); }

std::unique_ptr<MidiOutDevice> openRecordDevice() {
    const char* path = std::getenv("VELMORA_MIDI_RECORD");
    if (!path || !*path) return std::make_unique<MidiRecorder>(nullptr);
    // The first open in a process starts the file afresh; later ones add to it.
    static std::mutex mutex;
    static std::set<std::string> started;
    // Held through fopen, so a first open has emptied the file before another thread can open it
    // for appending.
    std::lock_guard lock(mutex);
    // Remembered by path: if the variable later names another file, that one is started afresh
    // too.
    bool first = started.insert(path).second;
    std::FILE* file = std::fopen(path, first ? "w" : "a");
    if (!file) {
        // A path that failed to open is forgotten, so the next attempt uses "w" again.
        started.erase(path);
        warnOnce(std::string("MIDI recorder: cannot open ") + path + ": " + std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<MidiRecorder>(file);
}

}  // namespace plat
