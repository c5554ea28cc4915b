// SPDX-License-Identifier: MIT
// System-exclusive items the player recognises by pattern: device resets and the Roland
// display messages (text and a 16 x 16 dot picture).
#pragma once
#include <string>

#include "midi/event_item_long.h"

namespace midi {

class TMidiEventItemGMReset : public TMidiEventItemLong {
public:
    void ApplyToPort() override;
    const char* ClassName() const override { return "TMidiEventItemGMReset"; }
};

class TMidiEventItemGSReset : public TMidiEventItemLong {
public:
    void ApplyToPort() override;
    const char* ClassName() const override { return "TMidiEventItemGSReset"; }
};

class TMidiEventItemLcdStr : public TMidiEventItemLong {
public:
    std::string Text;
    void Prepare() override;
    void Play() override;
    const char* ClassName() const override { return "TMidiEventItemLcdStr"; }
};

class TMidiEventItemLcdDot : public TMidiEventItemLong {
public:
    TListIntItems Dots;  // 256 values 0/1, row after row
    void Prepare() override;
    void Play() override;
    const char* ClassName() const override { return "TMidiEventItemLcdDot"; }
};

}  // namespace midi
