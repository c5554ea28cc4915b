// SPDX-License-Identifier: MIT
// The keys that steer velmora-midi play, decoded from what a terminal sends.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class Key { Pause, Back, On, Louder, Softer, Quit };

// Turns bytes read from a terminal into keys: space, the arrow keys (ESC [ D and ESC [ C, or
// ESC O D and ESC O C), + (or =), - (or _), q. Other bytes and sequences are passed over. A
// sequence cut between two reads is kept until the rest comes.
class KeyDecoder {
  public:
    std::vector<Key> feed(std::string_view bytes);

  private:
    std::string pending_;
};
