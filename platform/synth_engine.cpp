// SPDX-License-Identifier: MIT
// FluidSynth: creating the synthesizer, routing its log, and feeding the audio output.
#include "platform/synth_engine.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "cli/i18n.h"
#include "platform/diagnostics.h"
#include "platform/synth.h"

namespace plat {

namespace {

const char* const kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

SynthOptions& options() {
    static SynthOptions o;
    return o;
}

// Each message once: the synthesizer repeats some for every event it cannot queue (its event
// queue fills when nothing renders, as on the virtual clock without a sound device), which
// would bury everything else on stderr.
void logToStderr(int level, const char* message, void*) {
    static std::mutex mutex;
    static std::set<std::string> said;
    {
        std::lock_guard lock(mutex);
        if (!said.insert(std::string(message ? message : "")).second) return;
    }
    const char* kind = level == FLUID_WARN ? "warning" : "error";
    diagnostic(std::string("synth ") + kind + ": " + message);
}

}  // namespace

void setSynthOptions(const SynthOptions& o) { options() = o; }

namespace {
std::mutex creating;  // held while the engine is made or freed
// Kept to the end unless release() finds it unused: the audio thread may outlive main.
SynthEngine* engine = nullptr;
std::string failure;
bool expected = false;  // a get() is to come (under `creating`)
}  // namespace

SynthEngine* SynthEngine::ifReady(bool* loading) {
    std::unique_lock lock(creating, std::try_to_lock);
    *loading = !lock.owns_lock() || expected;
    return lock.owns_lock() ? engine : nullptr;
}

void SynthEngine::expectCreation() {
    std::lock_guard lock(creating);
    if (!engine && failure.empty()) expected = true;
}

SynthEngine* SynthEngine::get(std::string* why) {
    std::lock_guard lock(creating);
    expected = false;
    if (engine) return engine;
    if (!failure.empty()) {
        if (why) *why = failure;
        return nullptr;
    }

    fluid_set_log_function(FLUID_PANIC, logToStderr, nullptr);
    fluid_set_log_function(FLUID_ERR, logToStderr, nullptr);
    fluid_set_log_function(FLUID_WARN, logToStderr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    const char* env = std::getenv("VELMORA_SOUNDFONT");
    std::string font = !options().soundFont.empty() ? options().soundFont
                       : env && *env                ? env
                                                    : kDefaultSoundFont;

    auto e = new SynthEngine;
    if (options().sampleRate) e->sampleRate_ = options().sampleRate;
    e->settings_ = new_fluid_settings();
    if (e->settings_) {
        fluid_settings_setnum(e->settings_, "synth.sample-rate", e->sampleRate_);
        // Songs start with a GS reset addressed to device 16; FluidSynth ignores it otherwise.
        fluid_settings_setint(e->settings_, "synth.device-id", 16);
        fluid_settings_setint(e->settings_, "synth.threadsafe-api", 1);
        // FluidSynth's default gain (0.2) leaves a song some 20 dB under the effects; at 0.6 the
        // title music peaks near -11 dBFS and sits level with the effects as the output mixes
        // them (at half their level).
        fluid_settings_setnum(e->settings_, "synth.gain", options().gain.value_or(0.6));
        e->synth_ = new_fluid_synth(e->settings_);
    }
    if (!e->synth_) {
        failure = _("cannot start the synthesizer");
    } else if (fluid_synth_sfload(e->synth_, font.c_str(), 1) == FLUID_FAILED) {
        failure = cli::fmt(_("cannot load the sound font %s"), font.c_str());
    }
    if (!failure.empty()) {
        if (e->synth_) delete_fluid_synth(e->synth_);
        if (e->settings_) delete_fluid_settings(e->settings_);
        delete e;
        if (why) *why = failure;
        return nullptr;
    }
    e->scheduler_ = std::make_unique<SynthScheduler>(e->synth_, e->sampleRate_);
    engine = e;
    return engine;
}

bool SynthEngine::release() {
    std::lock_guard lock(creating);
    if (!engine) return false;
    {
        std::lock_guard counts(engine->mutex_);
        if (engine->open_ > 0 || engine->offline_ > 0 || engine->attached_) return false;
    }
    engine->scheduler_.reset();
    delete_fluid_synth(engine->synth_);
    delete_fluid_settings(engine->settings_);
    delete engine;
    engine = nullptr;
    return true;
}

void SynthEngine::update() {
    bool want = open_ > 0 && offline_ == 0;
    if (want && !attached_) {
        scheduler_->setRealTime(true);
        AudioOutput::instance().addSource(this);
    }
    if (!want && attached_) {
        AudioOutput::instance().removeSource(this);
        scheduler_->setRealTime(false);  // what still waits plays now, before an offline render
    }
    attached_ = want;
}

void SynthEngine::deviceOpened() {
    std::lock_guard lock(mutex_);
    ++open_;
    update();
}

void SynthEngine::deviceClosed() {
    std::lock_guard lock(mutex_);
    --open_;
    update();
}

void SynthEngine::offlineBegin() {
    std::lock_guard lock(mutex_);
    ++offline_;
    update();
}

void SynthEngine::offlineEnd() {
    std::lock_guard lock(mutex_);
    --offline_;
    update();
}

void SynthEngine::render(float* stereo, int frames) {
    scheduler_->render(stereo, frames, SynthScheduler::Clock::now());
}

}  // namespace plat
