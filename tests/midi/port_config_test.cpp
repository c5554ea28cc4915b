// SPDX-License-Identifier: MIT
// Port configuration: controller values as sent, the master volume, bank and pitch-bend
// halves, and a reset replayed through the configuration.
#include <gtest/gtest.h>

#include "record_log.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;

// The table runs through the modes: 0 passes the value through, 1 scales it by param / 127
// rounding down (100 * 64 / 127 = 50), and 3 bends it around the middle, so that param 64 gives 64
// for both value 0 and value 127. Modes 2 and 9 yield the param itself, whatever the value.
TEST(PortConfig, EffectiveValueByMode) {
    const struct {
        int mode, param, value, want;
    } cases[] = {
        {0, 99, 100, 100}, {1, 64, 100, 50},  {1, 127, 90, 90},  {1, 0, 90, 0},
        {3, 32, 127, 63},  {3, 96, 0, 65},    {3, 96, 127, 126}, {3, 64, 0, 64},
        {3, 64, 127, 64},  {2, 77, 5, 77},    {9, 12, 5, 12},
    };
    for (const auto& c : cases) {
        // The aggregate takes value, param, mode, while the table rows are written mode, param,
        // value.
        TMidiPortConfigControl control{c.value, c.param, static_cast<std::uint8_t>(c.mode)};
        EXPECT_EQ(EffectiveValue(control), c.want) << c.mode << " " << c.param << " " << c.value;
    }
}

TEST(PortConfig, BankAndPitchBendHalvesInEitherOrder) {
    // Each half must leave the other one intact, so both arrival orders have to end in the same
    // bank number.
    for (bool lowFirst : {true, false}) {
        RecordingPlayer p;
        p.Load(song(0, 480, {cat({ev(0, {0x90, 1, 1}), eot(10)})}));
        if (lowFirst) {
            p.ApplyControl(0, 0xB2, 0, 8);
            p.ApplyControl(0, 0xB2, 32, 1);
        } else {
            p.ApplyControl(0, 0xB2, 32, 1);
            p.ApplyControl(0, 0xB2, 0, 8);
        }
        p.ApplyPitchBend(0, 0xE2, 0, 64);
        const auto& ch = p.PortConfigs.Configs(0).Channels[2];
        // Controller 0 fills the low seven bits and controller 32 the high seven: 8 + 1 * 128 =
        // 136.
        EXPECT_EQ(ch.Tone.Bank.Data, 136);
        EXPECT_EQ(ch.Tone.Bank.Low7(), 8);
        EXPECT_EQ(ch.Tone.Bank.High7(), 1);
        // Data bytes 0 and 64 combine low half first: 0 + 64 * 128 = 8192.
        EXPECT_EQ(ch.PitchBend.Data, 8192);
    }
}

namespace {
// The log is declared before the player because its constructor sets the environment variable
// naming the record file, which has to be in place before the device is opened.
struct VolumeRig {
    RecordLog log;
    TMidiPlayV p;
    VolumeRig() {
        p.LoadFromMemory(song(0, 480, {cat({ev(0, {0xB0, 7, 100}), ev(0, {0x90, 1, 1}), eot(10)})}),
                         "v.mid");
        p.PlayDevices.Add(kRecorderDevice, 1);
        EXPECT_TRUE(p.Open());
        log.mark();
    }
    // Controller-7 values sent per channel since the mark.
    std::vector<int> volumes() {
        // A channel that got no message stays at -1, so comparing all sixteen entries also proves
        // that each channel was sent to. If a channel was sent to more than once, the last value
        // counts.
        std::vector<int> out(16, -1);
        for (const auto& l : log.lines()) {
            const int ch = std::stoi(l.substr(7, 1), nullptr, 16);
            EXPECT_EQ(l.substr(0, 12), "short B" + l.substr(7, 1) + " 07 ") << l;
            out[static_cast<size_t>(ch)] = std::stoi(l.substr(12), nullptr, 16);
        }
        // Moving the mark makes the next call see only what is sent after this one.
        log.mark();
        return out;
    }
};
}  // namespace

