// velmora-midi dump: every item of a loaded song, one tab-separated line each, and a summary.
#include <cstdio>
#include <exception>
#include <string>

#include "commands.h"
#include "midi/midi_play_v.h"
#include "platform/text.h"

std::string printable(const std::string& sjis) {
    std::string out;
    for (char c : plat::sjisToUtf8(sjis)) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

int dumpCommand(const cli::Args& args) {
    const std::string& file = args.operands[0];
    midi::TMidiPlayV player;
    if (!loadSong(player, file)) return 1;
    std::string out = "index\ttick\ttime\ttrack\tkind\tclass\twait\ttext\n";
    for (int i = 0; i < player.Events.Count(); ++i) {
        const midi::TMidiEventItemStanderd* e = player.Events[i];
        out += std::to_string(e->Index) + '\t' + std::to_string(e->Tick) + '\t' +
               std::to_string(e->Time) + '\t' + std::to_string(e->Track) + '\t' +
               std::to_string(e->Kind) + '\t' + e->ClassName() + '\t' + std::to_string(e->Wait) +
               '\t' + printable(e->DisplayText()) + '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    out += "format=" + std::to_string(player.Format) +
           "\ttracks=" + std::to_string(player.TrackCount) +
           "\tdivision=" + std::to_string(player.Division) +
           "\tend_tick=" + std::to_string(player.EndTick) +
           "\tend_time=" + std::to_string(player.EndTime) +
           "\ttempo=" + std::to_string(player.TempoItems.Count()) +
           "\ttime_signature=" + std::to_string(player.RhythmItems.Count()) +
           "\tlyric=" + std::to_string(player.LyricItems.Count()) +
           "\tmarker=" + std::to_string(player.MarkerItems.Count()) +
           "\tbeat=" + std::to_string(player.BeatItems.Count()) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
