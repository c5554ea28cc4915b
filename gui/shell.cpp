// SPDX-License-Identifier: MIT
// The settings applied to the game, the window and the sound; the keys of the window; the menu
// opened over the game.
#include "gui/shell.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "game/inspect.h"
#include "game/snapshot.h"
#include "gui/settings_file.h"
#include "platform/app.h"
#include "platform/audio_output.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/form.h"

namespace gui {

namespace {

// A volume from 0 to 100 as a gain: its square, so that equal steps sound about equally loud.
float gainOf(int volume) {
    // Squaring keeps both ends fixed and lowers the middle: 100 gives 1.0, 50 gives 0.25, 10 gives
    // 0.01 and 0 is silence.
    const float v = static_cast<float>(volume) / 100.0f;
    return v * v;
}

// The typing pause of each text speed, 1 (slowest) to 5 (fastest); 3 is the game's own pace.
constexpr std::uint32_t kTypingPauses[] = {48, 32, TForm1::kTypingPauseMs, 8, 2};

}  // namespace

// The members are built in the order the header declares them, so settings_ and saves_ exist
// before menu_ takes hold of them. The menu's hooks capture this and use auto_ and notice_, which
// are built after menu_, so no hook may run while menu_ is being constructed. Without a folder for
// saves the menu gets a null pointer in place of saves_.
Shell::Shell(TForm1& game, std::string settingsPath, std::string savesFolder)
    : game_(game),
      path_(std::move(settingsPath)),
      saves_(game, std::move(savesFolder)),
      menu_(game, settings_,
            MenuHooks{[this](bool on) {
                          // Opening the menu ends auto-advance before the game is paused, and
                          // closing it does not bring auto-advance back. The notice is restored
                          // only once the game runs again.
                          if (on) auto_.setOn(false);
                          game_.pause(on);
                          if (!on) notice_.restore();
                      },
                      [this] { game_.close(); }, [this] { game_.playeffect(game_.se_book); },
                      [] { return plat::app().backend().fittingScale(); },
                      saves_.slots().folder().empty() ? nullptr : &saves_,
                      [this] { auto_.setOn(true); },
                      [this] { return game_.mode != "title"; }, [this] { toTitle(); }}),
      reading_(game, menu_),
      notice_(game),
      auto_(game),
      focus_(game),
      hider_(game) {
    auto_.onChange = [this] { updateStatus(); };
    // Created disabled; toTitle enables it when a page is still being typed, and it then looks
    // every 10 ms whether the typing is over.
    titleWait_ = std::make_unique<plat::Timer>("titlewait", 10, false);
    titleWait_->onTimer = [this] {
        if (game_.mesbusy) return;
        // Switched off before toTitle runs, because toTitle may switch it on again; in the other
        // order that new wait would be lost.
        titleWait_->setEnabled(false);
        toTitle();
    };
    if (path_.empty())
        warn(_("neither XDG_CONFIG_HOME nor HOME names a folder: the settings will not be kept"));
    else
        loadSettings(settings_, path_, warnings_);
    for (const std::string& w : warnings_)
        plat::diagnostic(_("warning: ") + w);
    // Every setting is applied once before onChange is set below, so starting up does not write
    // the file back.
    for (const SettingRule& s : Settings::table()) apply(s.key);
    // From here on each change takes effect first, is then written to the file, and last of all
    // the menu is told.
    settings_.onChange = [this](const std::string& key) {
        apply(key);
        save();
        menu_.settingsChanged();
    };
    // From here the application calls back into this shell, so the shell must stay at this address
    // until its destructor takes the filter away.
    plat::app().setInputFilter(this);
    game_.OnMenu = [this] { menu_.open(); };
    saves_.historyToKeep = [this] {
        const auto& pages = reading_.history().pages();
        return std::vector<LoggedPage>(pages.begin(), pages.end());
    };
    saves_.restoreHistory = [this](const std::vector<LoggedPage>& pages) {
        reading_.restoreHistory(pages);
    };
    // Done from the menu, the slot screen shows it; done by a key, the notice says it.
    saves_.onDone = [this](bool saved, int) {
        if (!menu_.isOpen()) notice_.show(saved ? "セーブしました" : "ロードしました");
    };
}

// The application and the game are not owned here and may live on, so the filter and OnMenu, which
// lead back to this shell, are taken away. The callbacks are cleared before the menu closes, while
// all members still exist.
Shell::~Shell() {
    saves_.onDone = nullptr;
    plat::app().setInputFilter(nullptr);
    game_.OnMenu = nullptr;
    settings_.onChange = nullptr;
    menu_.close();
}

// For problems met while running: the message is kept for warnings() and printed at once.
void Shell::warn(const std::string& message) {
    warnings_.push_back(message);
    plat::diagnostic(_("warning: ") + message);
}

// Carries the current value of one setting to the part that uses it. It reads the value from
// settings_, so the new value must be stored before this is called. A key that no branch names
// does nothing here.
void Shell::apply(const std::string& key) {
    const int v = settings_.get(key);
    if (key == "music_volume")
        plat::AudioOutput::instance().setMusicVolume(gainOf(v));
    else if (key == "effects_volume")
        plat::AudioOutput::instance().setEffectVolume(gainOf(v));
    else if (key == "text_speed")
        game_.typingpause = kTypingPauses[std::clamp(v, 1, 5) - 1];
    else if (key == "scale" || key == "fullscreen" || key == "picture_scaling") {
        // A scale the player chooses ends the one set for this run alone. Changing full screen or
        // picture scaling leaves that one in force.
        if (key == "scale") runScale_ = 0;
        applyWindow();
    }
    else if (key == "skip_read") {
        // Skip has no callback to this shell, so the status is refreshed by hand here and in
        // ctrl(); auto-advance reports its changes through onChange.
        reading_.skip().setToggle(v != 0);
        updateStatus();
    } else if (key == "auto_speed")
        auto_.setSpeed(v);
    else if (key == "auto_stop_in_place")
        auto_.setStopInPlace(v != 0);
}

void Shell::keepTitle() { title_ = std::make_unique<game::Snapshot>(game::takeSnapshot(game_)); }

// May take two passes. While a page is being typed it only hurries the page and starts titleWait_,
// which calls this again when mesbusy is false; the second pass restores the snapshot. title_ is
// kept, so the title can be returned to repeatedly.
void Shell::toTitle() {
    if (!title_) return;
    // Switched off before the wait as well, so that auto-advance does not go on driving a game
    // that is being given up.
    auto_.setOn(false);
    if (game_.mesbusy) {
        // The page being typed is finished first, at once, as a load waits for it.
        game_.hurrypage = true;
        titleWait_->setEnabled(true);
        return;
    }
    try {
        // If this throws, the function returns after the warning and the history keeps its pages.
        game::restoreOwnSnapshot(game_, *title_);
    } catch (const std::exception& e) {
        warn(std::string(_("the title could not be shown again: ")) + e.what());
        return;
    }
    // A new game starts from here: the pages of this one leave the history (they stay read).
    reading_.restoreHistory({});
}

// Auto-advance is named first, so with both on the corner shows オート and not スキップ.
void Shell::updateStatus() {
    notice_.setStatus(auto_.on()                  ? "オート"
                      : reading_.skip().active() ? "スキップ"
                                                 : "");
}

// Outside koudou mode, input stops a running auto-advance. In koudou mode it does so only when the
// auto_stop_in_place setting is on; otherwise the input goes on to the place and auto-advance
// stays on.
bool Shell::stopsAuto() const {
    return auto_.on() && !(game_.mode == "koudou" && !auto_.stopInPlace());
}

// Does not touch settings_, so nothing is written to the file. Passing 0 returns to the scale of
// the settings.
void Shell::setRunScale(int scale) {
    runScale_ = scale;
    applyWindow();
}

// The run's scale goes before the setting, and a 0 left after both means the scale that fits. With
// no run scale, a setting of 4 and a largest scale of 3, the window gets 3.
void Shell::applyWindow() {
    plat::Backend& b = plat::app().backend();
    int scale = runScale_ ? runScale_ : settings_.get("scale");
    if (scale == 0) scale = b.fittingScale();
    // A scale kept from a larger screen is brought into what this one holds.
    scale = std::min(scale, b.largestScale());
    b.setWindowMode({scale, settings_.get("fullscreen") != 0,
                     settings_.get("picture_scaling") != 0});
}

// Called after every change of a setting. A success clears the last error, so the same failure is
// reported again if it comes back later, while repeated failures in a row are reported once.
void Shell::save() {
    if (path_.empty()) return;
    std::string error;
    if (saveSettings(settings_, path_, error)) {
        lastSaveError_.clear();
    } else if (error != lastSaveError_) {
        // Said once for each new reason, not at every change.
        lastSaveError_ = error;
        warn(_("the settings could not be kept: ") + error);
    }
}

// The order of the tests decides who gets the key: full screen works even over the menu, then an
// open menu takes everything, then a hidden message window. True means the key is used up; false
// lets the game have it.
bool Shell::key(plat::Key key, bool alt) {
    if (key == plat::Key::F11 || (key == plat::Key::Enter && alt)) {
        // Setting the value is enough: onChange applies it to the window and saves it, just as a
        // change made in the menu would.
        settings_.set("fullscreen", settings_.get("fullscreen") ? 0 : 1);
        return true;
    }
    if (menu_.isOpen()) {
        menu_.key(key);
        return true;
    }
    if (showHidden()) return true;
    if (key == plat::Key::Escape) {
        menu_.open();
        return true;
    }
    // Tested before stopsAuto, so these keys are not spent on ending auto-advance. The notice
    // about a missing quick save needs a folder to look in; without one the request goes to saves_
    // all the same.
    if (key == plat::Key::F5 || key == plat::Key::F9) {
        if (key == plat::Key::F5)
            saves_.requestSave(kQuickSlot);
        else if (!saves_.slots().folder().empty() && !saves_.slots().exists(kQuickSlot))
            notice_.show("クイックセーブなし");
        else
            saves_.requestLoad(kQuickSlot);
        return true;
    }
    if (stopsAuto()) {
        auto_.setOn(false);
        return true;
    }
    return placeKey(key);
}

// Returns false outside koudou mode and for keys it does not use, which leaves them to the game.
bool Shell::placeKey(plat::Key key) {
    if (game_.mode != "koudou") return false;
    switch (key) {
        case plat::Key::Tab:
        case plat::Key::Right:
        case plat::Key::Down:
            focus_.move(+1);
            break;
        case plat::Key::BackTab:
        case plat::Key::Left:
        case plat::Key::Up:
            focus_.move(-1);
            break;
        case plat::Key::Enter:
            // With nothing for the focus to act on, Enter is not used up and reaches the game.
            if (!focus_.act()) return false;
            break;
        default:
            return false;
    }
    showFocus();
    return true;
}

// An empty rectangle takes the frame away, both when nothing has the focus and while the menu is
// open. The focus itself is not changed, so the frame can be drawn again from it.
void Shell::showFocus() {
    plat::Control* c = focus_.focused();
    notice_.setFrame(c && !menu_.isOpen() ? c->bounds() : plat::Rect{});
}

// Callers return at once when this is true, so the input that brings the window back has no second
// effect.
bool Shell::showHidden() {
    if (!hider_.hidden()) return false;
    hider_.show();
    return true;
}

bool Shell::character(char c) {
    if (menu_.isOpen()) return true;
    if (showHidden()) return true;
    // On the title the key is not special and falls through to the tests below.
    if (c == kAutoKey && game_.mode != "title") {
        auto_.setOn(!auto_.on());
        return true;
    }
    if (stopsAuto()) {
        auto_.setOn(false);
        return true;
    }
    // When hide() answers false the character is passed on to the game.
    if (c == kHideKey) return hider_.hide();
    // Space acts on what has the focus in a place, as Enter does.
    if (c == ' ' && game_.mode == "koudou" && focus_.act()) {
        showFocus();
        return true;
    }
    return false;
}

bool Shell::mouseMove(int x, int y) {
    // The pointer follows the mouse whether or not the menu is open, so this comes before the
    // early return.
    updatePointer(x, y);
    if (!menu_.isOpen()) return false;
    menu_.mouseMove(x, y);
    return true;
}

void Shell::updatePointer(int x, int y) {
    const bool hand = menu_.isOpen() ? menu_.reactsAt(x, y) : gameReactsAt(x, y);
    // hand_ remembers the last shape, so the backend is called only when the shape changes, not at
    // every move.
    if (hand == hand_) return;
    hand_ = hand;
    plat::app().backend().setPointer(hand);
}

bool Shell::gameReactsAt(int x, int y) const {
    if (game_.paused || x < 0) return false;
    const plat::Control* c = game_.controlAt(x, y);
    if (!c) return false;
    // The people, the objects, the exits and the command buttons; not the window-wide
    // click areas behind them.
    const std::string& n = c->name();
    // rfind from position 0 matches only at the start of the name: "obj12" counts, "myobj" does
    // not. The case matters too. A new clickable control needs one of these beginnings to show the
    // hand.
    for (const char* clickable : {"ppl", "obj", "Move_", "Com"})
        if (n.rfind(clickable, 0) == 0) return true;
    return false;
}

bool Shell::click(int x, int y, plat::Button button) {
    if (menu_.isOpen()) {
        // A middle click over the menu does nothing, but it is still used up and does not reach
        // the game.
        if (button != plat::Button::Middle) menu_.click(x, y, button);
        return true;
    }
    if (showHidden()) return true;
    if (button == plat::Button::Right) {
        menu_.open();
        return true;
    }
    if (stopsAuto()) {
        auto_.setOn(false);
        return true;
    }
    if (button == plat::Button::Middle) {
        hider_.hide();
        return true;
    }
    // A click of the mouse takes the place of the keyboard's focus.
    focus_.clear();
    notice_.setFrame({});
    return false;
}

bool Shell::wheel(int, int, int steps) {
    if (menu_.isOpen()) {
        menu_.wheel(steps);
        return true;
    }
    if (showHidden()) return true;
    // Only a turn upwards opens the history; a turn downwards is left to the game.
    if (steps > 0) {
        reading_.openHistory();
        return true;
    }
    return false;
}

void Shell::ctrl(bool held) {
    // Passed on even with the menu open, so that letting go of Ctrl there is not missed. Skipping
    // does not drive a paused game in the meantime.
    reading_.skip().setCtrl(held);
    updateStatus();
}

bool Shell::padButton(plat::PadButton button, bool down) {
    using plat::Key;
    using plat::PadButton;
    plat::Application& a = plat::app();
    // A trigger held skips, as Ctrl does.
    if (button == PadButton::Trigger) {
        // Needs both the press and the release, so it stands before the test that drops releases.
        ctrl(down);
        return true;
    }
    // The other buttons act when pressed; their release is used up without effect.
    if (!down) return true;
    switch (button) {
        case PadButton::A:
            // The menu's Enter; in a place, the focus's click (the first target gets the focus
            // first); a page, Enter; a chapter's caption or the title, the command button.
            if (menu_.isOpen() || game_.mode == "mes") {
                a.key(Key::Enter);
            } else if (game_.mode == "koudou" && !focus_.focused() && !hider_.hidden() &&
                       !stopsAuto()) {
                // Gives the focus to a target without clicking it; the next press acts. A hidden
                // message window or an auto-advance to be stopped goes to the branch below
                // instead, where Enter deals with it first.
                focus_.move(+1);
                showFocus();
            } else if (game_.mode == "koudou") {
                a.key(Key::Enter);
            } else {
                a.character('q');
            }
            break;
        case PadButton::B:
        case PadButton::Start:
            a.key(Key::Escape);
            break;
        case PadButton::Up:
            a.key(Key::Up);
            break;
        case PadButton::Down:
            a.key(Key::Down);
            break;
        case PadButton::Left:
            a.key(Key::Left);
            break;
        case PadButton::Right:
            a.key(Key::Right);
            break;
        case PadButton::Shoulder:
            // The history, and back.
            if (menu_.isOpen())
                a.key(Key::Escape);
            else
                a.wheel(plat::Form::kClientWidth / 2, plat::Form::kClientHeight / 2, 1);
            break;
        default:
            break;
    }
    return true;
}

// Gives members without the outer braces, for the caller to put inside an object. The parts from
// saves_ and reading_ are joined with bare commas, so they must have the same form.
std::string Shell::stateJson() const {
    std::ostringstream o;
    const Screen* top = menu_.top();
    o << "\"menu\":{\"open\":" << (top ? "true" : "false") << ",\"screens\":[";
    for (std::size_t i = 0; i < menu_.screens().size(); ++i)
        o << (i ? "," : "") << game::jsonString(menu_.screens()[i]->name());
    o << "],\"screen\":" << (top ? game::jsonString(top->name()) : "null") << ",\"selected\":";
    // A negative selection means that no row is chosen and is written as null, as it is with no
    // screen open.
    if (top && top->selected() >= 0)
        o << game::jsonString(top->entries()[static_cast<std::size_t>(top->selected())].label);
    else
        o << "null";
    o << ",\"entries\":[";
    if (top)
        for (std::size_t i = 0; i < top->entries().size(); ++i) {
            const Screen::Entry& e = top->entries()[i];
            o << (i ? "," : "") << "{\"label\":" << game::jsonString(e.label)
              << ",\"enabled\":" << (e.enabled ? "true" : "false")
              << ",\"value\":" << game::jsonString(top->value(static_cast<int>(i))) << "}";
        }
    o << "]},\"settings\":{";
    bool first = true;
    for (const SettingRule& s : Settings::table()) {
        const std::string text = settings_.text(s.key);
        // Text made of digits alone is written as a JSON number: 70 stays 70. Anything else, an
        // empty text or one with a minus sign included, is written as a string.
        const bool number =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        o << (first ? "" : ",") << "\"" << s.key
          << "\":" << (number ? text : game::jsonString(text));
        first = false;
    }
    // Asked of the backend rather than read from the settings, so it reports the scale in use.
    const plat::View view = plat::app().backend().frameView();
    o << "},\"window\":{\"frame_scale\":" << view.scale
      << ",\"smooth\":" << (view.smooth ? "true" : "false") << "}," << saves_.stateJson();
    const std::string notice = notice_.shown();
    o << ",\"notice\":" << (notice.empty() ? std::string("null") : game::jsonString(notice));
    o << "," << reading_.stateJson();
    o << ",\"auto\":{\"on\":" << (auto_.on() ? "true" : "false")
      << ",\"waited_ms\":" << auto_.waited()
      << "},\"status\":" << game::jsonString(notice_.status());
    const plat::Control* f = const_cast<PlaceFocus&>(focus_).focused();
    o << ",\"focus\":" << (f ? game::jsonString(f->name()) : std::string("null"))
      << ",\"message_window_hidden\":" << (hider_.hidden() ? "true" : "false")
      << ",\"pointer\":\"" << (hand_ ? "hand" : "arrow") << "\"";
    return o.str();
}

}  // namespace gui
