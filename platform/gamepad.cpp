// SPDX-License-Identifier: MIT
// Controllers opened as they come, their buttons and triggers as the application's input.
#include "platform/gamepad.h"

#include <map>

#include "platform/app.h"

namespace plat::gamepad {

namespace {

bool started = false;
// Open controllers by instance id, which stays the same while a device is connected, unlike its
// device index. The handles are owned here and closed on removal or in stop().
std::map<SDL_JoystickID, SDL_GameController*> open;
// Whether each trigger is past half its travel, by controller and axis.
std::map<std::pair<SDL_JoystickID, int>, bool> triggerDown;

// About half of the axis maximum of 32767; a trigger at rest reads 0.
constexpr Sint16 kTriggerHalf = 16384;

// Takes a device index, not an instance id. A controller present at start can be reached both by
// the loop in start() and by its added event. SDL counts the openings, so closing the second one
// leaves the stored handle valid.
void openDevice(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(index)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (open.count(id))
            SDL_GameControllerClose(c);  // opened twice: keep one
        else
            open[id] = c;
    }
}

// Returns false and leaves out unchanged for buttons the game has no use for. Both shoulder
// buttons give the same PadButton.
bool buttonOf(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::Up; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::Down; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::Left; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::Right; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::Shoulder; return true;
        default: return false;
    }
}

}  // namespace

void start() {
    if (started) return;
    // On failure started stays false, so the game runs without controllers and a later call tries
    // again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    started = true;
    // Those already there; later ones arrive as SDL_CONTROLLERDEVICEADDED.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openDevice(i);
}

void stop() {
    if (!started) return;
    // The controllers are closed while the subsystem is still running; the maps are emptied so
    // that a new start() begins without old handles or trigger states.
    for (auto& [id, c] : open) SDL_GameControllerClose(c);
    open.clear();
    triggerDown.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

// Returns true for the controller events listed here, even when they lead to no input, and false
// for everything else, so the caller can tell which events are still to be handled.
bool handle(const SDL_Event& e) {
    PadButton b{};
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In this event, which is a device index; in the removal and input events it is an
            // instance id.
            openDevice(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = open.find(e.cdevice.which); it != open.end()) {
                SDL_GameControllerClose(it->second);
                open.erase(it);
            }
            // A trigger held on it is let go.
            for (auto& [key, down] : triggerDown)
                if (key.first == e.cdevice.which && down) {
                    // A removed controller sends no further axis events, so without this release
                    // the application would go on seeing the trigger as held.
                    down = false;
                    app().padButton(PadButton::Trigger, false);
                }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (buttonOf(e.cbutton.button, b))
                app().padButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT &&
                e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                return true;
            // The first event of a trigger creates its entry as false, that is, not pressed.
            bool& down = triggerDown[{e.caxis.which, e.caxis.axis}];
            const bool now = e.caxis.value >= kTriggerHalf;
            // Only a crossing of the threshold is reported. Values of 9000, 17000, 30000 and 12000
            // give one press at 17000 and one release at 12000.
            if (now != down) {
                down = now;
                app().padButton(PadButton::Trigger, now);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace plat::gamepad
