// SPDX-License-Identifier: MIT
// Offline rendering of the built-in synthesizer, for tools that write the music to a file.
//
// Usage (the render tool):
//   plat::SynthRenderer renderer;          // loads the sound font; throws plat::Error if it can't
//   ... open the MIDI mapper or the synth device and play, e.g. on the headless backend ...
//   renderer.render(buffer, frames);       // pulls the next `frames` frames, as fast as asked
// While a SynthRenderer exists the synthesizer is detached from the audio device, so nothing is
// pulled from it in real time; the audio device is neither needed nor opened for it.
//
// The synthesizer is FluidSynth with the sound font VELMORA_SOUNDFONT names, or
// /usr/share/sounds/sf2/default-GM.sf2. It answers GS resets sent to device id 16.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// How the real-time synthesizer kept time since the program started: messages that reached it
// too late for their place in the audio (they played at the start of the next buffer), and how
// often the audio device stalled so that its clock had to be learnt afresh. For the timing
// benchmark; zero when the synthesizer never started.
struct SynthTiming {
    std::uint64_t lateMessages = 0;
    std::uint64_t deviceStalls = 0;
};
SynthTiming synthTiming();

// What the synthesizer is made with, for a program that chooses (velmora-midi's --soundfont,
// --rate and --gain); takes effect only when set before the synthesizer first starts.
struct SynthOptions {
    std::string soundFont;  // empty: VELMORA_SOUNDFONT, then the default
    // Frames a second; for offline rendering only, as the sound device runs at 44100. 0: 44100.
    int sampleRate = 0;
    std::optional<double> gain;  // FluidSynth's synth.gain, 0 to 10; our default is 0.6
};
void setSynthOptions(const SynthOptions& options);

// Frees the synthesizer and its sound font (most of a renderer's memory) when no synth device
// is open and no SynthRenderer exists, for a program that is done with sound before it ends;
// the next use starts it afresh. False, and nothing done, while it is in use or not started.
bool releaseSynth();

class SynthRenderer {
  public:
    static constexpr int kSampleRate = 44100;

    SynthRenderer();
    ~SynthRenderer();
    SynthRenderer(const SynthRenderer&) = delete;
    SynthRenderer& operator=(const SynthRenderer&) = delete;

    // Fills `stereo` with the next `frames` interleaved frames (left, right) in -1..1.
    void render(float* stereo, int frames);
    // The frames a second render() makes: kSampleRate unless SynthOptions chose another.
    int sampleRate() const;
};

}  // namespace plat
