// SPDX-License-Identifier: MIT
// The player's side of the port configuration: what items record, what a chase sends, and
// the master volume.
#include <algorithm>

#include "midi/midi_play_v.h"

namespace midi {

namespace {
// A data byte: a master volume above 127 can scale a value past 127.
std::int32_t sentValue(const TMidiPortConfigControl& control) {
    return std::clamp(EffectiveValue(control), 0, 127);
}
}  // namespace

TMidiPortConfigChannel& TMidiPlayV::ChannelOfTrack(int track, int status) {
    return PortConfigs.Configs(PortOfTrack(track)).Channels[static_cast<std::size_t>(status & 15)];
}

void TMidiPlayV::ApplyControl(int track, int status, int controller, int value) {
    TMidiPortConfigChannel& ch = ChannelOfTrack(track, status);
    if (controller == 0)
        SetLow7(ch.Tone.Bank, value);
    else if (controller == 32)
        SetHigh7(ch.Tone.Bank, value);
    else if (controller >= 0 && controller < kControlCount)
        ch.Controls[static_cast<std::size_t>(controller)].Value = value;
}

void TMidiPlayV::ApplyProgram(int track, int status, int program) {
    ChannelOfTrack(track, status).Tone.Program = program;
}

void TMidiPlayV::ApplyPitchBend(int track, int status, int low, int high) {
    TMidiPortConfigChannel& ch = ChannelOfTrack(track, status);
    SetLow7(ch.PitchBend, low);
    SetHigh7(ch.PitchBend, high);
}

void TMidiPlayV::ResetPortConfig(int track) {
    TMidiPortConfig& config = PortConfigs.Configs(PortOfTrack(track));
    for (TMidiPortConfigChannel& ch : config.Channels) {
        ch.Tone.Program = 0;
        ch.Tone.Bank.Data = 0;
        for (TMidiPortConfigControl& c : ch.Controls) c.Value = 0;
        ch.Controls[7].Value = 100;   // volume
        ch.Controls[10].Value = 64;   // pan
        ch.Controls[11].Value = 127;  // expression
    }
}

void TMidiPlayV::SendConfigDiff(const TMidiPortConfigs& oldConfigs,
                                const TMidiPortConfigs& newConfigs) {
    for (int p = 0; p < Handles.Count(); ++p) {
        if (p >= oldConfigs.Count() || p >= newConfigs.Count()) break;  // no song on that port
        const TMidiPortConfig& oc = oldConfigs.Configs(p);
        const TMidiPortConfig& nc = newConfigs.Configs(p);
        for (int c = 0; c < 16; ++c) {
            const TMidiPortConfigChannel& o = oc.Channels[static_cast<std::size_t>(c)];
            const TMidiPortConfigChannel& n = nc.Channels[static_cast<std::size_t>(c)];
            if (o.Tone.Program != n.Tone.Program || o.Tone.Bank != n.Tone.Bank) {
                SendChannelMsg(p, 11, c, 0, n.Tone.Bank.Low7());    // bank select
                SendChannelMsg(p, 11, c, 32, n.Tone.Bank.High7());  // bank select, low byte
                SendChannelMsg(p, 12, c, n.Tone.Program, 0);        // program change
            }
            // 120-127 are channel mode messages (all sound off, reset all controllers, all
            // notes off, ...): sending them as remembered values would act, not restore.
            for (int k = 0; k < 120; ++k) {
                const auto& nk = n.Controls[static_cast<std::size_t>(k)];
                if (o.Controls[static_cast<std::size_t>(k)].Value != nk.Value)
                    SendChannelMsg(p, 11, c, k, sentValue(nk));
            }
            if (o.PitchBend != n.PitchBend)
                SendChannelMsg(p, 14, c, n.PitchBend.Low7(), n.PitchBend.High7());
        }
    }
}

void TMidiPlayV::SetVolume(int volume) {
    volume = std::clamp(volume, 0, 255);
    Volume = volume;
    // The timer is held for the whole change so that no tick meets a half-changed model. The
    // song's clock and the timer's periods go on meanwhile: the next tick comes when it would
    // have, counts the held time and plays what fell due in it, as after any late tick (a fade
    // holds it every 80 ms).
    const bool was = Timer.Enabled();
    Timer.SetEnabledKeepingClock(false);
    SetControlMode(7, volume, 1);
    ResendVolume();
    // A song that ended meanwhile stays ended.
    if (was && Playing) Timer.SetEnabledKeepingClock(true);
}

void TMidiPlayV::SetControlMode(int controller, int param, int mode) {
    if (controller < 0 || controller >= kControlCount) return;
    for (int p = 0; p < PortConfigs.Count(); ++p)
        for (TMidiPortConfigChannel& ch : PortConfigs.Configs(p).Channels) {
            ch.Controls[static_cast<std::size_t>(controller)].Param = param;
            ch.Controls[static_cast<std::size_t>(controller)].Mode = static_cast<std::uint8_t>(mode);
        }
}

void TMidiPlayV::ResendVolume() {
    const bool was = Timer.Enabled();
    Timer.SetEnabledKeepingClock(false);
    for (int p = 0; p < Handles.Count() && p < PortConfigs.Count(); ++p)
        for (int c = 0; c < 16; ++c)
            SendChannelMsg(p, 11, c, 7,  // controller 7: channel volume
                           sentValue(PortConfigs.Configs(p).Channels[static_cast<std::size_t>(c)]
                                         .Controls[7]));
    if (was && Playing) Timer.SetEnabledKeepingClock(true);
}

void TMidiPlayV::SendControl(int track, int status, int controller, int value) {
    ApplyControl(track, status, controller, value);
    const int handle = HandleOfTrack(track);
    if (handle == -1) return;
    const TMidiPortConfigChannel& ch = ChannelOfTrack(track, status);
    std::int32_t sent;
    if (controller == 0)
        sent = ch.Tone.Bank.Low7();  // bank select lives in the tone, not in the controls
    else if (controller == 32)
        sent = ch.Tone.Bank.High7();
    else if (controller >= 0 && controller < kControlCount)
        sent = sentValue(ch.Controls[static_cast<std::size_t>(controller)]);
    else
        return;
    plat::midiOutShortMsg(handle, static_cast<std::uint32_t>(status & 0xFF) |
                                      (static_cast<std::uint32_t>(controller & 0x7F) << 8) |
                                      (static_cast<std::uint32_t>(sent) << 16));
}

}  // namespace midi
