// SPDX-License-Identifier: MIT
// MIDI output devices: the calls the MIDI player sends its messages through.
//
// Devices, by number:
//   0  the built-in synthesizer ("Velmora Synthesizer": FluidSynth into the audio output),
//   1  the recording device ("Velmora MIDI Recorder"), which writes every message with its time
//      to the file named by VELMORA_MIDI_RECORD (see midi_record.h; without the variable it
//      opens and writes nothing),
//   2+ every ALSA sequencer output port found at the first call (none without a sequencer).
// MIDI_MAPPER (-1) is the device VELMORA_MIDI_OUT names, read at each open: "synth" (the
// default), "record", or an ALSA port "client:port". A device that cannot open makes
// midiOutOpen fail, and says why once on stderr.
//
// Every device takes a long message's bytes at once: midiOutLongMsg marks the header done and
// calls the completion callback before it returns.
//
// Handles are small positive integers (they fit the player's integer lists); a closed or
// unknown handle makes a call fail with MMSYSERR_INVALHANDLE. Every call may be made from any
// thread; calls on one handle are serialised.
#pragma once
#include <cstdint>
#include <functional>

namespace plat {

using MMRESULT = std::uint32_t;
using HMIDIOUT = std::int32_t;

enum : MMRESULT {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_ERROR = 1,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_ALLOCATED = 4,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_NODRIVER = 6,
    MMSYSERR_NOMEM = 7,
    MMSYSERR_INVALPARAM = 11,
    MIDIERR_UNPREPARED = 64,
    MIDIERR_STILLPLAYING = 65,
};

constexpr int MIDI_MAPPER = -1;

// What a device says about itself.
struct MidiOutCaps {
    std::uint16_t manufacturerId = 0;
    std::uint16_t productId = 0;
    std::uint32_t driverVersion = 0;  // major in the high byte, minor in the low byte
    char name[32] = {};               // zero-terminated
    std::uint16_t technology = 0;     // one of the MOD_* values below
    std::uint16_t voices = 0;
    std::uint16_t notes = 0;
    std::uint16_t channelMask = 0;  // bit n: the device answers on channel n
    std::uint32_t support = 0;
};

enum : std::uint16_t {
    MOD_MIDIPORT = 1,
    MOD_SYNTH = 2,
    MOD_SWSYNTH = 7,
};

// One long (system-exclusive) message in flight. The caller owns the header and its data and
// keeps both alive and unchanged from midiOutLongMsg until the completion callback (or
// midiOutReset) has marked it MHDR_DONE.
struct MidiHeader {
    const unsigned char* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t flags = 0;  // MHDR_* below
    std::uintptr_t user = 0;  // free for the caller
};

enum : std::uint32_t {
    MHDR_DONE = 1,      // the device is finished with the buffer
    MHDR_PREPARED = 2,  // set by midiOutPrepareHeader, cleared by midiOutUnprepareHeader
    MHDR_INQUEUE = 4,   // handed to the device and not yet done
};

// Reports that the device is done with a long message's buffer (MHDR_DONE is already set). It
// may run on any thread, also inside midiOutLongMsg or midiOutReset on the caller's own
// thread, so it must only hand the header on (for example to the notification queue) and take
// no lock that a sender holds.
using MidiOutDone = std::function<void(HMIDIOUT handle, MidiHeader* header)>;

// The number of devices (MIDI_MAPPER not counted).
std::uint32_t midiOutGetNumDevs();
// Fills `caps` for device `deviceId` (0 .. count-1, or MIDI_MAPPER).
MMRESULT midiOutGetDevCapsA(int deviceId, MidiOutCaps* caps);

// Opens a device. On success stores the new handle in *handle and returns MMSYSERR_NOERROR;
// otherwise returns an error code and leaves *handle at 0. `done` may be empty.
MMRESULT midiOutOpen(HMIDIOUT* handle, int deviceId, MidiOutDone done = {});
MMRESULT midiOutClose(HMIDIOUT handle);

// A short message packed as status | data1 << 8 | data2 << 16.
MMRESULT midiOutShortMsg(HMIDIOUT handle, std::uint32_t message);
// The same for a message that fell due `lateMs` milliseconds before this call, as the
// sequencer's items do (each is sent in the first timer period after its time). The synthesizer
// plays it at its due moment within a fixed output latency, so that a steady rhythm stays
// steady; every other device takes it as midiOutShortMsg.
MMRESULT midiOutShortMsgLate(HMIDIOUT handle, std::uint32_t message, std::uint32_t lateMs);

// A long message: prepare the header, send it, and once it is done unprepare it.
// `headerSize` is sizeof(MidiHeader).
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize);
MMRESULT midiOutLongMsg(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize);
// midiOutLongMsg for a message that fell due `lateMs` milliseconds before this call.
MMRESULT midiOutLongMsgLate(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize,
                            std::uint32_t lateMs);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize);

// Silences the device: notes off and sustain released on all 16 channels; any long message
// still in flight is marked done and reported.
MMRESULT midiOutReset(HMIDIOUT handle);

// Starts making the device that MIDI_MAPPER names ready on a thread of its own, beside whatever
// the caller does next: the synthesizer loads its sound font there, and the list of ALSA ports
// is made on another. An open of the mapper meanwhile does not wait: the device holds what it
// is sent, each message with its due moment, and hands it to the synthesizer the moment it is
// ready (what fell due meanwhile plays at once, as a late message does).
void prepareMapper();

}  // namespace plat
