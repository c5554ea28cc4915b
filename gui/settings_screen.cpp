// SPDX-License-Identifier: MIT
// Each row of the settings screen: the setting it changes, the values it steps through and how
// a value reads.
#include "gui/settings_screen.h"

#include <algorithm>

#include "gui/menu.h"
#include "gui/settings.h"

namespace gui {

namespace {

struct Row {
    const char* key;  // nullptr: 戻る
    const char* label;
    int step;
    // A slider (a volume): only Left and Right, or its ＜ and ＞, move it; Enter leaves it.
    bool slider = false;
};

const Row kRows[] = {
    {"music_volume", "音楽の音量", 10, true}, {"effects_volume", "効果音の音量", 10, true},
    {"text_speed", "文字の速さ", 1},    {"scale", "表示の倍率", 1},
    {"fullscreen", "全画面", 1},        {"picture_scaling", "画像の拡大", 1},
    {"skip_read", "既読スキップ", 1},   {"auto_speed", "オートの速さ", 1},
    {"auto_stop_in_place", "場所でオート停止", 1}, {nullptr, "戻る", 0},
};

std::vector<Screen::Entry> rowEntries() {
    std::vector<Screen::Entry> out;
    for (const Row& r : kRows) out.push_back({r.label, true, r.key != nullptr});
    return out;
}

}  // namespace

SettingsScreen::SettingsScreen(Menu& menu) : Screen(menu, "settings", "設定", rowEntries(), 340) {
    refresh();
}

void SettingsScreen::refresh() {
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
        if (kRows[i].key) setValue(i, shown(i));
}

std::string SettingsScreen::shown(int index) const {
    const std::string key = kRows[index].key;
    const int v = menu_.settings().get(key);
    if (key == "text_speed" || key == "auto_speed") {
        static const char* kSpeeds[] = {"とても遅い", "遅い", "ふつう", "速い", "とても速い"};
        return kSpeeds[std::clamp(v, 1, 5) - 1];
    }
    if (key == "scale") {
        if (v != 0) return std::to_string(v) + "倍";
        const int automatic = menu_.hooks().autoScale ? menu_.hooks().autoScale() : 1;
        return "自動（" + std::to_string(automatic) + "倍）";
    }
    if (key == "fullscreen" || key == "skip_read" || key == "auto_stop_in_place")
        return v ? "オン" : "オフ";
    if (key == "picture_scaling") return v ? "なめらか" : "くっきり";
    return std::to_string(v);
}

std::vector<int> SettingsScreen::choices(int index) const {
    const SettingRule* rule = Settings::rule(kRows[index].key);
    std::vector<int> out;
    for (const auto& [word, v] : rule->words)
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    for (int v = rule->min; v <= rule->max; v += kRows[index].step) out.push_back(v);
    if (rule->min <= rule->max && out.back() != rule->max) out.push_back(rule->max);
    std::sort(out.begin(), out.end());
    return out;
}

void SettingsScreen::change(int index, int step) {
    if (!kRows[index].key) return;
    const std::vector<int> values = choices(index);
    const int now = menu_.settings().get(kRows[index].key);
    // The next value in that direction; a value from the file between two steps goes to the
    // nearer step that way.
    int next = now;
    if (step > 0) {
        auto it = std::upper_bound(values.begin(), values.end(), now);
        if (it != values.end()) next = *it;
    } else {
        auto it = std::lower_bound(values.begin(), values.end(), now);
        if (it != values.begin()) next = *(it - 1);
    }
    if (next != now) choose(index, next);
}

void SettingsScreen::choose(int index, int value) {
    menu_.settings().set(kRows[index].key, value);
    setValue(index, shown(index));
    // A volume is heard at once; the music stands still while the menu is open, the effects
    // can be played.
    if (std::string(kRows[index].key) == "effects_volume" && menu_.hooks().previewEffects)
        menu_.hooks().previewEffects();
}

void SettingsScreen::activate(int index) {
    if (!kRows[index].key) {
        back();
        return;
    }
    if (kRows[index].slider) return;
    // Enter or a click goes round: after the last value comes the first.
    const std::vector<int> values = choices(index);
    const int now = menu_.settings().get(kRows[index].key);
    if (now >= values.back())
        choose(index, values.front());
    else
        change(index, +1);
}

}  // namespace gui
