// SPDX-License-Identifier: MIT
// The synth MIDI device in the browser: every message goes to the page's synthesizer (FluidSynth
// in an audio worklet, see synth-worklet.js) with the moment it was due, on the clock the
// sequencer reads (performance.now()); the page places it a fixed latency after that moment in
// the audio. The music's volume rides along, as the desktop's mixer applies it to the
// synthesizer.
#include <emscripten.h>

#include "platform/audio_output.h"
#include "platform/error.h"
#include "platform/midi_out_device.h"
#include "platform/synth.h"

// The page's side (velmora.js): Module.velmoraMidi(dueMs, bytes or command, musicGain).
EM_JS(void, velmora_midi_bytes, (double due, const unsigned char* bytes, int length, float gain), {
    if (Module.velmoraMidi) Module.velmoraMidi(due, HEAPU8.slice(bytes, bytes + length), gain);
});
EM_JS(void, velmora_midi_command, (double due, const char* command, float gain), {
    if (Module.velmoraMidi) Module.velmoraMidi(due, UTF8ToString(command), gain);
});

namespace plat {

namespace {

double dueTime(std::uint32_t lateMs) { return emscripten_get_now() - lateMs; }
float musicGain() { return AudioOutput::instance().musicVolume(); }

class PageSynthDevice : public MidiOutDevice {
  public:
    // A device starts in its power-on state.
    PageSynthDevice() { velmora_midi_command(dueTime(0), "power-on", musicGain()); }
    ~PageSynthDevice() override { velmora_midi_command(dueTime(0), "sounds-off", musicGain()); }

    void shortMsg(std::uint32_t message, int length) override { shortMsgLate(message, length, 0); }
    void shortMsgLate(std::uint32_t message, int length, std::uint32_t lateMs) override {
        const unsigned char bytes[3] = {static_cast<unsigned char>(message), static_cast<unsigned char>(message >> 8),
                                        static_cast<unsigned char>(message >> 16)};
        velmora_midi_bytes(dueTime(lateMs), bytes, length < 1 ? 1 : length > 3 ? 3 : length, musicGain());
    }
    void longMsg(const unsigned char* bytes, std::size_t length) override { longMsgLate(bytes, length, 0); }
    void longMsgLate(const unsigned char* bytes, std::size_t length, std::uint32_t lateMs) override {
        const double due = dueTime(lateMs);
        std::size_t i = 0;
        int running = 0;
        while (i < length) {
            if (bytes[i] == 0xF0) {  // system exclusive, F0 to F7 as it stands
                std::size_t end = i + 1;
                while (end < length && bytes[end] != 0xF7) ++end;
                const std::size_t n = (end < length ? end + 1 : end) - i;
                velmora_midi_bytes(due, bytes + i, static_cast<int>(n), musicGain());
                i = end + 1;
                running = 0;
                continue;
            }
            // Anything else in a long message is a stream of short messages.
            const int status = bytes[i] & 0x80 ? bytes[i++] : running;
            if (status == 0) {
                ++i;
                continue;
            }
            if (status < 0xF0) running = status;
            unsigned char msg[3] = {static_cast<unsigned char>(status), 0, 0};
            const int n = shortMessageLength(static_cast<std::uint8_t>(status));
            for (int k = 1; k < n && i < length; ++k) msg[k] = bytes[i++];
            velmora_midi_bytes(due, msg, n, musicGain());
        }
    }
    void reset() override { velmora_midi_command(dueTime(0), "notes-off", musicGain()); }
};

}  // namespace

std::unique_ptr<MidiOutDevice> openSynthDevice() { return std::make_unique<PageSynthDevice>(); }

SynthTiming synthTiming() { return {}; }

SynthRenderer::SynthRenderer() { throw Error("synthesizer: the browser renders only in real time"); }
SynthRenderer::~SynthRenderer() = default;
void SynthRenderer::render(float*, int) {}

}  // namespace plat
