// SPDX-License-Identifier: MIT
// velmora-midi render: a song played by the real sequencer on the virtual clock into the
// built-in synthesizer, faster than real time, and written as it is rendered to a WAV, FLAC or
// Ogg Vorbis file (audio_file.h). The output is opened before anything is rendered, so that a
// file that cannot be written is said at once.
#include <cstdio>
#include <exception>
#include <vector>

#include "audio_file.h"
#include "cli/i18n.h"
#include "commands.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/diagnostics.h"
#include "platform/synth.h"

namespace {

constexpr int kSynthDevice = 0;  // the built-in synthesizer's device number
constexpr int kTailMs = 2000;    // the release of the last notes

}  // namespace

int renderCommand(const cli::Args& args) {
    const std::string& file = args.operands[0];
    const std::string& out = args.operands[1];
    const SongChoices choices = songChoices(args);
    if (!choices.ok) return 2;
    plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
    midi::TMidiPlayV player;
    if (!loadSong(player, file)) return 1;
    try {
        // The output first: a file that cannot be written is said before the sound font loads.
        const int rate = choices.synth.sampleRate ? choices.synth.sampleRate
                                                  : plat::SynthRenderer::kSampleRate;
        AudioFile audio(out, args.text("format"), rate);
        plat::setSynthOptions(choices.synth);
        plat::SynthRenderer renderer;
        player.PlayDevices.Add(kSynthDevice, 1);
        if (!player.Open()) {
            plat::diagnostic(_("the synthesizer did not open"));
            return 1;
        }
        player.SetPosition(choices.fromMs);
        player.SetVolume(choices.volume);
        player.Chase(true);
        if (!player.Start()) {
            plat::diagnostic(_("the player's timer did not start"));
            return 1;
        }
        std::vector<float> block;
        std::uint64_t framesDone = 0;
        const std::uint64_t start = plat::app().nowMs();
        std::uint64_t endAt = 0;
        // Five milliseconds of virtual time (one player period), then the audio of that time.
        for (;;) {
            plat::app().advance(5);
            const std::uint64_t now = plat::app().nowMs() - start;
            const std::uint64_t target = now * static_cast<std::uint64_t>(rate) / 1000;
            const int frames = static_cast<int>(target - framesDone);
            block.resize(static_cast<std::size_t>(frames) * 2);
            renderer.render(block.data(), frames);
            audio.write(block.data(), frames);
            framesDone = target;
            if (endAt == 0 && !player.Playing) endAt = now + kTailMs;
            if (endAt != 0 && now >= endAt) break;
        }
        player.Stop();
        player.Close();
        plat::app().advance(0);
        for (const std::string& e : player.TakeTickErrors())
            plat::diagnostic(_("error while playing: ") + e);
        audio.finish();
        // What was written, on standard error when the sound itself goes to standard output.
        std::fprintf(out == "-" ? stderr : stdout, _("%s: %.1f s of audio (song %.1f s)\n"),
                     out == "-" ? _("standard output") : out.c_str(),
                     static_cast<double>(framesDone) / rate, player.EndTime / 1000.0);
    } catch (const std::exception& e) {
        plat::diagnostic(e.what());
        return 1;
    }
    // The sound font and the synthesizer go before the program ends: the libraries' finalizers
    // at exit page in some of their code, which would otherwise come on top of all of it.
    plat::releaseSynth();
    return 0;
}
