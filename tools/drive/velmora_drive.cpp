// velmora-drive: the real game on the headless backend, driven by lines on standard input.
//
//   wait MS          advance the virtual clock, firing timers and events in order
//   move X Y         the pointer moves there
//   click X Y        the pointer moves there, then a left click
//   rclick X Y       a right click there (the menu)
//   key K            one character, or enter, space, esc, up, down, left, right, pageup,
//                    pagedown, tab, shift+tab, f11, alt+enter, f5 (quick save) or f9 (quick
//                    load)
//   wheel up|down    the mouse wheel, one notch (up opens the history)
//   hold ctrl        Ctrl is pressed and held (skipping what was read)
//   release ctrl     and let go
//   setting NAME V   one of the player's settings (music_volume 40, scale 2, fullscreen on, ...)
//   set NAME VALUE   an integer, boolean or string field; "set flag N VALUE" for a flag
//   call NAME        an argument-less method of the form
//   save N, load N   the game saved in slot N (1 to 30, 0 or quick for the quick slot), or
//                    loaded from it, as the menu's slot screens do
//   auto on|off, choose LABEL, pad BUTTON, mclick X Y: see kPlayCommands below
//   state            one line of JSON with the game state, the menu, the settings, the saves,
//                    the history's last pages and whether skipping
//   shot FILE.png    writes the current frame (600 x 360, the menu over it when open)
//   quit
// Input goes where the window's would: to the menu while it is open, else to the game. It runs
// in the game's data folder, as the game does (game/data_folder.h), so files/ and text/ there
// apply; the settings are the player's own (settings.ini in $XDG_CONFIG_HOME/velmora or
// ~/.config/velmora), and so are the saves and the pages read (saves/ and read.dat in
// $XDG_DATA_HOME/velmora or ~/.local/share/velmora). Its command line is the table of
// cli/programs/velmora_drive.cpp.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "cli/programs.h"
#include "game/Unit1.h"
#include "game/data_folder.h"
#include "game/inspect.h"
#include "gui/read_pages.h"
#include "gui/screen.h"
#include "gui/save_slots.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/png.h"

namespace {

// Commands for auto-advance, the menu's entries, the keyboard's focus and a game controller;
// each a function of its own, listed once in kPlayCommands.
struct Context {
    plat::Application& app;
    gui::Shell& shell;
};
using Command = void (*)(Context&, std::istringstream&);

void fail(const std::string& why) { std::printf("error: %s\n", why.c_str()); }

//   auto on|off      auto-advance on or off (as the key o or the menu's オート)
void autoCommand(Context& c, std::istringstream& in) {
    std::string v;
    in >> v;
    if (v != "on" && v != "off")
        fail("usage: auto on|off");
    else if (!c.app.terminated())
        c.app.guarded([&] { c.shell.autoAdvance().setOn(v == "on"); });
}

//   choose LABEL     the entry of that label on the menu's screen shown, as Enter on it
void chooseCommand(Context& c, std::istringstream& in) {
    std::string label;
    std::getline(in >> std::ws, label);
    gui::Screen* s = c.shell.menu().top();
    if (!s) return fail("the menu is not open");
    if (c.app.terminated()) return;
    std::string why;
    c.app.guarded([&] { why = s->choose(label); });
    if (!why.empty()) fail(why);
}

//   pad BUTTON       a controller's button pressed and let go (a, b, start, up, down, left,
//                    right, shoulder); "pad trigger down|up" holds the trigger or lets it go
void padCommand(Context& c, std::istringstream& in) {
    static const std::map<std::string, plat::PadButton> buttons = {
        {"a", plat::PadButton::A},        {"b", plat::PadButton::B},
        {"start", plat::PadButton::Start}, {"up", plat::PadButton::Up},
        {"down", plat::PadButton::Down},   {"left", plat::PadButton::Left},
        {"right", plat::PadButton::Right}, {"shoulder", plat::PadButton::Shoulder},
        {"trigger", plat::PadButton::Trigger}};
    std::string name, way;
    in >> name >> way;
    auto it = buttons.find(name);
    if (it == buttons.end() || (name == "trigger") != (way == "down" || way == "up"))
        return fail("usage: pad a|b|start|up|down|left|right|shoulder, or pad trigger down|up");
    if (c.app.terminated()) return;
    if (name == "trigger") {
        c.app.padButton(it->second, way == "down");
    } else {
        c.app.padButton(it->second, true);
        c.app.padButton(it->second, false);
    }
}

//   mclick X Y       a middle click there (hides the message window)
void middleClickCommand(Context& c, std::istringstream& in) {
    int x, y;
    if (!(in >> x >> y)) return fail("usage: mclick X Y");
    if (c.app.terminated()) return;
    c.app.mouseMove(x, y);
    c.app.click(x, y, plat::Button::Middle);
}

const std::map<std::string, Command> kPlayCommands = {
    {"auto", autoCommand},
    {"choose", chooseCommand},
    {"pad", padCommand},
    {"mclick", middleClickCommand},
};

}  // namespace

