// velmora-midi play: a song in real time through the MIDI mapper, with a one-line progress
// display on a terminal; Ctrl-C stops it cleanly (all notes off, reset, close).
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "commands.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/midi_out.h"
#include "realtime_backend.h"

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

}  // namespace

int playCommand(const cli::Args& args) {
    const std::string& file = args.operands[0];
    const int volume = static_cast<int>(args.integer("volume", 127));
    const int from = static_cast<int>(args.integer("from", 0));

    plat::app().setBackend(std::make_unique<RealTimeBackend>());
    midi::TMidiPlayV player;
    try {
        player.LoadFile(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-midi: %s\n", e.what());
        return 1;
    }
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
    if (!player.Open()) std::fprintf(stderr, "velmora-midi: the MIDI mapper did not open\n");
    player.SetPosition(from);
    player.SetVolume(volume);
    player.Chase(true);
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    if (!player.Start()) {
        std::fprintf(stderr, "velmora-midi: the player's timer did not start\n");
        player.Close();
        return 1;
    }
    // The progress line rewrites itself with a carriage return and an erase to the end of the
    // line: only for a terminal, never into a file or a pipe.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    while (player.Playing && !interrupted) {
        plat::app().processMessages();  // long messages come back here
        if (terminal) {
            std::string lyric;
            {
                std::lock_guard lock(progress.lyricMutex);
                lyric = progress.lyric;
            }
            std::fprintf(stderr, "\r%7.1f s of %.1f s  tempo %6.1f  bar %3d beat %d  %s\033[K",
                         player.PlayTime.load() / 1000.0, player.EndTime / 1000.0,
                         progress.bpm.load(), progress.bar.load() + 1, progress.beat.load() + 1,
                         printable(lyric).c_str());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    player.Stop();
    player.AllNotesOff();
    player.Close();
    plat::app().processMessages();
    std::fprintf(stderr, "%s%s\n", terminal ? "\n" : "", interrupted ? "stopped" : "end of song");
    for (const std::string& e : player.TakeTickErrors())
        std::fprintf(stderr, "velmora-midi: error while playing: %s\n", e.c_str());
    return 0;
}
