// SPDX-License-Identifier: MIT
// A snapshot of the whole game: every field of TForm1 that the game reads, the state of its
// controls (what they show, where, in which order), its timers and its music. Taking one
// changes nothing; restoring one puts the game back exactly where it stood, so that it goes
// on from there as if it had never left.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_fields.h"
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

// The game's fields (game/game_fields.h), and what stands around them.
struct Snapshot : GameFields {
    // Whether each of the four timers runs: scrolltimer, titletimer, comtimer, miditimer.
    std::array<bool, 4> timers{};
    // Every control, bottom first (the stacking order).
    std::vector<ControlState> controls;
    MusicState music;
    // What identifies the text of the script in the line buffer (scriptDigest), when one is
    // loaded; empty when not known (a save of the first version).
    std::string scriptDigest;
};

// How a restore went: what is wrong and with which field when it was refused ("storyno",
// "timers", "music", "control Bg"), or a warning when it was done otherwise than saved.
struct Restored {
    std::string error, field, warning;
};

// The names of the timers, in the order of Snapshot::timers.
extern const std::array<const char*, 4> kTimerNames;

// Whether the game stands at a moment that can be kept: a game under way (not the title), the
// window open, and no page being typed (its text would be cut in half).
bool canSnapshot(const TForm1& form, std::string& why);

Snapshot takeSnapshot(const TForm1& form);

// Puts the game back where `snap` stood. First checks, before anything changes, that every
// field holds a value the game can reach (game/state_check.h), that the controls fit this
// game's window and stand where the game's own code lays them (in action mode the place is laid
// by the game's own code on a window of its own, and its exits and icons must come out as
// saved), and that the script it was in can still be read; when not, returns false with
// `out.error` and `out.field` set and the game is as it was. When the script of a conversation
// or a narration has changed since (its digest differs), the game goes on from that
// conversation's or chapter's first page, with `out.warning` saying so. A picture or the song
// that cannot be read any more is reported as an error of its own (naming the file) and the
// rest is restored all the same.
bool restoreSnapshot(TForm1& form, const Snapshot& snap, Restored& out);

// Puts the game back where a snapshot it took of itself in this run stood (the title as at
// start-up), without the checks a snapshot read from a file needs: it may hold moments a save
// never does, such as the title. Its script is read again; a script that cannot be read throws.
void restoreOwnSnapshot(TForm1& form, const Snapshot& snap);

// An asset or script name a snapshot may carry: no folder separator and no control byte, so
// that "files/" + name + ".jpg" names nothing outside the game's folders.
bool isPlainName(const std::string& name);

}  // namespace game
