// SPDX-License-Identifier: MIT
// The table of settings, and values read from text.
#include "gui/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cli/i18n.h"

namespace gui {

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::size_t indexOf(const std::string& key) {
    const auto& t = Settings::table();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].key == key) return i;
    return t.size();
}

// "a, b or c" for a message.
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? _(" or ") : _(", ")) + items[i];
    return out;
}
}  // namespace

const std::vector<SettingRule>& Settings::table() {
    // The words of a setting that is on or off; "off" and "on" are written.
    static const std::vector<std::pair<std::string, int>> kOnOff = {
        {"off", 0}, {"on", 1},  {"false", 0}, {"true", 1},
        {"no", 0},  {"yes", 1}, {"0", 0},     {"1", 1}};
    static const std::vector<SettingRule> t = {
        {"music_volume", 100, 0, 100, {}},
        {"effects_volume", 100, 0, 100, {}},
        // 3 is the pace the game was made for; 1 the slowest, 5 the fastest.
        {"text_speed", 3, 1, 5, {}},
        // auto: the largest scale whose window fits in two thirds of the desktop.
        {"scale", 0, 1, 4, {{"auto", 0}}},
        {"fullscreen", 0, 1, 0, kOnOff},
        {"picture_scaling", 0, 1, 0, {{"sharp", 0}, {"smooth", 1}}},
        // 既読スキップ: pages read before go by at once, as while Ctrl is held.
        {"skip_read", 0, 1, 0, kOnOff},
        // オート: the pace pages are taken at, 1 (slowest) to 5 (fastest).
        {"auto_speed", 3, 1, 5, {}},
        // オート ends by itself in a place, where the choice is the player's; off: it waits there
        // and goes on with the next conversation.
        {"auto_stop_in_place", 1, 1, 0, kOnOff},
    };
    return t;
}

const SettingRule* Settings::rule(const std::string& key) {
    std::size_t i = indexOf(key);
    return i < table().size() ? &table()[i] : nullptr;
}

Settings::Settings() { resetToDefaults(); }

void Settings::resetToDefaults() {
    values_.clear();
    for (const SettingRule& s : table()) values_.push_back(s.defaultValue);
}

int Settings::get(const std::string& key) const {
    std::size_t i = indexOf(key);
    return i < values_.size() ? values_[i] : 0;
}

void Settings::set(const std::string& key, int value) {
    std::size_t i = indexOf(key);
    if (i >= values_.size()) return;
    const SettingRule& s = table()[i];
    bool named = false;
    for (const auto& [word, v] : s.words) named = named || v == value;
    if (!named) {
        if (s.min > s.max) return;  // only the words count
        value = std::clamp(value, s.min, s.max);
    }
    if (values_[i] == value) return;
    values_[i] = value;
    if (onChange) onChange(key);
}

bool Settings::set(const std::string& key, const std::string& text, std::string& message) {
    message.clear();
    const SettingRule* s = rule(key);
    if (!s) {
        message = cli::fmt(_("unknown setting \"%s\""), key.c_str());
        return false;
    }
    const std::string word = lower(text);
    for (const auto& [w, v] : s->words)
        if (w == word) {
            set(key, v);
            return true;
        }
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (s->min <= s->max && !text.empty() && ptr == end &&
        (ec == std::errc() || ec == std::errc::result_out_of_range)) {
        if (ec == std::errc::result_out_of_range) n = text[0] == '-' ? s->min : s->max;
        const int kept = std::clamp(n, s->min, s->max);
        if (kept != n || ec != std::errc())
            message = cli::fmt(_("%s %s is out of range %d to %d; %d is used"), key.c_str(),
                               text.c_str(), s->min, s->max, kept);
        set(key, kept);
        return true;
    }
    // The words written for each value (the first for it), not every one understood.
    std::vector<std::string> accepted;
    std::vector<int> named;
    for (const auto& [w, v] : s->words)
        if (std::find(named.begin(), named.end(), v) == named.end()) {
            named.push_back(v);
            accepted.push_back(w);
        }
    if (s->min <= s->max)
        accepted.push_back(cli::fmt(_("a number from %d to %d"), s->min, s->max));
    message = cli::fmt(_("%s cannot be \"%s\": it takes %s"), key.c_str(), text.c_str(),
                       listed(accepted).c_str());
    return false;
}

std::string Settings::text(const std::string& key) const {
    const SettingRule* s = rule(key);
    if (!s) return "";
    const int v = get(key);
    for (const auto& [w, value] : s->words)
        if (value == v) return w;
    return std::to_string(v);
}

}  // namespace gui
