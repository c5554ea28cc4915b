// SPDX-License-Identifier: MIT
// The title music through the recording device: the fade-in, the fade-out when the game
// starts, what each fade step sends, and a game without music.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {

// A song of 4 seconds at 120 bpm: channel 1 sets its volume to 100 and holds a note.
std::string fixtureSong() {
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,  // format 0, one track, 96 per quarter
        'M', 'T', 'r', 'k', 0, 0, 0, 20,
        0x00, 0xB0, 0x07, 100,        // controller 7 (volume) of channel 1
        0x00, 0x90, 60, 80,           // note on
        0x83, 0x00, 0x80, 60, 0,      // note off after 384 ticks (2 s)
        0x83, 0x00, 0xFF, 0x2F, 0x00  // end of track after 2 more seconds
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// A song of 40 short notes on channel 1, one every 313 ms (500 ticks a quarter at the
// default 120 bpm: a tick is 1 ms), the first at 313 ms.
std::string steadyNotes() {
    std::string track;
    auto vlq = [&](unsigned v) {
        if (v >= 128) track += static_cast<char>(0x80 | (v >> 7));
        track += static_cast<char>(v & 127);
    };
    for (int k = 0; k < 40; ++k) {
        vlq(k == 0 ? 313 : 213);
        track += "\x90\x3C\x40";
        vlq(100);
        track += "\x80\x3C";
        track += '\0';
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    auto be = [](unsigned v, int n) {
        std::string s;
        for (int i = n - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 255);
        return s;
    };
    return "MThd" + be(6, 4) + be(0, 2) + be(1, 2) + be(500, 2) + "MTrk" + be(static_cast<unsigned>(track.size()), 4) + track;
}

struct Recorded {
    int time;
    std::string kind, bytes;
};

std::vector<Recorded> readLog(const std::string& path) {
    std::vector<Recorded> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        Recorded r;
        ls >> r.time >> r.kind;
        std::getline(ls >> std::ws, r.bytes);
        out.push_back(r);
    }
    return out;
}

// The values of controller 7 for channels 1 to 16 in the 16 messages from `at` on.
std::vector<int> volumeBlock(const std::vector<Recorded>& log, std::size_t at) {
    std::vector<int> v;
    for (std::size_t i = at; i < at + 16 && i < log.size(); ++i) {
        unsigned status = 0, ctl = 0, val = 0;
        if (std::sscanf(log[i].bytes.c_str(), "%x %x %x", &status, &ctl, &val) != 3 || ctl != 7 ||
            (status & 0xF0) != 0xB0 || (status & 15) != i - at)
            return {};
        v.push_back(static_cast<int>(val));
    }
    return v;
}

class MusicControl : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<ScratchDir>();
        log_ = (dir_->path() / "midi.log").string();
        ::setenv("VELMORA_MIDI_OUT", "record", 1);
        ::setenv("VELMORA_MIDI_RECORD", log_.c_str(), 1);
    }
    std::unique_ptr<ScratchDir> dir_;
    std::string log_;
};

TEST_F(MusicControl, FadeInRisesOneStepEvery80msAndHolds) {
    HeadlessGame g;
    EXPECT_TRUE(g->musicPlaying());
    EXPECT_EQ(g->midifade, 1);
    EXPECT_EQ(g->musicVolume(), 0);
    for (int step = 1; step <= 130; ++step) {
        g.wait(80);
        ASSERT_EQ(g->musicVolume(), std::min(step, 127)) << "after step " << step;
    }
    EXPECT_EQ(g->midifade, 1);
    EXPECT_TRUE(g->miditimer->enabled());
    EXPECT_TRUE(g.errors().empty());
}

// A fade step holds the player's timer while it sends the volumes, but the song's clock goes
// on: every note of the fade-in sounds when the song says, as late as a 5 ms tick makes it
// and no later, instead of falling further behind with each step.
TEST_F(MusicControl, TheFadeInKeepsTheSongsTime) {
    dir_->write("files/1.mid", steadyNotes());
    {
        HeadlessGame g;
        g.wait(13000);
        EXPECT_GE(g->musicVolume(), 120);  // the notes sounded through the fade
        EXPECT_TRUE(g.errors().empty());
    }
    auto log = readLog(log_);
    std::size_t start = 0;  // the reset of Start: the song's time 0
    while (start < log.size() && log[start].kind != "reset") ++start;
    ASSERT_LT(start, log.size());
    int notes = 0;
    for (std::size_t i = start; i < log.size(); ++i) {
        if (log[i].bytes != "90 3C 40") continue;
        ++notes;
        const int late = log[i].time - log[start].time - 313 * notes;
        EXPECT_GE(late, 0) << "note " << notes;
        EXPECT_LE(late, 10) << "note " << notes;
    }
    EXPECT_EQ(notes, 40);
}

