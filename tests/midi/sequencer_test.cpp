// SPDX-License-Identifier: MIT
// The sequencer driven by hand: Tick with chosen elapsed times, positions, chase, start/stop,
// end of song, and errors inside a tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "record_log.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;

namespace {

// A player on the recording device, loaded with `bytes`.
struct Rig {
    RecordLog log;
    RecordingPlayer p;
    explicit Rig(const Bytes& bytes) {
        p.passThrough = true;
        p.Load(bytes);
        p.PlayDevices.Add(kRecorderDevice, 1);
        EXPECT_TRUE(p.Open());
        p.SetPosition(0);
        log.mark();
    }
    // Ticks of `step` ms until `ms` have passed; returns the recorded sends by song time.
    std::vector<std::pair<int, std::string>> run(int ms, int step = 5) {
        std::vector<std::pair<int, std::string>> out;
        for (int t = 0; t < ms; t += step) {
            const std::size_t before = p.calls.size();
            p.Tick(static_cast<std::uint32_t>(step));
            for (std::size_t i = before; i < p.calls.size(); ++i)
                out.emplace_back(p.PlayTime.load(), p.calls[i]);
        }
        return out;
    }
    // Ticks of 5 ms until the song ends, as the timer would (it stops at the end).
    void runToEnd() {
        p.Playing = true;
        for (int guard = 0; p.Playing && guard < 100000; ++guard) p.Tick(5);
    }
};

Bytes gsReset(std::uint32_t delta) {
    return sysex(delta, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
}

}  // namespace

TEST(Sequencer, AnItemAtTimeZeroWaitsForTheClockToMove) {
    Rig r(song(0, 480, {cat({ev(0, {0x90, 60, 100}), ev(480, {0x80, 60, 0}), eot(0)})}));
    r.p.Tick(0);
    EXPECT_TRUE(r.p.calls.empty());
    r.p.Tick(1);
    ASSERT_FALSE(r.p.calls.empty());
    EXPECT_EQ(r.p.calls[0], "short 90 3C 64");
    EXPECT_EQ(r.log.lines()[0], "short 90 3C 64");
}

TEST(Sequencer, GsResetHoldsEverythingBackForItsPause) {
    Rig r(song(0, 480,
               {cat({gsReset(0), ev(48, {0x90, 60, 100}), ev(0, {0x90, 64, 100}),
                     ev(480, {0x80, 60, 0}), eot(0)})}));
    ASSERT_EQ(r.p.Events[0]->Wait, 100);
    auto sent = r.run(200);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], (std::pair<int, std::string>{5, "long F0 41 10 42 12 40 00 7F 00 41 F7 "}));
    // The beat at 0 ms and the notes at 50 ms wait until 100 ms have been counted down after
    // the reset: all sound in the same tick, at 105 ms of song time.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[1], (std::pair<int, std::string>{105, "beat 0-0"}));
    EXPECT_EQ(sent[2], (std::pair<int, std::string>{105, "short 90 3C 64"}));
    EXPECT_EQ(sent[3], (std::pair<int, std::string>{105, "short 90 40 64"}));
}

TEST(Sequencer, ProgramChangesAtOneTimeAreTenMillisecondsApart) {
    Rig r(song(0, 480,
               {cat({ev(0, {0xC0, 1}), ev(0, {0xC1, 2}), ev(0, {0xC2, 3}), ev(960, {0x80, 1, 0}),
                     eot(0)})}));
    auto sent = r.run(60);
    std::vector<std::pair<int, std::string>> programs;
    for (auto& s : sent)
        if (s.second.starts_with("short C")) programs.push_back(s);
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[0].first, 5);
    EXPECT_EQ(programs[1].first, 15);
    EXPECT_EQ(programs[2].first, 25);
    EXPECT_EQ(r.p.PendingWait, 0);
}

