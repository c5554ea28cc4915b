// SPDX-License-Identifier: MIT
// ALSA sequencer output ports as MIDI output devices. Internal to the platform layer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/midi_out_device.h"

namespace plat {

struct AlsaPort {
    std::string address;  // "client:port"
    std::string name;
};

// Every sequencer port that takes MIDI from others, looked up once. Empty on a machine without
// a sequencer, which is said once on stderr.
const std::vector<AlsaPort>& alsaOutputPorts();

// Connects to the port at `address` ("client:port", or a client name and port as ALSA accepts
// them); nullptr, said once on stderr, when there is no sequencer or no such port.
std::unique_ptr<MidiOutDevice> openAlsaDevice(const std::string& address);

}  // namespace plat
