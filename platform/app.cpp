// SPDX-License-Identifier: MIT
// The event loop: input, notifications, interface timers and virtual-time periodic callbacks,
// fired in time order; errors from handlers reported and survived.
#include "platform/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "cli/i18n.h"
#include "platform/backend.h"
#include "platform/backend_headless.h"
#include "platform/background_thread.h"
#include "platform/diagnostics.h"
#include "platform/draw.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace plat {

namespace {
// Taken during static initialisation, as close to the start of the process as we can get.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
std::chrono::steady_clock::time_point processStart() { return kProcessStart; }
}  // namespace

Application& Application::instance() {
    static Application a;
    return a;
}

// The clock is read before the old backend goes, so a virtual successor carries on from the same
// moment. Enabled timers then get a new first tick, because their `next` was measured on the old
// clock.
void Application::setBackend(std::unique_ptr<Backend> backend) {
    std::uint64_t now = backend_ ? backend_->nowMs() : 0;
    backend_ = std::move(backend);
    if (backend_->isVirtual()) backend_->setNow(now);
    for (auto* t : timers_)
        if (t->enabled()) t->next = firstTick(t->period());
}

// Creates the headless backend on first need, so callers always get a backend even when
// setBackend() was not called.
Backend& Application::backend() {
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    return *backend_;
}

void Application::setMainForm(Form* form) {
    mainForm_ = form;
    frame_ = {};  // a new form is drawn whole
}

std::uint64_t Application::nowMs() const {
    return const_cast<Application*>(this)->backend().nowMs();
}
bool Application::virtualTime() const {
    return const_cast<Application*>(this)->backend().isVirtual();
}

// The timers stay registered, since each is put in and taken out through addTimer() and
// removeTimer(); the title and the error box painter stay as well.
void Application::reset() {
    mainForm_ = nullptr;
    held_ = false;
    ctrlHeld_ = false;
    inputFilter_ = nullptr;
    terminated_ = false;
    errors_.clear();
    errorBox_.clear();
    {
        std::lock_guard lock(postMutex_);
        posted_.clear();
    }
    periodics_.clear();
    frame_ = {};
    view_ = {};
    backend_.reset();
}

void Application::guarded(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError(_("Unknown error"));
    }
}

// Messages that arrive while the box is up are joined to it line by line. Invalidating the form is
// what gets the box painted, since showChanges() returns early for a form that is not dirty.
void Application::reportError(const std::string& message) {
    diagnostic(_("error: ") + message);
    errors_.push_back(message);
    if (showErrorBox_ && errorBoxPainter_) {
        errorBox_ = errorBox_.empty() ? message : errorBox_ + "\n" + message;
        if (mainForm_) mainForm_->invalidate();
    }
}

std::vector<std::string> Application::takeErrors() {
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
}

void Application::dismissErrorBox() {
    errorBox_.clear();
    if (mainForm_) mainForm_->invalidate();
}

// The lock is released before the backend is woken, so the loop can take the queue at once.
// Without a backend the function simply stays queued until the next runPosted().
void Application::post(std::function<void()> fn) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(fn));
    }
    if (backend_) backend_->wake();
}

// The queue is swapped out so that the functions run without the lock: they may call post()
// themselves. What they post waits for the next call, so a function that posts itself again cannot
// keep this loop going forever.
bool Application::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch) guarded(fn);
    return !batch.empty();
}

void Application::addTimer(Timer* t) {
    // Counts on from the last timer rather than from the size, which would repeat numbers after a
    // removal: with orders 0, 1, 2 and the first one removed, the next is 3, where the size would
    // give 2 again.
    t->order = timers_.empty() ? 0 : timers_.back()->order + 1;
    timers_.push_back(t);
}

void Application::removeTimer(Timer* t) { std::erase(timers_, t); }

