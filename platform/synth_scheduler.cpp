// SPDX-License-Identifier: MIT
// The synthesizer's timed messages: the queue, MIDI turned into FluidSynth calls, and rendering
// a buffer in pieces.
#include "platform/synth_scheduler.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Messages waiting at once; the sequencer sends a few hundred a second at most. When nothing
// takes them (no device pulls the audio) the full queue is played out to make room.
constexpr std::size_t kCapacity = 4096;

// A data byte with its top bit set would be a status byte on a wire; the synth takes the
// nearest data value instead.
int data(std::uint32_t byte) { return static_cast<int>(std::min<std::uint32_t>(byte & 0xFF, 127)); }

void playShort(fluid_synth_t* synth, std::uint32_t message) {
    const int status = message & 0xFF;
    const int ch = status & 0x0F;
    const int d1 = data(message >> 8);
    const int d2 = data(message >> 16);
    switch (status >> 4) {
        case 0x8:
            fluid_synth_noteoff(synth, ch, d1);
            break;
        case 0x9:  // note on; velocity 0 is a note off
            if (d2 == 0)
                fluid_synth_noteoff(synth, ch, d1);
            else
                fluid_synth_noteon(synth, ch, d1, d2);
            break;
        case 0xA:
            fluid_synth_key_pressure(synth, ch, d1, d2);
            break;
        case 0xB:
            fluid_synth_cc(synth, ch, d1, d2);
            break;
        case 0xC:
            fluid_synth_program_change(synth, ch, d1);
            break;
        case 0xD:
            fluid_synth_channel_pressure(synth, ch, d1);
            break;
        case 0xE:
            fluid_synth_pitch_bend(synth, ch, d1 | d2 << 7);
            break;
        case 0xF:
            if (status == 0xFF) fluid_synth_system_reset(synth);  // system reset
            break;
        default:
            break;  // a data byte where a status belongs: not a message
    }
}

}  // namespace

SynthScheduler::SynthScheduler(fluid_synth_t* synth, int sampleRate)
    : synth_(synth), sampleRate_(sampleRate), ring_(kCapacity), clock_(sampleRate) {}

void SynthScheduler::setRealTime(bool on) {
    std::lock_guard lock(mutex_);
    if (!on) playAllLocked();
    if (on && !realTime_) clock_.restart();
    realTime_ = on;
}

SynthScheduler::Entry& SynthScheduler::pushLocked(Clock::time_point due) {
    if (count_ == ring_.size()) playAllLocked();
    // Never before the message sent ahead of it: the order of the messages is kept.
    lastDue_ = std::max(lastDue_, due);
    Entry& e = ring_[(head_ + count_++) % ring_.size()];
    e.due = lastDue_;
    return e;
}

void SynthScheduler::send(SynthCommand command, std::uint32_t message, Clock::time_point due) {
    std::lock_guard lock(mutex_);
    if (!realTime_) {
        applyLocked(Entry{due, command, message, {}});
        return;
    }
    Entry& e = pushLocked(due);
    e.command = command;
    e.message = message;
}

void SynthScheduler::sendSysex(const unsigned char* data, std::size_t length,
                               Clock::time_point due) {
    std::lock_guard lock(mutex_);
    if (!realTime_) {
        fluid_synth_sysex(synth_, reinterpret_cast<const char*>(data), static_cast<int>(length),
                          nullptr, nullptr, nullptr, 0);
        return;
    }
    Entry& e = pushLocked(due);
    e.command = SynthCommand::Sysex;
    e.data.assign(data, data + length);
}

void SynthScheduler::applyLocked(const Entry& e) {
    switch (e.command) {
        case SynthCommand::Short:
            playShort(synth_, e.message);
            break;
        case SynthCommand::Sysex:
            fluid_synth_sysex(synth_, reinterpret_cast<const char*>(e.data.data()),
                              static_cast<int>(e.data.size()), nullptr, nullptr, nullptr, 0);
            break;
        case SynthCommand::NotesOff:
            for (int ch = 0; ch < 16; ++ch) {
                fluid_synth_cc(synth_, ch, 64, 0);  // sustain pedal up
                fluid_synth_all_notes_off(synth_, ch);
            }
            break;
        case SynthCommand::PowerOn:
            fluid_synth_system_reset(synth_);
            break;
        case SynthCommand::SoundsOff:
            fluid_synth_all_sounds_off(synth_, -1);
            break;
    }
}

void SynthScheduler::playAllLocked() {
    for (; count_ > 0; --count_, head_ = (head_ + 1) % ring_.size()) applyLocked(ring_[head_]);
}

void SynthScheduler::write(float* stereo, int from, int to) {
    if (to > from)
        fluid_synth_write_float(synth_, to - from, stereo + 2 * from, 0, 2, stereo + 2 * from, 1,
                                2);
}

void SynthScheduler::render(float* stereo, int frames, Clock::time_point now) {
    clock_.buffer(now, frame_, frames);
    lost_.store(clock_.lost(), std::memory_order_relaxed);
    const double latency = frames + kMarginSeconds * sampleRate_;
    int at = 0;
    for (;;) {
        std::unique_lock lock(mutex_);
        if (count_ == 0) break;
        const Entry& e = ring_[head_];
        int place = at;
        if (e.due != kNow) {
            const double f = clock_.frameAt(e.due) + latency - static_cast<double>(frame_);
            if (f >= frames) break;  // a later buffer's
            if (f < at)
                late_.fetch_add(1, std::memory_order_relaxed);
            else
                place = static_cast<int>(f);
        }
        if (place > at) {
            lock.unlock();
            write(stereo, at, place);
            at = place;
            continue;
        }
        applyLocked(e);
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    write(stereo, at, frames);
    frame_ += frames;
}

}  // namespace plat
