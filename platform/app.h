// SPDX-License-Identifier: MIT
// The application object: the event loop, its clock, the interface timers, the notification
// queue and the standard error box.
//
// There is one application per process. It runs on one of two backends: the SDL window, or the
// headless backend whose virtual clock moves only when advance() is called. Every handler the
// loop calls (input, timers, notifications) runs guarded: an exception that leaves it is
// reported (stderr, the error box, the error list) and the loop goes on.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/picture.h"
#include "platform/view.h"

namespace plat {

class Backend;
class Form;
class Timer;

class Application {
  public:
    static Application& instance();

    // Chooses the backend; must be called before the form is created.
    void setBackend(std::unique_ptr<Backend> backend);
    Backend& backend();
    bool hasBackend() const { return backend_ != nullptr; }

    void setTitle(const std::string& title) { title_ = title; }
    const std::string& title() const { return title_; }
    void setMainForm(Form* form);
    Form* mainForm() const { return mainForm_; }

    // Runs the event loop until terminate() (or the window is closed).
    void run();
    void terminate() { terminated_ = true; }
    bool terminated() const { return terminated_; }

    // Handles everything pending now (input, notifications, due timers) and repaints; for
    // handlers that work for a while, such as typing a page. While the application is held it
    // does not return: the handler stands still where it is, the loop goes on (input, timers
    // that are not held) until the hold ends or the application does.
    void processMessages();
    // Holds (or releases) every handler that lets the loop run through processMessages(): the
    // game's pause. On the virtual clock a hold that nothing left to run could end is given
    // up, since no input can come there.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    // Input from the backend. The filter, when there is one, sees it first; what it does not
    // take goes to the main form. While the error box is shown, a click, Enter or Escape
    // dismisses it and other input goes nowhere.
    void setInputFilter(InputFilter* filter) { inputFilter_ = filter; }
    void key(Key key, bool alt = false);
    void character(char c);
    void mouseMove(int x, int y);
    void click(int x, int y, Button button = Button::Left);
    // The wheel and Ctrl concern only what lies around the game (the history, skipping); the
    // game itself never sees them.
    void wheel(int x, int y, int steps);
    void setCtrl(bool held);
    // A game controller's button, for the input filter alone (the game has no controller).
    void padButton(PadButton button, bool down);
    bool ctrlHeld() const { return ctrlHeld_; }

    // A pause of `ms` milliseconds: real on the SDL backend, a move of the virtual clock on the
    // headless one (nothing fires during it; processMessages() afterwards fires what is due).
    void sleep(std::uint32_t ms);

    // Milliseconds since the application started: the virtual clock on the headless backend.
    std::uint64_t nowMs() const;
    bool virtualTime() const;

    // Headless only: moves the virtual clock forward by `ms`, firing every timer, periodic
    // callback and notification in time order exactly as the event loop would.
    void advance(std::uint64_t ms);

    // Runs `fn` as an event handler: any exception is reported and swallowed.
    void guarded(const std::function<void()>& fn);
    void reportError(const std::string& message);
    // The errors reported since the last call.
    std::vector<std::string> takeErrors();
    // The error box currently shown ("" when none); the player dismisses it.
    const std::string& errorBox() const { return errorBox_; }
    void dismissErrorBox();
    // When false (the headless driver), errors are listed and printed but no box is drawn.
    void setShowErrorBox(bool show) { showErrorBox_ = show; }
    // What draws the box into the frame. The window's backend brings it (error_box.cpp), so
    // that a program without a window (velmora-midi) does without the fonts; without one the
    // errors are listed and printed, as when the box is off.
    using ErrorBoxPainter = void (*)(Picture& frame, const std::string& message, int scale);
    void setErrorBoxPainter(ErrorBoxPainter painter) { errorBoxPainter_ = painter; }

    // Queues `fn` to run on the interface thread; callable from any thread.
    void post(std::function<void()> fn);

    // Interface timers register themselves.
    void addTimer(Timer* t);
    void removeTimer(Timer* t);
    // When a timer of `periodMs` started now first fires. On a real clock every interface
    // timer keeps to a common 10 ms beat, as the desktop's timer tick made them, so that timers
    // of the same rate wake the loop together rather than each at a moment of its own.
    std::uint64_t firstTick(std::uint32_t periodMs) const;

    // Periodic callbacks in virtual time (the multimedia timer on the headless backend). They
    // fire on the interface thread, in time order with the interface timers. Returns an id.
    int addPeriodic(std::uint32_t periodMs, std::function<void()> fn);
    void removePeriodic(int id);

    // Frees the backend and forgets the form; for tests that build several games in turn.
    void reset();

  private:
    Application() = default;
    struct Periodic {
        int id;
        std::uint32_t period;
        std::uint64_t next;
        std::function<void()> fn;
        bool running = false;
    };
    bool runPosted();
    // One round of processMessages(); true when anything was due.
    void pump();
    // Offers input to the filter; true when it took it.
    bool filtered(const std::function<bool()>& offer);
    // Waits for the next input or due item while held; false when nothing could ever come.
    bool waitWhileHeld();
    // Composes what changed in the main form and shows it; nothing when nothing changed.
    bool showChanges();
    bool fireDue(std::uint64_t upTo);
    std::uint64_t nextDue() const;
    void fireTimer(Timer* t);

    std::unique_ptr<Backend> backend_;
    std::string title_;
    Form* mainForm_ = nullptr;
    Picture frame_;  // what the window shows, kept to draw only what changes
    View view_;      // the view frame_ was composed with
    bool frameBehind_ = false;  // the backend drew frames itself since frame_ was composed
    bool terminated_ = false;
    std::vector<Timer*> timers_;
    std::vector<Periodic> periodics_;
    int nextPeriodicId_ = 1;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::string> errors_;
    std::string errorBox_;
    bool showErrorBox_ = true;
    ErrorBoxPainter errorBoxPainter_ = nullptr;
    bool held_ = false;
    bool ctrlHeld_ = false;
    InputFilter* inputFilter_ = nullptr;
};

// Shorthand for Application::instance().
inline Application& app() { return Application::instance(); }

}  // namespace plat
