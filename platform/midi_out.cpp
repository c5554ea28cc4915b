// SPDX-License-Identifier: MIT
// MIDI output handles: the table of open devices, the mapper, and the long-message protocol.
#include "platform/midi_out.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "cli/i18n.h"
#include "platform/alsa_midi.h"
#include "platform/background_thread.h"
#include "platform/diagnostics.h"
#include "platform/midi_out_device.h"

namespace plat {

namespace {

enum : int { kSynthId = 0, kRecordId = 1, kFirstAlsaId = 2 };
constexpr std::uint16_t MOD_MAPPER = 5;

struct OpenDevice {
    std::mutex mutex;  // serialises the calls on one handle, and close against them
    std::unique_ptr<MidiOutDevice> device;
    MidiOutDone done;
};

struct HandleTable {
    std::mutex mutex;
    std::map<HMIDIOUT, std::shared_ptr<OpenDevice>> open;
    HMIDIOUT next = 1;
};

HandleTable& table() {
    static HandleTable* t = new HandleTable;  // never destroyed: handles may be closed at exit
    return *t;
}

std::shared_ptr<OpenDevice> find(HMIDIOUT handle) {
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.open.find(handle);
    return it == t.open.end() ? nullptr : it->second;
}

void setName(MidiOutCaps* caps, const std::string& name) {
    std::strncpy(caps->name, name.c_str(), sizeof caps->name - 1);
    caps->name[sizeof caps->name - 1] = '\0';
}

std::unique_ptr<MidiOutDevice> openMapper(MMRESULT* error) {
    const char* env = std::getenv("VELMORA_MIDI_OUT");
    std::string choice = env ? env : "";
    if (choice.empty() || choice == "synth") return openSynthDevice();
    if (choice == "record") return openRecordDevice();
    if (choice.find(':') != std::string::npos) return openAlsaDevice(choice);
    warnOnce(cli::fmt(_("VELMORA_MIDI_OUT=%s names no device (synth, record or client:port)"),
                      choice.c_str()));
    *error = MMSYSERR_BADDEVICEID;
    return nullptr;
}

// The thread that makes the mapper's device ready; the program's end waits for it (and no
// longer for a first frame that did not come).
struct Preparing {
    std::thread thread;
    ~Preparing() {
        releaseFirstFrameWaits();
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

void prepareMapper() {
    static Preparing ports, synth;
    // The player lists the ports when it is made (opening the ALSA sequencer reads its
    // configuration): the list is made here meanwhile.
    if (!ports.thread.joinable())
        ports.thread = std::thread([] {
            yieldToForeground();
            alsaOutputPorts();
        });
    const char* env = std::getenv("VELMORA_MIDI_OUT");
    if (env && *env && std::strcmp(env, "synth") != 0) return;  // nothing slow to open
    if (!synth.thread.joinable()) {
        expectSynthDevice();
        synth.thread = std::thread([] {
            // The sound font loads once the first frame is up (where the program shows one),
            // on a thread of its own: the threads a thread makes inherit its priority, and this
            // one may go on to open the sound device.
            std::thread([] {
                waitForFirstFrame();
                yieldToForeground();
                prepareSynthDevice();
            }).join();
            // A device opened meanwhile held what it was sent: it goes to the synthesizer now.
            std::vector<std::shared_ptr<OpenDevice>> open;
            {
                HandleTable& t = table();
                std::lock_guard lock(t.mutex);
                for (auto& [handle, entry] : t.open) open.push_back(entry);
            }
            for (auto& entry : open) {
                std::lock_guard lock(entry->mutex);
                if (entry->device) entry->device->catchUp();
            }
        });
    }
}

int shortMessageLength(std::uint8_t status) {
    switch (status >> 4) {
        case 0xC:  // program change
        case 0xD:  // channel pressure
            return 2;
        case 0xF:
            if (status == 0xF1 || status == 0xF3) return 2;  // time code quarter frame, song select
            if (status == 0xF2) return 3;                    // song position
            return 1;
        default:
            return 3;  // notes, key pressure, controllers, pitch bend (and stray data bytes)
    }
}

void warnOnce(const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard lock(mutex);
    if (said.insert(message).second) diagnostic(message);
}

std::uint32_t midiOutGetNumDevs() {
    return static_cast<std::uint32_t>(kFirstAlsaId + alsaOutputPorts().size());
}

MMRESULT midiOutGetDevCapsA(int deviceId, MidiOutCaps* caps) {
    if (!caps) return MMSYSERR_INVALPARAM;
    *caps = MidiOutCaps{};
    caps->driverVersion = 0x0100;
    caps->channelMask = 0xFFFF;
    if (deviceId == MIDI_MAPPER) {
        setName(caps, "Velmora MIDI Mapper");
        caps->technology = MOD_MAPPER;
    } else if (deviceId == kSynthId) {
        setName(caps, "Velmora Synthesizer");
        caps->technology = MOD_SWSYNTH;
        caps->voices = 256;
        caps->notes = 256;
    } else if (deviceId == kRecordId) {
        setName(caps, "Velmora MIDI Recorder");
        caps->technology = MOD_MIDIPORT;
    } else {
        const auto& ports = alsaOutputPorts();
        if (deviceId < kFirstAlsaId ||
            static_cast<std::size_t>(deviceId - kFirstAlsaId) >= ports.size())
            return MMSYSERR_BADDEVICEID;
        setName(caps, ports[deviceId - kFirstAlsaId].name);
        caps->technology = MOD_MIDIPORT;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutOpen(HMIDIOUT* handle, int deviceId, MidiOutDone done) {
    if (!handle) return MMSYSERR_INVALPARAM;
    *handle = 0;
    MMRESULT error = MMSYSERR_NODRIVER;
    std::unique_ptr<MidiOutDevice> device;
    if (deviceId == MIDI_MAPPER) {
        device = openMapper(&error);
    } else if (deviceId == kSynthId) {
        device = openSynthDevice();
    } else if (deviceId == kRecordId) {
        device = openRecordDevice();
    } else {
        const auto& ports = alsaOutputPorts();
        if (deviceId < kFirstAlsaId ||
            static_cast<std::size_t>(deviceId - kFirstAlsaId) >= ports.size())
            return MMSYSERR_BADDEVICEID;
        device = openAlsaDevice(ports[deviceId - kFirstAlsaId].address);
    }
    if (!device) return error;

    auto entry = std::make_shared<OpenDevice>();
    entry->device = std::move(device);
    entry->done = std::move(done);
    HandleTable& t = table();
    std::lock_guard lock(t.mutex);
    while (t.open.count(t.next) || t.next <= 0) t.next = t.next <= 0 ? 1 : t.next + 1;
    *handle = t.next++;
    t.open[*handle] = std::move(entry);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutClose(HMIDIOUT handle) {
    std::shared_ptr<OpenDevice> entry;
    {
        HandleTable& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.open.find(handle);
        if (it == t.open.end()) return MMSYSERR_INVALHANDLE;
        entry = std::move(it->second);
        t.open.erase(it);
    }
    std::lock_guard lock(entry->mutex);  // a call in progress on another thread finishes first
    entry->device.reset();
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, std::uint32_t message) {
    return midiOutShortMsgLate(handle, message, 0);
}

MMRESULT midiOutShortMsgLate(HMIDIOUT handle, std::uint32_t message, std::uint32_t lateMs) {
    auto entry = find(handle);
    if (!entry) return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(entry->mutex);
    if (!entry->device) return MMSYSERR_INVALHANDLE;
    entry->device->shortMsgLate(message, shortMessageLength(static_cast<std::uint8_t>(message)),
                                lateMs);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || headerSize < sizeof(MidiHeader)) return MMSYSERR_INVALPARAM;
    header->flags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize) {
    if (!find(handle)) return MMSYSERR_INVALHANDLE;
    if (!header || headerSize < sizeof(MidiHeader)) return MMSYSERR_INVALPARAM;
    if (header->flags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    header->flags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize) {
    return midiOutLongMsgLate(handle, header, headerSize, 0);
}

MMRESULT midiOutLongMsgLate(HMIDIOUT handle, MidiHeader* header, std::uint32_t headerSize,
                            std::uint32_t lateMs) {
    auto entry = find(handle);
    if (!entry) return MMSYSERR_INVALHANDLE;
    if (!header || headerSize < sizeof(MidiHeader)) return MMSYSERR_INVALPARAM;
    if (!(header->flags & MHDR_PREPARED)) return MIDIERR_UNPREPARED;
    if (header->flags & MHDR_INQUEUE) return MIDIERR_STILLPLAYING;
    // An empty buffer is refused, and so never reported done.
    if (!header->data || header->bufferLength == 0) return MMSYSERR_INVALPARAM;
    {
        std::lock_guard lock(entry->mutex);
        if (!entry->device) return MMSYSERR_INVALHANDLE;
        header->flags = (header->flags | MHDR_INQUEUE) & ~MHDR_DONE;
        entry->device->longMsgLate(header->data, header->bufferLength, lateMs);
        // Every device here takes the bytes at once, so the buffer is done on return.
        header->flags = (header->flags & ~MHDR_INQUEUE) | MHDR_DONE;
    }
    if (entry->done) entry->done(handle, header);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT handle) {
    auto entry = find(handle);
    if (!entry) return MMSYSERR_INVALHANDLE;
    std::lock_guard lock(entry->mutex);
    if (!entry->device) return MMSYSERR_INVALHANDLE;
    entry->device->reset();
    return MMSYSERR_NOERROR;
}

}  // namespace plat
