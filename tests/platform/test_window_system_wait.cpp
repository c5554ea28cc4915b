// SPDX-License-Identifier: MIT
// The event loop's short wait on the X server's connection: input sent by another client, an
// event the X library has already read, and wake() from another thread each end it, and what
// ended it reaches SDL. Needs a display: tests/e2e/window_wait.sh runs it on a private X server
// (VELMORA_TEST_DISPLAY); without one it is skipped.
// GoogleTest comes before the X headers, whose macro None would clash with its names.
// clang-format off
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/window_system_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

// Long enough never to run out on a busy machine: a wait that ends by its time fails the test.
constexpr std::uint32_t kLongMs = 10000;

class WindowSystemWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("VELMORA_TEST_DISPLAY")) GTEST_SKIP() << "needs tests/e2e/window_wait.sh";
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("wait", 0, 0, 200, 100, SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        ASSERT_TRUE(wait_.attach(window_));
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(window_, &info));
        xid_ = info.info.x11.window;
        own_ = info.info.x11.display;
        other_ = XOpenDisplay(nullptr);
        ASSERT_NE(other_, nullptr);
        // What the new window brings (mapping, exposure, focus) is taken first.
        for (int i = 0; i < 100 && wait_.wait(200); ++i) drain();
    }
    void TearDown() override {
        if (other_) XCloseDisplay(other_);
        wait_.detach();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // SDL's look: the number of pointer movements it found.
    int drain() {
        int moves = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_MOUSEMOTION) ++moves;
        return moves;
    }
    // Another client moves the pointer over the window, which the window hears of.
    void movePointer(int x) {
        XWarpPointer(other_, None, xid_, 0, 0, 0, 0, x, 50);
        XSync(other_, False);
    }

    SDL_Window* window_ = nullptr;
    plat::WindowSystemWait wait_;
    Window xid_ = 0;
    Display* own_ = nullptr;  // SDL's connection
    Display* other_ = nullptr;
};

TEST_F(WindowSystemWaitTest, InputFromTheServerDuringTheWaitEndsItAndReachesSdl) {
    std::thread mover([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        movePointer(20);
    });
    const bool came = wait_.wait(kLongMs);
    mover.join();
    ASSERT_TRUE(came);
    int moves = drain();
    for (int i = 0; i < 50 && moves == 0 && wait_.wait(200); ++i) moves += drain();
    EXPECT_GT(moves, 0);
}

TEST_F(WindowSystemWaitTest, AnEventTheLibraryHasReadAlreadyEndsTheWaitAtOnce) {
    movePointer(40);
    // A round trip on SDL's own connection (as showing a frame makes) reads the event into the
    // library's queue: the connection itself then has nothing more to read.
    XSync(own_, False);
    ASSERT_GT(XEventsQueued(own_, QueuedAlready), 0);
    EXPECT_TRUE(wait_.wait(kLongMs));
    EXPECT_GT(drain(), 0);
}

TEST_F(WindowSystemWaitTest, WakeEndsTheWaitInProgressOrTheNextOneOnce) {
    std::thread waker([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        wait_.wake();
    });
    EXPECT_TRUE(wait_.wait(kLongMs));
    waker.join();
    wait_.wake();
    EXPECT_TRUE(wait_.wait(kLongMs));
    // Each wake ends one wait: with nothing else come the next one runs out.
    EXPECT_FALSE(wait_.wait(50));
}

}  // namespace
