// SPDX-License-Identifier: MIT
// What the player has read: every page the game shows is kept in the history (the last 200)
// and in the pages ever read (read.dat, across games), and hurried along while skipping. The
// wheel up opens the history over the game; Ctrl and the 既読スキップ setting skip.
#pragma once
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "gui/page_log.h"
#include "gui/read_pages.h"
#include "gui/skip.h"

namespace gui {

class Menu;

class Reading {
  public:
    // Listens to the game's pages from now on; the 履歴 entry of `menu` shows the history.
    Reading(TForm1& game, Menu& menu);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // Reads the pages read before from `path` and keeps them there from now on. Without a call,
    // they are known for this run only. Problems are added to `warnings` (and said on stderr).
    void keepReadPages(const std::string& path, std::vector<std::string>& warnings);

    // The history over the game, when the menu is closed.
    void openHistory();

    const PageLog& history() const { return log_; }
    // The history as a save kept it; the pages read stay read.
    void restoreHistory(const std::vector<LoggedPage>& pages) { log_.replace(pages); }
    const ReadPages& readPages() const { return read_; }
    Skip& skip() { return skip_; }
    const Skip& skip() const { return skip_; }

    // "history":{...},"skip":{...} for velmora-drive's state.
    std::string stateJson() const;

  private:
    void pageShown(const TForm1::Page& page);

    TForm1& game_;
    Menu& menu_;
    PageLog log_;
    ReadPages read_;
    Skip skip_;
    std::string path_;
    std::string lastSaveError_;
};

}  // namespace gui
