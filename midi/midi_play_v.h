// SPDX-License-Identifier: MIT
// TMidiPlayV: the MIDI player. It reads a Standard MIDI File into a time-ordered list of event
// items, and plays it on the output devices assigned to its ports from a 5 ms multimedia timer.
//
// Usage:
//   1. TMidiPlayV player;                      // lists devices, builds the pattern table
//   2. player.LoadFile("files/1.mid");         // the song: Events, times in ms, beat items
//   3. player.PlayDevices.Add(MIDI_MAPPER, 1);  // one device per port, port 0 first
//   4. player.Open();
//   5. player.SetPosition(0); player.SetVolume(127); player.Chase(true);
//   6. player.Start();                         // ticks run on the timer's thread
//   7. ... SetVolume() for fades; read Playing, PlayTime, CurrentTempo ...
//   8. player.Stop(); player.Close();
// Event handlers (OnTempo, OnVibrant, ...) run on the timer's thread while the song plays;
// they must not call back into the player. LoadFile, Open, SetPosition and Chase are only
// called while the player is stopped.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/event_item_meta.h"
#include "midi/event_item_short.h"
#include "midi/event_item_sysex.h"
#include "midi/event_item_track.h"
#include "midi/event_items.h"
#include "midi/metronome.h"
#include "midi/midi_devices.h"
#include "midi/midi_file_stream.h"
#include "midi/mm_timer.h"
#include "midi/port_config.h"
#include "midi/wait_items.h"

namespace midi {

class TMidiPlayV {
  public:
    TMidiPlayV();
    virtual ~TMidiPlayV();
    TMidiPlayV(const TMidiPlayV&) = delete;
    TMidiPlayV& operator=(const TMidiPlayV&) = delete;

    // ---- published events ----
    std::function<void(TMidiPlayV* sender, int aVibrant, int aRhythm)> OnVibrant;
    std::function<void(TMidiPlayV* sender, int aBunshi, int aBunbo, int aDivision)> OnRhythm;
    std::function<void(TMidiPlayV* sender, double aTempo)> OnTempo;
    std::function<void(TMidiPlayV* sender, const std::string& aStr)> OnLyric;
    std::function<void(TMidiPlayV* sender, const TListIntItems* aDots)> OnLcdDot;
    std::function<void(TMidiPlayV* sender, const std::string& aStr)> OnLcdStr;
    std::function<void(TMidiPlayV* sender)> OnStop;

    // ---- the song (reader) ----
    TMidiEventItems Events{this};
    std::int32_t TrackCount = 0;
    std::int32_t Format = 0;
    std::int32_t Division = 0;
    std::int32_t EndTick = 0;
    std::int32_t EndTime = 0;
    TMidiEventExclusiveItems TempoItems;
    TMidiEventExclusiveItems RhythmItems;
    TMidiEventExclusiveItems LyricItems;
    TMidiEventExclusiveItems MarkerItems;
    TMidiEventExclusiveItems BeatItems;
    TMidiEventItemTracks Tracks;
    TMidiEventItemTrack* CurrentTrack = nullptr;
    TMidiWaitItems WaitItems;
    // What the last load passed over or cut short (bad or cut-short data), one line each.
    std::vector<std::string> LoadWarnings;

    bool LoadFile(const std::string& fileName);
    // The same from bytes in memory; `name` is used in error messages.
    bool LoadFromMemory(std::vector<unsigned char> data, const std::string& name);
    bool ReadHeader(TMidiFileStream& stream);
    bool ReadTrack(TMidiFileStream& stream, int track);
    bool ParseEvent(TMidiEventItems& events, TMidiFileStream& stream, int track, int tick,
                    int status);
    void MatchWaitItems(TMidiEventItems& events, TMidiEventItemLong* item);
    void MakeBeatItems();
    void ComputeTimes();
    void Renumber();

    // ---- position and state ----
    std::int32_t NextIndex = 0;
    std::int32_t PlayedIndex = 0;
    std::atomic<std::int32_t> PlayTime{0};
    std::int32_t PlayTick = 0;
    TMidiEventItemVibrant* CurrentBeat = nullptr;
    std::int32_t CurrentTempo = 500000;
    TMidiEventItemRhythm* CurrentRhythm = nullptr;
    std::string CurrentLyric;
    std::string LcdText;
    const TListIntItems* LcdDots = nullptr;
    std::int32_t PendingWait = 0;
    bool Chasing = false;
    double Speed = 1.0;
    std::atomic<bool> Playing{false};

