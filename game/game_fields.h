// The game's state, described once: every field of TForm1 that the game's code reads, with its
// name in files and tools, the save version it appeared in, where it is kept, and the values the
// game can reach. `syncFields` walks the list; saving, loading, the snapshot, velmora-drive's
// `set` and the story search's snapshot are all made from it, so adding a field is one line here
// (and the field itself, in TForm1 and GameFields).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace game {

// What a field's values are judged by, beyond its bounds: rules that need the rest of the state
// or the game's data (game/state_check.cpp).
enum class Reach {
    Any,      // every value of its kind
    Range,    // from lo to hi
    Mode,     // "story", "mes" or "koudou" in a save; "title" only before a game
    Chapter,  // one of the narrated chapters (2 to 5)
    Step,     // 0 to the last step of the chapter in storyno
    Place,    // a place of the place table (1 to 14)
    Exit,     // what the place table gives for placeno and the flags
    Line,     // 0 to the number of lines of the script in mesname
    Script,   // a script that can be read, when mesloaded
    Picture,  // empty or a picture that can be read
    Song,     // empty or a song name
};

// Where a field is kept besides the form: in the save file, in the story search's snapshot.
enum Keep : unsigned { kInSave = 1, kInSearch = 2, kEverywhere = kInSave | kInSearch };

struct Field {
    const char* name;
    Reach reach = Reach::Any;
    std::int32_t lo = 0, hi = 0;  // for Reach::Range, and the elements of a number array
    unsigned keep = kEverywhere;
    int since = 1;  // the save version it appeared in
};

// The fields as a plain value: what a save or a snapshot holds of the game. The same names as
// TForm1's, so that one list serves both.
struct GameFields {
    std::string mode;
    std::int32_t storyno = 0, storystep = 0, placeno = 0;
    std::int32_t exit_u = 0, exit_r = 0, exit_d = 0, exit_l = 0;
    std::string mesname;
    std::int32_t mesline = 0;
    bool mesloaded = false, mesbusy = false, storymode = false;
    std::array<std::int32_t, 51> flags{};    // [1] .. [50]
    std::array<std::int32_t, 5> comcount{};  // [1] .. [4]
    std::array<bool, 5> comhover{};          // [1] .. [4]
    std::int32_t titletick = 0, titlescroll = 0;
    std::int32_t scrollcount = 0, scrollcount_s = 0, captiontop = 0;
    bool scrollfade = false;
    std::string bgname;
    std::int32_t midifade = 0;
    std::string midiname;
};

// Calls v(field, a.x, b.x) for every field x, in one order. `a` and `b` are TForm1 or
// GameFields, either way round, const or not; pass one object twice to visit it alone.
template <class A, class B, class V>
void syncFields(A& a, B& b, V&& v) {
    v(Field{"mode", Reach::Mode}, a.mode, b.mode);
    v(Field{"storyno", Reach::Chapter}, a.storyno, b.storyno);
    v(Field{"storystep", Reach::Step}, a.storystep, b.storystep);
    v(Field{"storymode"}, a.storymode, b.storymode);
    v(Field{"placeno", Reach::Place}, a.placeno, b.placeno);
    v(Field{"exit_u", Reach::Exit}, a.exit_u, b.exit_u);
    v(Field{"exit_r", Reach::Exit}, a.exit_r, b.exit_r);
    v(Field{"exit_d", Reach::Exit}, a.exit_d, b.exit_d);
    v(Field{"exit_l", Reach::Exit}, a.exit_l, b.exit_l);
    v(Field{"mesname", Reach::Script}, a.mesname, b.mesname);
    v(Field{"mesloaded"}, a.mesloaded, b.mesloaded);
    v(Field{"mesline", Reach::Line}, a.mesline, b.mesline);
    // A save is taken only between pages.
    v(Field{"mesbusy", Reach::Any, 0, 0, kInSearch}, a.mesbusy, b.mesbusy);
    v(Field{"flags"}, a.flags, b.flags);
    // The command bar's colour steps: 4 a tick up to 200 and one step past it.
    v(Field{"comcount", Reach::Range, 0, 203}, a.comcount, b.comcount);
    v(Field{"comhover"}, a.comhover, b.comhover);
    // The title: 596 ticks at most, its picture rising from 57 to 1.
    v(Field{"titletick", Reach::Range, 0, 596}, a.titletick, b.titletick);
    v(Field{"titlescroll", Reach::Range, 0, 57}, a.titlescroll, b.titlescroll);
    // The narration caption: its rise stops by itself within these counts.
    v(Field{"scrollcount", Reach::Range, 0, 210}, a.scrollcount, b.scrollcount);
    v(Field{"scrollcount_s", Reach::Range, 0, 245}, a.scrollcount_s, b.scrollcount_s);
    v(Field{"captiontop", Reach::Range, 0, 360}, a.captiontop, b.captiontop);
    v(Field{"scrollfade"}, a.scrollfade, b.scrollfade);
    v(Field{"bgname", Reach::Picture}, a.bgname, b.bgname);
    // 0 none, 1 fading in, 2 fading out; the story search leaves the music alone.
    v(Field{"midifade", Reach::Range, 0, 2, kInSave}, a.midifade, b.midifade);
    // The song is kept in the save's music line, with where it stands.
    v(Field{"midiname", Reach::Song, 0, 0, 0}, a.midiname, b.midiname);
}

// Visits the fields of one object.
template <class A, class V>
void eachField(A& a, V&& v) {
    syncFields(a, a, [&](const Field& f, auto& x, auto&) { v(f, x); });
}

}  // namespace game