// At 1003 ms a period of 55 is due at 1058, which a real clock rounds up to 1060; a virtual clock
// keeps 1058.
std::uint64_t Application::firstTick(std::uint32_t periodMs) const {
    constexpr std::uint64_t kBeatMs = 10;
    std::uint64_t due = nowMs() + periodMs;
    return virtualTime() ? due : (due + kBeatMs - 1) / kBeatMs * kBeatMs;
}

int Application::addPeriodic(std::uint32_t periodMs, std::function<void()> fn) {
    int id = nextPeriodicId_++;
    // A period of 0 is raised to 1: otherwise `next` would never move on and advance() would fire
    // the same callback forever without reaching its target.
    periodics_.push_back({id, std::max<std::uint32_t>(periodMs, 1),
                          nowMs() + std::max<std::uint32_t>(periodMs, 1), std::move(fn)});
    return id;
}

void Application::removePeriodic(int id) {
    for (auto& p : periodics_)
        if (p.id == id) p.fn = nullptr;  // erased later: it may be running right now
    // An entry whose callback is running is kept here, as fireDue() still has to clear its flag;
    // fireDue() erases it after the call.
    std::erase_if(periodics_, [](const Periodic& p) { return !p.fn && !p.running; });
}

// Gives the largest value when nothing is scheduled. Running items are left out because fireDue()
// skips them too: counting one that a held handler keeps overdue would leave the loop nothing to
// wait for.
std::uint64_t Application::nextDue() const {
    std::uint64_t due = std::numeric_limits<std::uint64_t>::max();
    for (auto* t : timers_)
        if (t->active() && !t->running) due = std::min(due, t->next);
    for (auto& p : periodics_)
        if (p.fn && !p.running) due = std::min(due, p.next);
    return due;
}

void Application::fireTimer(Timer* t) {
    std::uint64_t now = nowMs();
    // Steps from the planned time, not from now, so lateness does not add up: with a period of 50,
    // a tick due at 100 but fired at 103 is followed by one at 150. If it fires only at 165 on a
    // real clock, 150 has passed and firstTick() gives 220.
    t->next += t->period();
    // A real clock that fell behind starts a new period instead of catching up in a burst.
    if (!virtualTime() && t->next <= now) t->next = firstTick(t->period());
    // Keeps a handler that calls processMessages() from being entered again by its own timer.
    // guarded() swallows exceptions, so the flag is cleared afterwards even when the handler
    // fails.
    t->running = true;
    if (t->onTimer) guarded(t->onTimer);
    t->running = false;
}

// Fires the one item that is due earliest, if it is due by `upTo`. Periodic callbacks come
// before interface timers due at the same moment, timers in creation order.
bool Application::fireDue(std::uint64_t upTo) {
    Timer* bestTimer = nullptr;
    for (auto* t : timers_)
        if (t->active() && !t->running && t->next <= upTo &&
            (!bestTimer || t->next < bestTimer->next ||
             (t->next == bestTimer->next && t->order < bestTimer->order)))
            bestTimer = t;
    Periodic* bestPeriodic = nullptr;
    for (auto& p : periodics_)
        if (p.fn && !p.running && p.next <= upTo && (!bestPeriodic || p.next < bestPeriodic->next))
            bestPeriodic = &p;
    // The `<=` lets the periodic callback win a tie with a timer. Among periodic callbacks due
    // together the strict `<` above keeps the one added first.
    if (bestPeriodic && (!bestTimer || bestPeriodic->next <= bestTimer->next)) {
        int id = bestPeriodic->id;
        bestPeriodic->next += bestPeriodic->period;
        if (!virtualTime() && bestPeriodic->next <= nowMs())
            bestPeriodic->next = nowMs() + bestPeriodic->period;
        bestPeriodic->running = true;
        // Runs a copy, because the callback may remove itself, which empties the stored function,
        // or add others, which may move the vector. From here on the entry is known only by its
        // id.
        std::function<void()> fn = bestPeriodic->fn;
        guarded(fn);
        // The vector may have grown (and moved) during the call: find it again.
        for (auto& p : periodics_)
            if (p.id == id) p.running = false;
        std::erase_if(periodics_, [](const Periodic& p) { return !p.fn && !p.running; });
        return true;
    }
    if (bestTimer) {
        fireTimer(bestTimer);
        return true;
    }
    return false;
}

