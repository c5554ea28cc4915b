// SPDX-License-Identifier: MIT
// Work that may wait: start-up jobs the first frame does not need yield the processor to it.
#pragma once
#include <chrono>

namespace plat {

// Lowers the calling thread's scheduling priority (its nice value, by ten), so that on a busy
// or small machine the threads drawing the first frame go first. It still runs whenever a core
// is free. Does nothing where threads have no priority of their own.
void yieldToForeground();

// A program about to show a window says so before it starts its background work; work that
// can wait until the window is up then calls waitForFirstFrame, which returns once the first
// frame is on screen (firstFrameShown), once the program ends without one
// (releaseFirstFrameWaits), or after `limit` in any case. Where no frame was announced it
// returns at once, so tools and tests never wait.
void expectFirstFrame();
void firstFrameShown();
void releaseFirstFrameWaits();
void waitForFirstFrame(std::chrono::milliseconds limit = std::chrono::milliseconds(1000));

}  // namespace plat
