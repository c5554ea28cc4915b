// SPDX-License-Identifier: MIT
// velmora-midi play's keys: what a terminal sends, decoded; and what each key does to a real
// player on the recording device and the virtual clock: pause, moves through a long rest, the
// ends of the song, the master volume.
#include <gtest/gtest.h>

#include "keys.h"
#include "midi/midi_play_v.h"
#include "midi/record_log.h"
#include "midi/smf_bytes.h"
#include "steering.h"

using namespace smf;

TEST(MidiKeys, TerminalBytesBecomeKeys) {
    const struct {
        std::vector<std::string> reads;  // what one read after another returns
        std::vector<Key> keys;
    } cases[] = {
        {{" "}, {Key::Pause}},
        {{"\x1b[D", "\x1b[C"}, {Key::Back, Key::On}},
        {{"\x1bOD\x1bOC"}, {Key::Back, Key::On}},  // application cursor mode
        {{"\x1b[1;2C"}, {Key::On}},                // with a modifier
        {{"\x1b", "[", "D"}, {Key::Back}},         // cut between reads
        {{"+=-_"}, {Key::Louder, Key::Louder, Key::Softer, Key::Softer}},
        {{"q"}, {Key::Quit}},
        {{"Q"}, {Key::Quit}},
        {{"x\x1b[A\x1b[B\r\n7"}, {}},  // other keys and the up and down arrows do nothing
        {{"\x1bq"}, {Key::Quit}},      // a lone escape is passed over
    };
    for (const auto& c : cases) {
        KeyDecoder d;
        std::vector<Key> got;
        std::string shown;
        for (const std::string& r : c.reads) {
            for (Key k : d.feed(r)) got.push_back(k);
            shown += r;
        }
        EXPECT_EQ(got, c.keys) << testing::PrintToString(shown);
    }
}

namespace {

// Notes from 0 to 2.75 s, a rest until 14.75 s, notes again until 19.75 s (500 ms a beat).
Bytes songWithARest() {
    Bytes t;
    for (int i = 0; i < 6; ++i)
        append(t, cat({ev(i ? 240 : 0, {0x90, 60, 100}), ev(240, {0x80, 60, 0})}));
    append(t, ev(480 * 24, {0x90, 62, 100}));
    for (int i = 0; i < 9; ++i) append(t, cat({ev(240, {0x80, 62, 0}), ev(240, {0x90, 62, 100})}));
    append(t, cat({ev(480, {0x80, 62, 0}), eot(0)}));
    return song(0, 480, {t});
}

struct Player {
    HeadlessApp app;  // the player's timer on the virtual clock
    RecordLog log;
    midi::TMidiPlayV p;
    Steering keys{p};
    Player() {
        EXPECT_TRUE(p.LoadFromMemory(songWithARest(), "rest.mid"));
        p.PlayDevices.Add(kRecorderDevice, 1);
        EXPECT_TRUE(p.Open());
        p.SetPosition(0);
        p.SetVolume(127);
        p.Chase(true);
    }
    ~Player() {
        p.Stop();
        p.Close();
    }
};

}  // namespace

TEST(MidiSteering, MovesGoThroughALongRestAndStopAtTheEnds) {
    Player s;
    ASSERT_EQ(s.p.EndTime, 19750);
    s.p.PlayTime = 1000;
    s.keys.press(Key::On);
    EXPECT_EQ(s.p.PlayTime, 6000);  // in the rest: the last item lies at 2750 ms
    s.keys.press(Key::On);
    EXPECT_EQ(s.p.PlayTime, 11000);
    s.keys.press(Key::On);
    EXPECT_EQ(s.p.PlayTime, 16000);
    s.keys.press(Key::Back);
    EXPECT_EQ(s.p.PlayTime, 11000);
    s.keys.moveBy(-60000);
    EXPECT_EQ(s.p.PlayTime, 0);
    EXPECT_EQ(s.p.NextIndex, 0);
    s.keys.moveBy(60000);
    EXPECT_EQ(s.p.PlayTime, 19750);
    EXPECT_FALSE(s.p.Playing);  // it was not playing, and moving does not start it
}

TEST(MidiSteering, PauseKeepsThePlaceAndAMoveWhilePlayingPlaysOn) {
    Player s;
    ASSERT_TRUE(s.p.Start());
    plat::app().advance(1200);
    ASSERT_TRUE(s.p.Playing);
    s.keys.press(Key::Pause);
    EXPECT_TRUE(s.keys.paused());
    EXPECT_FALSE(s.p.Playing);
    const int at = s.p.PlayTime;
    s.log.mark();
    plat::app().advance(2000);
    EXPECT_EQ(s.p.PlayTime, at);
    EXPECT_TRUE(s.log.lines().empty()) << "sent while paused";
    s.keys.press(Key::Pause);
    EXPECT_FALSE(s.keys.paused());
    EXPECT_TRUE(s.p.Playing);
    plat::app().advance(500);
    EXPECT_GT(s.p.PlayTime, at);

    // On into the second part, playing on from there: its notes sound, the first part's not.
    s.keys.press(Key::On);  // to about 6.7 s
    s.keys.press(Key::On);
    s.keys.press(Key::On);  // about 16.7 s
    EXPECT_TRUE(s.p.Playing);
    s.log.mark();
    plat::app().advance(1000);
    const auto lines = s.log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "short 90 3E 64"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "short 90 3C 64"), lines.end());
}

TEST(MidiSteering, VolumeKeysStepWithinTheRangeAndResendTheVolume) {
    Player s;
    s.p.SetVolume(250);
    s.log.mark();
    s.keys.press(Key::Louder);
    EXPECT_EQ(s.p.Volume, 255);
    EXPECT_EQ(s.log.lines().size(), 16u);  // controller 7 on every channel
    s.p.SetVolume(3);
    s.keys.press(Key::Softer);
    EXPECT_EQ(s.p.Volume, 0);
    s.keys.press(Key::Louder);
    EXPECT_EQ(s.p.Volume, Steering::kVolumeStep);
}

TEST(MidiSteering, QuitIsOnlyNoted) {
    Player s;
    EXPECT_FALSE(s.keys.quit());
    s.keys.press(Key::Quit);
    EXPECT_TRUE(s.keys.quit());
}
