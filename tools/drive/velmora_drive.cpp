// SPDX-License-Identifier: MIT
// velmora-drive: the real game on the headless backend, driven by lines on standard input.
// Its commands are the table of cli/programs/drive_commands.h (dispatch, usage messages, --help
// and the manual come from it). Input goes where the window's would: to the menu while it is
// open, else to the game. It runs in the game's data folder, as the game does
// (game/data_folder.h), so files/ and text/ there apply; the settings are the player's own
// (settings.ini in $XDG_CONFIG_HOME/velmora or ~/.config/velmora), and so are the saves and the
// pages read (saves/ and read.dat in $XDG_DATA_HOME/velmora or ~/.local/share/velmora). A
// command it cannot do is answered "error: ..." on standard output, named on standard error,
// and makes the exit status 1. Its command line is the table of cli/programs/velmora_drive.cpp.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "cli/i18n.h"
#include "cli/programs.h"
#include "cli/programs/drive_commands.h"
#include "game/Unit1.h"
#include "game/data_folder.h"
#include "game/inspect.h"
#include "gui/read_pages.h"
#include "gui/save_slots.h"
#include "gui/screen.h"
#include "gui/settings_file.h"
#include "gui/shell.h"
#include "platform/app.h"
#include "platform/backend_headless.h"
#include "platform/png.h"

