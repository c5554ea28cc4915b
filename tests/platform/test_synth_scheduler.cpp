// SPDX-License-Identifier: MIT
// The synthesizer's timed messages, on the real FluidSynth driven like an audio device: each
// note sounds at its due moment plus a fixed latency (to the synthesizer's 64-frame block),
// whatever buffer its message arrived in; late messages, order and a full queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_output.h"
#include "platform/synth_engine.h"
#include "platform/synth_scheduler.h"

namespace {

using plat::SynthCommand;
using plat::SynthScheduler;
using Clock = SynthScheduler::Clock;
using namespace std::chrono;

constexpr int kRate = plat::AudioOutput::kSampleRate;
constexpr int kBuffer = 1024;
constexpr int kBlock = 64;  // FluidSynth starts what a message asks for at its next block
const double kLatencyFrames = kBuffer + SynthScheduler::kMarginSeconds * kRate;
const Clock::time_point kStart = Clock::time_point{} + seconds(1000);

constexpr std::uint32_t kWoodBlock = 0x6E4C99;     // note on, drum channel: 76, velocity 110
constexpr std::uint32_t kWoodBlockOff = 0x004C89;  // its note off
constexpr std::uint32_t kOrganOn = 0x643C90;       // note on, channel 1: 60, velocity 100
constexpr std::uint32_t kOrganProgram = 0x0010C0;  // program change 16: drawbar organ

Clock::time_point at(double seconds) {
    return kStart + duration_cast<nanoseconds>(duration<double>(seconds));
}

struct Timed {
    double due;      // seconds from kStart
    double arrives;  // when it is sent
    SynthCommand command;
    std::uint32_t message;
};

// An audio device asking for buffer k at `asks(k)` seconds from kStart; before each buffer,
// every message whose arrival has come is sent.
template <typename Asks>
std::vector<float> run(SynthScheduler& s, Asks asks, int buffers, std::vector<Timed> messages) {
    std::sort(messages.begin(), messages.end(),
              [](const Timed& a, const Timed& b) { return a.arrives < b.arrives; });
    std::vector<float> out(2 * static_cast<std::size_t>(buffers) * kBuffer);
    std::size_t next = 0;
    for (int k = 0; k < buffers; ++k) {
        for (; next < messages.size() && messages[next].arrives <= asks(k); ++next)
            s.send(messages[next].command, messages[next].message, at(messages[next].due));
        s.render(out.data() + 2 * static_cast<std::size_t>(k) * kBuffer, kBuffer, at(asks(k)));
    }
    return out;
}

// Where each click begins: the first frame reaching a third of the loudest, then 50 ms gap.
std::vector<double> onsets(const std::vector<float>& stereo, std::size_t fromFrame = 0) {
    float peak = 0;
    for (std::size_t i = 2 * fromFrame; i < stereo.size(); ++i)
        peak = std::max(peak, std::fabs(stereo[i]));
    std::vector<double> found;
    for (std::size_t i = fromFrame; i < stereo.size() / 2; ++i)
        if (peak > 0 && std::fabs(stereo[2 * i]) >= peak / 3) {
            found.push_back(static_cast<double>(i));
            i += kRate / 20;
        }
    return found;
}

double rms(const std::vector<float>& stereo, std::size_t fromFrame, std::size_t toFrame) {
    double sum = 0;
    for (std::size_t i = 2 * fromFrame; i < 2 * toFrame; ++i) sum += double(stereo[i]) * stereo[i];
    return std::sqrt(sum / (2.0 * (toFrame - fromFrame)));
}

class SynthSchedulerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        engine_ = plat::SynthEngine::get(&why);
        if (!engine_) GTEST_SKIP() << "no synthesizer here: " << why;
        // A scheduler of the test's own on the engine's synthesizer, which no device uses here.
        s_ = std::make_unique<SynthScheduler>(engine_->synth(), kRate);
        s_->send(SynthCommand::PowerOn, 0, SynthScheduler::kNow);
        s_->setRealTime(true);
    }
    plat::SynthEngine* engine_ = nullptr;
    std::unique_ptr<SynthScheduler> s_;
};

// The frame at which a click sounds when played at once at the start of a buffer: the attack
// of the sample before it reaches the onset threshold.
double attackFrames(SynthScheduler& s) {
    s.setRealTime(false);
    s.send(SynthCommand::Short, kWoodBlock, SynthScheduler::kNow);
    std::vector<float> out(2 * 8 * kBuffer);
    for (int k = 0; k < 8; ++k) s.render(out.data() + 2 * k * kBuffer, kBuffer, at(0));
    s.send(SynthCommand::Short, kWoodBlockOff, SynthScheduler::kNow);
    s.send(SynthCommand::SoundsOff, 0, SynthScheduler::kNow);
    std::vector<float> tail(2 * kBuffer);
    for (int k = 0; k < 8; ++k) s.render(tail.data(), kBuffer, at(0));
    s.setRealTime(true);
    return onsets(out).at(0);
}

