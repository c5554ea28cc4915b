// SPDX-License-Identifier: MIT
// TMidiEventItemTrack: one track chunk of the song and the output port its events go to.
#pragma once
#include "midi/event_item.h"

namespace midi {

class TMidiEventItemTrack : public TMidiEventItemStanderd {
public:
    // The output port of the track; 0 unless a port event of the track sets it. The inherited
    // `Track` holds the number of the chunk the track was read from.
    std::int32_t Port = 0;
    const char* ClassName() const override { return "TMidiEventItemTrack"; }
};

}  // namespace midi
