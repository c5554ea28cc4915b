// SPDX-License-Identifier: MIT
// Reading whole songs: merging tracks, running status, times, beats, ports, and files that are
// broken or cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "midi/event_kind.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;

namespace {

std::vector<std::string> describe(const TMidiPlayV& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.Events.Count(); ++i) {
        const auto* e = p.Events[i];
        out.push_back(std::to_string(e->Tick) + " " + std::to_string(e->Time) + " t" +
                      std::to_string(e->Track) + " " + e->DisplayText());
    }
    return out;
}

std::string loadError(const Bytes& bytes) {
    RecordingPlayer p;
    try {
        p.Load(bytes);
    } catch (const EMidiFileError& e) {
        EXPECT_EQ(p.Events.Count(), 0);
        EXPECT_EQ(p.PortConfigs.Count(), 1);
        return e.what();
    }
    return "(loaded)";
}

}  // namespace

TEST(FileReader, TracksMergeOnOneTimeLineWithLowerTracksFirst) {
    RecordingPlayer p;
    p.Load(song(1, 480,
                {cat({ev(0, {0x90, 60, 100}), ev(480, {0x80, 60, 0}), eot(0)}),
                 cat({ev(0, {0x91, 64, 100}), ev(480, {0x81, 64, 0}), eot(0)})}));
    EXPECT_EQ(p.Format, 1);
    EXPECT_EQ(p.TrackCount, 2);
    EXPECT_EQ(p.Division, 480);
    EXPECT_EQ(p.Tracks.Count(), 2);
    const std::vector<std::string> want{
        "0 0 t0 90 3C 64", "0 0 t1 91 40 64",     "0 0 t0 0-0",    "480 500 t0 80 3C 00",
        "480 500 t0 FF ",  "480 500 t1 81 40 00", "480 500 t1 FF "};
    EXPECT_EQ(describe(p), want);
    for (int i = 0; i < p.Events.Count(); ++i) EXPECT_EQ(p.Events[i]->Index, i);
    EXPECT_EQ(p.EndTick, 480);
    EXPECT_EQ(p.EndTime, 500);
}

TEST(FileReader, Format0And2AreReadTheSameWay) {
    for (int format : {0, 2}) {
        RecordingPlayer p;
        p.Load(song(format, 96, {cat({ev(0, {0x90, 60, 100}), ev(96, {0x80, 60, 0}), eot(0)})}));
        EXPECT_EQ(p.Format, format);
        for (int i = 0; i < p.Events.Count(); ++i) EXPECT_EQ(p.Events[i]->Track, 0);
    }
}

TEST(FileReader, RunningStatusRepeatsTheLastStatus) {
    RecordingPlayer p;
    // 90 3C 64, then 00 3E 64 (delta 0, running status); later 05 0A 50 repeats the control
    // change before it.
    p.Load(song(0, 480,
                {cat({ev(0, {0x90, 0x3C, 0x64}), Bytes{0x00, 0x3E, 0x64}, ev(10, {0xB0, 7, 100}),
                      Bytes{0x05, 0x0A, 0x50}, eot(0)})}));
    const std::vector<std::string> want{"0 0 t0 90 3C 64",   "0 0 t0 90 3E 64",   "0 0 t0 0-0",
                                        "10 10 t0 B0 07 64", "15 16 t0 B0 0A 50", "15 16 t0 FF "};
    EXPECT_EQ(describe(p), want);
}