TEST(Sequencer, BurstAfterALongStepPlaysEveryDueItemInOrder) {
    Rig r(song(0, 480,
               {cat({ev(0, {0x90, 1, 1}), ev(10, {0x90, 2, 1}), ev(10, {0x90, 3, 1}),
                     ev(960, {0x80, 1, 0}), eot(0)})}));
    r.p.Tick(1000);
    // The beat at tick 960 falls at exactly 1000 ms: not yet due.
    const std::vector<std::string> want{"short 90 01 01", "beat 0-0", "short 90 02 01",
                                        "short 90 03 01", "beat 0-1"};
    EXPECT_EQ(r.p.calls, want);
}

TEST(Sequencer, SongEndsWhenItReachesTheLastItem) {
    // Last note-off at tick 4800 (5000 ms), end of track at 5760 (6000 ms).
    Rig r(song(0, 480, {cat({ev(0, {0x90, 60, 100}), ev(4800, {0x80, 60, 0}), eot(960)})}));
    int stops = 0;
    int stopAt = -1;
    r.p.OnStop = [&](TMidiPlayV* s) {
        ++stops;
        stopAt = s->PlayTime.load();
    };
    r.runToEnd();
    EXPECT_EQ(stops, 1);
    // The beat at 5500 ms is the last played item: the tick that passes it ends the song.
    EXPECT_GE(stopAt, 6000);  // PlayTime is set to EndTime before OnStop
    auto it = std::find(r.p.calls.begin(), r.p.calls.end(), "stop");
    ASSERT_NE(it, r.p.calls.end());
    EXPECT_EQ(*(it - 1), "beat 2-3");
    EXPECT_EQ(r.p.PlayTime.load(), 6000);
    EXPECT_FALSE(r.p.Playing);
    EXPECT_EQ(r.p.NextIndex, r.p.Events.Count() - 1);
}

TEST(Sequencer, EndOfSongHappensInTheTickThatPlaysTheBeatBeforeTheEnd) {
    Rig r(song(0, 480, {cat({ev(0, {0x90, 60, 100}), ev(4800, {0x80, 60, 0}), eot(960)})}));
    for (int t = 0; t < 5500; t += 5) r.p.Tick(5);
    EXPECT_EQ(std::count(r.p.calls.begin(), r.p.calls.end(), "stop"), 0);
    r.p.Tick(5);  // 5505 ms: the beat at 5500 is due
    EXPECT_EQ(r.p.calls.back(), "stop");
}

TEST(Sequencer, ASongOfOnlyAnEndOfTrackEndsAtTheFirstTick) {
    Rig r(song(0, 480, {eot(0)}));
    r.p.Tick(0);
    EXPECT_EQ(r.p.calls, std::vector<std::string>{"stop"});
}

TEST(Sequencer, SetPositionClampsAndFindsTheNextItem) {
    Rig r(song(0, 480,
               {cat({tempo(0, 500000), ev(480, {0x90, 1, 1}), meta(0, 0x05, {'a'}),
                     ev(480, {0x90, 2, 1}), tempo(0, 250000), ev(480, {0x80, 2, 0}), eot(0)})}));
    r.p.SetPosition(-5);
    EXPECT_EQ(r.p.PlayTime.load(), 0);
    EXPECT_EQ(r.p.NextIndex, 0);
    r.p.SetPosition(r.p.EndTime + 500);
    EXPECT_EQ(r.p.PlayTime.load(), r.p.EndTime);
    EXPECT_EQ(r.p.NextIndex, r.p.FindIndex(r.p.EndTime));
    r.p.SetPosition(501);  // just after the note and lyric at 500 ms
    EXPECT_EQ(r.p.Events[r.p.NextIndex]->Time, 1000);
    EXPECT_EQ(r.p.PlayTick, 960);
    EXPECT_EQ(r.p.CurrentLyric, "a");
    EXPECT_EQ(r.p.CurrentTempo, 500000);
    EXPECT_EQ(r.p.CurrentBeat->Tick, 480);
    r.p.SetPosition(1001);
    EXPECT_EQ(r.p.CurrentTempo, 250000);
    EXPECT_TRUE(r.p.calls.empty());  // nothing is sent by moving
}

