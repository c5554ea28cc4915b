// The synth MIDI device: MIDI bytes turned into FluidSynth calls, and offline rendering.
#include <fluidsynth.h>

#include <algorithm>

#include "platform/error.h"
#include "platform/midi_out_device.h"
#include "platform/synth.h"
#include "platform/synth_engine.h"

namespace plat {

namespace {

// A data byte with its top bit set would be a status byte on a wire; the synth takes the
// nearest data value instead.
int data(std::uint32_t byte) { return static_cast<int>(std::min<std::uint32_t>(byte & 0xFF, 127)); }

class SynthDevice : public MidiOutDevice {
  public:
    explicit SynthDevice(SynthEngine* engine) : engine_(engine), synth_(engine->synth()) {
        fluid_synth_system_reset(synth_);  // a device starts in its power-on state
        engine_->deviceOpened();
    }
    ~SynthDevice() override {
        fluid_synth_all_sounds_off(synth_, -1);
        engine_->deviceClosed();
    }

    void shortMsg(std::uint32_t message, int /*length*/) override {
        int status = message & 0xFF;
        int ch = status & 0x0F;
        int d1 = data(message >> 8);
        int d2 = data(message >> 16);
        switch (status >> 4) {
            case 0x8:
                fluid_synth_noteoff(synth_, ch, d1);
                break;
            case 0x9:  // note on; velocity 0 is a note off
                if (d2 == 0)
                    fluid_synth_noteoff(synth_, ch, d1);
                else
                    fluid_synth_noteon(synth_, ch, d1, d2);
                break;
            case 0xA:
                fluid_synth_key_pressure(synth_, ch, d1, d2);
                break;
            case 0xB:
                fluid_synth_cc(synth_, ch, d1, d2);
                break;
            case 0xC:
                fluid_synth_program_change(synth_, ch, d1);
                break;
            case 0xD:
                fluid_synth_channel_pressure(synth_, ch, d1);
                break;
            case 0xE:
                fluid_synth_pitch_bend(synth_, ch, d1 | d2 << 7);
                break;
            case 0xF:
                if (status == 0xFF) fluid_synth_system_reset(synth_);  // system reset
                break;
            default:
                break;  // a data byte where a status belongs: not a message
        }
    }

    void longMsg(const unsigned char* bytes, std::size_t length) override {
        std::size_t i = 0;
        int running = 0;
        while (i < length) {
            if (bytes[i] == 0xF0) {  // system exclusive: FluidSynth wants it without F0 and F7
                std::size_t end = i + 1;
                while (end < length && bytes[end] != 0xF7) ++end;
                fluid_synth_sysex(synth_, reinterpret_cast<const char*>(bytes + i + 1),
                                  static_cast<int>(end - i - 1), nullptr, nullptr, nullptr, 0);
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
            shortMsg(msg, n);
        }
    }

    void reset() override {
        for (int ch = 0; ch < 16; ++ch) {
            fluid_synth_cc(synth_, ch, 64, 0);  // sustain pedal up
            fluid_synth_all_notes_off(synth_, ch);
        }
    }

  private:
    SynthEngine* engine_;
    fluid_synth_t* synth_;
};

}  // namespace

std::unique_ptr<MidiOutDevice> openSynthDevice() {
    std::string why;
    SynthEngine* engine = SynthEngine::get(&why);
    if (!engine) {
        warnOnce("synthesizer: " + why + "; music is off");
        return nullptr;
    }
    return std::make_unique<SynthDevice>(engine);
}

SynthRenderer::SynthRenderer() {
    std::string why;
    SynthEngine* engine = SynthEngine::get(&why);
    if (!engine) throw Error("synthesizer: " + why);
    engine->offlineBegin();
}

SynthRenderer::~SynthRenderer() { SynthEngine::get(nullptr)->offlineEnd(); }

void SynthRenderer::render(float* stereo, int frames) {
    SynthEngine::get(nullptr)->render(stereo, frames);
}

}  // namespace plat