TEST(PortConfig, VolumeScalesEveryChannelsStoredVolume) {
    VolumeRig r;
    r.p.SetVolume(127);
    EXPECT_EQ(r.volumes(), std::vector<int>(16, 127));  // fresh configuration: 127 everywhere
    r.p.Events[0]->ApplyToPort();                        // channel 0 stores 100
    const struct {
        int set, stored, ch0, others;
    } cases[] = {
        {64, 64, 50, 64},      // 100 * 64 / 127, 127 * 64 / 127
        {1, 1, 0, 1},
        {300, 255, 127, 127},  // 200 and 255 are no data bytes: held at 127
        {-3, 0, 0, 0},
        {127, 127, 100, 127},
    };
    // The rows run on one player, so the last one also shows that scaling never overwrites the
    // stored volume: after 0, a master volume of 127 brings channel 0 back to 100.
    for (const auto& c : cases) {
        r.p.SetVolume(c.set);
        EXPECT_EQ(r.p.Volume.load(), c.stored);
        auto v = r.volumes();
        EXPECT_EQ(v[0], c.ch0) << c.set;
        for (int ch = 1; ch < 16; ++ch) EXPECT_EQ(v[static_cast<size_t>(ch)], c.others) << c.set;
    }
}

TEST(PortConfig, AResetKeepsTheMasterVolumeScaling) {
    VolumeRig r;
    r.p.SetVolume(64);
    r.log.mark();
    r.p.ResetPortConfig(0);  // volume 100 stored, mode and param kept
    r.p.ResendVolume();
    // 100 * 64 / 127 = 50; had the reset cleared the scaling, the channels would get 100.
    EXPECT_EQ(r.volumes(), std::vector<int>(16, 50));
}

TEST(PortConfig, SendControlStoresAndSendsTheEffectiveValue) {
    VolumeRig r;
    r.p.SetVolume(64);
    r.log.mark();
    r.p.SendControl(0, 0xB5, 7, 100);
    r.p.SendControl(0, 0xB5, 0, 3);  // bank select: the value just stored in the tone
    // Volume 100 leaves as 50 (hex 32) under master volume 64, while the bank value goes out
    // unscaled.
    EXPECT_EQ(r.log.lines(), (std::vector<std::string>{"short B5 07 32", "short B5 00 03"}));
    EXPECT_EQ(r.p.PortConfigs.Configs(0).Channels[5].Tone.Bank.Low7(), 3);
}

TEST(PortConfig, AssignConfigsIsADeepCopy) {
    TMidiPortConfigs a, b;
    a.AddConfig().Channels[4].Controls[7].Value = 12;
    b.AssignConfigs(&a);
    // Changing the source after the copy would show through in b if the two shared their channel
    // data.
    a.Configs(0).Channels[4].Controls[7].Value = 99;
    EXPECT_EQ(b.Configs(0).Channels[4].Controls[7].Value, 12);
    b.AssignConfigs(nullptr);  // no source: unchanged
    EXPECT_EQ(b.Count(), 1);
}

TEST(PortConfig, PatternsFromHexText) {
    TMidiWaitItems w;
    const auto& full = w.AddPattern("F0a1", 9, 100);
    EXPECT_EQ(full.Bytes.Raw(), (std::vector<std::int32_t>{0xF0, 0xA1}));
    EXPECT_EQ(full.Kind, 9);
    // Parsing stops at the first pair that is not hex, so the valid 41 after it is not read, and
    // the kind and wait passed in are dropped to 0.
    const auto& cut = w.AddPattern("f0zz41", 8, 100);
    EXPECT_EQ(cut.Bytes.Raw(), std::vector<std::int32_t>{0xF0});
    EXPECT_EQ(cut.Kind, 0);
    EXPECT_EQ(cut.Wait, 0);
    // A lone last digit adds no byte, yet the wait is kept, unlike after a bad pair.
    const auto& odd = w.AddPattern("f04", 27, 1);
    EXPECT_EQ(odd.Bytes.Count(), 1);
    EXPECT_EQ(odd.Wait, 1);
}

TEST(PortConfig, MetronomeClicksOnBeatsWhenOn) {
    RecordLog log;
    RecordingPlayer p;
    // Without this the player's send overrides would only note the calls, and those messages would
    // not reach the recording device.
    p.passThrough = true;
    p.Load(song(0, 480, {cat({ev(0, {0x90, 1, 1}), ev(960, {0x80, 1, 0}), eot(0)})}));
    p.PlayDevices.Add(kRecorderDevice, 1);
    ASSERT_TRUE(p.Open());
    p.SetPosition(0);
    p.Metronome.Enabled = true;
    // Set by hand because Start, and with it the timer, is not used here; the loop below supplies
    // the ticks.
    p.Playing = true;
    log.mark();
    // At the default tempo a beat of 480 ticks lasts 500 ms, so 700 ms covers the second beat but
    // ends before the song does at 1000 ms.
    for (int t = 0; t < 700; t += 5) p.Tick(5);
    const auto lines = log.lines();
    // Downbeat note 34 at 0, off 100 ms later; note 33 on the second beat.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "short 99 22 7F"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "short 89 22 7F"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "short 99 21 7F"), lines.end());
}
