// SPDX-License-Identifier: MIT
// MIDI output handles: the device list, the recorder's lines, the long-message protocol, and
// devices that cannot open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/midi_out.h"
#include "platform/tick_count.h"
#include "support/scoped_env.h"

namespace {

using namespace plat;

// The tests move time by hand through this variable, so recorded times are exact.
std::uint32_t g_now = 0;
std::uint32_t fakeNow() { return g_now; }

// A file that can't be opened reads as an empty string, which then fails the comparison with the
// expected lines.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using testsupport::Env;

TEST(MidiOut, ListsTheSynthAndTheRecorderFirst) {
    ASSERT_GE(midiOutGetNumDevs(), 2u);
    MidiOutCaps caps;
    ASSERT_EQ(midiOutGetDevCapsA(0, &caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.name, "Velmora Synthesizer");
    EXPECT_EQ(caps.technology, MOD_SWSYNTH);
    ASSERT_EQ(midiOutGetDevCapsA(1, &caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.name, "Velmora MIDI Recorder");
    EXPECT_EQ(midiOutGetDevCapsA(MIDI_MAPPER, &caps), MMSYSERR_NOERROR);
    // Valid ids run from 0 to the count less one, so the count itself is the first bad one.
    EXPECT_EQ(midiOutGetDevCapsA(static_cast<int>(midiOutGetNumDevs()), &caps),
              MMSYSERR_BADDEVICEID);
    // Starts as a value other than zero, so the zero below proves that the failed open wrote to
    // it.
    HMIDIOUT h = 77;
    EXPECT_EQ(midiOutOpen(&h, static_cast<int>(midiOutGetNumDevs())), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(h, 0);
}

TEST(MidiOut, TheRecorderWritesEveryMessageWithItsTime) {
    std::string file = testing::TempDir() + "velmora_record_" + std::to_string(getpid()) + ".txt";
    // Both variables are set before the device is opened: one sends the mapper to the recorder,
    // the other names its file.
    Env record("VELMORA_MIDI_RECORD", file);
    Env out("VELMORA_MIDI_OUT", "record");
    setTickSource(fakeNow);
    // Recorded times count from the moment of opening, here 1000: 1005 is written as 5, 1100 as
    // 100 and 1234 as 234.
    g_now = 1000;

    std::vector<MidiHeader*> done;
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, MIDI_MAPPER, [&](HMIDIOUT, MidiHeader* hdr) { done.push_back(hdr); }),
              MMSYSERR_NOERROR);
    ASSERT_GT(h, 0);
    // The message is packed with its first byte lowest: 0x643C90 is written as 90 3C 64. The
    // status byte decides how many bytes count, so 0x0513C1 below gives only C1 13.
    EXPECT_EQ(midiOutShortMsg(h, 0x643C90), MMSYSERR_NOERROR);  // note on 60, velocity 100
    g_now = 1005;
    midiOutShortMsg(h, 0x0513C1);  // program change: two bytes, the third is not part of it
    midiOutShortMsg(h, 0x4000E0);  // pitch bend centre
    g_now = 1100;
    const unsigned char gsReset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40,
                                     0x00, 0x7F, 0x00, 0x41, 0xF7};
    MidiHeader hdr;
    hdr.data = gsReset;
    hdr.bufferLength = sizeof gsReset;
    // Refused because the header isn't prepared yet. The refusal must leave no trace: the callback
    // list later holds one entry and the file one long line.
    EXPECT_EQ(midiOutLongMsg(h, &hdr, sizeof hdr), MIDIERR_UNPREPARED);
    ASSERT_EQ(midiOutPrepareHeader(h, &hdr, sizeof hdr), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutLongMsg(h, &hdr, sizeof hdr), MMSYSERR_NOERROR);
    // The callback has already run when the call returns, with the very header that was passed in.
    EXPECT_EQ(done, std::vector<MidiHeader*>{&hdr});
    // Being done does not undo the preparation; that flag goes only with the unprepare call below.
    EXPECT_EQ(hdr.flags, MHDR_DONE | MHDR_PREPARED);
    EXPECT_EQ(midiOutUnprepareHeader(h, &hdr, sizeof hdr), MMSYSERR_NOERROR);
    EXPECT_EQ(hdr.flags & MHDR_PREPARED, 0u);
    g_now = 1234;
    midiOutReset(h);
    midiOutShortMsg(h, 0xF8);  // timing clock: one byte
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
    // Takes the hand-moved clock away so that later tests don't run on it.
    setTickSource(nullptr);

    // Read after the close, when the recorder has finished with the file.
    EXPECT_EQ(slurp(file),
              "0 short 90 3C 64\n"
              "5 short C1 13\n"
              "5 short E0 00 40\n"
              "100 long F0 41 10 42 12 40 00 7F 00 41 F7\n"
              "234 reset\n"
              "234 short F8\n");
    std::remove(file.c_str());
}

TEST(MidiOut, AnEmptyLongMessageIsRefusedAndNeverReportedDone) {
    Env out("VELMORA_MIDI_OUT", "record");
    int done = 0;
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, MIDI_MAPPER, [&](HMIDIOUT, MidiHeader*) { ++done; }),
              MMSYSERR_NOERROR);
    MidiHeader hdr;  // no data, length 0: what an allocation failure leaves
    // The result isn't checked: whichever step refuses the empty header, the send must fail, the
    // callback must stay silent and the done flag must stay clear.
    midiOutPrepareHeader(h, &hdr, sizeof hdr);
    EXPECT_NE(midiOutLongMsg(h, &hdr, sizeof hdr), MMSYSERR_NOERROR);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(hdr.flags & MHDR_DONE, 0u);
    midiOutClose(h);
}

