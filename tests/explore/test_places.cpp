// SPDX-License-Identifier: MIT
// The place table: which icons and exits each place shows for the flags, and what composing and
// clearing a scene leaves on the controls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/picture.h"
#include "platform/resources.h"
#include "support/headless_game.h"

namespace {

// One icon expected in a scene: the control that holds it, the name of its picture, and its top
// left corner in window pixels.
struct Icon {
    std::string control, picture;
    int left, top;
};

// Zero means no exit, so a row names only the directions that are open. Most values are the number
// of the place reached; 2001 and 8001 belong to the transitions, which start a story script.
struct Exits {
    int u = 0, r = 0, d = 0, l = 0;
};

// One scene to compose. Flags that are not listed are zero, and the list of icons is complete: a
// control missing from it is expected to be cleared.
struct PlaceCase {
    const char* what;
    int place;
    std::map<int, int> flags;
    std::string background;
    std::vector<Icon> icons;
    Exits exits;
};

class Places : public ::testing::Test {
  protected:
    void SetUp() override {
        g->gamestart();
        g->koudouon();
        g.errors();
    }
    // Sets the state by hand and composes the scene without a click. showplace() runs inside
    // guarded(), so a failure ends up in g.errors() and the test goes on. bgname is left alone,
    // which lets a test set a script's background beforehand.
    void compose(int place, const std::map<int, int>& flags, const std::string& mode = "koudou") {
        g->flags = {};
        for (auto [n, v] : flags) g->flags[n] = v;
        g->placeno = place;
        g->mode = mode;
        plat::app().guarded([&] { g->showplace(); });
    }
    // The twelve icon controls. Both arrays are used from index 1, matching the slot numbers in
    // the names.
    std::vector<plat::Image*> icons() {
        std::vector<plat::Image*> out;
        for (int n = 1; n <= 6; ++n) out.push_back(g->obj[n]);
        for (int n = 1; n <= 6; ++n) out.push_back(g->ppl[n]);
        return out;
    }
    // An icon that was not placed is out of sight and out of reach.
    void expectCleared(plat::Image* icon) {
        // A missing picture is not enough, because a control without one can still take clicks, as
        // the object of place 14 does. The zero size is what puts it out of reach.
        EXPECT_FALSE(icon->picture()) << icon->name();
        EXPECT_EQ(icon->left(), -1) << icon->name();
        EXPECT_EQ(icon->top(), -1) << icon->name();
        EXPECT_EQ(icon->width(), 0) << icon->name();
        EXPECT_EQ(icon->height(), 0) << icon->name();
    }