    // ---- devices ----
    TMidiDevices Devices;
    TMidiPlayDevices PlayDevices;
    TListIntItems Handles;
    TMidiLongMsgBufItems LongBuffers;
    TListIntItems LongBufferHandles;
    bool Opened = false;

    bool Open();
    bool Close();
    int PortOfTrack(int track) const;
    int HandleOfTrack(int track) const;
    virtual void SendShort(int track, TMidiEventItemShort* item);
    virtual void SendLong(int track, TMidiEventItemLong* item);
    void SendChannelMsg(int port, int kind, int channel, int data1, int data2);
    void AllNotesOff();
    void ResetDevices();
    // The notification window's procedure; `lParam` of message 0x03C9 is the header done.
    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    void LongMsgDone(std::intptr_t lParam);
    // Long messages still waiting for their device (for tests and shutdown).
    int LongMessagesInFlight();

    // ---- sequencer ----
    TMMTimer Timer;
    void TimerTick();
    virtual void Tick(std::uint32_t elapsed);
    bool AtEnd(int position) const { return position >= Events.Count() - 1; }
    int FindIndex(int ms) const;
    void SetPosition(int ms);
    void UpdatePositionState();
    bool Chase(bool throughPortConfig);
    bool Start();
    bool Stop();
    virtual void DoStop();
    virtual void DoBeat(TMidiEventItemVibrant* item);
    void DoRhythm(TMidiEventItemRhythm* item);
    virtual void DoTempo(std::int32_t tempo);
    virtual void DoLyric(const std::string& text);
    virtual void DoLcdStr(const std::string& text);
    virtual void DoLcdDots(const TListIntItems* dots);
    // Errors raised inside ticks (by items or event handlers), oldest first; taking empties.
    std::vector<std::string> TakeTickErrors();
    // Called on the timer thread with each such error, when assigned.
    std::function<void(TMidiPlayV* sender, const std::string& message)> OnTickError;

    // ---- port configuration, volume, metronome ----
    TMidiPortConfigs PortConfigs;
    std::atomic<std::int32_t> Volume{128};
    TMidiMetronome Metronome;
    bool MetronomeSounding = false;
    TMidiMetronomeSound MetronomeCurrent{0, 0, 0};
    std::int32_t MetronomeChannel = 0;

    void ApplyControl(int track, int status, int controller, int value);
    void ApplyProgram(int track, int status, int program);
    void ApplyPitchBend(int track, int status, int low, int high);
    void ResetPortConfig(int track);
    void SendConfigDiff(const TMidiPortConfigs& oldConfigs, const TMidiPortConfigs& newConfigs);
    void SetVolume(int volume);
    void SetControlMode(int controller, int param, int mode);
    void ResendVolume();
    virtual void SendControl(int track, int status, int controller, int value);
    void MetronomeNote(const TMidiMetronomeSound& sound, bool on);

  protected:
    void KeepTickError(const std::string& message);
    TMidiPortConfigChannel& ChannelOfTrack(int track, int status);
    void EndOfSong();
    void MetronomeStep(std::uint32_t elapsed);

  private:
    // How long ago, in real milliseconds, `item` fell due on the song clock.
    std::uint32_t Lateness(const TMidiEventItemStanderd* item) const;
    // Items made in reading order whose ticks do not go down: the song's tracks, as a rule.
    struct ReadRun {
        TMidiEventItemStanderd* first;
        std::uint32_t count;
    };
    void ClearSong();
    bool loadSong(std::vector<unsigned char> data, const std::string& name);
    void noteMade(TMidiEventItemStanderd* item);
    void putInTimeOrder();
    bool endOfData_ = false;  // the last ReadTrack ran into the end of the data
    bool loading_ = false;    // items made go to readRuns_; the list is filled once, at the end
    std::vector<ReadRun> readRuns_;
    std::int32_t lastRunTick_ = 0;  // the tick of the last item noted in readRuns_
    std::int32_t maxReadTick_ = 0;  // the largest of them
    std::mutex longMutex_;          // guards LongBuffers and LongBufferHandles together
    std::mutex tickErrorMutex_;
    std::vector<std::string> tickErrors_;
    // Keeps the notification posts of a destroyed player from reaching it.
    std::shared_ptr<TMidiPlayV*> self_;
};

// The message number of a MIDI output buffer's "done" notification.
constexpr std::uint32_t MM_MOM_DONE = 0x03C9;

}  // namespace midi
