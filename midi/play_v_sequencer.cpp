// SPDX-License-Identifier: MIT
// The sequencer: the clock tick, positions, chasing, start and stop, and the reports to the
// owner.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "midi/midi_play_v.h"
#include "platform/app.h"

namespace midi {

namespace {
// Keeps a burst of failing ticks from growing the list without end.
constexpr std::size_t kMaxKeptErrors = 64;

int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }
}  // namespace

void TMidiPlayV::TimerTick() {
    try {
        Tick(Timer.Elapsed());
    } catch (const std::exception& e) {
        KeepTickError(e.what());
    } catch (...) {
        KeepTickError("unknown error in the sequencer tick");
    }
}

void TMidiPlayV::Tick(std::uint32_t elapsed) {
    const int step = Speed == 1.0 ? static_cast<int>(elapsed) : roundHalfEven(elapsed * Speed);
    if (PendingWait > 0) PendingWait = std::max(PendingWait - step, 0);
    PlayTime.store(PlayTime.load(std::memory_order_relaxed) + step, std::memory_order_relaxed);
    if (AtEnd(NextIndex)) {
        EndOfSong();
        return;
    }
    const std::int32_t now = PlayTime.load(std::memory_order_relaxed);
    for (;;) {
        TMidiEventItemStanderd* item = Events[NextIndex];
        // Due only when strictly before the clock, and never during a pause.
        if (item->Time >= now || PendingWait != 0) break;
        try {
            item->ApplyToPort();
            item->Play();
        } catch (const std::exception& e) {
            // The item is passed over so that one bad item or handler cannot stall the song.
            KeepTickError(e.what());
        } catch (...) {
            KeepTickError("unknown error while playing an event");
        }
        ++NextIndex;
        if (AtEnd(NextIndex)) {
            EndOfSong();
            return;
        }
    }
    PlayedIndex = NextIndex;
    if (Playing.load(std::memory_order_relaxed)) MetronomeStep(elapsed);
}

void TMidiPlayV::EndOfSong() {
    // The clock first: an owner that sees Playing false may move the position at once.
    PlayTime = EndTime;
    Playing = false;
    try {
        DoStop();
    } catch (const std::exception& e) {
        KeepTickError(e.what());
    } catch (...) {
        KeepTickError("unknown error in OnStop");
    }
    Timer.SetEnabled(false);
}

void TMidiPlayV::KeepTickError(const std::string& message) {
    {
        std::lock_guard lock(tickErrorMutex_);
        if (tickErrors_.size() < kMaxKeptErrors) tickErrors_.push_back(message);
    }
    if (OnTickError) {
        try {
            OnTickError(this, message);
        } catch (...) {
            // The report itself failed; the error stays in the list.
        }
    }
}

std::vector<std::string> TMidiPlayV::TakeTickErrors() {
    std::lock_guard lock(tickErrorMutex_);
    return std::exchange(tickErrors_, {});
}

int TMidiPlayV::FindIndex(int ms) const {
    const int n = Events.Count();
    for (int i = 0; i < n; ++i)
        if (Events[i]->Time >= ms) return i;
    return -1;
}

void TMidiPlayV::SetPosition(int ms) {
    ms = std::clamp(ms, 0, std::max(EndTime, 0));
    PlayTime = ms;
    NextIndex = FindIndex(ms);
    // Times past 2^31 ms wrap below zero, so a song can hold no item at or after any position:
    // that position is the song's end.
    if (NextIndex < 0) NextIndex = std::max(Events.Count() - 1, 0);
    PlayTick = Events.Empty() ? 0 : Events[NextIndex]->Tick;
    UpdatePositionState();
}