TEST(MidiOut, AClosedHandleRefusesEveryCall) {
    Env out("VELMORA_MIDI_OUT", "record");
    HMIDIOUT h = 0;
    ASSERT_EQ(midiOutOpen(&h, MIDI_MAPPER), MMSYSERR_NOERROR);
    // A second open handle shows that closing the first affects that one alone; it still takes a
    // message at the end.
    HMIDIOUT other = 0;
    ASSERT_EQ(midiOutOpen(&other, MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_NE(h, other);
    EXPECT_EQ(midiOutClose(h), MMSYSERR_NOERROR);
    MidiHeader hdr;
    EXPECT_EQ(midiOutShortMsg(h, 0x90), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutPrepareHeader(h, &hdr, sizeof hdr), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutLongMsg(h, &hdr, sizeof hdr), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutReset(h), MMSYSERR_INVALHANDLE);
    // Closing twice is refused like any other call on a closed handle.
    EXPECT_EQ(midiOutClose(h), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutShortMsg(other, 0x90), MMSYSERR_NOERROR);
    midiOutClose(other);
}

TEST(MidiOut, DevicesThatCannotOpenFailCleanlyAndSaySoOnce) {
    // The mapper setting to try, the error that opening must return, and the words that must reach
    // standard error.
    struct Case {
        const char* mapper;
        MMRESULT error;
        const char* said;
    };
    std::string unwritable = "/nonexistent-dir/record.txt";
    Case cases[] = {
        {"199:7", MMSYSERR_NODRIVER, "ALSA port 199:7"},  // no sequencer here, or no such port
        {"loudspeaker", MMSYSERR_BADDEVICEID, "loudspeaker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapper);
        Env out("VELMORA_MIDI_OUT", c.mapper);
        testing::internal::CaptureStderr();
        // Opens twice under one capture, so a message repeated on the second failure would be
        // seen.
        for (int i = 0; i < 2; ++i) {
            HMIDIOUT h = 5;
            EXPECT_EQ(midiOutOpen(&h, MIDI_MAPPER), c.error);
            EXPECT_EQ(h, 0);
        }
        std::string err = testing::internal::GetCapturedStderr();
        // Must come before the next check: if the words were absent, both searches there would
        // give npos and pass as equal.
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(err.find(c.said), err.rfind(c.said)) << "said more than once: " << err;
    }
    Env out("VELMORA_MIDI_OUT", "record");
    Env record("VELMORA_MIDI_RECORD", unwritable);
    HMIDIOUT h = 5;
    // Any error will do here, since the directory for the record file doesn't exist; what counts
    // is that the open fails and the handle is zeroed.
    EXPECT_NE(midiOutOpen(&h, MIDI_MAPPER), MMSYSERR_NOERROR);
    EXPECT_EQ(h, 0);
}

}  // namespace
