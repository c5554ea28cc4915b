// SPDX-License-Identifier: MIT
// velmora-drive's commands of input, one row each: the name it is typed with, its arguments as
// its usage shows them, and its help line. The drive tool dispatches on this table and takes
// its usage messages from it; its --help, its manual page and the README's list are made from
// it (a test holds the README to it).
#pragma once
#include <array>
#include <string_view>

namespace cli {

enum class DriveOp {
    Wait,
    Move,
    Click,
    RightClick,
    Key,
    Wheel,
    Hold,
    Release,
    Save,
    Load,
    Setting,
    Set,
    Call,
    State,
    Shot,
    Auto,
    Choose,
    Pad,
    MiddleClick,
    Quit,
};

struct DriveCommand {
    DriveOp op;
    std::string_view name;
    std::string_view arguments;  // as the usage shows them; empty for none
    std::string_view help;
};

inline constexpr std::array<DriveCommand, 20> kDriveCommands = {{
    {DriveOp::Wait, "wait", "MS",
     "Advance the virtual clock by MS milliseconds, firing timers and events in order."},
    {DriveOp::Move, "move", "X Y", "The pointer moves to X, Y in the window."},
    {DriveOp::Click, "click", "X Y", "The pointer moves to X, Y, then a left click."},
    {DriveOp::RightClick, "rclick", "X Y", "A right click at X, Y (opens or closes the menu)."},
    {DriveOp::Key, "key", "C|KEY",
     "One character C, or the key KEY: enter, space, esc, up, down, left, right, pageup, "
     "pagedown, tab, shift+tab, f11, alt+enter, f5 (the quick save) or f9 (the quick load). "
     "Input goes where the window's would: to the menu while it is open."},
    {DriveOp::Wheel, "wheel", "up|down", "The mouse wheel, one notch (up opens the history)."},
    {DriveOp::Hold, "hold", "ctrl", "Ctrl pressed and held (skipping what was read)."},
    {DriveOp::Release, "release", "ctrl", "Ctrl let go."},
    {DriveOp::Save, "save", "N",
     "Saves in slot N (1 to 30; 0 or quick for the quick slot), as the menu's slot screen does."},
    {DriveOp::Load, "load", "N", "Loads from slot N, as the menu's slot screen does."},
    {DriveOp::Setting, "setting", "NAME VALUE",
     "Changes one of the player's settings (music_volume 40, scale 2, fullscreen on, ...), as "
     "the menu would."},
    {DriveOp::Set, "set", "NAME VALUE",
     "Sets the game's integer, boolean or string field NAME; set flag N VALUE sets a flag."},
    {DriveOp::Call, "call", "NAME", "Calls the game's method NAME, which takes no argument."},
    {DriveOp::State, "state", "",
     "Prints the game's state as one line of JSON, with the menu, the settings, the window, the "
     "saves, the history's last pages, whether skipping, auto-advance, the status word, the "
     "focus in a place, whether the message window is hidden and the pointer's look."},
    {DriveOp::Shot, "shot", "FILE.png",
     "Writes the current frame (600 x 360, the menu over it when open) to FILE.png."},
    {DriveOp::Auto, "auto", "on|off", "Auto-advance on or off, as the key o does."},
    {DriveOp::Choose, "choose", "LABEL",
     "Takes the entry LABEL of the menu's screen shown, as Enter on it would; a slot is "
     "chosen by its number."},
    {DriveOp::Pad, "pad", "a|b|start|up|down|left|right|shoulder|trigger [down|up]",
     "A game controller's button pressed and let go; pad trigger down|up holds the trigger "
     "(skip) or lets it go."},
    {DriveOp::MiddleClick, "mclick", "X Y", "A middle click at X, Y (hides the message window)."},
    {DriveOp::Quit, "quit", "", "Ends the program (as does the end of input)."},
}};

// The row typed as `name`, or nullptr.
constexpr const DriveCommand* findDriveCommand(std::string_view name) {
    for (const DriveCommand& c : kDriveCommands)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace cli
