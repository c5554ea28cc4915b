// SPDX-License-Identifier: MIT
// velmora-midi devices: the output devices the player can open.
#include <cstdio>

#include "commands.h"
#include "midi/midi_devices.h"

// Prints a header and one tab-separated row per device, whose index is its id and whose channel
// mask is in hex, then a mapper row with id -1 that fills only the first two columns.
int devicesCommand(const cli::Args&) {
    midi::TMidiDevices devices;
    std::printf("id\tname\ttechnology\tvoices\tnotes\tchannels\n");
    for (int i = 0; i < devices.Count(); ++i) {
        const midi::TMidiDevice& d = devices.Items(i);
        std::printf("%d\t%s\t%d\t%d\t%d\t%04X\n", i, d.Name.c_str(), d.Technology, d.Voices,
                    d.Notes, static_cast<unsigned>(d.ChannelMask));
    }
    std::printf("-1\tMIDI mapper (VELMORA_MIDI_OUT: synth, record or client:port)\n");
    return 0;
}
