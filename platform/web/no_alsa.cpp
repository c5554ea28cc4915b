// SPDX-License-Identifier: MIT
// The browser has no ALSA sequencer: no ports to list, none to open, and no library to quiet.
#include "platform/alsa_midi.h"
#include "platform/alsa_quiet.h"
#include "platform/midi_out_device.h"

namespace plat {

const std::vector<AlsaPort>& alsaOutputPorts() {
    static const std::vector<AlsaPort> none;
    return none;
}

std::unique_ptr<MidiOutDevice> openAlsaDevice(const std::string& address) {
    warnOnce("no MIDI port " + address + " in the browser; only the synthesizer plays");
    return nullptr;
}

void quietAlsaLib() {}

}  // namespace plat