TEST_F(MusicControl, GamestartFadesOutFromTheVolumeReachedThenStopsAndCloses) {
    dir_->write("files/1.mid", fixtureSong());
    {
        HeadlessGame g;
        g.wait(80 * 40);
        ASSERT_EQ(g->musicVolume(), 40);
        g.click(300, 200);  // starts the game
        EXPECT_EQ(g->mode, "story");
        EXPECT_EQ(g->midifade, 2);
        EXPECT_EQ(g->musicVolume(), 40);  // not changed at once
        for (int v = 39; v >= 1; --v) {
            g.wait(80);
            ASSERT_EQ(g->musicVolume(), v);
            ASSERT_TRUE(g->miditimer->enabled());
        }
        g.wait(80);
        EXPECT_EQ(g->musicVolume(), 0);
        EXPECT_EQ(g->midifade, 0);
        EXPECT_FALSE(g->miditimer->enabled());
        // The 4-second fixture song ended by itself during the fade-out, so reaching 0 only
        // ended the fade; nothing plays now.
        EXPECT_FALSE(g->musicPlaying());
        EXPECT_TRUE(g.errors().empty());
    }
    auto log = readLog(log_);
    ASSERT_FALSE(log.empty());

    // Every fade step sends controller 7 on all 16 channels, scaled by the master volume:
    // channel 1 holds the song's 100, the others the value they had at full volume.
    std::size_t first = 0;
    while (first < log.size() && volumeBlock(log, first).empty()) ++first;
    std::vector<int> full = volumeBlock(log, first);
    ASSERT_EQ(full.size(), 16u);
    int steps = 0;
    for (std::size_t i = first + 16; i + 16 <= log.size();) {
        std::vector<int> block = volumeBlock(log, i);
        if (block.empty()) {
            ++i;
            continue;
        }
        ++steps;
        i += 16;
        // The steps go 0 (fade-in start), 1 .. 40, then 39 .. 0.
        int v = steps <= 41 ? steps - 1 : 81 - steps;
        EXPECT_EQ(block[0], 100 * v / 127) << "step " << steps;
        for (int c = 1; c < 16; ++c) EXPECT_EQ(block[c], full[c] * v / 127) << "step " << steps << " channel " << c + 1;
    }
    EXPECT_EQ(steps, 81);
}

TEST_F(MusicControl, ReachingZeroStopsAPlayingSongAndResetsTheDevices) {
    HeadlessGame g;  // the title music lasts far longer than this test
    g.wait(80 * 10);
    g->gamestart();
    g.wait(80 * 11);
    EXPECT_EQ(g->midifade, 0);
    EXPECT_FALSE(g->musicPlaying());
    EXPECT_FALSE(g->miditimer->enabled());
    auto log = readLog(log_);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, "reset");
    // Nothing is sent after the player stopped.
    std::size_t n = log.size();
    g.wait(5000);
    EXPECT_EQ(readLog(log_).size(), n);
}

TEST_F(MusicControl, ASongCutShortIsReportedAndPlaysWhatItHas) {
    std::string song = fixtureSong();
    dir_->write("files/1.mid", song.substr(0, song.size() - 6));  // cut inside the last delta
    HeadlessGame g;
    auto errors = g.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("files/1.mid"), std::string::npos) << errors[0];
    EXPECT_TRUE(g->musicPlaying());
    g.wait(800);
    EXPECT_EQ(g->musicVolume(), 10);
}

TEST_F(MusicControl, MissingOrBrokenMusicIsReportedAndTheGameRunsWithout) {
    for (const char* content : {"", "MThd but not really a MIDI file"}) {
        std::filesystem::remove(dir_->path() / "files/1.mid");
        if (*content) dir_->write("files/1.mid", content);
        HeadlessGame g;
        auto errors = g.errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("1.mid"), std::string::npos) << errors[0];
        EXPECT_FALSE(g->musicPlaying());
        EXPECT_EQ(g->mode, "title");
        g.wait(2000);
        g->gamestart();
        g.wait(3000);
        EXPECT_EQ(g->mode, "story");
        EXPECT_TRUE(g.errors().empty());
    }
}

}  // namespace