TEST(FileReader, FirstEventWithoutStatusReadsAsSystemExclusive) {
    RecordingPlayer p;
    // Status 0: a length (2) and two bytes.
    p.Load(song(0, 480, {cat({Bytes{0x00, 0x02, 0x11, 0x22}, ev(5, {0x90, 1, 1}), eot(0)})}));
    auto* first = dynamic_cast<TMidiEventItemLong*>(p.Events[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind, kind::SystemExclusive);
    EXPECT_EQ(first->DisplayText(), "00 11 22 ");
}

TEST(FileReader, ChunkLengthsRunningStatusAndTimeSignaturesAsOtherReadersTakeThem) {
    // Each case holds one behaviour that lost events or counted beats wrongly when it broke.
    Bytes longHeader = header(1, 1, 480);
    longHeader[7] = 9;  // a header chunk of 9 bytes: 3 this reader does not know
    append(longHeader, Bytes{0xAA, 0xBB, 0xCC});
    append(longHeader, track(cat({ev(0, {0x90, 1, 1}), eot(0)})));
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> want;  // "tTRACK TEXT" of every item, in list order
    } cases[] = {
        {"bytes after the end of a track are skipped with the chunk's length",
         song(1, 480,
              {cat({ev(0, {0x90, 1, 1}), eot(0), Bytes{0x01, 0x02, 0x03}}),
               cat({ev(0, {0x91, 2, 2}), eot(0)})}),
         {"t0 90 01 01", "t0 FF ", "t1 91 02 02", "t1 FF "}},
        {"header bytes beyond six are skipped with the header's length",
         longHeader,
         {"t0 90 01 01", "t0 FF "}},
        {"running status is the last channel message's, past meta and system exclusive",
         song(0, 480,
              {cat({ev(0, {0x90, 1, 1}), meta(0, 0x01, {'A'}), Bytes{0x00, 0x02, 0x02},
                    sysex(0, {0x7E, 0xF7}), Bytes{0x00, 0x03, 0x03}, eot(0)})}),
         {"t0 90 01 01", "t0 FF 41 ", "t0 90 02 02", "t0 F0 7E F7 ", "t0 90 03 03", "t0 FF "}},
        {"a time signature counts from the beat at its own tick",
         // 4/4, then 2/2 at the second beat: that beat ends the bar.
         song(0, 480,
              {cat({meta(0, 0x58, {4, 2, 24, 8}), meta(480, 0x58, {2, 1, 24, 8}),
                    ev(1440, {0x90, 1, 1}), eot(0)})}),
         {"t0 4/4", "t0 0-0", "t0 2/2", "t0 0-1", "t0 1-0", "t0 1-1", "t0 90 01 01", "t0 FF "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlayer p;
        try {
            p.Load(c.bytes);
        } catch (const EMidiFileError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        std::vector<std::string> got;
        for (int i = 0; i < p.Events.Count(); ++i)
            got.push_back("t" + std::to_string(p.Events[i]->Track) + " " +
                          p.Events[i]->DisplayText());
        EXPECT_EQ(got, c.want);
        EXPECT_TRUE(p.LoadWarnings.empty()) << p.LoadWarnings.front();
    }
}

TEST(FileReader, TimesFollowTempoChanges) {
    RecordingPlayer p;
    p.Load(song(0, 480,
                {cat({tempo(0, 500000), ev(480, {0x90, 60, 1}), tempo(480, 250000),
                      ev(0, {0x90, 61, 1}), ev(480, {0x90, 62, 1}), eot(0)})}));
    std::map<int, int> timeAt;
    for (int i = 0; i < p.Events.Count(); ++i) timeAt[p.Events[i]->Tick] = p.Events[i]->Time;
    EXPECT_EQ(timeAt[480], 500);
    EXPECT_EQ(timeAt[960], 1000);
    EXPECT_EQ(timeAt[1440], 1250);
    EXPECT_EQ(p.EndTime, 1250);
}

TEST(FileReader, EachTempoSegmentIsRoundedOnItsOwnHalvesToEven) {
    // Division 1000: 0.5 ms per tick, then 0.25 ms per tick from the tempo event at tick 3.
    RecordingPlayer p;
    p.Load(song(0, 1000,
                {cat({ev(1, {0x90, 1, 1}), ev(2, {0x90, 2, 1}), tempo(0, 250000),
                      ev(2, {0x90, 3, 1}), ev(4, {0x90, 4, 1}), ev(4, {0x90, 5, 1}), eot(0)})}));
    std::vector<int> times;
    for (int i = 0; i < p.Events.Count(); ++i)
        if (p.Events[i]->Kind == kind::NoteOn) times.push_back(p.Events[i]->Time);
    // tick 1: R(0.5) = 0; tick 3: R(1.5) = 2, which becomes the base; tick 5: 2 + R(0.5) = 2;
    // tick 9: 2 + R(1.5) = 4 (3 if the song were rounded as a whole); tick 13: 2 + R(2.5) = 4.
    EXPECT_EQ(times, (std::vector<int>{0, 2, 2, 4, 4}));
}

TEST(FileReader, FactorIsAThirtyTwoBitFloat) {
    // At division 1500 a tick is 1/3 ms; as a float slightly more. Find a tick where that
    // difference changes the rounded time, and check the float's answer is the one given.
    const int division = 1500;
    const float f = static_cast<float>((1.0 / division) * 500000.0 / 1000.0);
    int tick = 1;
    while (std::nearbyint(tick * static_cast<double>(f)) == std::nearbyint(tick / 3.0)) ++tick;
    RecordingPlayer p;
    p.Load(song(0, division, {cat({ev(static_cast<std::uint32_t>(tick), {0x90, 1, 1}), eot(0)})}));
    int t = -1;
    for (int i = 0; i < p.Events.Count(); ++i)
        if (p.Events[i]->Kind == kind::NoteOn) t = p.Events[i]->Time;
    EXPECT_EQ(t, static_cast<int>(std::nearbyint(tick * static_cast<double>(f))));
    EXPECT_NE(t, static_cast<int>(std::nearbyint(tick / 3.0)));
}

TEST(FileReader, BeatItemsFollowTheTimeSignature) {
    RecordingPlayer p;
    p.Load(song(0, 480, {cat({meta(0, 0x58, {3, 2, 24, 8}), ev(2000, {0x90, 1, 1}), eot(0)})}));
    std::vector<std::string> beats;
    for (int i = 0; i < p.BeatItems.Count(); ++i)
        beats.push_back(std::to_string(p.BeatItems[i]->Tick) + ":" + p.BeatItems[i]->DisplayText());
    EXPECT_EQ(beats,
              (std::vector<std::string>{"0:0-0", "480:0-1", "960:0-2", "1440:1-0", "1920:1-1"}));
}

TEST(FileReader, ASongWithoutTimeSignatureCountsFourFour) {
    RecordingPlayer p;
    p.Load(song(0, 100, {cat({ev(0, {0x90, 1, 1}), ev(500, {0x80, 1, 0}), eot(0)})}));
    ASSERT_EQ(p.BeatItems.Count(), 5);
    EXPECT_EQ(p.BeatItems[4]->DisplayText(), "1-0");
    EXPECT_EQ(p.CurrentTempo, 500000);  // no tempo item: the standard tempo
}

TEST(FileReader, TempoAndEndOfTrackAtZeroMakeNoBeats) {
    RecordingPlayer p;
    p.Load(song(0, 480, {cat({tempo(0, 400000), eot(0)})}));
    EXPECT_EQ(p.BeatItems.Count(), 0);
    EXPECT_EQ(p.EndTick, 0);
    EXPECT_EQ(p.EndTime, 0);
    EXPECT_EQ(p.CurrentTempo, 400000);
}

TEST(FileReader, PortEventsSetTheTrackPortAndGrowTheConfigurations) {
    RecordingPlayer p;
    p.Load(song(1, 480,
                {cat({ev(0, {0x90, 1, 1}), eot(0)}),
                 cat({meta(0, 0x21, {2}), ev(0, {0x90, 1, 1}), eot(0)})}));
    EXPECT_EQ(p.Tracks.Tracks(0)->Port, 0);
    EXPECT_EQ(p.Tracks.Tracks(1)->Port, 2);
    EXPECT_EQ(p.PortConfigs.Count(), 3);
    EXPECT_EQ(p.PortOfTrack(1), 2);
}

TEST(FileReader, ChunkWithAnotherTagIsSkippedByItsTagOnly) {
    // "XTRK" then 4 length bytes that now read as the next tag: not MTrk either, so the header
    // needs three chunk numbers to reach the real track.
    Bytes b = header(1, 3, 480);
    append(b, Bytes{'X', 'T', 'R', 'K', 0, 0, 0, 0});
    append(b, track(cat({ev(0, {0x90, 1, 1}), eot(0)})));
    RecordingPlayer p;
    p.Load(b);
    ASSERT_EQ(p.Tracks.Count(), 1);
    EXPECT_EQ(p.Events[0]->Track, 2);
    EXPECT_EQ(p.Tracks.Tracks(0)->Track, 2);
    EXPECT_EQ(p.PortOfTrack(2), 0);  // found by its chunk number
}

TEST(FileReader, EmptyTrackChunkAddsATrackWithoutEvents) {
    RecordingPlayer p;
    p.Load(song(1, 480, {Bytes{}, cat({ev(0, {0x90, 1, 1}), eot(0)})}));
    EXPECT_EQ(p.Tracks.Count(), 2);
    EXPECT_EQ(p.Events[0]->Track, 1);
}

TEST(FileReader, BadFilesFailWithAClearError) {
    const struct {
        const char* name;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a Standard MIDI File"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'},
         "not a Standard MIDI File"},
        {"header cut", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0}, "header chunk cut short"},
        {"division 0", song(0, 0, {cat({ev(0, {0x90, 1, 1}), eot(0)})}), "division is 0"},
        {"time code", song(0, 0xE728, {cat({ev(0, {0x90, 1, 1}), eot(0)})}), "time-code division"},
        {"no tracks", header(0, 0, 480), "holds no events"},
        {"empty track", song(0, 480, {Bytes{}}), "holds no events"},
    };
    for (const auto& c : cases) {
        const std::string msg = loadError(c.bytes);
        EXPECT_NE(msg.find("test.mid: "), std::string::npos) << c.name << ": " << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << c.name << ": " << msg;
    }
}

TEST(FileReader, AFailedLoadLeavesNoSong) {
    RecordingPlayer p;
    p.Load(song(0, 480, {cat({tempo(0, 300000), ev(100, {0x90, 1, 1}), eot(0)})}));
    ASSERT_GT(p.Events.Count(), 0);
    EXPECT_THROW(p.Load(song(0, 0, {cat({ev(0, {0x90, 1, 1}), eot(0)})})), EMidiFileError);
    EXPECT_EQ(p.Events.Count(), 0);
    EXPECT_EQ(p.TempoItems.Count(), 0);
    EXPECT_EQ(p.BeatItems.Count(), 0);
    EXPECT_EQ(p.Tracks.Count(), 0);
    EXPECT_EQ(p.CurrentBeat, nullptr);
    EXPECT_EQ(p.EndTime, 0);
}

TEST(FileReader, MissingFileRaisesThePlatformError) {
    RecordingPlayer p;
    EXPECT_THROW(p.LoadFile("/nonexistent/velmora/none.mid"), plat::Error);
    EXPECT_EQ(p.Events.Count(), 0);
}

TEST(FileReader, LongVariableLengthNumbersAreReadWhole) {
    // Damaged writers pad numbers with 0x80 bytes or write them too long; the value keeps its
    // low 32 bits, and the events after it stay.
    const struct {
        const char* name;
        Bytes number;
        int tick;
    } cases[] = {
        {"padded to six bytes", {0x80, 0x80, 0x80, 0x80, 0x83, 0x60}, 480},
        {"five bytes, wrapping to -1", {0x8F, 0xFF, 0xFF, 0xFF, 0x7F}, -1},
        {"five bytes past 2^28", {0x81, 0x80, 0x80, 0x80, 0x00}, 1 << 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlayer p;
        p.Load(song(1, 480,
                    {cat({ev(0, {0x90, 1, 1}), c.number, Bytes{0x90, 2, 2}, meta(0, 0x01, {}),
                          Bytes{0x00, 0xFF, 0x01, 0x80, 0x80, 0x80, 0x80, 0x01, 'x'}, eot(0)}),
                     cat({ev(0, {0x91, 1, 1}), eot(0)})}));
        // At 2^28 ticks the beat items stop at their bound: the one warning.
        EXPECT_EQ(p.LoadWarnings.size(), c.tick == (1 << 28) ? 1u : 0u);
        std::vector<std::string> got;  // every item but the beats
        for (int i = 0; i < p.Events.Count(); ++i) {
            const auto* e = p.Events[i];
            if (e->Kind != kind::Other)
                got.push_back(std::to_string(e->Tick) + " t" + std::to_string(e->Track) + " " +
                              e->DisplayText());
        }
        const std::string at = std::to_string(c.tick) + " t0 ";
        const std::vector<std::string> want{"0 t0 90 01 01", "0 t1 91 01 01", "0 t1 FF ",
                                            at + "90 02 02", at + "FF ",      at + "FF 78 ",
                                            at + "FF "};
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        // -1 sorts first in the song, 480 and 2^28 last: compare as sets.
        EXPECT_EQ(sorted(got), sorted(want));
    }
}

TEST(FileReader, ANumberThatRunsToTheEndOfTheDataEndsTheTrack) {
    RecordingPlayer p;
    p.Load(song(0, 480, {cat({ev(0, {0x90, 1, 1}), Bytes{0x81, 0x82, 0x83, 0x84, 0x85, 0x86}})}));
    EXPECT_EQ(p.Events.Count(), 1);
    ASSERT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_NE(p.LoadWarnings[0].find("unexpected end of data"), std::string::npos);
}

TEST(FileReader, AfterAnEventThatEndsItsTrackTheNextTrackIsFoundByTheChunkLength) {
    // A tempo of two bytes ends track 0 there; the rest of the chunk is passed over by its
    // length, so track 1 is read from its own start and merged with what came before.
    RecordingPlayer p;
    p.Load(song(1, 480,
                {cat({ev(0, {0x90, 1, 1}), meta(0, 0x51, {7, 0xA1}), ev(10, {0x90, 2, 2}), eot(0)}),
                 cat({ev(0, {0x91, 3, 3}), ev(480, {0x81, 3, 0}), eot(0)})}));
    ASSERT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_NE(p.LoadWarnings[0].find("track 0 ends early"), std::string::npos);
    const std::vector<std::string> want{"0 0 t0 90 01 01", "0 0 t1 91 03 03", "0 0 t0 0-0",
                                        "480 500 t1 81 03 00", "480 500 t1 FF "};
    EXPECT_EQ(describe(p), want);
    EXPECT_EQ(p.TempoItems.Count(), 0);
}

TEST(FileReader, LengthPastTheEndOfTheFileIsNeverRead) {
    // A system exclusive that claims 1000 bytes with 3 left: the track ends before it.
    Bytes b = song(0, 480, {cat({ev(0, {0x90, 1, 1}), Bytes{0x00, 0xF0, 0x87, 0x68, 1, 2, 3}})});
    RecordingPlayer p;
    p.Load(b);
    EXPECT_EQ(p.Events.Count(), 1);  // the note (at tick 0: no beat items)
    ASSERT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_NE(p.LoadWarnings[0].find("unexpected end of data"), std::string::npos);
}

TEST(FileReader, HeaderNamingMoreTracksThanThereAreStopsAtTheEnd) {
    Bytes b = header(1, 40000, 480);
    append(b, track(cat({ev(0, {0x90, 1, 1}), eot(0)})));
    RecordingPlayer p;
    p.Load(b);
    EXPECT_EQ(p.Tracks.Count(), 1);
    ASSERT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_NE(p.LoadWarnings[0].find("40000"), std::string::npos);
}

TEST(FileReader, AVeryLongSongPlaysWithItsBeatsBounded) {
    // One delta of 0x0FFFFFFF ticks at division 1 would need 268 million beat items: the song
    // loads, its beats stop at a bound with a warning, and its events keep their times.
    RecordingPlayer p;
    p.Load(song(0, 1, {cat({ev(0, {0x90, 1, 1}), ev(0x0FFFFFFF, {0x90, 2, 2}), eot(0)})}));
    ASSERT_EQ(p.LoadWarnings.size(), 1u);
    EXPECT_NE(p.LoadWarnings[0].find("beat items stop"), std::string::npos);
    EXPECT_NE(p.LoadWarnings[0].find("268435455 quarter notes"), std::string::npos);
    EXPECT_GT(p.BeatItems.Count(), 1000);
    EXPECT_LT(p.BeatItems.Count(), 1 << 20);
    EXPECT_EQ(p.EndTick, 0x0FFFFFFF);
    ASSERT_GE(p.Events.Count(), 3);
    EXPECT_EQ(p.Events.Last()->Tick, 0x0FFFFFFF);
    EXPECT_EQ(p.EndTime, static_cast<std::int32_t>(0x0FFFFFFFLL * 500));  // wraps like int32
    EXPECT_EQ(p.Events[p.Events.Count() - 2]->DisplayText(), "90 02 02");
}

TEST(FileReader, FileCutAtEveryByteLoadsWhatCameBefore) {
    const Bytes full = song(
        1, 96,
        {cat({tempo(0, 400000), meta(0, 0x58, {3, 2, 24, 8}), meta(0, 0x03, {'A', 'b'}),
              ev(0, {0xC0, 5}), ev(0, {0x90, 60, 100}), Bytes{48, 62, 90}, ev(48, {0x80, 60, 0}),
              sysex(10, {0x41, 0x10, 0x42, 0x12, 0x40, 0, 0x7F, 0, 0x41, 0xF7}), eot(96)}),
         cat({ev(0, {0x91, 40, 100}), meta(20, 0x05, {'l'}), ev(100, {0xE1, 0, 64}), eot(0)})});
    RecordingPlayer whole;
    whole.Load(full);
    const auto wholeEvents = describe(whole);
    int previousReal = 0;
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        RecordingPlayer p;
        const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            p.Load(part);
        } catch (const EMidiFileError& e) {
            EXPECT_EQ(p.Events.Count(), 0);
            continue;
        }
        // The events read (beat items aside) are the whole song's first ones, in reading order,
        // and never fewer than at a shorter cut.
        int real = 0;
        for (int i = 0; i < p.Events.Count(); ++i)
            if (p.Events[i]->ClassName() != std::string("TMidiEventItemVibrant")) ++real;
        EXPECT_GE(real, previousReal);
        previousReal = real;
        EXPECT_FALSE(p.LoadWarnings.empty());
        for (int i = 0; i < p.Events.Count(); ++i) {
            const auto* e = p.Events[i];
            if (e->ClassName() == std::string("TMidiEventItemVibrant")) continue;
            bool found = false;
            for (int j = 0; j < whole.Events.Count() && !found; ++j)
                found = whole.Events[j]->Tick == e->Tick && whole.Events[j]->Track == e->Track &&
                        whole.Events[j]->DisplayText() == e->DisplayText();
            EXPECT_TRUE(found) << e->DisplayText();
        }
    }
    EXPECT_TRUE(whole.LoadWarnings.empty());
}