TEST(Sequencer, APositionPastEveryItemOfAWrappedSongIsItsEnd) {
    // A delta that wraps to tick -1 puts the whole song before time 0: no item lies at or after
    // any position, so the position is the song's end, and playing from there just ends.
    Rig r(song(0, 480,
               {cat({Bytes{0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100}, ev(0, {0x80, 60, 0}),
                     eot(0)})}));
    ASSERT_LT(r.p.EndTime, 0);
    for (const int ms : {0, 1000}) {
        SCOPED_TRACE(ms);
        r.p.SetPosition(ms);
        EXPECT_TRUE(r.p.AtEnd(r.p.NextIndex));
        EXPECT_TRUE(r.p.Chase(true));
        r.runToEnd();
        EXPECT_FALSE(r.p.Playing.load());
        EXPECT_TRUE(r.p.TakeTickErrors().empty());
    }
}

TEST(Sequencer, ChaseWithoutPortConfigReplaysAllButNotes) {
    HeadlessApp app;  // the pauses are slept on the virtual clock
    Rig r(
        song(0, 480,
             {cat({tempo(0, 400000), ev(0, {0xC0, 5}), ev(0, {0x90, 60, 100}), ev(0, {0xB0, 7, 90}),
                   meta(10, 0x05, {'x'}), ev(960, {0x80, 60, 0}), eot(0)})}));
    r.p.SetPosition(600);
    r.log.mark();
    double bpm = 0;
    r.p.OnTempo = [&](TMidiPlayV*, double b) { bpm = b; };
    EXPECT_TRUE(r.p.Chase(false));
    EXPECT_FALSE(r.p.Chasing);
    EXPECT_DOUBLE_EQ(bpm, 150.0);
    const auto lines = r.log.lines();
    ASSERT_EQ(lines.size(), 16u + 2u);  // all notes off, then the program and the controller
    EXPECT_EQ(lines[0], "short B0 7B 00");
    EXPECT_EQ(lines[15], "short BF 7B 00");
    EXPECT_EQ(lines[16], "short C0 05");
    EXPECT_EQ(lines[17], "short B0 07 5A");
    EXPECT_EQ(r.p.CurrentLyric, "x");
    // Playing resumes from the last replayed item, not from the position asked for.
    EXPECT_EQ(r.p.PlayTime.load(), r.p.Events[r.p.NextIndex - 1]->Time);
    EXPECT_GE(plat::app().nowMs(), 10u);  // the program change's pause was waited out
}

TEST(Sequencer, ChaseAfterMovingBackStartsFromTheFirstItem) {
    Rig r(
        song(0, 480,
             {cat({ev(0, {0xB0, 7, 80}), ev(480, {0xB0, 7, 70}), ev(480, {0x80, 1, 0}), eot(0)})}));
    r.run(800);  // plays both controllers
    ASSERT_EQ(r.p.PlayedIndex, r.p.NextIndex);
    r.p.SetPosition(100);  // back: NextIndex below PlayedIndex
    ASSERT_LT(r.p.NextIndex, r.p.PlayedIndex);
    r.p.calls.clear();
    r.p.Chase(false);
    EXPECT_EQ(r.p.calls, std::vector<std::string>({"short B0 07 50", "beat 0-0"}));
}

