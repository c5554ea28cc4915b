// SPDX-License-Identifier: MIT
// The tick counter's test hook, and a wrap past 2^32 seen through the MIDI recorder's times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/midi_out.h"
#include "platform/tick_count.h"

namespace {

// Drives plat::GetTickCount from a 32-bit counter the test sets by hand, so a time just below 2^32
// can be reached at once. A test installs fakeNow, sets g_now before each call that reads the
// clock, and ends with setTickSource(nullptr), because the source would otherwise stay in force
// for later tests.
std::uint32_t g_now = 0;
std::uint32_t fakeNow() { return g_now; }

TEST(TickCount, TheHookReplacesTheSourceAndCanBeRemoved) {
    plat::setTickSource(fakeNow);
    g_now = 0xFFFFFFF0u;
    EXPECT_EQ(plat::GetTickCount(), 0xFFFFFFF0u);
    g_now = 7;
    EXPECT_EQ(plat::GetTickCount(), 7u);
    plat::setTickSource(nullptr);
    std::uint32_t a = plat::GetTickCount();
    usleep(20000);
    std::uint32_t b = plat::GetTickCount();
    // Unsigned subtraction stays right even if the real counter wraps between the two reads.
    EXPECT_GE(b - a, 15u);
    EXPECT_LT(b - a, 1000u);
}

TEST(TickCount, RecorderTimesStayTrueAcrossTheWrap) {
    std::string file = testing::TempDir() + "velmora_wrap_" + std::to_string(getpid()) + ".txt";
    setenv("VELMORA_MIDI_RECORD", file.c_str(), 1);
    plat::setTickSource(fakeNow);
    g_now = 0xFFFFFFF6u;  // 10 ms before the wrap
    plat::HMIDIOUT h = 0;
    ASSERT_EQ(plat::midiOutOpen(&h, 1), plat::MMSYSERR_NOERROR);
    g_now = 0xFFFFFFFFu;
    plat::midiOutShortMsg(h, 0x643C90);
    g_now = 25;  // wrapped
    plat::midiOutShortMsg(h, 0x003C80);
    plat::midiOutClose(h);
    plat::setTickSource(nullptr);
    unsetenv("VELMORA_MIDI_RECORD");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(file.c_str());
    // 0xFFFFFFFF - 0xFFFFFFF6 is 9; 25 - 0xFFFFFFF6 modulo 2^32 is 10 + 25 = 35.
    EXPECT_EQ(text.str(), "9 short 90 3C 64\n35 short 80 3C 00\n");
}

}  // namespace