TEST(FileReader, LoadFileReadsFromDisk) {
    const std::string path = ::testing::TempDir() + "velmora_reader_test.mid";
    const Bytes b = song(0, 480, {cat({ev(0, {0x90, 60, 100}), ev(480, {0x80, 60, 0}), eot(0)})});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    RecordingPlayer p;
    EXPECT_TRUE(p.LoadFile(path));
    EXPECT_EQ(p.EndTime, 500);
    std::remove(path.c_str());
}

TEST(FileReader, TheLoadedSongIsWhatTheSeparateStepsGive) {
    // LoadFile puts the song in order in one pass; running the steps one by one on the result
    // must change nothing: the order is a stable tick order and every Time is ComputeTimes'.
    Bytes t0, t1, t2;
    std::uint32_t seed = 99;
    auto rnd = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 300; ++i) {
        append(t0, ev(rnd() % 50, {0x90, static_cast<unsigned char>(rnd() % 100), 1}));
        if (i % 40 == 0) append(t1, tempo(rnd() % 200, 300000 + rnd() % 300000));
        append(t2, ev(rnd() % 70, {0xB1, 7, static_cast<unsigned char>(rnd() % 100)}));
    }
    RecordingPlayer p;
    p.Load(song(
        1, 96,
        {cat({t0, eot(0)}), cat({meta(0, 0x58, {3, 2, 24, 8}), t1, eot(0)}), cat({t2, eot(0)})}));
    std::vector<std::pair<TMidiEventItemStanderd*, int>> before;
    for (int i = 0; i < p.Events.Count(); ++i) {
        EXPECT_EQ(p.Events[i]->Index, i);
        before.emplace_back(p.Events[i], p.Events[i]->Time);
    }
    p.Events.SortByTime();
    p.ComputeTimes();
    p.Renumber();
    ASSERT_EQ(p.Events.Count(), static_cast<int>(before.size()));
    for (int i = 0; i < p.Events.Count(); ++i) {
        ASSERT_EQ(p.Events[i], before[static_cast<size_t>(i)].first) << i;
        ASSERT_EQ(p.Events[i]->Time, before[static_cast<size_t>(i)].second) << i;
    }
    EXPECT_GT(p.TempoItems.Count(), 5);
}