namespace {

struct Drive {
    plat::Application& app;
    TForm1& form;
    gui::Shell& shell;
    std::filesystem::path start;  // where the program was started: relative shots go there
};

// The answer to a command typed wrong: its usage as the table gives it, in every language (the
// scripts that drive the game read the answers).
std::string usage(const cli::DriveCommand& c) {
    std::string u = "usage: " + std::string(c.name);
    if (!c.arguments.empty()) u += " " + std::string(c.arguments);
    return u;
}

// Does one command with the rest of its line in `in`; what went wrong, or empty when done.
std::string run(Drive& d, const cli::DriveCommand& c, std::istringstream& in) {
    plat::Application& a = d.app;
    switch (c.op) {
        case cli::DriveOp::Quit:
            return "";
        case cli::DriveOp::Wait: {
            long long ms = -1;
            if (!(in >> ms) || ms < 0) return usage(c);
            a.advance(static_cast<std::uint64_t>(ms));
            return "";
        }
        case cli::DriveOp::Move:
        case cli::DriveOp::Click:
        case cli::DriveOp::RightClick: {
            int x, y;
            if (!(in >> x >> y)) return usage(c);
            if (a.terminated()) return "";
            a.mouseMove(x, y);
            if (c.op != cli::DriveOp::Move)
                a.click(x, y,
                        c.op == cli::DriveOp::Click ? plat::Button::Left : plat::Button::Right);
            return "";
        }
        case cli::DriveOp::Key: {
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
            if (it == keys.end() && k != "space" && k.size() != 1) return usage(c);
            if (a.terminated()) return "";
            if (it != keys.end())
                a.key(it->second.first, it->second.second);
            else
                a.character(k == "space" ? ' ' : k[0]);
            return "";
        }
        case cli::DriveOp::Save:
        case cli::DriveOp::Load: {
            std::string n;
            in >> n;
            int slot = -1;
            if (n == "quick" || n == "0")
                slot = gui::kQuickSlot;
            else if (n.size() <= 2 && !n.empty() &&
                     n.find_first_not_of("0123456789") == std::string::npos)
                slot = std::stoi(n);
            if (slot < 0 || slot > gui::kSlotCount)
                return usage(c) + _(" (1 to 30, or 0 or quick for the quick slot)");
            if (a.terminated()) return "";
            if (c.op == cli::DriveOp::Save)
                a.guarded([&] { d.shell.saves().requestSave(slot); });
            else
                a.guarded([&] { d.shell.saves().requestLoad(slot); });
            return "";
        }
        case cli::DriveOp::Wheel: {
            std::string way;
            in >> way;
            if (way != "up" && way != "down") return usage(c);
            if (!a.terminated()) a.wheel(300, 180, way == "up" ? 1 : -1);
            return "";
        }
        case cli::DriveOp::Hold:
        case cli::DriveOp::Release: {
            std::string k;
            in >> k;
            if (k != "ctrl") return usage(c);
            if (!a.terminated()) a.setCtrl(c.op == cli::DriveOp::Hold);
            return "";
        }
        case cli::DriveOp::Setting: {
            std::string name, value, message;
            in >> name;
            std::getline(in >> std::ws, value);
            if (name.empty()) return usage(c);
            if (!d.shell.settings().set(name, value, message)) return message;
            if (!message.empty()) std::printf("warning: %s\n", message.c_str());
            return "";
        }
        case cli::DriveOp::Set: {
            std::string name, value, error;
            in >> name;
            if (name.empty()) return usage(c);
            if (name == "flag") {
                std::string n;
                in >> n;
                name += " " + n;
            }
            std::getline(in >> std::ws, value);
            if (!game::setField(d.form, name, value, error)) return error;
            return "";
        }
        case cli::DriveOp::Call: {
            std::string name;
            in >> name;
            if (name.empty()) return usage(c);
            if (!game::callMethod(d.form, name)) return cli::fmt(_("no method named %s"), name.c_str());
            return "";
        }
        case cli::DriveOp::Auto: {
            std::string v;
            in >> v;
            if (v != "on" && v != "off") return usage(c);
            if (!a.terminated()) a.guarded([&] { d.shell.autoAdvance().setOn(v == "on"); });
            return "";
        }
        case cli::DriveOp::Choose: {
            std::string label;
            std::getline(in >> std::ws, label);
            if (label.empty()) return usage(c);
            gui::Screen* s = d.shell.menu().top();
            if (!s) return _("the menu is not open");
            if (a.terminated()) return "";
            std::string why;
            a.guarded([&] { why = s->choose(label); });
            return why;
        }
        case cli::DriveOp::Pad: {
            static const std::map<std::string, plat::PadButton> buttons = {
                {"a", plat::PadButton::A},         {"b", plat::PadButton::B},
                {"start", plat::PadButton::Start}, {"up", plat::PadButton::Up},
                {"down", plat::PadButton::Down},   {"left", plat::PadButton::Left},
                {"right", plat::PadButton::Right}, {"shoulder", plat::PadButton::Shoulder},
                {"trigger", plat::PadButton::Trigger}};
            std::string name, way;
            in >> name >> way;
            auto it = buttons.find(name);
            if (it == buttons.end() || (name == "trigger") != (way == "down" || way == "up"))
                return usage(c);
            if (a.terminated()) return "";
            if (name == "trigger") {
                a.padButton(it->second, way == "down");
            } else {
                a.padButton(it->second, true);
                a.padButton(it->second, false);
            }
            return "";
        }
        case cli::DriveOp::MiddleClick: {
            int x, y;
            if (!(in >> x >> y)) return usage(c);
            if (a.terminated()) return "";
            a.mouseMove(x, y);
            a.click(x, y, plat::Button::Middle);
            return "";
        }
        case cli::DriveOp::State:
            std::printf("%s\n",
                        game::stateJson(d.form, a.takeErrors(), d.shell.stateJson()).c_str());
            return "";
        case cli::DriveOp::Shot: {
            std::string path;
            in >> path;
            if (path.empty()) return usage(c);
            try {
                plat::writePng(d.form.composeFrame(), (d.start / path).string());
            } catch (const std::exception& e) {
                return e.what();
            }
            return "";
        }
    }
    return "";
}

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

    Drive drive{a, *form, *shell, start};
    int failed = 0;
    long lineNo = 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        ++lineNo;
        std::istringstream in(line);
        std::string name;
        in >> name;
        if (name.empty() || name[0] == '#') continue;
        const cli::DriveCommand* c = cli::findDriveCommand(name);
        if (c && c->op == cli::DriveOp::Quit) break;
        const std::string why =
            c ? run(drive, *c, in) : cli::fmt(_("unknown command: %s"), name.c_str());
        if (!why.empty()) {
            ++failed;
            std::printf("error: %s\n", why.c_str());
            std::fflush(stdout);
            std::fprintf(stderr, "velmora-drive: %s\n",
                         cli::fmt(_("line %ld: %s: %s"), lineNo, name.c_str(), why.c_str()).c_str());
        }
        std::fflush(stdout);
    }
    a.guarded([&] { form->FormDestroy(); });
    shell.reset();
    a.setMainForm(nullptr);
    form.reset();
    a.reset();
    return failed ? 1 : 0;
}
