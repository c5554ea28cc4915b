// SPDX-License-Identifier: MIT
// Creating and taking apart the player.
#include "midi/event_kind.h"
#include "midi/midi_play_v.h"

namespace midi {

TMidiPlayV::TMidiPlayV() : self_(std::make_shared<TMidiPlayV*>(this)) {
    Timer.SetEnabled(false);
    Timer.SetInterval(5);
    Timer.OnTimer = [this](TMMTimer*) { TimerTick(); };
    // Messages that get a kind of their own and a pause after they are sent.
    WaitItems.AddPattern("f04110421240007f0041f7", kind::GSReset, 100);  // GS reset
    WaitItems.AddPattern("f04110421200007f0001f7", kind::GSReset, 100);  // GS system mode set
    WaitItems.AddPattern("f043104c00007e00f7", kind::GMReset, 100);      // XG system on
    WaitItems.AddPattern("f041104512100100", kind::LcdDots, 1);          // Roland display dots
    WaitItems.AddPattern("f041104512100000", kind::LcdText, 1);          // Roland display text
}

TMidiPlayV::~TMidiPlayV() {
    // No tick may run while the player is taken apart.
    Timer.SetEnabled(false);
    // Devices still open are silenced and closed; a reset hands back every long message in
    // flight, so once the handles are closed no device holds a buffer that is freed below.
    try {
        if (Handles.Count() > 0) {
            ResetDevices();
            {
                std::lock_guard lock(longMutex_);
                for (int i = 0; i < LongBuffers.Count(); ++i)
                    plat::midiOutUnprepareHeader(LongBufferHandles.Values(i),
                                                 LongBuffers.Headers(i), sizeof(plat::MidiHeader));
            }
            for (int h : Handles.Raw()) plat::midiOutClose(h);
            Handles.Clear();
        }
    } catch (...) {
        // A destructor reports nothing; the platform calls above do not throw in practice.
    }
    // Notifications still queued for this player find it gone.
    *self_ = nullptr;
    std::lock_guard lock(longMutex_);
    LongBuffers.Clear();
    LongBufferHandles.Clear();
}

}  // namespace midi