TEST_F(SynthSchedulerTest, EveryNoteSoundsAtItsDueMomentPlusAFixedLatency) {
    const double attack = attackFrames(*s_);
    struct Device {
        const char* name;
        double skew;      // the device's clock against the steady clock
        double jitterMs;  // how far off its true moment a buffer is asked for
    };
    const Device devices[] = {
        {"exact", 0, 0}, {"jittering", 0, 4}, {"0.5% fast, jittering", 0.005, 3}};
    for (const Device& d : devices) {
        SCOPED_TRACE(d.name);
        auto asks = [&](int k) {
            const double jitter = d.jitterMs / 1000 * ((k * 7919) % 101 - 50) / 50.0;
            return k * double(kBuffer) / (kRate * (1 + d.skew)) + jitter + 10.0 * (&d - devices);
        };
        const double base = 10.0 * (&d - devices);  // each device starts its clock afresh
        // Three seconds for the clock to settle, then 20 clicks 100.37 ms apart, so that they
        // fall on every part of a buffer; each arrives up to 5 ms after its due moment.
        std::vector<Timed> messages;
        for (int i = 0; i < 20; ++i) {
            const double due = base + 3 + i * 0.10037;
            messages.push_back({due, due + (i % 6) / 1000.0, SynthCommand::Short, kWoodBlock});
            messages.push_back({due + 0.04, due + 0.04, SynthCommand::Short, kWoodBlockOff});
        }
        s_->setRealTime(false);
        s_->setRealTime(true);  // a new device: the clock is learnt afresh
        const std::uint64_t lateBefore = s_->lateMessages();
        const int buffers = static_cast<int>(5.5 * kRate / kBuffer);
        const std::vector<float> out = run(*s_, asks, buffers, messages);
        EXPECT_EQ(s_->lateMessages(), lateBefore) << "every message came in time";

        const std::vector<double> found = onsets(out, 2 * kRate);
        ASSERT_EQ(found.size(), 20u);
        std::vector<double> off;
        for (int i = 0; i < 20; ++i) {
            // Where the note belongs in the device's frames, by its true clock.
            const double wanted = (3 + i * 0.10037) * kRate * (1 + d.skew) + kLatencyFrames;
            off.push_back(found[i] - attack - wanted);
        }
        const auto [lo, hi] = std::minmax_element(off.begin(), off.end());
        if (d.jitterMs == 0) {
            // Never before its place, and no later than the block that follows it.
            EXPECT_GT(*lo, -1);  // placed on the frame it falls in
            EXPECT_LT(*hi, kBlock);
        } else {
            // The clock learnt from a jittering device may set the latency a little off; the
            // rhythm stays within a block and a quarter of a millisecond.
            EXPECT_GT(*lo, -2.0 * kRate / 1000);
            EXPECT_LT(*hi, kBlock + 2.0 * kRate / 1000);
            EXPECT_LT(*hi - *lo, kBlock + 0.25 * kRate / 1000);
        }
    }
}

TEST_F(SynthSchedulerTest, AMessageTooLateForItsPlacePlaysAtTheStartOfTheBuffer) {
    const double attack = attackFrames(*s_);
    auto asks = [](int k) { return k * double(kBuffer) / kRate; };
    // Due 30 ms after the start, but sent only before buffer 40 (0.93 s).
    const std::vector<float> out =
        run(*s_, asks, 60, {{0.03, asks(40), SynthCommand::Short, kWoodBlock}});
    const std::vector<double> found = onsets(out);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0] - attack, 40 * kBuffer);
    EXPECT_EQ(s_->lateMessages(), 1u);
}

TEST_F(SynthSchedulerTest, MessagesPlayInTheOrderTheyWereSentWhateverTheirDueMoments) {
    auto asks = [](int k) { return k * double(kBuffer) / kRate; };
    // A held organ note due 30 ms ahead, then the device reset stamped earlier: the reset must
    // still come after the note, or the note would sound for ever.
    const auto held = [&](bool reset) {
        std::vector<Timed> m = {{0.1, 0.1, SynthCommand::Short, kOrganProgram},
                                {0.13, 0.1, SynthCommand::Short, kOrganOn}};
        if (reset) m.push_back({0.1, 0.1, SynthCommand::NotesOff, 0});
        const std::vector<float> out = run(*s_, asks, 80, m);
        s_->send(SynthCommand::SoundsOff, 0, SynthScheduler::kNow);
        run(*s_, asks, 20, {});
        return rms(out, 60 * kBuffer, 80 * kBuffer);  // after 1.4 s
    };
    EXPECT_GT(held(false), 0.003) << "the organ note holds on its own";
    EXPECT_LT(held(true), 1e-4) << "the reset silenced it";
}

TEST_F(SynthSchedulerTest, AFullQueuePlaysWhatWaitsAndLosesNothing) {
    auto asks = [](int k) { return k * double(kBuffer) / kRate; };
    run(*s_, asks, 10, {});  // the clock is running
    // Nobody takes the messages for a while: an organ note, far more controller messages than
    // the queue holds, then the note's release.
    const Clock::time_point now = at(asks(10));
    s_->send(SynthCommand::Short, kOrganProgram, now);
    s_->send(SynthCommand::Short, kOrganOn, now);
    for (int i = 0; i < 10000; ++i) s_->send(SynthCommand::Short, 0x0001B0, now);  // modulation 0
    s_->send(SynthCommand::Short, 0x003C80, now);                                  // note off
    std::vector<float> out = run(*s_, [&](int k) { return asks(10 + k); }, 60, {});
    EXPECT_GT(rms(out, 0, kBuffer), 0.003) << "the note was played";
    EXPECT_LT(rms(out, 40 * kBuffer, 60 * kBuffer), 1e-4) << "and released";
}

TEST_F(SynthSchedulerTest, OutOfRealTimeWhatWaitsPlaysAtOnce) {
    auto asks = [](int k) { return k * double(kBuffer) / kRate; };
    run(*s_, asks, 10, {});
    // Due long after anything rendered so far, then real time ends (an offline render begins).
    s_->send(SynthCommand::Short, kOrganProgram, at(5));
    s_->send(SynthCommand::Short, kOrganOn, at(5));
    s_->setRealTime(false);
    std::vector<float> out(2 * kBuffer);
    s_->render(out.data(), kBuffer, at(asks(10)));
    EXPECT_GT(rms(out, kBuffer / 2, kBuffer), 0.003);
}

}  // namespace
