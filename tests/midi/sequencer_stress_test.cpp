// SPDX-License-Identifier: MIT
// A song played on the real timer while the interface thread starts, stops, fades, seeks and
// closes it many times; meant to run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "record_log.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;
using namespace std::chrono_literals;

namespace {

// A real-time backend without a window: the notification queue runs in processMessages().
class RealTimeBackend : public plat::Backend {
public:
    bool isVirtual() const override { return false; }
    std::uint64_t nowMs() override {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    void sleep(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void open(plat::Form&, const std::string&) override {}
    void pollEvents() override {}
    void waitEvents(std::uint32_t ms) override { sleep(ms); }
    void present(const plat::Picture&) override {}
};

Bytes busySong() {
    Bytes t0, t1;
    append(t0, sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}));
    for (int i = 0; i < 400; ++i) {
        append(t0, ev(1, {0x90, static_cast<unsigned char>(40 + i % 30), 90}));
        append(t0, ev(1, {0x80, static_cast<unsigned char>(40 + i % 30), 0}));
        if (i % 50 == 0) append(t1, sysex(2, {0x7E, 0x7F, 0x09, 0x01, 0xF7}));
        append(t1, ev(2, {0xB1, 7, static_cast<unsigned char>(i % 128)}));
    }
    return song(1, 96, {cat({t0, eot(0)}), cat({t1, eot(0)})});
}

}  // namespace

TEST(SequencerStress, StartStopFadeAndCloseWhilePlaying) {
    plat::app().reset();
    plat::app().setBackend(std::make_unique<RealTimeBackend>());
    RecordLog log;
    std::atomic<int> stops{0};
    for (int round = 0; round < 12; ++round) {
        TMidiPlayV p;
        p.LoadFromMemory(busySong(), "stress.mid");
        p.PlayDevices.Add(kRecorderDevice, 1);
        ASSERT_TRUE(p.Open());
        p.OnStop = [&](TMidiPlayV*) { ++stops; };
        p.OnVibrant = [](TMidiPlayV*, int, int) {};
        for (int cycle = 0; cycle < 6; ++cycle) {
            p.SetPosition((round * 97 + cycle * 131) % (p.EndTime + 1));
            p.SetVolume(127);
            p.Chase(cycle % 2 == 0);
            ASSERT_TRUE(p.Start());
            for (int v = 127; v > 60; v -= 20) {
                p.SetVolume(v);  // a fade step while the timer runs
                plat::app().processMessages();  // long messages come back here
                std::this_thread::sleep_for(2ms);
                (void)p.PlayTime.load();
                (void)p.Playing.load();
            }
            ASSERT_TRUE(p.Stop());
        }
        if (round % 3 == 0) {
            ASSERT_TRUE(p.Start());
            std::this_thread::sleep_for(5ms);
            p.Close();  // close while playing
        }
        plat::app().processMessages();
        EXPECT_TRUE(p.TakeTickErrors().empty());
        // Round 2, 5, ... destroy the player with the song running and devices open.
        if (round % 3 == 2) {
            ASSERT_TRUE(p.Start());
        }
    }
    plat::app().processMessages();
    plat::app().reset();
    EXPECT_FALSE(log.lines().empty());
}

// An owner that starts a song of only an end-of-track again as soon as it sees it ended: the
// song's last tick is still stopping the timer while the owner starts it, yet every start
// ends exactly once, nothing ticks after Stop and the player can be destroyed.
TEST(SequencerStress, RestartingASongTheMomentItEnds) {
    plat::app().reset();
    plat::app().setBackend(std::make_unique<RealTimeBackend>());
    constexpr int kStarts = 300;
    std::atomic<int> stops{0};
    int stoppedAt = 0;
    {
        TMidiPlayV p;
        ASSERT_TRUE(p.LoadFromMemory(song(0, 480, {eot(0)}), "restart.mid"));
        p.OnStop = [&](TMidiPlayV*) { ++stops; };
        for (int i = 0; i < kStarts; ++i) {
            p.SetPosition(0);
            ASSERT_TRUE(p.Start());
            const auto limit = std::chrono::steady_clock::now() + 2s;
            while (p.Playing) {
                ASSERT_LT(std::chrono::steady_clock::now(), limit)
                    << "start " << i << " never ended";
            }
        }
        ASSERT_TRUE(p.Stop());
        stoppedAt = stops;
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(stops, stoppedAt) << "OnStop after Stop";
        EXPECT_EQ(stoppedAt, kStarts) << "OnStop once per Start";
        EXPECT_FALSE(p.Timer.Running());
        // Destroyed right after one more start, its song ending meanwhile.
        p.SetPosition(0);
        ASSERT_TRUE(p.Start());
    }
    const int atDestruction = stops;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stops, atDestruction) << "OnStop after the player was destroyed";
    plat::app().reset();
}