TEST(Sequencer, ChaseThroughPortConfigSendsOnlyWhatChanged) {
    Rig r(song(0, 480,
               {cat({gsReset(0), ev(0, {0xB0, 7, 90}), ev(0, {0xB1, 1, 5}), ev(0, {0x90, 60, 100}),
                     ev(960, {0x80, 60, 0}), eot(0)})}));
    r.p.SetPosition(10);
    r.log.mark();
    r.p.Chase(true);
    auto lines = r.log.lines();
    ASSERT_GE(lines.size(), 16u);
    lines.erase(lines.begin(), lines.begin() + 16);  // all notes off
    // Channel 0 after a reset and volume 90: every controller 0-119 that the reset moved from
    // 127 is sent, with 7 = 90, 10 = 64, and 11 (still 127) left out; no channel mode messages.
    std::vector<std::string> ch0, ch1;
    for (const auto& l : lines) (l.starts_with("short B0") ? ch0 : ch1).push_back(l);
    EXPECT_EQ(ch0.size(), 119u);
    EXPECT_NE(std::find(ch0.begin(), ch0.end(), "short B0 07 5A"), ch0.end());
    EXPECT_NE(std::find(ch0.begin(), ch0.end(), "short B0 0A 40"), ch0.end());
    EXPECT_NE(std::find(ch0.begin(), ch0.end(), "short B0 00 00"), ch0.end());
    EXPECT_EQ(std::find(ch0.begin(), ch0.end(), "short B0 0B 7F"), ch0.end());
    for (const auto& l : lines) {
        const int controller = std::stoi(l.substr(9, 2), nullptr, 16);
        EXPECT_LT(controller, 120) << l;
    }
    // Channel 1 got the reset too (same port); its modulation was 5 at the end.
    EXPECT_NE(std::find(ch1.begin(), ch1.end(), "short B1 01 05"), ch1.end());
    EXPECT_EQ(r.p.PortConfigs.Configs(0).Channels[0].Controls[7].Value, 90);
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.starts_with("long"); }));
}

// Volume 90 at the start; program 5 and pan 30 only at 500 ms; a note off at 1000 ms.
Bytes programAndPanLater() {
    return song(0, 480,
                {cat({ev(0, {0xB0, 7, 90}), ev(480, {0xC0, 5}), ev(0, {0xB0, 10, 30}),
                      ev(480, {0x80, 1, 0}), eot(0)})});
}

bool sent(const std::vector<std::string>& lines, const std::string& message) {
    return std::find(lines.begin(), lines.end(), message) != lines.end();
}

TEST(Sequencer, ChaseBackThroughPortConfigTakesBackWhatOnlyLaterItemsSet) {
    Rig r(programAndPanLater());
    r.p.SetVolume(64);
    r.run(800);  // volume, program and pan are played
    r.p.SetPosition(100);
    r.log.mark();
    r.p.Chase(true);
    const auto lines = r.log.lines();
    // At 100 ms the channel has program 0 and pan as a fresh configuration has it (127); the
    // volume, set before 100 ms as well, is not sent again.
    EXPECT_TRUE(sent(lines, "short C0 00")) << testing::PrintToString(lines);
    EXPECT_TRUE(sent(lines, "short B0 0A 7F")) << testing::PrintToString(lines);
    EXPECT_FALSE(sent(lines, "short B0 07 2D")) << testing::PrintToString(lines);
    const auto& ch = r.p.PortConfigs.Configs(0).Channels[0];
    EXPECT_EQ(ch.Tone.Program, 0);
    EXPECT_EQ(ch.Controls[10].Value, 127);
    EXPECT_EQ(ch.Controls[7].Value, 90);
    // The master volume's scaling survives the replay.
    EXPECT_EQ(ch.Controls[7].Mode, 1);
    EXPECT_EQ(ch.Controls[7].Param, 64);
}

TEST(Sequencer, ASecondChaseStartsWhereTheFirstLeftTheDevices) {
    Rig r(programAndPanLater());
    r.run(200);  // only the volume is played
    r.p.SetPosition(900);
    r.p.Chase(true);  // program 5 and pan 30 are sent
    EXPECT_EQ(r.p.PlayedIndex, r.p.NextIndex);
    r.p.SetPosition(100);  // back again, without a tick in between
    r.log.mark();
    r.p.Chase(true);
    const auto lines = r.log.lines();
    EXPECT_TRUE(sent(lines, "short C0 00")) << testing::PrintToString(lines);
    EXPECT_TRUE(sent(lines, "short B0 0A 7F")) << testing::PrintToString(lines);
    EXPECT_EQ(r.p.PortConfigs.Configs(0).Channels[0].Tone.Program, 0);
}

