// SPDX-License-Identifier: MIT
// "Sand and Pages", the title music: a quiet waltz in A minor for harp, strings, flute, bass and
// brushes. The score is the tables below: one chord and one bar of melody per line.
#include <map>
#include <sstream>
#include <stdexcept>

#include "audio.h"
#include "image_files.h"
#include "midi_file.h"

namespace assetgen {
namespace {

const int kDivision = 480;       // ticks per quarter note
const int kBar = 3 * kDivision;  // 3/4
const int kEighth = kDivision / 2;

// Channels (0-based; 9 is the GM drum channel, "channel 10").
const int kHarp = 0, kStrings = 1, kFlute = 2, kBass = 3, kDrums = 9;

struct Bar {
    const char* chord;   // root and quality: "Am", "F", "G/B" (slash: bass note), "Esus"
    const char* melody;  // notes with lengths in eighths, "-" for a rest: "E5:3 D5:1 C5:1 B4:1"
    const char* marker;  // section name at this bar, or nullptr
};

// The score: an empty first bar for the synthesizer to settle after the reset, then the song.
const Bar kScore[] = {
    {"", "", nullptr},
    // Intro: harp alone, then the strings come in.
    {"Am", "-:6", "Intro"},
    {"F", "-:6", nullptr},
    {"Am", "-:6", nullptr},
    {"F", "-:6", nullptr},
    // A: the flute's tune.
    {"Am", "E5:3 D5:1 C5:1 B4:1", "A"},
    {"F", "C5:4 A4:2", nullptr},
    {"C", "G4:2 C5:2 E5:2", nullptr},
    {"G", "D5:6", nullptr},
    {"Am", "E5:3 F5:1 E5:1 D5:1", nullptr},
    {"F", "C5:2 A4:2 C5:2", nullptr},
    {"Dm", "F5:3 E5:1 D5:2", nullptr},
    {"E", "B4:4 G#4:2", nullptr},
    // A': bass and brushes join.
    {"Am", "E5:3 D5:1 C5:1 B4:1", "A2"},
    {"F", "C5:4 A4:2", nullptr},
    {"C", "G4:2 C5:2 G5:2", nullptr},
    {"G/B", "F5:4 E5:1 D5:1", nullptr},
    {"Am", "E5:4 C5:2", nullptr},
    {"Dm", "D5:2 F5:2 A5:2", nullptr},
    {"E", "G#5:3 F5:1 E5:1 D5:1", nullptr},
    {"Am", "C5:2 B4:1 A4:3", nullptr},
    // B: the strings swell; the tune climbs.
    {"F", "A5:3 G5:1 F5:2", "B"},
    {"G", "D5:4 B4:2", nullptr},
    {"Em", "E5:2 G5:2 B5:2", nullptr},
    {"Am", "A5:4 E5:2", nullptr},
    {"Dm", "F5:3 E5:1 D5:1 C5:1", nullptr},
    {"G", "B4:2 D5:2 G5:2", nullptr},
    {"C", "G5:3 F5:1 E5:2", nullptr},
    {"E", "E5:3 D5:1 B4:2", nullptr},
    // A'': the ocarina takes the tune, with a bend into the held note.
    {"Am", "A5:3 G5:1 E5:1 D5:1", "A3"},
    {"F", "C5:4 A4:2", nullptr},
    {"C", "G4:2 C5:2 E5:2", nullptr},
    {"G", "D5:4 E5:1 D5:1", nullptr},
    {"F", "C5:3 A4:1 C5:2", nullptr},
    {"Dm", "F5:3 E5:1 D5:2", nullptr},
    {"Esus", "E5:6", nullptr},
    {"E", "D5:2 C5:2 B4:2", nullptr},
    // Outro: slowing down, the tune sinks and rests on A.
    {"Am", "C5:3 B4:1 A4:2", "Outro"},
    {"F", "A4:6", nullptr},
    {"Dm", "F4:3 E4:1 D4:2", nullptr},
    {"E", "E4:4 G#4:2", nullptr},
    {"Am", "A4:6", nullptr},
    {"Am", "-:6", nullptr},
};
const int kBars = sizeof(kScore) / sizeof(kScore[0]);
const int kFirstOcarinaBar = 29, kBendBar = 35, kRitStart = 38;

int noteNumber(const std::string& n) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    auto it = base.find(n.at(0));
    if (it == base.end()) throw std::logic_error("bad note name in the score: " + n);
    int k = it->second;
    std::size_t i = 1;
    if (n.size() > i && n[i] == '#')
        ++k, ++i;
    else if (n.size() > i && n[i] == 'b')
        --k, ++i;
    return k + 12 * (std::stoi(n.substr(i)) + 1);
}

struct Chord {
    int root;  // MIDI note in octave 3
    int third, fifth;
    int bass;  // MIDI note in octave 2
};

Chord chordOf(const std::string& name) {
    std::string root = name.substr(0, 1);
    std::size_t i = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) root += name[1], ++i;
    int r = noteNumber(root + "3");
    std::string rest = name.substr(i), bass;
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        bass = rest.substr(slash + 1);
        rest = rest.substr(0, slash);
    }
    int third = rest == "m" ? 3 : rest == "sus" ? 5 : 4;
    int b = bass.empty() ? r - 12 : noteNumber(bass + "2");
    if (b > noteNumber("E2")) b -= 12;
    return {r, r + third, r + 7, b};
}

