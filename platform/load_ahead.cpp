// SPDX-License-Identifier: MIT
// Start-up work begun early: one job per kind, each on its own thread, taken once.
#include "platform/load_ahead.h"

#include <future>
#include <map>
#include <mutex>
#include <utility>


namespace plat {

namespace {

// One mutex guards all of this. There is a single JPEG slot, keyed by the address and size of its
// source bytes rather than by their content.
struct Jobs {
    std::mutex mutex;
    const unsigned char* jpegBytes = nullptr;
    std::size_t jpegSize = 0;
    std::future<PicturePtr> jpeg;
    // Each file's effect, and the thread that loads them one after the other (which the end of
    // the program waits for, if it comes first).
    std::map<std::string, std::future<LoadedEffect>> effects;
    std::future<void> effectsLoader;
};

Jobs& jobs() {
    static Jobs j;
    return j;
}

}  // namespace

void decodeJpegAhead(std::span<const unsigned char> data, std::string what) {
    // A second call while a job is pending replaces it, and the assignment to `jpeg` first waits
    // for the old job with the mutex held.
    Jobs& j = jobs();
    std::lock_guard lock(j.mutex);
    j.jpegBytes = data.data();
    j.jpegSize = data.size();
    // The explicit launch policy matters: the default one may defer the decoding until get(), so
    // nothing would be done ahead.
    j.jpeg = std::async(std::launch::async,
                        [data, what = std::move(what)] { return decodeJpeg(data, what); });
}

PicturePtr takeJpegAhead(std::span<const unsigned char> data) {
    std::future<PicturePtr> job;
    {
        Jobs& j = jobs();
        std::lock_guard lock(j.mutex);
        // valid() is false before a job is begun and again once it was taken, so a second take
        // returns nullptr.
        if (!j.jpeg.valid() || j.jpegBytes != data.data() || j.jpegSize != data.size())
            return nullptr;
        job = std::move(j.jpeg);
    }
    // Waits outside the lock, so a slow decode does not hold up the other calls; an exception from
    // the job is rethrown here.
    return job.get();
}

void loadEffectsAhead(std::vector<std::string> paths, std::size_t limit) {
    Jobs& j = jobs();
    std::lock_guard lock(j.mutex);
    std::vector<std::promise<LoadedEffect>> promises(paths.size());
    // Every future is in the map before the thread starts, so a take finds its path even if
    // loading has not reached it. A repeated path keeps the last future: a, b, a leaves two
    // entries, with a waiting on promises[2].
    for (std::size_t i = 0; i < paths.size(); ++i) j.effects[paths[i]] = promises[i].get_future();
    j.effectsLoader =
        std::async(std::launch::async,
                   [paths = std::move(paths), promises = std::move(promises), limit]() mutable {
                       for (std::size_t i = 0; i < paths.size(); ++i) {
                           try {
                               promises[i].set_value(loadEffect(paths[i], limit));
                           } catch (...) {
                               // The failure is kept for whoever takes this path, and the loop
                               // goes on to the next file.
                               promises[i].set_exception(std::current_exception());
                           }
                       }
                   });
}

std::optional<LoadedEffect> takeEffectAhead(const std::string& path) {
    std::future<LoadedEffect> job;
    {
        Jobs& j = jobs();
        std::lock_guard lock(j.mutex);
        auto it = j.effects.find(path);
        if (it == j.effects.end()) return std::nullopt;
        job = std::move(it->second);
        j.effects.erase(it);
    }
    // Waits for this file's promise only, not for the whole list.
    return job.get();
}

}  // namespace plat
