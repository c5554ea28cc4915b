// SPDX-License-Identifier: MIT
// Output device list, port assignments and the buffers of long messages in flight.
#include "midi/midi_devices.h"

#include <cstring>

namespace midi {

TMidiDevices::TMidiDevices() {
    const std::uint32_t n = plat::midiOutGetNumDevs();
    for (std::uint32_t id = 0; id < n; ++id) {
        plat::MidiOutCaps caps;
        // A device that fails the query is left out, so list positions can fall behind system ids:
        // if id 1 of 0..2 fails, id 2 lands at position 1.
        if (plat::midiOutGetDevCapsA(static_cast<int>(id), &caps) != plat::MMSYSERR_NOERROR)
            continue;
        TMidiDevice& d = Add();
        // The length is capped at the array's size, so a name that fills it without a terminating
        // zero is not read past its end.
        d.Name.assign(caps.name, strnlen(caps.name, sizeof caps.name));
        d.Mid = caps.manufacturerId;
        d.Pid = caps.productId;
        // High byte major, low byte minor: 0x0105 gives 1 and 5.
        d.DriverMajor = static_cast<std::int32_t>(caps.driverVersion >> 8);
        d.DriverMinor = static_cast<std::int32_t>(caps.driverVersion & 255);
        d.Technology = caps.technology;
        d.Voices = caps.voices;
        d.Notes = caps.notes;
        d.ChannelMask = caps.channelMask;
        d.Support = static_cast<std::int32_t>(caps.support);
    }
}

TMidiDevice& TMidiDevices::Add() {
    // Each entry has its own heap object, so the returned reference outlives growth of the vector,
    // until Clear().
    devices_.push_back(std::make_unique<TMidiDevice>());
    return *devices_.back();
}

const TMidiDevice& TMidiDevices::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *devices_[static_cast<std::size_t>(index)];
}

TMidiPlayDevice& TMidiPlayDevices::Add(std::int32_t deviceId, std::uint8_t flag) {
    devices_.push_back(std::make_unique<TMidiPlayDevice>(TMidiPlayDevice{deviceId, flag}));
    return *devices_.back();
}

const TMidiPlayDevice& TMidiPlayDevices::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return *devices_[static_cast<std::size_t>(index)];
}

// The header's address stays fixed while other entries come and go; AllocData() and IndexOf()
// recognise a header by that address.
plat::MidiHeader* TMidiLongMsgBufItems::NewHeader() {
    bufs_.push_back(std::make_unique<Buf>());
    return &bufs_.back()->header;
}

plat::MidiHeader* TMidiLongMsgBufItems::Headers(int index) const {
    if (index < 0 || index >= Count()) throw EListError(index);
    return &bufs_[static_cast<std::size_t>(index)]->header;
}

unsigned char* TMidiLongMsgBufItems::AllocData(plat::MidiHeader* header, std::size_t size) {
    for (auto& b : bufs_)
        if (&b->header == header) {
            // Any earlier buffer of this header is freed, even when the new allocation fails; then
            // both the header's data pointer and the result are null.
            b->data.reset(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
            header->data = b->data.get();
            return b->data.get();
        }
    // A header that is not in this list also gives null, and is left untouched.
    return nullptr;
}

int TMidiLongMsgBufItems::IndexOf(const plat::MidiHeader* header) const {
    for (std::size_t i = 0; i < bufs_.size(); ++i)
        if (&bufs_[i]->header == header) return static_cast<int>(i);
    return -1;
}

// Later entries move down by one, so positions obtained before the call must be looked up again;
// their header pointers stay valid.
void TMidiLongMsgBufItems::Remove(int index) {
    if (index < 0 || index >= Count()) throw EListError(index);
    bufs_.erase(bufs_.begin() + index);
}

void TMidiLongMsgBufItems::Clear() {
    while (!bufs_.empty()) bufs_.pop_back();
}

}  // namespace midi
