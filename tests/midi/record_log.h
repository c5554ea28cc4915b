// SPDX-License-Identifier: MIT
// The recording MIDI device as a test sees it: the messages written since a mark, without
// their times ("short B0 07 64", "long F0 ... F7", "reset").
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/backend_headless.h"

constexpr int kRecorderDevice = 1;  // the recording device's number

class RecordLog {
public:
    RecordLog() {
        static std::string path;
        static const bool once = [] {
            // One file per process: CTest runs the tests of this program side by side.
            std::string p = ::testing::TempDir() + "velmora_midi_test_record_" +
                            std::to_string(getpid()) + ".txt";
            setenv("VELMORA_MIDI_RECORD", p.c_str(), 1);
            path = p;
            std::atexit([] { std::remove(path.c_str()); });
            return true;
        }();
        (void)once;
        path_ = path;
        mark();
    }
    // Forget what was written so far.
    void mark() { start_ = readAll().size(); }
    // The messages since the mark, with their times.
    std::vector<std::pair<long, std::string>> timed() const {
        std::vector<std::pair<long, std::string>> out;
        const std::string all = readAll();
        std::istringstream in(all.size() >= start_ ? all.substr(start_) : all);
        std::string line;
        while (std::getline(in, line)) {
            const auto sp = line.find(' ');
            if (sp == std::string::npos) continue;
            out.emplace_back(std::stol(line.substr(0, sp)), line.substr(sp + 1));
        }
        return out;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (auto& [t, s] : timed()) out.push_back(s);
        return out;
    }

private:
    std::string readAll() const {
        std::ifstream f(path_, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    std::string path_;
    std::size_t start_ = 0;
};

// A headless application for the test's lifetime: virtual clock, notification queue.
struct HeadlessApp {
    HeadlessApp() {
        plat::app().reset();
        plat::app().setBackend(std::make_unique<plat::HeadlessBackend>());
    }
    ~HeadlessApp() { plat::app().reset(); }
};