bool TMidiPlayV::Chase(bool throughPortConfig) {
    Chasing = true;
    struct ClearChasing {
        bool& flag;
        ~ClearChasing() { flag = false; }
    } clear{Chasing};
    AllNotesOff();
    const int first = PlayedIndex > NextIndex ? 0 : PlayedIndex;
    if (throughPortConfig) {
        TMidiPortConfigs snapshot;
        snapshot.AssignConfigs(&PortConfigs);
        // Going back, the configurations hold what came after the position too: the song is
        // replayed from its start onto fresh ones, so that a controller or program that only
        // a later item set goes back to what the position has.
        if (first == 0)
            for (int p = 0; p < PortConfigs.Count(); ++p) ResetValues(PortConfigs.Configs(p));
        for (int i = first; i < NextIndex; ++i) {
            TMidiEventItemStanderd* item = Events.Items(i);
            PlayTime = item->Time;
            PlayTick = item->Tick;
            item->ApplyToPort();
        }
        SendConfigDiff(snapshot, PortConfigs);
    } else {
        for (int i = first; i < NextIndex; ++i) {
            TMidiEventItemStanderd* item = Events.Items(i);
            PlayTime = item->Time;
            PlayTick = item->Tick;
            item->Play();
            if (PendingWait > 0) {
                const auto ms = static_cast<std::uint32_t>(PendingWait);
                if (plat::app().hasBackend())
                    plat::app().sleep(ms);
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                PendingWait = 0;
            }
        }
    }
    UpdatePositionState();
    // The devices and the configurations now stand where the song does before NextIndex: a
    // second chase before any tick starts from here, not from where playing last stopped.
    PlayedIndex = NextIndex;
    return true;
}

bool TMidiPlayV::Start() {
    try {
        // A song that has just ended may still be in its last tick (the owner sees Playing
        // false before that tick stops the timer): let it finish, or its stop would undo this
        // start.
        Timer.SetEnabled(false);
        ResetDevices();
        Playing = true;
        Timer.SetEnabled(true);
        return true;
    } catch (...) {
        return false;
    }
}

bool TMidiPlayV::Stop() {
    try {
        Timer.SetEnabled(false);
        Playing = false;
        ResetDevices();
        return true;
    } catch (...) {
        return false;
    }
}

void TMidiPlayV::DoStop() {
    if (OnStop) OnStop(this);
}

void TMidiPlayV::DoBeat(TMidiEventItemVibrant* item) {
    CurrentBeat = item;
    if (OnVibrant) OnVibrant(this, item->Bar, item->Beat);
    if (Metronome.Enabled && Playing && PendingWait == 0)
        MetronomeNote(item->Beat == 0 ? Metronome.DownbeatSound : Metronome.BeatSound, true);
}

void TMidiPlayV::DoRhythm(TMidiEventItemRhythm* item) {
    CurrentRhythm = item;
    if (OnRhythm) OnRhythm(this, item->Numerator, item->Denominator, item->ClocksPerClick);
}

void TMidiPlayV::DoTempo(std::int32_t tempo) {
    CurrentTempo = tempo;
    const double rate = tempo == 0 ? 0.0 : 60000000.0 / tempo;
    if (OnTempo) OnTempo(this, rate);
}

void TMidiPlayV::DoLyric(const std::string& text) {
    CurrentLyric = text;
    if (OnLyric) OnLyric(this, text);
}

void TMidiPlayV::DoLcdStr(const std::string& text) {
    LcdText = text;
    if (OnLcdStr) OnLcdStr(this, text);
}

void TMidiPlayV::DoLcdDots(const TListIntItems* dots) {
    LcdDots = dots;
    if (OnLcdDot) OnLcdDot(this, dots);
}

void TMidiPlayV::MetronomeNote(const TMidiMetronomeSound& sound, bool on) {
    int channel;
    if (on) {
        channel = Metronome.Channel;
        MetronomeChannel = channel;
    } else {
        channel = MetronomeChannel;
    }
    SendChannelMsg(Metronome.Port, on ? 9 : 8, channel, sound.Note, sound.Velocity);
    MetronomeCurrent = sound;
    MetronomeSounding = on;
}

void TMidiPlayV::MetronomeStep(std::uint32_t elapsed) {
    if (!MetronomeSounding) return;
    if (!Metronome.Enabled) {
        MetronomeNote(MetronomeCurrent, false);
        return;
    }
    MetronomeCurrent.Duration -= static_cast<std::int32_t>(elapsed);
    if (MetronomeCurrent.Duration < 0) MetronomeNote(MetronomeCurrent, false);
}

}  // namespace midi
