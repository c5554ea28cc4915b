// SPDX-License-Identifier: MIT
// The save file: a small text file holding one snapshot of the game, with what the slot screen
// shows of it (the date, the chapter and the place).
//
//   velmora-save 1                  magic and version: the first line
//   date "2026-12-16 01:03"
//   int storyno 2                   every field of the game by name, each once
//   text mesname "story2"           game strings in UTF-8, or x"…" as bytes
//   flags 0 0 … (50 numbers)
//   control Bg 1 1 0 0 600 360 image "bg101" 0
//   control Meswin 1 1 103 282 394 60 label "…" ffffff 0
//   music "1" 0 0 0                 song, playing, position in ms, volume
//   scriptdigest 0123456789abcdef   what identifies the script's text (version 2, when loaded)
//   page "ppl11" 3 "旅人" "…"        the history, oldest first: script, line, who spoke, text
//   end                             the last line: a file without it was cut short
//
// A file from a newer version of the game, or anything that is not a save, is refused with
// what is wrong and the line where it was found.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "game/snapshot.h"
#include "gui/page_log.h"
#include "platform/files.h"

namespace gui {

// Version 2 added the script digest line; version 1 files (without it) still read.
constexpr int kSaveVersion = 2;
// A save is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxSaveSize = plat::limits::kSave;

struct SaveData {
    std::string date;  // local time, "YYYY-MM-DD HH:MM"
    game::Snapshot snapshot;
    // The history as it stood, given back with the game on loading.
    std::vector<LoggedPage> history;
    // The line each field was read from, by the field's name ("mesline", "timers", "music",
    // "control Bg"): where a value the game refuses is said to be. Not written.
    std::map<std::string, int> lines;
};

std::string formatSave(const SaveData& save);

// False with `error` saying what is wrong (and on which line) when `text` is not a whole save
// this game can read; `out` is then unspecified.
bool parseSave(std::string_view text, SaveData& out, std::string& error);

}  // namespace gui
