// SPDX-License-Identifier: MIT
// Test support: the real game on the headless backend, in a scratch folder of its own.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/backend_headless.h"

namespace testsupport {

// A fresh folder that becomes the working directory for the life of the object. With
// `withData`, the game's data/files (effects, music) is copied into it.
class ScratchDir {
public:
    explicit ScratchDir(bool withData = true) {
        namespace fs = std::filesystem;
        old_ = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
        if (withData && fs::exists(std::string(VELMORA_SOURCE_DIR) + "/data/files"))
            fs::copy(std::string(VELMORA_SOURCE_DIR) + "/data/files", path_ / "files", fs::copy_options::recursive);
        fs::current_path(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (creating its folders), bytes as given.
    void write(const std::string& rel, const std::string& bytes) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path old_, path_;
};

// The game, created on the headless backend; FormCreate runs unless told otherwise.
class HeadlessGame {
public:
    explicit HeadlessGame(bool create = true) {
        plat::Application& a = plat::app();
        a.reset();
        a.setBackend(std::make_unique<plat::HeadlessBackend>());
        a.setShowErrorBox(false);
        form = std::make_unique<TForm1>();
        a.setMainForm(form.get());
        if (create) a.guarded([&] { form->FormCreate(); });
    }
    ~HeadlessGame() {
        plat::app().guarded([&] { form->FormDestroy(); });
        plat::app().setMainForm(nullptr);
        form.reset();
        plat::app().reset();
    }
    TForm1& operator*() { return *form; }
    TForm1* operator->() { return form.get(); }
    // Moves the virtual clock; every timer fires as the event loop would.
    void wait(std::uint64_t ms) { plat::app().advance(ms); }
    void ticks(int n) { wait(static_cast<std::uint64_t>(n) * 10); }
    void click(int x, int y) {
        form->mouseMove(x, y);
        form->click(x, y);
    }
    std::vector<std::string> errors() { return plat::app().takeErrors(); }
    // Starts the game and, in action mode at `place`, the conversation `script`, as a click on
    // its icon would; errors are reported as the event loop would report them.
    void startConversation(const std::string& script, int place = 1) {
        plat::app().guarded([&] {
            form->gamestart();
            form->placeno = place;
            form->koudouon();
            form->mesname = script;
            form->messagestart();
        });
    }

    std::unique_ptr<TForm1> form;
};

}  // namespace testsupport
