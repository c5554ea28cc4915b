// SPDX-License-Identifier: MIT
// The player's output: opening and closing devices, sending short and long messages, and the
// notifications that give long-message buffers back.
#include "midi/event_kind.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"

namespace midi {

bool TMidiPlayV::Open() {
    bool result = true;
    try {
        Handles.Clear();
        std::weak_ptr<TMidiPlayV*> weak = self_;
        for (int i = 0; i < PlayDevices.Count(); ++i) {
            plat::HMIDIOUT handle = 0;
            // The device may report a finished buffer on any thread; the buffer is handed to
            // the interface thread, where the player frees it (the hidden window's message).
            auto done = [weak](plat::HMIDIOUT, plat::MidiHeader* header) {
                plat::app().post([weak, header] {
                    if (auto p = weak.lock(); p && *p)
                        (*p)->WindowProc(MM_MOM_DONE, 0, reinterpret_cast<std::intptr_t>(header));
                });
            };
            if (plat::midiOutOpen(&handle, PlayDevices.Items(i).DeviceID, done) ==
                plat::MMSYSERR_NOERROR)
                Handles.Add(handle);
            else
                result = false;
        }
        Opened = true;
    } catch (...) {
        result = false;
    }
    return result;
}

bool TMidiPlayV::Close() {
    Timer.SetEnabled(false);
    ResetDevices();
    for (int h : Handles.Raw()) plat::midiOutClose(h);
    Handles.Clear();
    Opened = false;
    return true;
}

int TMidiPlayV::PortOfTrack(int track) const {
    // Normally track k is entry k; a chunk with another tag before it shifts the entries, so
    // the track is then looked up by the chunk number it was read from.
    if (track >= 0 && track < Tracks.Count()) {
        auto* t = Tracks.Tracks(track);
        if (t->Track == track) return t->Port;
    }
    for (int i = 0; i < Tracks.Count(); ++i) {
        auto* t = Tracks.Tracks(i);
        if (t->Track == track) return t->Port;
    }
    return 0;
}

int TMidiPlayV::HandleOfTrack(int track) const {
    const int port = PortOfTrack(track);
    if (port < 0 || port >= Handles.Count()) return -1;
    return Handles.Values(port);
}

std::uint32_t TMidiPlayV::Lateness(const TMidiEventItemStanderd* item) const {
    // The tick sends an item in the first period after its time (after a pause, later still);
    // the device is told how long ago, in real milliseconds, so that it can place it back.
    const std::int32_t late = PlayTime.load(std::memory_order_relaxed) - item->Time;
    if (late <= 0) return 0;
    return static_cast<std::uint32_t>(Speed > 0 ? late / Speed : late);
}

void TMidiPlayV::SendShort(int, TMidiEventItemShort* item) {
    if (Chasing && item->SkipInChase) return;
    const int handle = HandleOfTrack(item->Track);
    if (handle == -1) return;
    plat::midiOutShortMsgLate(handle, item->Msg, Lateness(item));
    if (item->Wait > 0) PendingWait = item->Wait;
}

void TMidiPlayV::SendLong(int, TMidiEventItemLong* item) {
    if (Chasing && item->SkipInChase) return;
    const int handle = HandleOfTrack(item->Track);
    if (handle == -1) return;
    const auto& bytes = item->Bytes.Raw();
    plat::MidiHeader* header;
    {
        std::lock_guard lock(longMutex_);
        header = LongBuffers.NewHeader();
        LongBufferHandles.Add(handle);
        if (unsigned char* data = LongBuffers.AllocData(header, bytes.size())) {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                data[i] = static_cast<unsigned char>(bytes[i]);
            header->bufferLength = static_cast<std::uint32_t>(bytes.size());
        }
    }
    // Outside the lock: the device may report the buffer done inside these calls.
    plat::midiOutPrepareHeader(handle, header, sizeof(plat::MidiHeader));
    plat::midiOutLongMsgLate(handle, header, sizeof(plat::MidiHeader), Lateness(item));
    PendingWait = item->Wait;
}

void TMidiPlayV::SendChannelMsg(int port, int kind, int channel, int data1, int data2) {
    if (port < 0 || port >= Handles.Count()) return;
    plat::midiOutShortMsg(Handles.Values(port),
                          static_cast<std::uint32_t>(data2 * 65536 + data1 * 256 + kind * 16 +
                                                     channel));
}

void TMidiPlayV::AllNotesOff() {
    for (int h : Handles.Raw())
        for (int c = 0; c < 16; ++c)
            plat::midiOutShortMsg(h, static_cast<std::uint32_t>(0xB0 | c) | (123u << 8));  // 123: all notes off
}

void TMidiPlayV::ResetDevices() {
    for (int h : Handles.Raw()) plat::midiOutReset(h);
}

std::intptr_t TMidiPlayV::WindowProc(std::uint32_t message, std::uintptr_t, std::intptr_t lParam) {
    if (message == MM_MOM_DONE) {
        try {
            LongMsgDone(lParam);
        } catch (const std::exception& e) {
            plat::app().reportError(e.what());
        }
    }
    return 0;
}

void TMidiPlayV::LongMsgDone(std::intptr_t lParam) {
    auto* header = reinterpret_cast<plat::MidiHeader*>(lParam);
    std::lock_guard lock(longMutex_);
    const int i = LongBuffers.IndexOf(header);
    if (i < 0) return;  // not ours, or already freed
    plat::midiOutUnprepareHeader(LongBufferHandles.Values(i), header, sizeof(plat::MidiHeader));
    LongBuffers.Remove(i);
    LongBufferHandles.Delete(i);
}

int TMidiPlayV::LongMessagesInFlight() {
    std::lock_guard lock(longMutex_);
    return LongBuffers.Count();
}

}  // namespace midi
