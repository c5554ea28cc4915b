// SPDX-License-Identifier: MIT
// The output devices the system reports, the assignment of devices to the player's ports, and
// the long-message buffers in flight.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midi/list_error.h"
#include "platform/midi_out.h"

namespace midi {

struct TMidiDevice {
    std::string Name;
    std::int32_t Mid = 0;
    std::int32_t Pid = 0;
    std::int32_t DriverMajor = 0;
    std::int32_t DriverMinor = 0;
    std::int32_t Technology = 0;
    std::int32_t Voices = 0;
    std::int32_t Notes = 0;
    std::int32_t ChannelMask = 0;
    std::int32_t Support = 0;
};

// Every output device that answers its capability query, in device order (the mapper is not
// listed).
class TMidiDevices {
public:
    TMidiDevices();  // enumerates
    TMidiDevice& Add();
    const TMidiDevice& Items(int index) const;
    int Count() const { return static_cast<int>(devices_.size()); }
    void Clear() { devices_.clear(); }

private:
    std::vector<std::unique_ptr<TMidiDevice>> devices_;
};

struct TMidiPlayDevice {
    std::int32_t DeviceID = 0;  // -1: the system's MIDI mapper
    std::uint8_t Flag = 0;
};

// Position in the list = port number.
class TMidiPlayDevices {
public:
    TMidiPlayDevice& Add(std::int32_t deviceId, std::uint8_t flag);
    const TMidiPlayDevice& Items(int index) const;
    int Count() const { return static_cast<int>(devices_.size()); }
    void Clear() { devices_.clear(); }

private:
    std::vector<std::unique_ptr<TMidiPlayDevice>> devices_;
};

// Headers of long messages handed to a device and not yet returned; each owns its data.
class TMidiLongMsgBufItems {
public:
    ~TMidiLongMsgBufItems() { Clear(); }
    plat::MidiHeader* NewHeader();
    plat::MidiHeader* Headers(int index) const;
    // Gives the header a data buffer of `size` bytes and returns it (null when out of memory).
    unsigned char* AllocData(plat::MidiHeader* header, std::size_t size);
    int IndexOf(const plat::MidiHeader* header) const;
    // Frees the header's data, then the header, and deletes the entry.
    void Remove(int index);
    void Clear();
    int Count() const { return static_cast<int>(bufs_.size()); }

private:
    struct Buf {
        plat::MidiHeader header;
        std::unique_ptr<unsigned char[]> data;
    };
    std::vector<std::unique_ptr<Buf>> bufs_;
};

}  // namespace midi
