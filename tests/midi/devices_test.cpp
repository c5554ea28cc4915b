// SPDX-License-Identifier: MIT
// Output devices: opening, ports, short and long messages, their return, and closing.
#include <gtest/gtest.h>

#include "record_log.h"
#include "recording_player.h"
#include "smf_bytes.h"

using namespace midi;
using namespace smf;

TEST(Devices, TheSystemDevicesAreListed) {
    TMidiDevices devices;
    ASSERT_GE(devices.Count(), 2);
    EXPECT_EQ(devices.Items(kRecorderDevice).Name, "Velmora MIDI Recorder");
    EXPECT_EQ(devices.Items(0).ChannelMask, 0xFFFF);
    EXPECT_THROW(devices.Items(devices.Count()), EListError);
}

TEST(Devices, NoAssignmentOpensNothingAndSendsNothing) {
    RecordLog log;
    TMidiPlayV p;
    p.LoadFromMemory(song(0, 480, {cat({ev(0, {0xB0, 7, 1}), ev(10, {0x90, 1, 1}), eot(0)})}),
                     "t.mid");
    EXPECT_TRUE(p.Open());
    EXPECT_TRUE(p.Opened);
    EXPECT_EQ(p.Handles.Count(), 0);
    EXPECT_EQ(p.HandleOfTrack(0), -1);
    p.SetPosition(0);
    p.Tick(100);
    p.SetVolume(100);
    p.AllNotesOff();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(p.PendingWait, 0);  // nothing sent, so no pause either
}

TEST(Devices, TheMapperOpensTheDeviceItNames) {
    RecordLog log;
    setenv("VELMORA_MIDI_OUT", "record", 1);
    TMidiPlayV p;
    p.PlayDevices.Add(plat::MIDI_MAPPER, 1);
    EXPECT_TRUE(p.Open());
    ASSERT_EQ(p.Handles.Count(), 1);
    p.SendChannelMsg(0, 11, 3, 7, 100);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"short B3 07 64"});
}

TEST(Devices, AFailedOpenLetsTheNextDeviceServePortZero) {
    RecordLog log;
    TMidiPlayV p;
    p.PlayDevices.Add(999, 1);  // no such device
    p.PlayDevices.Add(kRecorderDevice, 1);
    EXPECT_FALSE(p.Open());
    EXPECT_TRUE(p.Opened);
    ASSERT_EQ(p.Handles.Count(), 1);
    p.SendChannelMsg(0, 9, 0, 60, 1);
    p.SendChannelMsg(1, 9, 0, 60, 1);  // no port 1: nothing
    EXPECT_EQ(log.lines(), std::vector<std::string>{"short 90 3C 01"});
}

TEST(Devices, LongMessagesGoOutWholeAndComeBackOneByOne) {
    HeadlessApp app;
    RecordLog log;
    RecordingPlayer p;
    p.passThrough = true;
    p.Load(song(0, 480, {cat({sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
                              sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7}), ev(10, {0x90, 1, 1}),
                              eot(0)})}));
    p.PlayDevices.Add(kRecorderDevice, 1);
    ASSERT_TRUE(p.Open());
    log.mark();
    auto* a = static_cast<TMidiEventItemLong*>(p.Events[0]);
    auto* b = static_cast<TMidiEventItemLong*>(p.Events[1]);
    p.SendLong(0, a);
    EXPECT_EQ(p.PendingWait, 100);
    p.SendLong(0, b);
    EXPECT_EQ(p.PendingWait, 10);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"long F0 41 10 42 12 40 00 7F 00 41 F7",
                                                     "long F0 7E 7F 09 01 F7"}));
    ASSERT_EQ(p.LongMessagesInFlight(), 2);
    ASSERT_EQ(p.LongBufferHandles.Count(), 2);
    // The second returns first: exactly its header is freed.
    plat::MidiHeader* first = p.LongBuffers.Headers(0);
    plat::MidiHeader* second = p.LongBuffers.Headers(1);
    p.WindowProc(MM_MOM_DONE, 0, reinterpret_cast<std::intptr_t>(second));
    ASSERT_EQ(p.LongMessagesInFlight(), 1);
    EXPECT_EQ(p.LongBuffers.Headers(0), first);
    p.WindowProc(MM_MOM_DONE, 0, reinterpret_cast<std::intptr_t>(second));  // unknown now: ignored
    EXPECT_EQ(p.LongMessagesInFlight(), 1);
    // The device's own notifications, queued for the interface thread, free the rest.
    plat::app().advance(0);
    EXPECT_EQ(p.LongMessagesInFlight(), 0);
    EXPECT_EQ(p.LongBufferHandles.Count(), 0);
}

TEST(Devices, ChasingSkipsNotesButSendsControllers) {
    RecordLog log;
    RecordingPlayer p;
    p.passThrough = true;
    p.Load(song(0, 480, {cat({ev(0, {0x90, 60, 100}), ev(0, {0xB0, 7, 100}), eot(10)})}));
    p.PlayDevices.Add(kRecorderDevice, 1);
    ASSERT_TRUE(p.Open());
    log.mark();
    p.Chasing = true;
    p.Events[0]->Play();
    p.Events[1]->Play();
    p.Chasing = false;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"short B0 07 64"});
}

TEST(Devices, AfterCloseNothingIsSent) {
    RecordLog log;
    TMidiPlayV p;
    p.LoadFromMemory(song(0, 480, {cat({ev(0, {0xB0, 7, 1}), ev(10, {0x90, 1, 1}), eot(0)})}),
                     "t.mid");
    p.PlayDevices.Add(kRecorderDevice, 1);
    ASSERT_TRUE(p.Open());
    EXPECT_TRUE(p.Close());
    EXPECT_FALSE(p.Opened);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"reset"});
    log.mark();
    p.SetPosition(0);
    p.Tick(50);
    p.SetVolume(50);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Devices, DestructionResetsAndClosesOpenDevices) {
    HeadlessApp app;
    RecordLog log;
    int handle = 0;
    {
        TMidiPlayV p;
        p.LoadFromMemory(song(0, 480, {cat({sysex(0, {0x01, 0xF7}), ev(10, {0x90, 1, 1}), eot(0)})}),
                         "t.mid");
        p.PlayDevices.Add(kRecorderDevice, 1);
        ASSERT_TRUE(p.Open());
        handle = p.Handles.Values(0);
        p.SendLong(0, static_cast<TMidiEventItemLong*>(p.Events[0]));
        ASSERT_EQ(p.LongMessagesInFlight(), 1);
        log.mark();
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{"reset"});
    EXPECT_EQ(plat::midiOutShortMsg(handle, 0x90), plat::MMSYSERR_INVALHANDLE);  // closed
    plat::app().advance(0);  // the queued notification finds the player gone
}
