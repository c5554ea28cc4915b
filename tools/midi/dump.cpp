// SPDX-License-Identifier: MIT
// velmora-midi dump: every item of a loaded song, one tab-separated line each, and a summary.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "commands.h"
#include "midi/event_item_long.h"
#include "midi/event_kind.h"
#include "midi/midi_play_v.h"
#include "platform/text.h"

namespace {

// The meta event type of an item of this kind; -1 for one the reader keeps no type for.
int metaType(int kind) {
    switch (kind) {
        case midi::kind::SequenceNumber: return 0x00;
        case midi::kind::Text: return 0x01;
        case midi::kind::Copyright: return 0x02;
        case midi::kind::TrackName: return 0x03;
        case midi::kind::InstrumentName: return 0x04;
        case midi::kind::Lyric: return 0x05;
        case midi::kind::Marker: return 0x06;
        case midi::kind::CuePoint: return 0x07;
        case midi::kind::Port: return 0x21;
        case midi::kind::EndOfTrack: return 0x2F;
        case midi::kind::Tempo: return 0x51;
        case midi::kind::Meta52: return 0x52;
        case midi::kind::TimeSignature: return 0x58;
        case midi::kind::KeySignature: return 0x59;
        default: return -1;
    }
}

// A meta event as it stands in the file: FF, its type, its length (a variable-length number)
// and its data bytes; the items keep the data without the type and length.
std::string metaText(const midi::TMidiEventItemLong& e) {
    const int type = metaType(e.Kind);
    std::string s = "FF ";
    s += type < 0 ? "?? " : midi::HexByte(type) + ' ';
    const auto length = static_cast<std::uint32_t>(e.Bytes.Count() - 1);
    std::string lengthBytes;
    for (int shift = 28; shift > 0; shift -= 7)
        if (length >> shift) lengthBytes += midi::HexByte(static_cast<int>(((length >> shift) & 0x7F) | 0x80)) + ' ';
    lengthBytes += midi::HexByte(static_cast<int>(length & 0x7F));
    s += lengthBytes;
    for (int i = 1; i < e.Bytes.Count(); ++i) s += ' ' + midi::HexByte(e.Bytes.Values(i));
    return s;
}

// The text column: what the item shows, with the type and length put back for a meta event
// that shows its bytes (the plain long item; tempo, names, lyrics and the like show words).
std::string itemText(const midi::TMidiEventItemStanderd& e) {
    if (std::string_view(e.ClassName()) == "TMidiEventItemLong") {
        const auto& item = static_cast<const midi::TMidiEventItemLong&>(e);
        if (item.Bytes.Count() > 0 && item.Bytes.Values(0) == 0xFF) return metaText(item);
    }
    return printable(e.DisplayText());
}

}  // namespace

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
               '\t' + itemText(*e) + '\n';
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
