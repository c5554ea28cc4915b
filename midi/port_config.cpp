// SPDX-License-Identifier: MIT
// Port configurations: defaults, copying, and the value a controller is sent with.
#include "midi/port_config.h"

namespace midi {

// Works out the value a controller is sent with and edits the stored configurations in place.
// Values are never clamped here, so mode 1 with a Param above 127 can give more than 127 and
// callers bound the result.
std::int32_t EffectiveValue(const TMidiPortConfigControl& control) {
    const std::int32_t v = control.Value;
    const std::int32_t p = control.Param;
    switch (control.Mode) {
        case 0:
            return v;
        case 1:
            // Multiplying before the integer division keeps precision: Value 100 with Param 64
            // gives 6400 / 127 = 50.
            return v * p / 127;
        case 3:
            if (p < 64) return p * v / 64;
            // Value 64 lands exactly on Param, and the rest spreads over the room above it: Param
            // 96 with Value 96 gives 96 + 31 * 32 / 64 = 111.
            if (p > 64) return p + (127 - p) * (v - 64) / 64;
            return 64;
        default:
            return p;
    }
}

void SetLow7(TMidiPortConfigControlData& data, std::int32_t value) {
    // Only seven bits are taken, so 200 is stored as 72, and the high half stays as it was.
    data.Data = (data.Data & ~127) | (value & 127);
}

void SetHigh7(TMidiPortConfigControlData& data, std::int32_t value) {
    data.Data = (data.Data & ~(127 << 7)) | ((value & 127) << 7);
}

void ResetValues(TMidiPortConfig& config) {
    for (TMidiPortConfigChannel& ch : config.Channels) {
        for (TMidiPortConfigControl& c : ch.Controls) c.Value = TMidiPortConfigControl{}.Value;
        ch.Tone = TMidiPortConfigTone{};
        ch.PitchBend = TMidiPortConfigControlData{};
    }
}

TMidiPortConfig& TMidiPortConfigs::AddConfig() {
    configs_.push_back(std::make_unique<TMidiPortConfig>());
    return *configs_.back();
}

void TMidiPortConfigs::AssignConfigs(const TMidiPortConfigs* source) {
    if (source == nullptr) return;
    configs_.clear();
    for (const auto& c : source->configs_)
        configs_.push_back(std::make_unique<TMidiPortConfig>(*c));
}

}  // namespace midi
