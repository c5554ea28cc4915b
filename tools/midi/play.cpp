// SPDX-License-Identifier: MIT
// velmora-midi play: a song in real time through the MIDI mapper (or the device --out names),
// with a one-line progress display on a terminal. Typed on a terminal, keys steer the player
// (steering.h); Ctrl-C stops it cleanly (all notes off, reset, close), and the terminal is
// always given back as it was (raw_terminal.h).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "cli/i18n.h"
#include "cli/programs.h"
#include "commands.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/audio_output.h"
#include "platform/diagnostics.h"
#include "platform/midi_out.h"
#include "raw_terminal.h"
#include "realtime_backend.h"
#include "steering.h"

namespace {

std::atomic<bool> interrupted{false};
extern "C" void onInterrupt(int) { interrupted = true; }

// What the player reports on its timer thread, read by the progress line.
struct Progress {
    std::atomic<double> bpm{120.0};
    std::atomic<int> bar{0};
    std::atomic<int> beat{0};
    std::mutex lyricMutex;
    std::string lyric;
};

// --out takes what VELMORA_MIDI_OUT takes: synth, record or an ALSA port CLIENT:PORT.
bool validDevice(const std::string& d) {
    return d == "synth" || d == "record" || d.find(':') != std::string::npos;
}

}  // namespace

int playCommand(const cli::Args& args) {
    const std::string& file = args.operands[0];
    const SongChoices choices = songChoices(args);
    if (!choices.ok) return 2;
    const int volume = choices.volume;
    const int from = choices.fromMs;
    const bool loop = args.has("loop");
    if (args.has("out")) {
        const std::string out = args.text("out");
        if (!validDevice(out))
            return cli::usageError(cli::velmoraMidi(),
                                   "--out takes synth, record or CLIENT:PORT, not '" + out + "'");
        // The MIDI mapper opens the device this names; set before any device or thread starts.
        ::setenv("VELMORA_MIDI_OUT", out.c_str(), 1);
    }

    plat::setSynthOptions(choices.synth);
    plat::app().setBackend(std::make_unique<RealTimeBackend>());
    midi::TMidiPlayV player;
    if (!loadSong(player, file)) return 1;
    Progress progress;
    progress.bpm = 60000000.0 / player.CurrentTempo;
    player.OnTempo = [&](midi::TMidiPlayV*, double bpm) { progress.bpm = bpm; };
    player.OnVibrant = [&](midi::TMidiPlayV*, int bar, int beat) {
        progress.bar = bar;
        progress.beat = beat;
    };
    player.OnLyric = [&](midi::TMidiPlayV*, const std::string& text) {
        std::lock_guard lock(progress.lyricMutex);
        progress.lyric = text;
    };
    player.PlayDevices.Add(plat::MIDI_MAPPER, 1);
    // A player is there to be heard: no device, or no sound card behind the synthesizer, ends
    // it (the device has said why) instead of playing to nowhere.
    plat::AudioOutput::instance().setSilentFallback(false);
    if (!player.Open()) {
        plat::diagnostic(_("the MIDI device did not open"));
        player.Close();
        return 1;
    }
    if (const std::string why = plat::AudioOutput::instance().failure(); !why.empty()) {
        plat::diagnostic(_("cannot open a sound device") + (" (" + why + ")"));
        player.Close();
        return 1;
    }
    player.SetPosition(from);
    player.SetVolume(volume);
    player.Chase(true);
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    std::signal(SIGHUP, onInterrupt);
    std::signal(SIGQUIT, onInterrupt);
    if (!player.Start()) {
        plat::diagnostic(_("the player's timer did not start"));
        player.Close();
        return 1;
    }
    // Keys only from a terminal; the progress line, with its carriage returns and erase to the
    // end of the line, only to one, never into a file or a pipe.
    RawTerminal keyboard(STDIN_FILENO);
    KeyDecoder keys;
    Steering steering(player);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    plat::setProgressLineShown(terminal);  // the synthesizer's warnings wipe it first
    while (!interrupted && !steering.quit()) {
        plat::app().processMessages();  // long messages come back here
        for (Key k : keys.feed(keyboard.read())) steering.press(k);
        if (!player.Playing && !steering.paused()) {  // the song came to its end
            if (!loop) break;
            player.SetPosition(0);
            player.Chase(true);
            player.Start();
        }
        if (terminal) {
            std::string lyric;
            {
                std::lock_guard lock(progress.lyricMutex);
                lyric = progress.lyric;
            }
            std::fprintf(
                stderr, "\r%7.1f s of %.1f s  tempo %6.1f  bar %3d beat %d  volume %3d%s  %s\033[K",
                player.PlayTime.load() / 1000.0, player.EndTime / 1000.0, progress.bpm.load(),
                progress.bar.load() + 1, progress.beat.load() + 1, player.Volume.load(),
                steering.paused() ? "  paused" : "", printable(lyric).c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    player.Stop();
    player.AllNotesOff();
    player.Close();
    plat::app().processMessages();
    plat::setProgressLineShown(false);
    std::fprintf(stderr, "%s%s\n", terminal ? "\n" : "",
                 interrupted || steering.quit() ? _("stopped") : _("end of song"));
    for (const std::string& e : player.TakeTickErrors())
        plat::diagnostic(_("error while playing: ") + e);
    return 0;
}
