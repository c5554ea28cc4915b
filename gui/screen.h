// SPDX-License-Identifier: MIT
// One screen of the menu: a form laid over the game window (a veil over the game, a panel in
// the game's look, a title and a column of entries), driven by the keys and the mouse.
//
// Up and Down choose an entry (passing over those not available), Enter takes it, Left and
// Right change its value, Escape goes back. The pointer chooses the entry it is over; a click
// takes it, a click on ＜ or ＞ changes its value.
#pragma once
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/input.h"

namespace gui {

class Menu;

class Screen : public plat::Form {
  public:
    struct Entry {
        std::string label;  // UTF-8
        bool enabled = true;
        bool hasValue = false;  // shown with its value between ＜ and ＞
    };

    // `name` is how velmora-drive reports the screen; `width` the panel's in layout pixels.
    Screen(Menu& menu, std::string name, const std::string& title, std::vector<Entry> entries,
           int width);

    const std::string& name() const { return name_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int selected() const { return selected_; }
    // The value shown beside an entry (UTF-8), empty for an action.
    const std::string& value(int index) const { return values_[static_cast<std::size_t>(index)]; }

    virtual void key(plat::Key key);
    // The entry of that label (UTF-8), or whose label begins with that word, chosen and taken,
    // as Enter on it; empty, or why not.
    std::string choose(const std::string& label);
    // The mouse wheel, `steps` notches up when positive.
    virtual void wheel(int steps) { (void)steps; }
    // Escape or the right mouse button: the screen before, or the game.
    virtual void back();
    // The settings changed from elsewhere (a key, velmora-drive): show them again.
    virtual void refresh() {}

  protected:
    // A screen with no entries, which lays itself out.
    Screen(Menu& menu, std::string name);
    // A screen whose entries it places itself (makeRows), on a panel of its own (makePanel).
    Screen(Menu& menu, std::string name, std::vector<Entry> entries);
    // The entries' rows at `places` (one for each, in layout pixels). A row's text (which may
    // hold several lines, "\r\n" between them) stands `indents[i]` pixels in from its left, or
    // in its middle for kCentred (and for every row when `indents` is empty).
    static constexpr int kCentred = -1;
    void makeRows(const std::vector<plat::Rect>& places, const std::vector<int>& indents = {});
    // Enter, or a click on the entry.
    virtual void activate(int index) = 0;
    // Left or Right (step -1 or +1), or a click on ＜ or ＞.
    virtual void change(int index, int step) {
        (void)index;
        (void)step;
    }
    // The veil over the game and the panel in the game's look, with its border and `title`
    // (UTF-8) at its top; every screen stands on one.
    // `solid`: a panel nothing shows through, for a screen of text over the game's text.
    void makePanel(int left, int top, int width, int height, const std::string& title,
                   bool solid = false);
    void setValue(int index, const std::string& utf8);
    void select(int index);
    // The chosen entry changed (a screen that shows more of the chosen entry follows it).
    virtual void selectionChanged() {}
    Menu& menu_;

  private:
    struct Row {
        plat::Panel* face;
        plat::Label* label;
        plat::Label* less = nullptr;
        plat::Label* value = nullptr;
        plat::Label* more = nullptr;
    };
    void paintRow(int index);
    void step(int direction);

    std::string name_;
    std::vector<Entry> entries_;
    std::vector<std::string> values_;
    std::vector<Row> rows_;
    int selected_ = 0;
};

}  // namespace gui