void Application::processMessages() {
    pump();
    while (held_ && !terminated_ && waitWhileHeld()) pump();
}

void Application::pump() {
    Backend& b = backend();
    b.pollEvents();
    runPosted();
    // Read once, so that items falling due while this round's handlers run wait for the next
    // round.
    std::uint64_t now = nowMs();
    // Each due item once per call on a real clock; exact catch-up on a virtual one.
    int budget = virtualTime() ? 1000000 : static_cast<int>(timers_.size() + periodics_.size());
    while (!terminated_ && budget-- > 0 && fireDue(now)) {
    }
    if (!virtualTime()) showChanges();
}

bool Application::waitWhileHeld() {
    Backend& b = backend();
    {
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) return true;
    }
    // On a virtual clock the wait is a jump straight to the next due item, which the following
    // pump() fires. With nothing scheduled it returns false, which ends the loop in
    // processMessages().
    const std::uint64_t due = nextDue();
    const std::uint64_t now = nowMs();
    if (virtualTime()) {
        if (due == std::numeric_limits<std::uint64_t>::max()) return false;
        if (due > now) b.setNow(due);
        return true;
    }
    // The comparison also guards the unsigned subtraction for overdue items. The cap of 100 ms
    // makes the loop look at `held_` and `terminated_` again even when nothing is due.
    const std::uint64_t wait = due > now ? std::min<std::uint64_t>(due - now, 100) : 0;
    if (wait > 0) b.waitEvents(static_cast<std::uint32_t>(wait));
    return true;
}

bool Application::showChanges() {
    if (!mainForm_) return false;
    const View view = backend().frameView();
    if (view != view_) {
        view_ = view;
        mainForm_->invalidate();
    }
    if (!mainForm_->dirty()) return false;
    // The backend may draw the form itself only while no error box is up, since the box is painted
    // into `frame_`, which this path leaves untouched.
    if (errorBox_.empty() && backend().presentForm(*mainForm_, view_)) {
        mainForm_->markDrawn();
        frameBehind_ = true;
        return true;
    }
    // frame_ missed what the backend drew by itself: compose it whole.
    if (std::exchange(frameBehind_, false)) mainForm_->invalidate();
    Region changed = mainForm_->compose(frame_, view_);
    if (!errorBox_.empty()) {
        errorBoxPainter_(frame_, errorBox_, view_.scale);
        changed = Form::clientRect();
    }
    // The changed region is in the form's own coordinates up to here, the full client rectangle
    // when a box was painted, and is scaled to match the frame.
    backend().presentChanged(frame_, changed.scaled(view_.scale));
    return true;
}

bool Application::filtered(const std::function<bool()>& offer) {
    if (!inputFilter_) return false;
    bool taken = true;  // input whose handler failed goes no further
    guarded([&] { taken = offer(); });
    return taken;
}

// Of the keys the filter leaves, only Enter reaches the form, as a carriage return; the rest are
// dropped.
void Application::key(Key key, bool alt) {
    if (!errorBox_.empty()) {
        if (key == Key::Enter || key == Key::Escape) dismissErrorBox();
        return;
    }
    if (filtered([&] { return inputFilter_->key(key, alt); })) return;
    if (key == Key::Enter && mainForm_) mainForm_->keyPress('\r');
}

void Application::character(char c) {
    if (!errorBox_.empty()) return;
    if (filtered([&] { return inputFilter_->character(c); })) return;
    if (mainForm_) mainForm_->keyPress(c);
}

void Application::mouseMove(int x, int y) {
    if (!errorBox_.empty()) return;
    if (filtered([&] { return inputFilter_->mouseMove(x, y); })) return;
    if (mainForm_) mainForm_->mouseMove(x, y);
}

