// SPDX-License-Identifier: MIT
// SDL's virtual joystick as a game controller: its buttons numbered as SDL's controller buttons.
#include "platform/virtual_pad.h"

#include <SDL.h>

namespace plat {

namespace {
// A virtual joystick is attached to SDL and opened on construction, and set() then writes button
// or axis state into the open handle. If any step of the construction fails, the handle stays null
// and set() does nothing. PadButton values without a button here give -1, which set() ignores.
int sdlButton(PadButton b) {
    switch (b) {
        case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
        case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
        case PadButton::Up: return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::Down: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::Left: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::Right: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        case PadButton::Shoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        default: return -1;
    }
}
}  // namespace

VirtualPad::VirtualPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) return;
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    // An attached device that cannot be opened is detached again, so attached() is true only with
    // an open handle.
    if (!joystick_ && index_ >= 0) {
        SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }
}

VirtualPad::~VirtualPad() {
    // The handle is closed before its device is detached, and both before the subsystems are
    // released.
    if (joystick_) SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void VirtualPad::set(PadButton button, bool down) {
    auto* j = static_cast<SDL_Joystick*>(joystick_);
    if (!j) return;
    // SDL's controller layout has the triggers as axes, so this one cannot go through sdlButton().
    if (button == PadButton::Trigger)
        SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, down ? 32767 : 0);
    else if (const int b = sdlButton(button); b >= 0)
        SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
}

}  // namespace plat
