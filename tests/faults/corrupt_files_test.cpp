// SPDX-License-Identifier: MIT
// Loose files of every kind that are not what their name says: garbage, an empty file, and the
// real file cut short. The game names the file in its error, keeps going, and takes the next
// click; what the file was not needed for still works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "platform/error.h"
#include "platform/picture.h"
#include "support/headless_game.h"

namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string source(const std::string& rel) { return fileBytes(fs::path(VELMORA_SOURCE_DIR) / rel); }

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

// Contents that no decoder may take for its kind.
const std::string kGarbage = std::string("\xFF\xD8\xFF\xE0garbage\x00\x01", 14) + std::string(300, '\x7F');

struct Corruption {
    const char* name;
    std::string bytes;
};

std::vector<Corruption> corruptions(const std::string& real) {
    return {{"garbage", kGarbage}, {"empty", ""}, {"first 40 bytes", real.substr(0, 40)}};
}

// Start-up reads the effects and the music: a corrupt one is named, the rest of start-up goes
// on, and a click starts the story.
TEST(CorruptFiles, EffectsAndMusicAtStartUp) {
    for (const char* file : {"files/se_sand.wav", "files/se_book.wav", "files/se_move.wav", "files/1.mid"}) {
        for (const Corruption& c : corruptions(source(std::string("data/") + file))) {
            SCOPED_TRACE(std::string(file) + ", " + c.name);
            testsupport::ScratchDir dir;
            dir.write(file, c.bytes);
            testsupport::HeadlessGame g;
            std::vector<std::string> e = g.errors();
            const std::string all = joined(e);
            // The reader keeps the events before a cut (as it must for songs cut short), so a
            // truncated song may play what it has without a word.
            if (!(std::string(file) == "files/1.mid" && std::string(c.name) == "first 40 bytes")) {
                EXPECT_NE(all.find(fs::path(file).filename().string()), std::string::npos) << all;
            }
            EXPECT_EQ(g->mode, "title");
            g.wait(500);
            g.click(300, 180);
            g.wait(500);
            EXPECT_EQ(g->mode, "story");
            EXPECT_FALSE(g->mesbusy);
        }
    }
}

// A picture that cannot be decoded: the error names the file, the place is shown as far as it
// goes, and the game stays in action mode, ready for the next click.
TEST(CorruptFiles, Pictures) {
    struct Case {
        const char* file;
        const char* real;
        int flag1;  // place 1 shows its person at 1, its up arrow at 3
    };
    for (const Case& k : {Case{"files/bg001.jpg", "resources/jpeg/BG001.jpg", 1},
                          Case{"files/ppl1.bmp", "resources/bitmap/PPL1.bmp", 1},
                          Case{"files/move_u_s.bmp", "resources/bitmap/MOVE_U_S.bmp", 3}}) {
        for (const Corruption& c : corruptions(source(k.real))) {
            SCOPED_TRACE(std::string(k.file) + ", " + c.name);
            testsupport::ScratchDir dir;
            dir.write(k.file, c.bytes);
            testsupport::HeadlessGame g;
            g.errors();
            // The title's click starts the story; a chapter's end enters the place.
            plat::app().guarded([&] { g->gamestart(); });
            EXPECT_EQ(g->mode, "story") << "a picture that cannot be shown kept the story from starting";
            plat::app().guarded([&] {
                g->placeno = 1;
                g->bgname.clear();
                g->flags[1] = k.flag1;
                g->koudouon();
            });
            g->mouseMove(300, 35);  // over the up arrow: its hover picture
            const std::string all = joined(g.errors());
            if (std::string(c.name) == "first 40 bytes" && std::string(k.file).ends_with(".jpg")) {
                // libjpeg may still make a picture of a JPEG cut short; either is fine, but an
                // error must name the file.
                if (!all.empty()) {
                    EXPECT_NE(all.find(fs::path(k.file).filename().string()), std::string::npos) << all;
                }
            } else {
                EXPECT_NE(all.find(fs::path(k.file).filename().string()), std::string::npos) << all;
            }
            EXPECT_EQ(g->mode, "koudou");
            EXPECT_FALSE(g->mesbusy);
        }
    }
}

// A script that is not text at all: every page shows or is reported, and clicking on through
// it never leaves the game waiting for nothing.
TEST(CorruptFiles, ScriptThatIsBinary) {
    std::string binary;
    for (int i = 0; i < 2048; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    for (const Corruption& c : std::vector<Corruption>{{"binary", binary}, {"empty", ""}, {"garbage", kGarbage}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir;
        dir.write("text/ppl11.txt", c.bytes);
        testsupport::HeadlessGame g;
        g.errors();
        g.startConversation("ppl11");
        for (int i = 0; i < 30 && g->mode == "mes" && !g->closed(); ++i) {
            EXPECT_FALSE(g->mesbusy);
            EXPECT_TRUE(g->Pagecursor->visible()) << "a page waits without its cursor";
            g.click(300, 180);
            g.wait(20);
        }
        EXPECT_FALSE(g->mesbusy);
        for (const std::string& e : g.errors()) EXPECT_NE(e.find("ppl11"), std::string::npos) << e;
    }
}

}  // namespace

namespace {

// A small JPEG whose header claims 16000 x 16000 pixels: refused from its header, before a
// gigabyte of pixels is allocated and filled in.
TEST(CorruptFiles, JpegClaimingAHugeSizeIsRefused) {
    std::string bytes = source("resources/jpeg/CH000.jpg");
    std::size_t sof = 0;
    for (std::size_t i = 0; i + 9 < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && (static_cast<unsigned char>(bytes[i + 1]) & 0xFC) == 0xC0) {
            sof = i;
            break;
        }
    ASSERT_NE(sof, 0u) << "no frame header in CH000.jpg";
    for (std::size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
        bytes[at] = static_cast<char>(16000 >> 8);
        bytes[at + 1] = static_cast<char>(16000 & 0xFF);
    }
    const std::span<const unsigned char> data(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    try {
        plat::decodeJpeg(data, "files/huge.jpg");
        FAIL() << "a picture of 16000 x 16000 was decoded";
    } catch (const plat::Error& e) {
        EXPECT_NE(std::string(e.what()).find("files/huge.jpg"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

}  // namespace
