// velmora-midi render: a song played by the real sequencer on the virtual clock into the
// built-in synthesizer, written as a 16-bit stereo WAV file, faster than real time.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "commands.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/synth.h"

namespace {

constexpr int kSynthDevice = 0;  // the built-in synthesizer's device number
constexpr int kTailMs = 2000;    // the release of the last notes

void put16(std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& f, std::uint32_t v) {
    put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 2);  // stereo
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate) * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(f);
}

}  // namespace

int renderCommand(const cli::Args& args) {
    const std::string& file = args.operands[0];
    const std::string& out = args.operands[1];
    plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
    try {
        plat::SynthRenderer renderer;
        midi::TMidiPlayV player;
        player.LoadFile(file);
        player.PlayDevices.Add(kSynthDevice, 1);
        if (!player.Open()) {
            std::fprintf(stderr, "velmora-midi: the synthesizer did not open\n");
            return 1;
        }
        player.SetPosition(0);
        player.SetVolume(127);
        player.Chase(true);
        if (!player.Start()) {
            std::fprintf(stderr, "velmora-midi: the player's timer did not start\n");
            return 1;
        }
        constexpr int rate = plat::SynthRenderer::kSampleRate;
        std::vector<std::int16_t> samples;
        std::vector<float> block;
        std::uint64_t framesDone = 0;
        const std::uint64_t start = plat::app().nowMs();
        std::uint64_t endAt = 0;
        // Five milliseconds of virtual time (one player period), then the audio of that time.
        for (;;) {
            plat::app().advance(5);
            const std::uint64_t now = plat::app().nowMs() - start;
            const std::uint64_t target = now * rate / 1000;
            const int frames = static_cast<int>(target - framesDone);
            block.resize(static_cast<std::size_t>(frames) * 2);
            renderer.render(block.data(), frames);
            for (float s : block)
                samples.push_back(
                    static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
            framesDone = target;
            if (endAt == 0 && !player.Playing) endAt = now + kTailMs;
            if (endAt != 0 && now >= endAt) break;
        }
        player.Stop();
        player.Close();
        plat::app().advance(0);
        for (const std::string& e : player.TakeTickErrors())
            std::fprintf(stderr, "velmora-midi: error while playing: %s\n", e.c_str());
        if (!writeWav(out, samples, rate)) {
            std::fprintf(stderr, "velmora-midi: %s: cannot write the file\n", out.c_str());
            return 1;
        }
        std::printf("%s: %.1f s of audio (song %.1f s)\n", out.c_str(),
                    static_cast<double>(framesDone) / rate, player.EndTime / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-midi: %s\n", e.what());
        return 1;
    }
    return 0;
}
