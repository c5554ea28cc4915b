// The synth MIDI device: MIDI bytes handed to the synthesizer with their due moments, and
// offline rendering.
#include <chrono>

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

class SynthDevice : public MidiOutDevice {
  public:
    explicit SynthDevice(SynthEngine* engine) : engine_(engine), out_(engine->scheduler()) {
        out_.send(SynthCommand::PowerOn, 0, dueTime(0));  // a device starts in its power-on state
        engine_->deviceOpened();
    }
    ~SynthDevice() override {
        out_.send(SynthCommand::SoundsOff, 0, dueTime(0));
        engine_->deviceClosed();
    }

    void shortMsg(std::uint32_t message, int length) override { shortMsgLate(message, length, 0); }
    void shortMsgLate(std::uint32_t message, int, std::uint32_t lateMs) override {
        out_.send(SynthCommand::Short, message, dueTime(lateMs));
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
                out_.sendSysex(bytes + i + 1, end - i - 1, due);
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
            out_.send(SynthCommand::Short, msg, due);
        }
    }

    void reset() override { out_.send(SynthCommand::NotesOff, 0, dueTime(0)); }

  private:
    SynthEngine* engine_;
    SynthScheduler& out_;
};

}  // namespace

std::unique_ptr<MidiOutDevice> openSynthDevice() {
    std::string why;
    SynthEngine* engine = SynthEngine::get(&why);
    if (!engine) {
        warnOnce(cli::fmt(_("synthesizer: %s; music is off"), why.c_str()));
        return nullptr;
    }
    return std::make_unique<SynthDevice>(engine);
}

void prepareSynthDevice() { SynthEngine::get(nullptr); }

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