// Turns a bar's melody string into (start in eighths, length in eighths, key; -1 for a rest).
std::vector<std::tuple<int, int, int>> parseMelody(const char* s) {
    std::vector<std::tuple<int, int, int>> out;
    std::istringstream in(s);
    std::string tok;
    int at = 0;
    while (in >> tok) {
        auto colon = tok.find(':');
        int len = std::stoi(tok.substr(colon + 1));
        std::string n = tok.substr(0, colon);
        out.push_back({at, len, n == "-" ? -1 : noteNumber(n)});
        at += len;
    }
    if (at != 0 && at != 6)
        throw std::logic_error(std::string("a bar of the score is not 6 eighths: ") + s);
    return out;
}

}  // namespace

void writeTitleSong(const std::string& path) {
    MidiTrack conductor, harp, strings, flute, bass, drums;
    auto bar0 = [](int b) { return static_cast<std::uint32_t>(b * kBar); };

    // Conductor: GS reset, names, metre, key, tempo with a ritardando at the end, section markers.
    conductor.sysex(0, {0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7});
    conductor.text(0, 0x03, "Sand and Pages");
    conductor.text(0, 0x02, "Velmora title music");
    conductor.meta(0, 0x58, {3, 2, 24, 8});  // 3/4, metronome every quarter
    conductor.meta(0, 0x59, {0, 1});         // A minor
    conductor.tempo(0, 76);
    const double rit[] = {72, 66, 60, 52, 46};
    for (int i = 0; i < 5 && kRitStart + i < kBars; ++i)
        conductor.tempo(bar0(kRitStart + i) + (i == 0 ? 0 : kDivision), rit[i]);
    for (int b = 0; b < kBars; ++b)
        if (kScore[b].marker) conductor.text(bar0(b), 0x06, kScore[b].marker);

    // Set-up of each part in the empty first bar, after the reset has settled.
    auto setup = [&](MidiTrack& t, const char* name, int ch, int bank, int prog, int vol, int pan,
                     int rev) {
        t.text(0, 0x03, name);
        t.program(240, ch, bank, 0, prog);
        t.control(250, ch, 7, vol);   // CC7: channel volume
        t.control(250, ch, 10, pan);  // CC10: pan
        t.control(250, ch, 11, 100);  // CC11: expression
        t.control(250, ch, 91, rev);  // CC91: reverb send
        t.control(250, ch, 93, 20);   // CC93: chorus send
    };
    setup(harp, "Harp", kHarp, 0, 46, 112, 44, 70);          // Orchestral Harp
    setup(strings, "Strings", kStrings, 0, 49, 96, 80, 90);  // String Ensemble 2
    setup(flute, "Flute", kFlute, 0, 73, 110, 64, 80);       // Flute
    setup(bass, "Bass", kBass, 0, 32, 104, 60, 40);          // Acoustic Bass
    setup(drums, "Brushes", kDrums, 0, 0, 74, 70, 60);       // Standard kit, played softly
    bass.control(250, kBass, 11, 90);

    for (int b = 1; b < kBars; ++b) {
        const Bar& bar = kScore[b];
        std::uint32_t t0 = bar0(b);
        bool outro = b >= kRitStart;
        if (*bar.chord) {
            Chord ch = chordOf(bar.chord);
            // Harp: rolling arpeggio under a sustain pedal changed at each bar.
            harp.control(t0, kHarp, 64, 0);
            harp.control(t0 + 12, kHarp, 64, 100);  // CC64: sustain pedal
            int pattern[6] = {ch.root - 12, ch.fifth - 12, ch.root, ch.third, ch.fifth, ch.third};
            bool lastBars = b >= kBars - 2;
            for (int i = 0; i < 6; ++i) {
                if (lastBars && i > 0 && b == kBars - 1) break;
                int vel = (i == 0 ? 70 : 52) + (i == 3 ? 6 : 0) - (outro ? 8 : 0);
                harp.note(t0 + i * kEighth, kEighth * (6 - i), kHarp, pattern[i], vel);
            }
            if (b == kBars - 1) {  // the final chord, spread upward
                const int spread[5] = {ch.root - 12, ch.fifth - 12, ch.root, ch.third,
                                       ch.root + 12};
                for (int i = 0; i < 5; ++i)
                    harp.note(t0 + i * 60, kBar * 2, kHarp, spread[i], 60 - i * 3);
            }
            // Strings: a soft pad from bar 3, with expression swells bar by bar and a big one in B.
            if (b >= 3) {
                int top = ch.third + 12;
                for (int k : {ch.root, ch.fifth, top}) strings.note(t0, kBar, kStrings, k, 56);
                bool swellSection = b >= 21 && b <= 28;
                int lo = swellSection ? 70 : 58, hi = swellSection ? 118 : 84;
                for (int s = 0; s < 12; ++s) {
                    float x = s / 11.0f;
                    float shape = x < 0.5f ? x * 2 : (1 - x) * 2;
                    strings.control(t0 + s * kBar / 12, kStrings, 11,
                                    lo + static_cast<int>((hi - lo) * shape));
                }
            }
            // Bass from A' on: root on the downbeat, fifth on beat three.
            if (b >= 13) {
                bass.note(t0, kDivision * 2 - 20, kBass, ch.bass, 74);
                bass.note(t0 + 2 * kDivision, kDivision - 20, kBass, ch.bass + 7, 58);
            }
            // Brushes: a shaker on the off-beats and a soft brush on beat two, from A' to the
            // outro.
            if (b >= 13 && b < kRitStart + 1) {
                for (int i = 0; i < 6; ++i)
                    drums.note(t0 + i * kEighth, 60, kDrums, 70, i % 2 ? 42 : 30);  // Maracas
                drums.note(t0 + kDivision, 90, kDrums, 38, 24);      // snare, barely touched
                if (b % 4 == 1) drums.note(t0, 90, kDrums, 35, 40);  // soft kick at phrase starts
            }
        }
        // Melody.
        if (b == kFirstOcarinaBar) flute.program(t0 - 10, kFlute, 0, 0, 79);  // Ocarina
        for (auto [at, len, key] : parseMelody(bar.melody)) {
            if (key < 0) continue;
            std::uint32_t start = t0 + at * kEighth;
            std::uint32_t dur = len * kEighth - (len >= 4 ? 30 : 15);
            int vel = 78 + (at == 0 ? 8 : 0) - (outro ? 10 : 0);
            if (b == kBendBar) {
                // A gentle bend up into the held note, and a breath of vibrato-like swell.
                flute.pitchBend(start, kFlute, 8192 - 1200);
                for (int s = 1; s <= 16; ++s)
                    flute.pitchBend(start + s * 20, kFlute, 8192 - 1200 + s * 75);
                flute.pitchBend(start + 340, kFlute, 8192);
            }
            flute.note(start, dur, kFlute, key, vel);
        }
        // Flute expression: breathe in over each bar of the tune.
        if (b >= 5) {
            for (int s = 0; s < 6; ++s)
                flute.control(t0 + s * kEighth, kFlute, 11, 92 + (s < 3 ? s * 6 : (5 - s) * 6));
        }
    }
    std::uint32_t end = bar0(kBars) + kBar;
    harp.control(end, kHarp, 64, 0);
    std::vector<MidiTrack> tracks = {conductor, harp, strings, flute, bass, drums};
    tracks[0].text(end + 20, 0x06, "End");
    writeFile(path, encodeMidiFile(tracks, kDivision));
}

}  // namespace assetgen
