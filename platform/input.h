// SPDX-License-Identifier: MIT
// The window's input as the application hands it on: typed characters, the few keys beyond
// them that the game and the menu around it listen to, the mouse and its wheel, and whether
// Ctrl is held.
#pragma once

namespace plat {

// BackTab is Shift+Tab.
enum class Key { Enter, Escape, Up, Down, Left, Right, F11, F5, F9, PageUp, PageDown, Tab, BackTab };
enum class Button { Left, Right, Middle };
// A game controller's buttons as the game reads them: the face buttons A and B, Start, the
// d-pad, a shoulder button and a trigger (either of each).
enum class PadButton { A, B, Start, Up, Down, Left, Right, Shoulder, Trigger };

// Sees the window's input before the game does: the menu around the game. Each call returns
// true when it took the input, which then goes no further.
class InputFilter {
  public:
    virtual ~InputFilter() = default;
    virtual bool key(Key key, bool alt) = 0;
    virtual bool character(char c) = 0;
    virtual bool mouseMove(int x, int y) = 0;
    virtual bool click(int x, int y, Button button) = 0;
    // The wheel turned by `steps` notches at the pointer: up when positive.
    virtual bool wheel(int x, int y, int steps) {
        (void)x;
        (void)y;
        (void)steps;
        return false;
    }
    // Ctrl was pressed or released (or the window lost the keyboard while it was held).
    virtual void ctrl(bool held) { (void)held; }
    // A game controller's button pressed (`down`) or let go.
    virtual bool padButton(PadButton button, bool down) {
        (void)button;
        (void)down;
        return false;
    }
};

}  // namespace plat
