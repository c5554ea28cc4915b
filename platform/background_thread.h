// SPDX-License-Identifier: MIT
// Work that may wait: start-up jobs the first frame does not need yield the processor to it.
#pragma once

namespace plat {

// Lowers the calling thread's scheduling priority (its nice value, by ten), so that on a busy
// or small machine the threads drawing the first frame go first. It still runs whenever a core
// is free. Does nothing where threads have no priority of their own.
void yieldToForeground();

}  // namespace plat
