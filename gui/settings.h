// SPDX-License-Identifier: MIT
// The player's settings: a small table of named values with defaults. Each value is a whole
// number; some have words for them ("auto", "on", "smooth"), which the settings file and
// velmora-drive use. A change is reported at once to whoever applies it.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gui {

struct SettingRule {
    std::string key;  // its name in settings.ini and for velmora-drive
    int defaultValue;
    // Numbers from `min` to `max` are accepted (and others clamped into that range); none when
    // min > max, and only the words count.
    int min, max;
    // Words for values; the first word for a value is the one written.
    std::vector<std::pair<std::string, int>> words;
};

class Settings {
  public:
    // The table, in the order the settings screen shows them.
    static const std::vector<SettingRule>& table();
    static const SettingRule* rule(const std::string& key);

    Settings();

    int get(const std::string& key) const;
    // Sets a value, clamped into its range; tells onChange when it changed.
    void set(const std::string& key, int value);
    // Sets a value from its text (a number or one of its words). Returns false with `message`
    // saying why when the key is unknown or the text is no value of it (nothing changes); a
    // number out of range is clamped, and `message` says so.
    bool set(const std::string& key, const std::string& text, std::string& message);
    // The value as written in the file: its word, or the number.
    std::string text(const std::string& key) const;
    // Every value back to its default, without telling anyone (before the first load).
    void resetToDefaults();

    // Called after a value changed, with its key.
    std::function<void(const std::string& key)> onChange;

  private:
    std::vector<int> values_;  // in the table's order
};

}  // namespace gui
