// SPDX-License-Identifier: MIT
// The synth MIDI device: MIDI bytes handed to the synthesizer with their due moments, and
// offline rendering.
#include <chrono>
#include <string>
#include <vector>

#include "cli/i18n.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/midi_out_device.h"
#include "platform/synth.h"
#include "platform/synth_engine.h"

namespace plat {

namespace {

using Clock = SynthScheduler::Clock;

// The moment a message was due, `lateMs` before now. Taken on the millisecond the sequencer's
// clock (GetTickCount) reads, so that an item's due moment comes out exact whatever part of a
// millisecond went by before it was sent. On a virtual clock there is no such moment: the
// message plays as soon as it can.
Clock::time_point dueTime(std::uint32_t lateMs) {
    Application& a = app();
    if (a.hasBackend() && a.virtualTime()) return SynthScheduler::kNow;
    return std::chrono::floor<std::chrono::milliseconds>(Clock::now()) -
           std::chrono::milliseconds(lateMs);
}

// A device opened while the synthesizer is still being made (its sound font loads on a thread
// of its own as the game starts) holds its messages, each with its due moment, and hands them
// over in order the moment the synthesizer is ready: they fell due meanwhile and play at once,
// as any late message does. The window's first frame need not wait for the sound font.
class SynthDevice : public MidiOutDevice {
  public:
    // `engine` is nullptr while the synthesizer is being made.
    explicit SynthDevice(SynthEngine* engine) {
        // A device starts in its power-on state.
        held_.push_back({SynthCommand::PowerOn, 0, {}, dueTime(0)});
        if (engine)
            attach(engine);
        else
            ready();
    }
    ~SynthDevice() override {
        if (!engine_) return;
        engine_->scheduler().send(SynthCommand::SoundsOff, 0, dueTime(0));
        engine_->deviceClosed();
    }

    void shortMsg(std::uint32_t message, int length) override { shortMsgLate(message, length, 0); }
    void shortMsgLate(std::uint32_t message, int, std::uint32_t lateMs) override {
        put(SynthCommand::Short, message, dueTime(lateMs));
    }

    void longMsg(const unsigned char* bytes, std::size_t length) override {
        longMsgLate(bytes, length, 0);
    }
    void longMsgLate(const unsigned char* bytes, std::size_t length,
                     std::uint32_t lateMs) override {
        const Clock::time_point due = dueTime(lateMs);
        std::size_t i = 0;
        int running = 0;
        while (i < length) {
            if (bytes[i] == 0xF0) {  // system exclusive: FluidSynth wants it without F0 and F7
                std::size_t end = i + 1;
                while (end < length && bytes[end] != 0xF7) ++end;
                put(SynthCommand::Sysex, 0, due, bytes + i + 1, end - i - 1);
                i = end + 1;
                running = 0;
                continue;
            }
            // Anything else in a long message is a stream of short messages.
            int status = bytes[i] & 0x80 ? bytes[i++] : running;
            if (status == 0) {
                ++i;
                continue;
            }
            if (status < 0xF0) running = status;
            std::uint32_t msg = static_cast<std::uint32_t>(status);
            int n = shortMessageLength(static_cast<std::uint8_t>(status));
            for (int k = 1; k < n && i < length; ++k) msg |= std::uint32_t(bytes[i++]) << (8 * k);
            put(SynthCommand::Short, msg, due);
        }
    }

    void reset() override { put(SynthCommand::NotesOff, 0, dueTime(0)); }

    void catchUp() override { ready(); }

  private:
    struct Held {
        SynthCommand command;
        std::uint32_t message;
        std::vector<unsigned char> data;
        Clock::time_point due;
    };

    void put(SynthCommand command, std::uint32_t message, Clock::time_point due,
             const unsigned char* data = nullptr, std::size_t length = 0) {
        if (ready()) {
            deliver(command, message, due, data, length);
        } else if (!failed_) {
            held_.push_back({command, message, {data, data + length}, due});
        }
    }

    void deliver(SynthCommand command, std::uint32_t message, Clock::time_point due,
                 const unsigned char* data, std::size_t length) {
        if (command == SynthCommand::Sysex)
            engine_->scheduler().sendSysex(data, length, due);
        else
            engine_->scheduler().send(command, message, due);
    }

    // Whether the synthesizer is there; the first time it is, what was held goes to it.
    bool ready() {
        if (engine_) return true;
        if (failed_) return false;
        bool loading = false;
        SynthEngine* engine = SynthEngine::ifReady(&loading);
        if (!engine && loading) return false;
        std::string why;
        if (!engine) engine = SynthEngine::get(&why);
        if (!engine) {
            failed_ = true;
            held_.clear();
            warnOnce("synthesizer: " + why + "; music is off");
            return false;
        }
        attach(engine);
        return true;
    }

    void attach(SynthEngine* engine) {
        engine_ = engine;
        for (const Held& h : held_) deliver(h.command, h.message, h.due, h.data.data(), h.data.size());
        held_.clear();
        engine_->deviceOpened();
    }

    SynthEngine* engine_ = nullptr;
    bool failed_ = false;
    std::vector<Held> held_;
};

}  // namespace

std::unique_ptr<MidiOutDevice> openSynthDevice() {
    bool loading = false;
    SynthEngine* ready = SynthEngine::ifReady(&loading);
    if (ready || loading) return std::make_unique<SynthDevice>(ready);
    std::string why;
    SynthEngine* engine = SynthEngine::get(&why);
    if (!engine) {
        warnOnce(cli::fmt(_("synthesizer: %s; music is off"), why.c_str()));
        return nullptr;
    }
    return std::make_unique<SynthDevice>(engine);
}

void prepareSynthDevice() { SynthEngine::get(nullptr); }

void expectSynthDevice() { SynthEngine::expectCreation(); }

bool releaseSynth() { return SynthEngine::release(); }

SynthTiming synthTiming() {
    SynthEngine* engine = SynthEngine::get(nullptr);
    if (!engine) return {};
    return {engine->scheduler().lateMessages(), engine->scheduler().clockLost()};
}

SynthRenderer::SynthRenderer() {
    std::string why;
    SynthEngine* engine = SynthEngine::get(&why);
    if (!engine) throw Error(cli::fmt(_("synthesizer: %s"), why.c_str()));
    engine->offlineBegin();
}

SynthRenderer::~SynthRenderer() { SynthEngine::get(nullptr)->offlineEnd(); }

void SynthRenderer::render(float* stereo, int frames) {
    SynthEngine::get(nullptr)->render(stereo, frames);
}

int SynthRenderer::sampleRate() const { return SynthEngine::get(nullptr)->sampleRate(); }

}  // namespace plat
