// SPDX-License-Identifier: MIT
// The built-in synthesizer: sound for a note, silence before it, the song's GS reset taken, and
// freeing it when nothing uses it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/background_thread.h"
#include "platform/midi_out.h"
#include "platform/synth.h"
#include "platform/synth_engine.h"
#include "support/scoped_env.h"

namespace {

using namespace plat;

// prepareMapper begins the sound font's loading once in a process. The tests of that loading
// need a process in which nothing has used the synthesizer yet, as ctest gives each test; run
// with others in one process, they are skipped.
bool mapperPrepared = false;
void prepareMapperHere() {
    mapperPrepared = true;
    prepareMapper();
}
bool synthUntouched() {
    bool loading = false;
    return !mapperPrepared && !SynthEngine::ifReady(&loading) && !loading;
}

double rms(plat::SynthRenderer& r, int frames) {
    std::vector<float> buf(2 * static_cast<std::size_t>(frames));
    r.render(buf.data(), frames);
    double sum = 0;
    for (float x : buf) sum += double(x) * x;
    return std::sqrt(sum / buf.size());
}

TEST(Synth, RendersSoundForANoteOnAndSilenceAroundIt) {
    SynthRenderer renderer;
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, 0), MMSYSERR_NOERROR);
    EXPECT_LT(rms(renderer, 4410), 1e-5) << "silent before any note";

    // Volume 0 on channel 0: a note is not heard.
    midiOutShortMsg(h, 0x0007B0);
    midiOutShortMsg(h, 0x643C90);  // note on 60, velocity 100
    EXPECT_LT(rms(renderer, 4410), 1e-4);
    midiOutShortMsg(h, 0x003C80);

    // The GS reset songs begin with, sent to device 16 as a long message, brings the volume
    // back to 100: the synthesizer must take it.
    const unsigned char gsReset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                     0x00, 0x7F, 0x00, 0x41, 0xF7};
    MidiHeader hdr;
    hdr.data = gsReset;
    hdr.bufferLength = sizeof gsReset;
    midiOutPrepareHeader(h, &hdr, sizeof hdr);
    EXPECT_EQ(midiOutLongMsg(h, &hdr, sizeof hdr), MMSYSERR_NOERROR);

    midiOutShortMsg(h, 0x643C90);
    double loud = rms(renderer, 4410);
    EXPECT_GT(loud, 0.002);

    midiOutReset(h);  // notes off: the sound dies away
    rms(renderer, 44100);
    EXPECT_LT(rms(renderer, 4410), loud / 100);
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
}

// The game has the sound font loaded on a thread of its own as it starts; the mapper opened
// meanwhile does not wait for it, and what it is sent reaches the synthesizer, in order.
TEST(Synth, ADeviceOpenedWhileTheSoundFontLoadsKeepsWhatItIsSentInOrder) {
    prepareMapperHere();
    bool loading = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!SynthEngine::ifReady(&loading) && !loading && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    if (!loading) GTEST_SKIP() << "the sound font was in before the device opened";
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, MIDI_MAPPER), MMSYSERR_NOERROR);
    midiOutShortMsg(h, 0x0007B0);  // volume 0 on channel 0,
    midiOutShortMsg(h, 0x6407B0);  // then 100 again: only in this order is the note heard
    midiOutShortMsg(h, 0x643C90);  // note on 60, velocity 100
    SynthRenderer renderer;        // waits for the sound font
    midiOutShortMsg(h, 0x000AB0);  // (pan; the held messages go first, if not gone already)
    EXPECT_GT(rms(renderer, 4410), 0.002) << "the note sent while the sound font loaded";
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
}

// The game's window shows its first frame before the sound font loads. A font that cannot be
// read fails at once when its loading begins: still "loading" 300 ms on, it has not begun.
TEST(Synth, TheSoundFontBeginsToLoadOnlyOnceTheFirstFrameIsShown) {
    if (!synthUntouched()) GTEST_SKIP() << "needs a process of its own";
    testsupport::Env font("VELMORA_SOUNDFONT", "/nonexistent/velmora-test.sf2");
    testsupport::Env out("VELMORA_MIDI_OUT", "synth");
    expectFirstFrame();
    prepareMapperHere();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    bool loading = false;
    EXPECT_EQ(SynthEngine::ifReady(&loading), nullptr);
    EXPECT_TRUE(loading) << "the sound font was taken up before the first frame";
    firstFrameShown();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!SynthEngine::ifReady(&loading) && loading && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(loading) << "the sound font was not taken up once the frame was shown";
}

// A device opened before the loading has begun holds what it is sent instead of loading the
// font itself (on the thread drawing the first frame), and the music plays once it is in.
TEST(Synth, ADeviceOpenedBeforeTheSoundFontBeginsToLoadKeepsItsMessages) {
    if (!synthUntouched()) GTEST_SKIP() << "needs a process of its own";
    testsupport::Env out("VELMORA_MIDI_OUT", "synth");
    expectFirstFrame();
    prepareMapperHere();
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, MIDI_MAPPER), MMSYSERR_NOERROR);
    bool loading = false;
    EXPECT_EQ(SynthEngine::ifReady(&loading), nullptr) << "the device loaded the sound font";
    EXPECT_TRUE(loading);
    midiOutShortMsg(h, 0x643C90);  // note on 60, velocity 100
    firstFrameShown();
    SynthRenderer renderer;        // waits for the sound font
    midiOutShortMsg(h, 0x000AB0);  // (pan; the held messages go first, if not gone already)
    EXPECT_GT(rms(renderer, 4410), 0.002) << "the note sent before the first frame";
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
}

// A program done with sound frees the synthesizer; never while a device or a renderer uses it,
// and the next use loads the sound font again and plays.
TEST(Synth, IsReleasedOnlyWhenUnusedAndStartsAgainAfter) {
    {
        SynthRenderer renderer;
        HMIDIOUT h = 0;
        ASSERT_EQ(midiOutOpen(&h, 0), MMSYSERR_NOERROR);
        EXPECT_FALSE(releaseSynth()) << "a device is open";
        EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
        EXPECT_FALSE(releaseSynth()) << "a renderer exists";
    }
    EXPECT_TRUE(releaseSynth());
    EXPECT_FALSE(releaseSynth()) << "nothing left to free";

    SynthRenderer renderer;
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, 0), MMSYSERR_NOERROR);
    midiOutShortMsg(h, 0x643C90);  // note on 60, velocity 100
    EXPECT_GT(rms(renderer, 4410), 0.002) << "the synthesizer plays after starting again";
    midiOutReset(h);
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
}

}  // namespace
