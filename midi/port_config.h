// SPDX-License-Identifier: MIT
// The per-port model of what every channel of a device has been told: program and bank, the
// controllers and the pitch bend. It carries the master volume and lets a chase send only what
// changed.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "midi/list_error.h"

namespace midi {

struct TMidiPortConfigControl {
    std::int32_t Value = 127;
    std::int32_t Param = 0;
    std::uint8_t Mode = 0;  // how the value sent is derived; see EffectiveValue
    void Assign(const TMidiPortConfigControl& s) { *this = s; }
    bool operator==(const TMidiPortConfigControl&) const = default;
};

// The value sent for a controller: V as stored, scaled by P (mode 1), centred on P (mode 3) or
// P itself (mode 2 and any other).
std::int32_t EffectiveValue(const TMidiPortConfigControl& control);

// A 14-bit value made of two 7-bit halves.
struct TMidiPortConfigControlData {
    std::int32_t Data = 0;
    std::int32_t Low7() const { return Data & 127; }
    std::int32_t High7() const { return (Data >> 7) & 127; }
    void Assign(const TMidiPortConfigControlData& s) { Data = s.Data; }
    bool operator==(const TMidiPortConfigControlData&) const = default;
};
void SetLow7(TMidiPortConfigControlData& data, std::int32_t value);
void SetHigh7(TMidiPortConfigControlData& data, std::int32_t value);

struct TMidiPortConfigTone {
    std::int32_t Program = 0;
    TMidiPortConfigControlData Bank;  // Low7: controller 0, High7: controller 32
    void Assign(const TMidiPortConfigTone& s) { *this = s; }
};

// Controllers 0-127 only: nothing sends or stores anything above (a reset would only clear them).
constexpr int kControlCount = 128;

struct TMidiPortConfigChannel {
    std::array<TMidiPortConfigControl, kControlCount> Controls{};
    TMidiPortConfigTone Tone;
    TMidiPortConfigControlData PitchBend;
    void Assign(const TMidiPortConfigChannel& s) { *this = s; }
};

struct TMidiPortConfig {
    std::array<TMidiPortConfigChannel, 16> Channels{};
    void Assign(const TMidiPortConfig& s) { *this = s; }
};

// Back to what a fresh configuration holds (every value 127, program, bank and pitch bend 0),
// keeping each control's Param and Mode, so that the master volume's scaling stays.
void ResetValues(TMidiPortConfig& config);

class TMidiPortConfigs {
  public:
    TMidiPortConfig& AddConfig();
    TMidiPortConfig& Configs(int index) const {
        if (index < 0 || index >= Count()) throw EListError(index);
        return *configs_[static_cast<std::size_t>(index)];
    }
    // Deep copy of `source` (nothing when none is given).
    void AssignConfigs(const TMidiPortConfigs* source);
    int Count() const { return static_cast<int>(configs_.size()); }
    void Clear() { configs_.clear(); }

  private:
    std::vector<std::unique_ptr<TMidiPortConfig>> configs_;
};

}  // namespace midi