TEST(Sequencer, ChaseRightAfterPositionZeroSendsOnlyAllNotesOff) {
    Rig r(song(0, 480, {cat({ev(0, {0xB0, 7, 90}), ev(960, {0x80, 60, 0}), eot(0)})}));
    r.p.Chase(true);
    EXPECT_EQ(r.log.lines().size(), 16u);
}

TEST(Sequencer, TempoReportsBeatsPerMinute) {
    RecordingPlayer p;
    std::vector<double> seen;
    p.OnTempo = [&](TMidiPlayV*, double bpm) { seen.push_back(bpm); };
    p.DoTempo(500000);
    p.DoTempo(0);
    EXPECT_EQ(seen, (std::vector<double>{120.0, 0.0}));
    EXPECT_EQ(p.CurrentTempo, 0);
}

// Whatever a handler or an item throws, standard exception or not, is kept and the song goes
// on past it; OnStop failing still stops the song once.
TEST(Sequencer, AnErrorInsideATickIsKeptAndTheSongGoesOn) {
    struct NotAStdException {};
    struct Case {
        const char* name;
        std::function<void(const char*)> raise;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"std::runtime_error",
         [](const char* m) { throw std::runtime_error(m); },
         {"handler failed", "stop handler failed"}},
        {"an int",
         [](const char*) { throw 42; },
         {"unknown error while playing an event", "unknown error in OnStop"}},
        {"a class of its own",
         [](const char*) { throw NotAStdException{}; },
         {"unknown error while playing an event", "unknown error in OnStop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r(song(
            0, 480,
            {cat({ev(0, {0x90, 1, 1}), ev(480, {0x90, 2, 1}), ev(480, {0x80, 2, 0}), eot(0)})}));
        std::vector<std::string> reported;
        r.p.OnTickError = [&](TMidiPlayV*, const std::string& m) { reported.push_back(m); };
        r.p.OnVibrant = [&](TMidiPlayV*, int, int beat) {
            if (beat == 0) c.raise("handler failed");
        };
        int stops = 0;
        r.p.OnStop = [&](TMidiPlayV*) {
            ++stops;
            c.raise("stop handler failed");
        };
        r.p.Playing = true;
        for (int guard = 0; r.p.Playing && guard < 1000; ++guard) ASSERT_NO_THROW(r.p.Tick(5));
        EXPECT_FALSE(r.p.Playing) << "the song stalled on the failing item";
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(reported, c.kept);
        EXPECT_EQ(r.p.TakeTickErrors().size(), 2u);
        EXPECT_TRUE(r.p.TakeTickErrors().empty());
        EXPECT_NE(std::find(r.p.calls.begin(), r.p.calls.end(), "short 90 02 01"), r.p.calls.end());
    }
}

// On the real timer: an OnStop that throws something other than a standard exception still
// leaves the timer off, so it is raised once and not again at every tick.
TEST(Sequencer, ATimerWhoseOnStopThrowsIsStillStopped) {
    plat::app().reset();
    std::atomic<int> stops{0};
    {
        TMidiPlayV p;
        ASSERT_TRUE(p.LoadFromMemory(song(0, 480, {eot(0)}), "end.mid"));
        p.OnStop = [&](TMidiPlayV*) {
            ++stops;
            throw 42;
        };
        ASSERT_TRUE(p.Start());
        for (int i = 0; i < 200 && p.Playing; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(p.Playing);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(p.Timer.Enabled());
        EXPECT_EQ(stops, 1);
    }
    EXPECT_EQ(stops, 1);
}
