// SPDX-License-Identifier: MIT
// Pictures by asset name: loose files over built-in resources, the empty name, failures that
// keep the old picture, and transparent drawing.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "support/headless_game.h"

using testsupport::HeadlessGame;
using testsupport::ScratchDir;

namespace {

std::string resourceBytes(const char* type, const char* name) {
    const plat::ResourceEntry* r = plat::findResource(type, name);
    return r ? std::string(reinterpret_cast<const char*>(r->data), r->size) : std::string();
}

// A 2 x 2 24-bit bitmap: bottom-left `key`, the rest `other` (bytes in B, G, R order).
std::string tinyBmp(plat::Pixel key, plat::Pixel other) {
    std::string b = "BM";
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto px = [&](plat::Pixel p) {
        b.push_back(static_cast<char>(p & 255));
        b.push_back(static_cast<char>((p >> 8) & 255));
        b.push_back(static_cast<char>((p >> 16) & 255));
    };
    le32(54 + 16);
    le32(0);
    le32(54);
    le32(40);
    le32(2);
    le32(2);
    b += std::string("\x01\x00\x18\x00", 4);
    for (int i = 0; i < 6; ++i) le32(0);
    px(key), px(other), b += std::string(2, '\0');  // bottom row first: bottom-left is the key
    px(other), px(other), b += std::string(2, '\0');
    return b;
}

}  // namespace

TEST(ImagefromRS, BuiltInLookupIgnoresCaseAndLooseFilesWin) {
    ScratchDir dir;
    HeadlessGame g(false);
    g->ImagefromRS("Bg", "bg001", "jpg");
    ASSERT_TRUE(g->Bg->picture());
    EXPECT_EQ(g->Bg->picture()->width, 600);
    plat::Pixel builtIn = g->Bg->picture()->at(10, 10);
    g->ImagefromRS("Bg", "BG002", "jpg");  // the name as written finds BG002 too
    EXPECT_EQ(g->Bg->pictureName(), "BG002");
    // A loose file of the same name wins: here the title picture under the name bg001.
    dir.write("files/bg001.jpg", resourceBytes("JPEG", "TITLE"));
    g->ImagefromRS("Bg", "bg001", "jpg");
    EXPECT_EQ(g->Bg->picture()->height, 2000);
    EXPECT_NE(g->Bg->picture()->at(10, 10), builtIn);
    // Loose bitmaps too; loose names are exact: files/Bg001.jpg would not match bg001.
    dir.write("files/move_u_s.bmp", tinyBmp(plat::rgb(79, 105, 77), plat::rgb(255, 0, 0)));
    g->ImagefromRS("Move_u", "move_u_s", "bmp");
    EXPECT_EQ(g->Move_u->picture()->width, 2);
    EXPECT_TRUE(g.errors().empty());
}

TEST(ImagefromRS, EmptyNameClearsUnlessADotFileExists) {
    ScratchDir dir;
    HeadlessGame g(false);
    g->ImagefromRS("Bg", "bg003", "jpg");
    g->ImagefromRS("Bg", "", "jpg");
    EXPECT_FALSE(g->Bg->picture());
    dir.write("files/.jpg", resourceBytes("JPEG", "BG004"));
    g->ImagefromRS("Bg", "", "jpg");
    ASSERT_TRUE(g->Bg->picture());
    EXPECT_EQ(g->Bg->picture()->width, 600);
    // Another kind with no loose file leaves the control alone.
    g->ImagefromRS("Bg", "bg005", "png");
    EXPECT_EQ(g->Bg->pictureName(), "");
    EXPECT_TRUE(g->Bg->picture());
}

TEST(ImagefromRS, FailuresNameTheAssetAndKeepTheOldPicture) {
    ScratchDir dir;
    HeadlessGame g(false);
    g->ImagefromRS("Chara", "ch001", "jpg");
    plat::PicturePtr before = g->Chara->picture();
    ASSERT_TRUE(before);
    struct Case {
        const char* asset;
        const char* kind;
        const char* file;  // written as corrupt data when set
        const char* mentions;
    } cases[] = {
        {"ch999", "jpg", nullptr, "ch999"},
        {"ch002", "jpg", "files/ch002.jpg", "files/ch002.jpg"},
        {"ppl99", "bmp", nullptr, "ppl99"},
        {"ppl1", "bmp", "files/ppl1.bmp", "files/ppl1.bmp"},
    };
    for (const auto& c : cases) {
        if (c.file) dir.write(c.file, std::string("\xFF\xD8 broken", 9));
        try {
            g->ImagefromRS("Chara", c.asset, c.kind);
            ADD_FAILURE() << c.asset << " loaded";
        } catch (const plat::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
        EXPECT_EQ(g->Chara->picture(), before) << c.asset;
    }
    // Through the event loop the error is reported and the game goes on.
    plat::app().guarded([&] { g->ImagefromRS("Bg", "bg999", "jpg"); });
    EXPECT_EQ(g.errors().size(), 1u);
}

TEST(ImagefromRS, KeyColourIsSeeThroughAndJpegIsNot) {
    ScratchDir dir;
    HeadlessGame g(false);
    g->ImagefromRS("Bg", "bg001", "jpg");
    dir.write("files/keyed.bmp", tinyBmp(plat::rgb(255, 255, 255), plat::rgb(0, 0, 255)));
    g->ImagefromRS("ppl1", "keyed", "bmp");
    g->ppl[1]->setBounds(100, 100, 2, 2);
    g->ppl[1]->setVisible(true);
    plat::Picture frame = g->composeFrame();
    // Bottom-left (the key colour) shows the background; the others are the bitmap's blue.
    EXPECT_EQ(frame.at(100, 101), g->Bg->picture()->at(100, 101));
    EXPECT_EQ(frame.at(101, 101), plat::rgb(0, 0, 255));
    EXPECT_EQ(frame.at(100, 100), plat::rgb(0, 0, 255));
    // A JPEG in the same transparent control is drawn whole, white and all.
    g->ImagefromRS("Chara", "ch001", "jpg");
    g->Chara->setVisible(true);
    g->bringToFront(g->Chara);
    frame = g->composeFrame();
    const plat::Picture& ch = *g->Chara->picture();
    EXPECT_EQ(frame.at(217, 27 + ch.height - 1), ch.at(0, ch.height - 1));
    EXPECT_EQ(frame.at(217 + 80, 27 + 100), ch.at(80, 100));
}
