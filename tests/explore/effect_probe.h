// SPDX-License-Identifier: MIT
// Tells which of the game's five effects was started last: each effect is replaced by a
// constant tone of its own level, and a few frames of the audio output are mixed and read.
#pragma once
#include <cmath>
#include <memory>
#include <string>

#include "game/Unit1.h"
#include "platform/audio_output.h"
#include "platform/sound.h"

namespace exploretest {

class EffectProbe {
  public:
    explicit EffectProbe(TForm1& form) {
        const std::pair<TForm1::Effect*, const char*> effects[] = {{&form.se_sand, "se_sand"},
                                                                   {&form.se_memory, "se_memory"},
                                                                   {&form.se_book, "se_book"},
                                                                   {&form.se_walk, "se_walk"},
                                                                   {&form.se_move, "se_move"}};
        int level = 1;
        for (auto [effect, name] : effects) {
            auto tone = std::make_shared<plat::SoundEffect>();
            tone->name = name;
            tone->samples.assign(44100 * 2 * 20, static_cast<float>(level) / 10.0f);
            effect->sound = tone;
            ++level;
        }
        plat::playEffect(std::make_shared<plat::SoundEffect>());  // an empty effect: silence
    }

    // The effect now playing, "" when none.
    static std::string playing() {
        float frames[8] = {};
        plat::AudioOutput::instance().mix(frames, 4);
        const int level =
            static_cast<int>(std::lround(frames[0] / plat::AudioOutput::kEffectGain * 10.0f));
        static const char* names[] = {"", "se_sand", "se_memory", "se_book", "se_walk", "se_move"};
        return level >= 0 && level <= 5 ? names[level] : "?";
    }
    // Stops the current effect, so that the next call of playing() tells whether a new one began.
    static void reset() { plat::playEffect(std::make_shared<plat::SoundEffect>()); }
};

}  // namespace exploretest
