// The settings applied to the game, the window and the sound; the keys of the window; the menu
// opened over the game.
#include "gui/shell.h"

#include <cstdio>
#include <sstream>

#include "game/Unit1.h"
#include "game/inspect.h"
#include "gui/settings_file.h"
#include "platform/app.h"
#include "platform/audio_output.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"

namespace gui {

namespace {

// A volume from 0 to 100 as a gain: its square, so that equal steps sound about equally loud.
float gainOf(int volume) {
    const float v = static_cast<float>(volume) / 100.0f;
    return v * v;
}

// The typing pause of each text speed, 1 (slowest) to 5 (fastest); 3 is the game's own pace.
constexpr std::uint32_t kTypingPauses[] = {48, 32, TForm1::kTypingPauseMs, 8, 2};

}  // namespace

Shell::Shell(TForm1& game, std::string settingsPath, std::string savesFolder)
    : game_(game),
      path_(std::move(settingsPath)),
      saves_(game, std::move(savesFolder)),
      menu_(game, settings_,
            MenuHooks{[this](bool on) { game_.pause(on); }, [this] { game_.close(); },
                      [this] { game_.playeffect(game_.se_book); },
                      [] { return plat::app().backend().fittingScale(); },
                      saves_.slots().folder().empty() ? nullptr : &saves_}),
      reading_(game, menu_),
      notice_(game) {
    if (path_.empty())
        warn("neither XDG_CONFIG_HOME nor HOME names a folder: the settings will not be kept");
    else
        loadSettings(settings_, path_, warnings_);
    for (const std::string& w : warnings_)
        plat::diagnostic("warning: " + w);
    for (const SettingRule& s : Settings::table()) apply(s.key);
    settings_.onChange = [this](const std::string& key) {
        apply(key);
        save();
        menu_.settingsChanged();
    };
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

Shell::~Shell() {
    saves_.onDone = nullptr;
    plat::app().setInputFilter(nullptr);
    game_.OnMenu = nullptr;
    settings_.onChange = nullptr;
    menu_.close();
}

void Shell::warn(const std::string& message) {
    warnings_.push_back(message);
    plat::diagnostic("warning: " + message);
}

void Shell::apply(const std::string& key) {
    const int v = settings_.get(key);
    if (key == "music_volume")
        plat::AudioOutput::instance().setMusicVolume(gainOf(v));
    else if (key == "effects_volume")
        plat::AudioOutput::instance().setEffectVolume(gainOf(v));
    else if (key == "text_speed")
        game_.typingpause = kTypingPauses[std::clamp(v, 1, 5) - 1];
    else if (key == "scale" || key == "fullscreen" || key == "picture_scaling")
        applyWindow();
    else if (key == "skip_read")
        reading_.skip().setToggle(v != 0);
}

void Shell::applyWindow() {
    plat::Backend& b = plat::app().backend();
    const int scale = settings_.get("scale");
    b.setWindowMode({scale == 0 ? b.fittingScale() : scale, settings_.get("fullscreen") != 0,
                     settings_.get("picture_scaling") != 0});
}

void Shell::save() {
    if (path_.empty()) return;
    std::string error;
    if (saveSettings(settings_, path_, error)) {
        lastSaveError_.clear();
    } else if (error != lastSaveError_) {
        // Said once for each new reason, not at every change.
        lastSaveError_ = error;
        warn("the settings could not be kept: " + error);
    }
}

bool Shell::key(plat::Key key, bool alt) {
    if (key == plat::Key::F11 || (key == plat::Key::Enter && alt)) {
        settings_.set("fullscreen", settings_.get("fullscreen") ? 0 : 1);
        return true;
    }
    if (menu_.isOpen()) {
        menu_.key(key);
        return true;
    }
    if (key == plat::Key::Escape) {
        menu_.open();
        return true;
    }
    if (key == plat::Key::F5 || key == plat::Key::F9) {
        if (key == plat::Key::F5)
            saves_.requestSave(kQuickSlot);
        else
            saves_.requestLoad(kQuickSlot);
        return true;
    }
    return false;
}

bool Shell::character(char) { return menu_.isOpen(); }

bool Shell::mouseMove(int x, int y) {
    if (!menu_.isOpen()) return false;
    menu_.mouseMove(x, y);
    return true;
}

bool Shell::click(int x, int y, plat::Button button) {
    if (menu_.isOpen()) {
        menu_.click(x, y, button);
        return true;
    }
    if (button == plat::Button::Right) {
        menu_.open();
        return true;
    }
    return false;
}

bool Shell::wheel(int, int, int steps) {
    if (menu_.isOpen()) {
        menu_.wheel(steps);
        return true;
    }
    if (steps > 0) {
        reading_.openHistory();
        return true;
    }
    return false;
}

void Shell::ctrl(bool held) { reading_.skip().setCtrl(held); }

std::string Shell::stateJson() const {
    std::ostringstream o;
    const Screen* top = menu_.top();
    o << "\"menu\":{\"open\":" << (top ? "true" : "false") << ",\"screens\":[";
    for (std::size_t i = 0; i < menu_.screens().size(); ++i)
        o << (i ? "," : "") << game::jsonString(menu_.screens()[i]->name());
    o << "],\"screen\":" << (top ? game::jsonString(top->name()) : "null") << ",\"selected\":";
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
        const bool number =
            !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        o << (first ? "" : ",") << "\"" << s.key
          << "\":" << (number ? text : game::jsonString(text));
        first = false;
    }
    const plat::View view = plat::app().backend().frameView();
    o << "},\"window\":{\"frame_scale\":" << view.scale
      << ",\"smooth\":" << (view.smooth ? "true" : "false") << "}," << saves_.stateJson();
    const std::string notice = notice_.shown();
    o << ",\"notice\":" << (notice.empty() ? std::string("null") : game::jsonString(notice));
    o << "," << reading_.stateJson();
    return o.str();
}

}  // namespace gui
