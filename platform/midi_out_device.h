// SPDX-License-Identifier: MIT
// The device behind a MIDI output handle: what the synthesizer, the recorder and an ALSA port
// each implement. Internal to the platform layer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace plat {

class MidiOutDevice {
  public:
    virtual ~MidiOutDevice() = default;  // closes the device
    // A short message: `length` (1 to 3) bytes taken from `message`, status first.
    virtual void shortMsg(std::uint32_t message, int length) = 0;
    // A long message, usually a whole system-exclusive message from F0 to F7.
    virtual void longMsg(const unsigned char* data, std::size_t length) = 0;
    // The same for a message that fell due `lateMs` milliseconds before the call. A device that
    // schedules its output (the synthesizer) places it back at its due moment; the others send
    // it as it comes.
    virtual void shortMsgLate(std::uint32_t message, int length, std::uint32_t /*lateMs*/) {
        shortMsg(message, length);
    }
    virtual void longMsgLate(const unsigned char* data, std::size_t length,
                             std::uint32_t /*lateMs*/) {
        longMsg(data, length);
    }
    // Notes off and sustain released on all channels.
    virtual void reset() = 0;
    // A device that held its messages while it was being made ready sends them now, if it is.
    virtual void catchUp() {}
};

// The number of bytes a short message with this status byte carries (1 to 3).
int shortMessageLength(std::uint8_t status);

// Prints "PROGRAM: MESSAGE" on stderr the first time a message is seen; a device that keeps
// failing says why only once.
void warnOnce(const std::string& message);

// Opening each kind of device; nullptr (after warnOnce) when it cannot open.
std::unique_ptr<MidiOutDevice> openSynthDevice();
std::unique_ptr<MidiOutDevice> openRecordDevice();
// Creates the synthesizer (loading its sound font) if it is not yet. A synth device opened
// meanwhile holds its messages until the synthesizer is ready (or says it failed).
void prepareSynthDevice();
// Says that prepareSynthDevice will be called soon: a synth device opened before then holds
// its messages too, instead of loading the sound font itself.
void expectSynthDevice();

}  // namespace plat
