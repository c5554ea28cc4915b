// SPDX-License-Identifier: MIT
// Decoding the keys that steer velmora-midi play.
#include "keys.h"

#include <cctype>

std::vector<Key> KeyDecoder::feed(std::string_view bytes) {
    pending_ += bytes;
    std::vector<Key> keys;
    std::size_t i = 0;
    while (i < pending_.size()) {
        const char c = pending_[i];
        if (c == '\x1b') {  // escape: a cursor key is ESC, '[' or 'O', then a letter
            if (i + 1 >= pending_.size()) break;
            const char kind = pending_[i + 1];
            if (kind != '[' && kind != 'O') {
                ++i;  // a lone escape
                continue;
            }
            // Parameters (digits, ';') may stand before the final letter: ESC [ 1 ; 2 D.
            std::size_t j = i + 2;
            while (j < pending_.size() &&
                   (std::isdigit(static_cast<unsigned char>(pending_[j])) || pending_[j] == ';'))
                ++j;
            if (j >= pending_.size()) break;
            if (pending_[j] == 'D') keys.push_back(Key::Back);
            if (pending_[j] == 'C') keys.push_back(Key::On);
            i = j + 1;
            continue;
        }
        switch (c) {
            case ' ':
                keys.push_back(Key::Pause);
                break;
            case '+':
            case '=':
                keys.push_back(Key::Louder);
                break;
            case '-':
            case '_':
                keys.push_back(Key::Softer);
                break;
            case 'q':
            case 'Q':
                keys.push_back(Key::Quit);
                break;
            default:
                break;
        }
        ++i;
    }
    pending_.erase(0, i);
    return keys;
}