int main(int argc, char** argv) {
    cli::Args args;
    if (auto done = cli::parse(cli::velmoraDrive(), argc, argv, args)) return *done;
    // Pictures asked for by a relative path go where the user started the program.
    const std::filesystem::path start = game::enterDataFolder("velmora-drive");
    plat::Application& a = plat::app();
    a.setTitle("Velmora");
    a.setBackend(std::make_unique<plat::HeadlessBackend>());
    a.setShowErrorBox(false);
    auto form = std::make_unique<TForm1>();
    auto shell = std::make_unique<gui::Shell>(*form, gui::settingsPath(), gui::savesFolder());
    shell->keepReadPages(gui::readPagesPath());
    a.setMainForm(form.get());
    a.guarded([&] { form->FormCreate(); });
    shell->keepTitle();

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        if (cmd.empty() || cmd[0] == '#') continue;
        if (cmd == "quit") break;
        if (cmd == "wait") {
            long long ms = -1;
            if (!(in >> ms) || ms < 0)
                fail("usage: wait MS");
            else
                a.advance(static_cast<std::uint64_t>(ms));
        } else if (cmd == "move" || cmd == "click" || cmd == "rclick") {
            int x, y;
            if (!(in >> x >> y)) {
                fail("usage: " + cmd + " X Y");
            } else if (!a.terminated()) {
                a.mouseMove(x, y);
                if (cmd != "move")
                    a.click(x, y, cmd == "click" ? plat::Button::Left : plat::Button::Right);
            }
        } else if (cmd == "key") {
            std::string k;
            in >> k;
            static const std::map<std::string, std::pair<plat::Key, bool>> keys = {
                {"enter", {plat::Key::Enter, false}},   {"alt+enter", {plat::Key::Enter, true}},
                {"esc", {plat::Key::Escape, false}},    {"up", {plat::Key::Up, false}},
                {"down", {plat::Key::Down, false}},     {"left", {plat::Key::Left, false}},
                {"right", {plat::Key::Right, false}},   {"f11", {plat::Key::F11, false}},
                {"f5", {plat::Key::F5, false}},         {"f9", {plat::Key::F9, false}},
                {"pageup", {plat::Key::PageUp, false}}, {"pagedown", {plat::Key::PageDown, false}},
                {"tab", {plat::Key::Tab, false}},       {"shift+tab", {plat::Key::BackTab, false}}};
            auto it = keys.find(k);
            if (it == keys.end() && k != "space" && k.size() != 1)
                fail(
                    "usage: key "
                    "C|enter|space|esc|up|down|left|right|pageup|pagedown|tab|shift+tab|f11|"
                    "alt+enter|f5|f9");
            else if (a.terminated())
                ;
            else if (it != keys.end())
                a.key(it->second.first, it->second.second);
            else
                a.character(k == "space" ? ' ' : k[0]);
        } else if (cmd == "save" || cmd == "load") {
            std::string n;
            in >> n;
            int slot = -1;
            if (n == "quick" || n == "0")
                slot = gui::kQuickSlot;
            else if (n.size() <= 2 && !n.empty() &&
                     n.find_first_not_of("0123456789") == std::string::npos)
                slot = std::stoi(n);
            if (slot < 0 || slot > gui::kSlotCount)
                fail("usage: " + cmd + " N (1 to 30, or 0 or quick for the quick slot)");
            else if (a.terminated())
                ;
            else if (cmd == "save")
                a.guarded([&] { shell->saves().requestSave(slot); });
            else
                a.guarded([&] { shell->saves().requestLoad(slot); });
        } else if (cmd == "wheel") {
            std::string way;
            in >> way;
            if (way != "up" && way != "down")
                fail("usage: wheel up|down");
            else if (!a.terminated())
                a.wheel(300, 180, way == "up" ? 1 : -1);
        } else if (cmd == "hold" || cmd == "release") {
            std::string k;
            in >> k;
            if (k != "ctrl")
                fail("usage: " + cmd + " ctrl");
            else if (!a.terminated())
                a.setCtrl(cmd == "hold");
        } else if (cmd == "setting") {
            std::string name, value, message;
            in >> name;
            std::getline(in >> std::ws, value);
            if (!shell->settings().set(name, value, message))
                fail(message);
            else if (!message.empty())
                std::printf("warning: %s\n", message.c_str());
        } else if (cmd == "set") {
            std::string name, value, error;
            in >> name;
            if (name == "flag") {
                std::string n;
                in >> n;
                name += " " + n;
            }
            std::getline(in >> std::ws, value);
            if (!game::setField(*form, name, value, error)) fail(error);
        } else if (cmd == "call") {
            std::string name;
            in >> name;
            if (!game::callMethod(*form, name)) fail("no method named " + name);
        } else if (cmd == "state") {
            std::printf("%s\n", game::stateJson(*form, a.takeErrors(), shell->stateJson()).c_str());
        } else if (cmd == "shot") {
            std::string path;
            in >> path;
            try {
                plat::writePng(form->composeFrame(), (start / path).string());
            } catch (const std::exception& e) {
                fail(e.what());
            }
        } else if (auto it = kPlayCommands.find(cmd); it != kPlayCommands.end()) {
            Context context{a, *shell};
            it->second(context, in);
        } else {
            fail("unknown command: " + cmd);
        }
        std::fflush(stdout);
    }
    a.guarded([&] { form->FormDestroy(); });
    shell.reset();
    a.setMainForm(nullptr);
    form.reset();
    a.reset();
    return 0;
}
