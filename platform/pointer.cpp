// SPDX-License-Identifier: MIT
// The two system cursors, made once and set only when the pointer's kind changes.
#include "platform/pointer.h"

#include <SDL.h>

#include <initializer_list>

namespace plat::pointer {

namespace {
SDL_Cursor* handCursor = nullptr;
SDL_Cursor* arrowCursor = nullptr;
bool handShown = false;
}  // namespace

void showHand(bool hand) {
    if (hand == handShown) return;
    SDL_Cursor*& c = hand ? handCursor : arrowCursor;
    if (!c) c = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (!c) return;
    SDL_SetCursor(c);
    handShown = hand;
}

void release() {
    for (SDL_Cursor** c : {&handCursor, &arrowCursor})
        if (*c) {
            SDL_FreeCursor(*c);
            *c = nullptr;
        }
    handShown = false;
}

}  // namespace plat::pointer
