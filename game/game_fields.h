// SPDX-License-Identifier: MIT
// The game's state, described once: every field of TForm1 that the game's code reads, with its
// name in files and tools, the save version it appeared in, where it is kept, and the values the
// game can reach. The one list, VELMORA_GAME_FIELDS, declares the fields in TForm1 and
// GameFields and is what `syncFields` walks; saving, loading, the snapshot, velmora-drive's
// `state` and `set` and the story search's snapshot are all made from it, so adding a field is
// one line in the list.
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

// The kinds of the fields that are arrays, named so that the list below can hold them.
using Flags = std::array<std::int32_t, 51>;  // [1] .. [50]
using Counts = std::array<std::int32_t, 5>;  // [1] .. [4]
using Switches = std::array<bool, 5>;        // [1] .. [4]

}  // namespace game

// Every field once, in the order files and tools list them: X(type, name, rest of its Field),
// with the Field's name made from the member's. The list makes the members of TForm1 and of
// GameFields (VELMORA_FIELD_MEMBER, each starting as zero, false or empty) and the visits of
// syncFields, so that adding a field is one line here.
#define VELMORA_GAME_FIELDS(X)                                                                  \
    X(std::string, mode, game::Reach::Mode)                                                     \
    X(std::int32_t, storyno, game::Reach::Chapter)                                              \
    X(std::int32_t, storystep, game::Reach::Step)                                               \
    X(bool, storymode)                                                                          \
    X(std::int32_t, placeno, game::Reach::Place)                                                \
    X(std::int32_t, exit_u, game::Reach::Exit)                                                  \
    X(std::int32_t, exit_r, game::Reach::Exit)                                                  \
    X(std::int32_t, exit_d, game::Reach::Exit)                                                  \
    X(std::int32_t, exit_l, game::Reach::Exit)                                                  \
    /* Shift-JIS, as every game string. */                                                      \
    X(std::string, mesname, game::Reach::Script)                                                \
    X(bool, mesloaded)                                                                          \
    X(std::int32_t, mesline, game::Reach::Line)                                                 \
    /* A save is taken only between pages. */                                                   \
    X(bool, mesbusy, game::Reach::Any, 0, 0, game::kInSearch)                                   \
    X(game::Flags, flags)                                                                       \
    /* The command bar's colour steps: 4 a tick up to 200 and one step past it. */              \
    X(game::Counts, comcount, game::Reach::Range, 0, 203)                                       \
    X(game::Switches, comhover)                                                                 \
    /* The title: 596 ticks at most, its picture rising from 57 to 1. */                        \
    X(std::int32_t, titletick, game::Reach::Range, 0, 596)                                      \
    X(std::int32_t, titlescroll, game::Reach::Range, 0, 57)                                     \
    /* The narration caption: its rise stops by itself within these counts. */                  \
    X(std::int32_t, scrollcount, game::Reach::Range, 0, 210)                                    \
    X(std::int32_t, scrollcount_s, game::Reach::Range, 0, 245)                                  \
    X(std::int32_t, captiontop, game::Reach::Range, 0, 360)                                     \
    X(bool, scrollfade)                                                                         \
    X(std::string, bgname, game::Reach::Picture)                                                \
    /* 0 none, 1 fading in, 2 fading out; the story search leaves the music alone. */           \
    X(std::int32_t, midifade, game::Reach::Range, 0, 2, game::kInSave)                          \
    /* The song is kept in the save's music line, with where it stands. */                      \
    X(std::string, midiname, game::Reach::Song, 0, 0, 0)

#define VELMORA_FIELD_MEMBER(type, name, ...) type name{};

namespace game {

// The fields as a plain value: what a save or a snapshot holds of the game, with TForm1's names.
struct GameFields {
    VELMORA_GAME_FIELDS(VELMORA_FIELD_MEMBER)
};

// Calls v(field, a.x, b.x) for every field x, in the list's order. `a` and `b` are TForm1 or
// GameFields, either way round, const or not; pass one object twice to visit it alone.
template <class A, class B, class V>
void syncFields(A& a, B& b, V&& v) {
#define VELMORA_FIELD_SYNC(type, name, ...) v(Field{#name __VA_OPT__(, ) __VA_ARGS__}, a.name, b.name);
    VELMORA_GAME_FIELDS(VELMORA_FIELD_SYNC)
#undef VELMORA_FIELD_SYNC
}

// Visits the fields of one object.
template <class A, class V>
void eachField(A& a, V&& v) {
    syncFields(a, a, [&](const Field& f, auto& x, auto&) { v(f, x); });
}

}  // namespace game
