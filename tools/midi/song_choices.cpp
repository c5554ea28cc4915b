// SPDX-License-Identifier: MIT
// The choices play and render share: where to start, the volume and the synthesizer's make.
#include <cstdlib>

#include "cli/programs.h"
#include "audio_file.h"
#include "cli/i18n.h"
#include "commands.h"
#include "song_time.h"

// Starts from the defaults of SongChoices and overwrites them option by option. The first value
// refused is reported through usageError and returned at once with ok false, so the options after
// it stay unread.
SongChoices songChoices(const cli::Args& args) {
    SongChoices c;
    auto refuse = [&](const std::string& message) {
        cli::usageError(cli::velmoraMidi(), message);
        c.ok = false;
        return c;
    };
    c.volume = static_cast<int>(args.integer("volume", 127));
    if (args.has("from")) {
        const std::string from = args.text("from");
        const auto ms = parseSongTime(from);
        if (!ms) return refuse(_("--from takes milliseconds or a time such as 1:30, not ") + ("'" + from + "'"));
        c.fromMs = *ms;
    }
    c.synth.soundFont = args.text("soundfont");
    // 0 stands for no rate given; render then falls back to the synthesizer's own rate.
    c.synth.sampleRate = static_cast<int>(args.integer("rate", 0));
    if (args.has("gain")) {
        const std::string gain = args.text("gain");
        char* end = nullptr;
        const double g = std::strtod(gain.c_str(), &end);
        // Text left after the number, as in 2x, is refused. The negated range test also refuses
        // nan, which fails both comparisons.
        if (gain.empty() || *end != '\0' || !(g >= 0 && g <= 10))
            return refuse(_("--gain takes a number from 0 to 10, not ") + ("'" + gain + "'"));
        c.synth.gain = g;
    }
    if (args.has("format") && !AudioFile::formatFor("", args.text("format")))
        return refuse(_("--format takes wav, flac or ogg, not ") + ("'" + args.text("format") + "'"));
    return c;
}
