// A snapshot of the whole game: every field of TForm1 that the game reads, the state of its
// controls (what they show, where, in which order), its timers and its music. Taking one
// changes nothing; restoring one puts the game back exactly where it stood, so that it goes
// on from there as if it had never left.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture.h"

class TForm1;

namespace game {

// One control as it stands. Strings are Shift-JIS, as the game's own.
struct ControlState {
    std::string name;
    bool visible = false;
    bool enabled = false;
    int left = 0, top = 0, width = 0, height = 0;
    bool isLabel = false;  // a label: caption, colour and style count
    std::string caption;
    plat::Pixel colour = 0;
    bool bold = false;
    bool isImage = false;  // a picture: its asset name and whether it sizes itself
    std::string picture;
    bool autoSize = false;
};

// The music: the song last started, where it stands and whether it plays.
struct MusicState {
    std::string name;
    bool playing = false;       // sounding, or held by the pause and to go on after it
    std::int32_t position = 0;  // ms into the song
    std::int32_t volume = 0;    // the player's master volume, 0 to 127
};

struct Snapshot {
    // Integers, booleans and strings of the form, by the names the game gives them.
    std::int32_t mesline = 0, storyno = 0, placeno = 0, storystep = 0;
    std::int32_t exit_u = 0, exit_r = 0, exit_d = 0, exit_l = 0;
    std::int32_t scrollcount = 0, scrollcount_s = 0, titlescroll = 0, titletick = 0;
    std::int32_t captiontop = 0, midifade = 0;
    bool mesloaded = false, storymode = false, scrollfade = false;
    std::string mesname, mode, bgname, midiname;
    std::array<std::int32_t, 51> flags{};  // [1] .. [50]
    std::array<std::int32_t, 5> comcount{};
    std::array<bool, 5> comhover{};
    // Whether each of the four timers runs: scrolltimer, titletimer, comtimer, miditimer.
    std::array<bool, 4> timers{};
    // Every control, bottom first (the stacking order).
    std::vector<ControlState> controls;
    MusicState music;
};

// The names of the timers, in the order of Snapshot::timers.
extern const std::array<const char*, 4> kTimerNames;

// Whether the game stands at a moment that can be kept: a game under way (not the title), the
// window open, and no page being typed (its text would be cut in half).
bool canSnapshot(const TForm1& form, std::string& why);

Snapshot takeSnapshot(const TForm1& form);

// Puts the game back where `snap` stood. First checks, before anything changes, that the
// snapshot fits this game's window (the same controls, plain names) and that the script it was
// in can still be read; when not, returns false with `error` set and the game is as it was.
// A picture or the song that cannot be read any more is reported as an error of its own
// (naming the file) and the rest is restored all the same.
bool restoreSnapshot(TForm1& form, const Snapshot& snap, std::string& error);

// An asset or script name a snapshot may carry: no folder separator and no control byte, so
// that "files/" + name + ".jpg" names nothing outside the game's folders.
bool isPlainName(const std::string& name);

}  // namespace game