void Application::click(int x, int y, Button button) {
    if (!errorBox_.empty()) {
        if (button == Button::Left) dismissErrorBox();
        return;
    }
    if (filtered([&] { return inputFilter_->click(x, y, button); })) return;
    if (button != Button::Left || !mainForm_) return;
    // The form gets the position first, so it is up to date even if no move came before the click.
    mainForm_->mouseMove(x, y);
    mainForm_->click(x, y);
}

void Application::wheel(int x, int y, int steps) {
    if (!errorBox_.empty() || steps == 0) return;
    filtered([&] { return inputFilter_->wheel(x, y, steps); });
}

void Application::setCtrl(bool held) {
    // A release always gets through, error box or not, so that nothing stays held.
    if (held == ctrlHeld_) return;
    ctrlHeld_ = held;
    // Only changes of state arrive here, so the filter does not see repeats. The returned value
    // merely fits the signature of filtered() and is ignored.
    filtered([&] {
        inputFilter_->ctrl(held);
        return true;
    });
}

void Application::padButton(PadButton button, bool down) {
    // A press over the error box dismisses it, as Enter does.
    if (!errorBox_.empty()) {
        if (down && button == PadButton::A) dismissErrorBox();
        return;
    }
    filtered([&] { return inputFilter_->padButton(button, down); });
}

void Application::sleep(std::uint32_t ms) { backend().sleep(ms); }

// Stops at each due moment on the way: from 0 with timers due at 10 and 15, advance(20) sets the
// clock to 10, 15 and finally 20. Posted functions run before each item.
void Application::advance(std::uint64_t ms) {
    Backend& b = backend();
    std::uint64_t target = b.nowMs() + ms;
    while (!terminated_) {
        runPosted();
        std::uint64_t due = nextDue();
        if (due > target) break;
        if (due > b.nowMs()) b.setNow(due);
        fireDue(b.nowMs());
    }
    // A handler that slept may have moved the clock past the target already; it is not set back.
    if (b.nowMs() < target) b.setNow(target);
    if (!terminated_) runPosted();
}

void Application::run() {
    Backend& b = backend();
    std::uint64_t lastPresent = 0;
    bool firstFrameShown = false;
    while (!terminated_) {
        b.pollEvents();
        if (terminated_) break;
        runPosted();
        std::uint64_t now = nowMs();
        // Allows about one firing per item and round, so that slow handlers cannot keep input and
        // drawing waiting.
        int budget = static_cast<int>(timers_.size() + periodics_.size());
        while (!terminated_ && budget-- > 0 && fireDue(now)) {
        }
        if (terminated_) break;
        now = nowMs();
        // Redraw only when something changed, at most about 60 times a second.
        bool dirty = mainForm_ && mainForm_->dirty();
        if (dirty && (!firstFrameShown || now - lastPresent >= 16)) {
            showChanges();
            dirty = false;
            lastPresent = now;
            if (!firstFrameShown) {
                firstFrameShown = true;
                // Qualified because the local flag of the same name hides the function.
                plat::firstFrameShown();  // start-up work that waited for it may go on
                // For measuring start-up (bench/startup_time.sh): time since the process began.
                if (std::getenv("VELMORA_STARTUP_TIMING"))
                    std::fprintf(stderr, "velmora: first frame after %lld ms\n",
                                 static_cast<long long>(
                                     std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - processStart())
                                         .count()));
            }
        }
        std::uint64_t due = nextDue();
        // A change held back by the frame limit sets the wake-up: after a frame at 1000, a form
        // dirty at 1006 waits at most 10 ms.
        if (dirty) due = std::min(due, lastPresent + 16);
        std::uint32_t wait =
            due > now ? static_cast<std::uint32_t>(std::min<std::uint64_t>(due - now, 100)) : 0;
        {
            // Something may have been posted since runPosted() above, by a handler or another
            // thread; it should not sit through a wait of up to 100 ms. The lock is released
            // before waiting so that post() is not blocked.
            std::lock_guard lock(postMutex_);
            if (!posted_.empty()) wait = 0;
        }
        if (wait > 0) b.waitEvents(wait);
    }
}

}  // namespace plat