    testsupport::ScratchDir dir;
    testsupport::HeadlessGame g;
};

// Several rows differ from a neighbour by one flag, to show what that flag does. At place 5, flag
// 4 at 2 opens the way up to 6, and flag 11 at 1 closes it again. At place 4, flag 12 removes the
// child and keeps both exits, while flag 14 on top brings the child back and closes them.
const PlaceCase kCases[] = {
    {"start of exploration", 1, {{1, 1}}, "bg001", {{"ppl1", "ppl1", 380, 212}}, {}},
    {"after the traveller", 1, {{1, 3}}, "bg001", {}, {.u = 2}},
    {"traveller's scene in passing", 1, {{1, 2}}, "bg001", {}, {}},
    {"gate before memories", 2, {}, "bg002", {}, {.u = 3}},
    {"gate after memories", 2, {{11, 1}}, "bg002", {{"ppl1", "ppl12", 301, 266}}, {.u = 3}},
    {"gate while the guardian answers", 2, {{11, 3}, {13, 1}}, "bg002", {}, {}},
    {"gate opened", 2, {{11, 3}, {13, 2}}, "bg002", {{"ppl1", "ppl12", 301, 266}}, {.u = 2001}},
    {"market before memories", 3, {}, "bg003", {{"ppl1", "ppl2", 214, 242}}, {.l = 4}},
    {"market after memories",
     3,
     {{11, 2}},
     "bg003",
     {{"ppl1", "ppl2", 214, 242}, {"ppl2", "ppl15", 489, 249}},
     {.d = 2, .l = 4}},
    {"well, child waiting", 4, {}, "bg004", {{"ppl1", "ppl3", 361, 233}}, {.r = 3, .l = 5}},
    {"well, bookmark given", 4, {{12, 1}}, "bg004", {}, {.r = 3, .l = 5}},
    {"well after the book", 4, {{12, 1}, {14, 1}}, "bg004", {{"ppl1", "ppl3", 361, 233}}, {}},
    {"pool, way closed", 5, {{4, 1}}, "bg005", {{"ppl1", "ppl4", 264, 215}}, {.r = 4}},
    {"pool, way open", 5, {{4, 2}}, "bg005", {{"ppl1", "ppl4", 264, 215}}, {.u = 6, .r = 4}},
    {"pool after memories", 5, {{4, 2}, {11, 1}}, "bg005", {{"ppl1", "ppl4", 264, 215}}, {.r = 4}},
    {"house, both there",
     6,
     {},
     "bg006",
     {{"ppl1", "ppl5", 496, 214}, {"ppl2", "ppl6", 331, 216}},
     {.l = 7}},
    {"house, one heard", 6, {{5, 1}}, "bg006", {{"ppl2", "ppl6", 331, 216}}, {.l = 7}},
    {"alley, all three",
     7,
     {},
     "bg007",
     {{"ppl1", "ppl7", 276, 277}, {"ppl2", "ppl8", 324, 258}, {"ppl3", "ppl9", 219, 258}},
     {.r = 6, .l = 8}},
    {"alley, middle one heard",
     7,
     {{8, 1}},
     "bg007",
     {{"ppl1", "ppl7", 276, 277}, {"ppl3", "ppl9", 219, 258}},
     {.r = 6, .l = 8}},
    {"library, librarian there", 8, {}, "bg008", {{"ppl1", "ppl10", 232, 259}}, {.r = 7}},
    {"library, way into memory", 8, {{10, 1}}, "bg008", {}, {.u = 8001, .r = 7}},
    {"memory", 9, {{10, 1}}, "bg009", {}, {}},
    {"room of pages", 10, {{13, 2}}, "bg010", {}, {}},
    {"ruin during the walk", 11, {}, "bg011", {}, {}},
    {"ruin, altar", 11, {{15, 1}}, "bg011", {{"obj1", "obj1", 107, 0}}, {}},
    {"ruin, book laid down", 11, {{15, 2}}, "bg011", {}, {}},
    {"inner court", 12, {}, "bg012", {{"ppl1", "ppl11", 127, 64}}, {.l = 13}},
    {"pool at night",
     13,
     {},
     "bg013",
     {{"ppl1", "ppl13", 326, 186}, {"ppl2", "ppl14", 400, 230}},
     {.d = 12}},
    {"pool at night, alone", 13, {{17, 1}}, "bg013", {}, {.d = 12}},
};

TEST_F(Places, TableRows) {
    for (const PlaceCase& c : kCases) {
        SCOPED_TRACE(std::string(c.what) + " (place " + std::to_string(c.place) + ")");
        compose(c.place, c.flags);
        EXPECT_TRUE(g.errors().empty());
        EXPECT_EQ(g->Bg->pictureName(), c.background);
        // Collects the controls the row accounts for; the loop further down requires every other
        // icon to be cleared, so a leftover from the previous row is caught.
        std::set<std::string> placed;
        for (const Icon& want : c.icons) {
            plat::Image* icon = g->imageNamed(want.control);
            ASSERT_NE(icon, nullptr);
            placed.insert(want.control);
            EXPECT_EQ(icon->pictureName(), want.picture) << want.control;
            EXPECT_EQ(icon->left(), want.left) << want.control;
            EXPECT_EQ(icon->top(), want.top) << want.control;
            ASSERT_TRUE(icon->picture());
            // The control takes its size from the picture it shows, so the area that can be
            // clicked matches what is drawn.
            EXPECT_EQ(icon->width(), icon->picture()->width) << want.control;
            EXPECT_EQ(icon->height(), icon->picture()->height) << want.control;
            EXPECT_TRUE(icon->enabled() && icon->visible()) << want.control;
        }
        for (plat::Image* icon : icons())
            if (!placed.count(icon->name())) expectCleared(icon);
        EXPECT_EQ(g->exit_u, c.exits.u);
        EXPECT_EQ(g->exit_r, c.exits.r);
        EXPECT_EQ(g->exit_d, c.exits.d);
        EXPECT_EQ(g->exit_l, c.exits.l);
        // In action mode an arrow shows exactly where there is an exit.
        EXPECT_EQ(g->Move_u->visible(), c.exits.u > 0);
        EXPECT_EQ(g->Move_r->visible(), c.exits.r > 0);
        EXPECT_EQ(g->Move_d->visible(), c.exits.d > 0);
        EXPECT_EQ(g->Move_l->visible(), c.exits.l > 0);
        EXPECT_EQ(g->Move_u->enabled(), c.exits.u > 0);
    }
}

// Object 1 has no picture but is given the full 600 by 360, so the background stays in view and a
// click at any of the points tried reaches it.
TEST_F(Places, LastPlaceIsOneInvisibleObjectOverTheWindow) {
    compose(14, {{17, 1}});
    EXPECT_EQ(g->Bg->pictureName(), "bg014");
    EXPECT_FALSE(g->obj[1]->picture());
    EXPECT_EQ(g->obj[1]->left(), 0);
    EXPECT_EQ(g->obj[1]->top(), 0);
    EXPECT_EQ(g->obj[1]->width(), 600);
    EXPECT_EQ(g->obj[1]->height(), 360);
    // Nine points, three across and three down, cover the corners, edges and middle of the window.
    for (int x : {5, 300, 595})
        for (int y : {5, 180, 355}) EXPECT_EQ(g->controlAt(x, y), g->obj[1]) << x << "," << y;
    EXPECT_EQ(g->exit_u + g->exit_r + g->exit_d + g->exit_l, 0);
}

TEST_F(Places, LeavingAPlaceLeavesNoneOfItsIconsBehind) {
    // Including the whole-window object of the last place: composing another place after it
    // must not leave a 600 by 360 area that still takes clicks.
    for (int before : {7, 14}) {
        compose(before, {});
        // Place 12 uses ppl[1] alone, so the other eleven controls must come out empty, whether
        // three people stood there before (place 7) or the large object did (place 14).
        compose(12, {});
        for (plat::Image* icon : icons())
            if (icon != g->ppl[1]) expectCleared(icon);
    }
}

TEST_F(Places, ScriptBackgroundReplacesThePlacesOwn) {
    // Set before compose(), which does not touch it. Only the picture behind the scene changes;
    // icons and exits still follow from the place and its flags.
    g->bgname = "bg902";
    compose(2, {{11, 1}});
    EXPECT_EQ(g->Bg->pictureName(), "bg902");
    EXPECT_EQ(g->ppl[1]->pictureName(), "ppl12");
    EXPECT_EQ(g->exit_u, 3);
    // Composing does not use the name up, so the same scene can be drawn again with the script's
    // background.
    EXPECT_EQ(g->bgname, "bg902");
}

// The exits depend on the place and flags, the arrows also on the mode. Place 7 therefore has its
// exits 6 and 8 in story mode while all four arrows stay hidden.
TEST_F(Places, OutsideActionModeExitsAreSetButNoArrowShows) {
    compose(7, {}, "story");
    EXPECT_EQ(g->exit_r, 6);
    EXPECT_EQ(g->exit_l, 8);
    for (plat::Image* m : {g->Move_u, g->Move_r, g->Move_d, g->Move_l})
        EXPECT_FALSE(m->visible()) << m->name();
}

TEST_F(Places, ClearPlaceTakesTheSceneDown) {
    compose(3, {{11, 1}});
    g->clearplace();
    EXPECT_FALSE(g->Bg->picture());
    for (plat::Image* icon : icons()) expectCleared(icon);
    EXPECT_EQ(g->exit_u + g->exit_r + g->exit_d + g->exit_l, 0);
    for (plat::Image* m : {g->Move_u, g->Move_r, g->Move_d, g->Move_l}) {
        EXPECT_FALSE(m->visible());
        EXPECT_FALSE(m->enabled());
    }
    // Only the picture of the scene is taken down. The place and the flags are the state of the
    // game and must survive, so that the scene can be composed again.
    EXPECT_EQ(g->placeno, 3);
    EXPECT_EQ(g->flags[11], 1);
}

TEST_F(Places, APlaceWithoutABackgroundIsReported) {
    compose(15, {});
    EXPECT_FALSE(g.errors().empty());
    // Place 3 puts an icon and the exit to 4 on the controls first. Without it the checks after
    // place 0 would prove little, as there would be nothing to clear. Its errors are dropped so
    // that the next ones come from place 0.
    compose(3, {});
    g.errors();
    g->placeno = 0;
    plat::app().guarded([&] { g->showplace(); });
    EXPECT_FALSE(g.errors().empty());
    for (plat::Image* icon : icons()) expectCleared(icon);
    EXPECT_EQ(g->exit_l, 0);
}

// Reads the file in binary mode, so that no byte is translated. A file that cannot be opened gives
// an empty string, not an error.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The built-in bitmap `resource` as ImageMagick writes it with `args` and the output `format`
// (in the scratch folder), and what ImageMagick itself reads back from that file, written as a
// plain 24-bit bitmap.
struct Converted {
    std::string file, reference;
};
// Leaves in.bmp, out.bmp and reference.bmp in the current folder. If the resource is missing or a
// conversion fails, both strings are empty; the size check in the test below then stops it.
Converted converted(const char* resource, const std::string& args, const std::string& format) {
    const plat::ResourceEntry* r = plat::findResource("BITMAP", resource);
    if (!r) return {};
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before convert opens it.
    std::ofstream(std::string("in.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(r->data), static_cast<std::streamsize>(r->size));
    // The format goes directly before the file name, as ImageMagick expects: "BMP3:" makes the
    // target "BMP3:out.bmp". The second command runs only if the first one returned 0.
    if (std::system(("convert in.bmp " + args + " " + format + "out.bmp").c_str()) != 0 ||
        std::system("convert out.bmp -type TrueColor BMP3:reference.bmp") != 0)
        return {};
    return {fileBytes("out.bmp"), fileBytes("reference.bmp")};
}

// A loose icon at place 3 written by a common tool, or one that cannot be read at all: the icons
// that can be shown are, the one that cannot is reported by its file and can still be clicked,
// and the exits and arrows are there either way, so the player can always go on.
TEST_F(Places, LooseIconsAsToolsWriteThemAndOnesThatCannotBeShown) {
    if (std::system("convert -version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick's convert is missing";
    // An empty broken list marks a file that must be shown, and its pixels are compared with
    // reference. An empty reference means that the built-in icon is expected, if any picture is.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // loose file, bytes
        std::vector<std::string> broken;                         // each named by one error
        std::string reference;      // the loose icon as ImageMagick reads it back, 24-bit
        std::uint32_t compression;  // of the icon as written, so that the case is what it says
    };
    // Long enough to pass the size check below, but with the signature of neither a bitmap nor a
    // JPEG at its start.
    const std::string garbage(300, '\x7F');
    const Converted rle8 = converted("PPL2", "-type Palette -compress RLE", "BMP3:");
    const Converted rgb565 = converted("PPL2", "-define bmp:subtype=RGB565", "BMP:");
    const Case cases[] = {
        {"RLE8 icon", {{"files/ppl2.bmp", rle8.file}}, {}, rle8.reference, 1},
        {"RGB565 icon", {{"files/ppl2.bmp", rgb565.file}}, {}, rgb565.reference, 3},
        {"damaged icon", {{"files/ppl2.bmp", garbage}}, {"ppl2.bmp"}, "", 0},
        {"damaged background", {{"files/bg003.jpg", garbage}}, {"bg003.jpg"}, "", 0},
        {"both damaged",
         {{"files/ppl2.bmp", garbage}, {"files/bg003.jpg", garbage}},
         {"bg003.jpg", "ppl2.bmp"},
         "",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [file, bytes] : c.files) {
            // 54 bytes are the 14 of a bitmap's file header and the 40 of the basic information
            // header. Having more than that also makes the read of byte 30 below valid.
            ASSERT_GT(bytes.size(), 54u) << file;
            dir.write(file, bytes);
        }
        if (c.broken.empty()) {
            const std::string& icon = c.files[0].second;
            // Byte 30 is the low byte of the compression field, at offset 16 after the 14-byte
            // file header: 1 is RLE8 and 3 means bit masks, as RGB565 uses. The cast keeps a
            // signed char from giving a negative number.
            EXPECT_EQ(static_cast<unsigned char>(icon[30]), c.compression);
        }
        compose(3, {{11, 1}});
        // Reading the errors empties the list, so they are kept in a variable for the checks that
        // follow.
        const std::vector<std::string> errors = g.errors();
        ASSERT_EQ(errors.size(), c.broken.size());
        // Each damaged file must be named by exactly one error, so a report made twice fails as
        // well as one left out.
        for (const std::string& file : c.broken)
            EXPECT_EQ(std::count_if(
                          errors.begin(), errors.end(),
                          [&](const std::string& e) { return e.find(file) != std::string::npos; }),
                      1)
                << file;
        // The person whose icon is readable is there and can be clicked.
        const bool iconBroken = std::count(c.broken.begin(), c.broken.end(), "ppl2.bmp") > 0;
        if (iconBroken) {
            // Nothing to see, but the person is still there to be clicked, at the icon's size
            // in the window's layout.
            EXPECT_FALSE(g->ppl[1]->picture());
            EXPECT_EQ(g->ppl[1]->width(), 21);
            EXPECT_EQ(g->ppl[1]->height(), 19);
            // The point is the middle of the 21 by 19 area at the icon's usual position (214,
            // 242).
            EXPECT_EQ(g->controlAt(214 + 10, 242 + 9), g->ppl[1]);
        } else {
            ASSERT_TRUE(g->ppl[1]->picture());
            const plat::Picture& got = *g->ppl[1]->picture();
            // When only the background is damaged, the icon still comes from the program's own
            // resource, so that one is decoded for the comparison.
            const plat::ResourceEntry* builtIn = plat::findResource("BITMAP", "PPL2");
            ASSERT_NE(builtIn, nullptr);
            const plat::PicturePtr want =
                c.reference.empty()
                    ? plat::decodeBmp({builtIn->data, builtIn->size}, "PPL2")
                    : plat::decodeBmp({reinterpret_cast<const unsigned char*>(c.reference.data()),
                                       c.reference.size()},
                                      "reference");
            // The sizes must agree before the loops, which use the same x and y in both pictures.
            ASSERT_EQ(got.width, want->width);
            ASSERT_EQ(got.height, want->height);
            // Red, green and blue are compared one at a time. The tolerance of 8 allows for
            // RGB565, where red and blue keep five bits: the top level 31 may be widened to 248 by
            // one reader and to 255 by another, a difference of 7.
            for (int y = 0; y < got.height; ++y)
                for (int x = 0; x < got.width; ++x)
                    for (int shift : {0, 8, 16})
                        ASSERT_NEAR(static_cast<int>((got.at(x, y) >> shift) & 255),
                                    static_cast<int>((want->at(x, y) >> shift) & 255), 8)
                            << x << "," << y;
            EXPECT_EQ(g->controlAt(214 + got.width / 2, 242 + got.height / 2), g->ppl[1]);
        }
        // A damaged file affects only its own control: the second person, both exits and their
        // arrows must be there in every case.
        EXPECT_EQ(g->ppl[2]->pictureName(), "ppl15");
        EXPECT_EQ(g->exit_l, 4);
        EXPECT_EQ(g->exit_d, 2);
        EXPECT_TRUE(g->Move_l->visible() && g->Move_l->enabled());
        EXPECT_TRUE(g->Move_d->visible() && g->Move_d->enabled());
        // The loose files have to go before the next case. Otherwise the damaged ppl2.bmp would
        // still be there for "damaged background", which would then report two errors instead of
        // one.
        for (const auto& [file, bytes] : c.files) std::filesystem::remove(dir.path() / file);
    }
}

}  // namespace
