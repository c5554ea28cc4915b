// SPDX-License-Identifier: MIT
// The catalogue of pictures and the dispatch from a name to the function that draws it.
#include <stdexcept>

#include "pictures.h"

namespace assetgen {

// Lists the pictures with their kind and exact pixel size, and turns one entry into bytes by
// reading its name. The name carries the data: renderPicture strips the letters and parses the
// digits back to choose a drawing, so a name added to allPictures has to fit one of its branches.
// JPEG pictures are drawn on a Canvas and checked against the entry's size, while the other kinds
// work from the width and height passed in.
static std::string numbered(const char* stem, int n, int digits) {
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < digits) s = "0" + s;
    return stem + s;
}

std::vector<Picture> allPictures() {
    std::vector<Picture> v;
    auto jpeg = [&](std::string n, int w, int h) {
        v.push_back({std::move(n), PictureKind::Jpeg, w, h});
    };
    auto bmp = [&](std::string n, int w, int h) {
        v.push_back({std::move(n), PictureKind::Bitmap, w, h});
    };
    for (int i = 1; i <= 14; ++i) jpeg(numbered("BG", i, 3), 600, 360);
    for (int i = 101; i <= 108; ++i) jpeg(numbered("BG", i, 3), 600, 360);
    for (int i = 201; i <= 208; ++i) jpeg(numbered("BG", i, 3), 600, 360);
    for (int i = 301; i <= 306; ++i) jpeg(numbered("BG", i, 3), 600, 360);
    for (int i = 901; i <= 905; ++i) jpeg(numbered("BG", i, 3), 600, 360);
    for (int i = 1; i <= 5; ++i) jpeg(numbered("CH", i, 3), 166, 230);
    jpeg("CH000", 96, 142);
    jpeg("TITLE", 600, 2000);
    // Width and height of PPL1 to PPL15. The names count from 1, so PPL3 takes people[2], 7 by 32.
    static const int people[15][2] = {{41, 58},  {14, 51}, {7, 32},  {13, 52},  {13, 40},
                                      {12, 41},  {20, 36}, {4, 21},  {4, 18},   {34, 53},
                                      {60, 109}, {16, 58}, {16, 98}, {26, 109}, {17, 51}};
    for (int i = 1; i <= 15; ++i)
        bmp("PPL" + std::to_string(i), people[i - 1][0], people[i - 1][1]);
    bmp("OBJ1", 418, 87);
    for (const char* d : {"U", "D", "L", "R"}) {
        bool vertical = d[0] == 'U' || d[0] == 'D';
        bmp(std::string("MOVE_") + d, vertical ? 58 : 16, vertical ? 16 : 58);
        bmp(std::string("MOVE_") + d + "_S", vertical ? 58 : 16, vertical ? 16 : 58);
    }
    bmp("COMF", 96, 26);
    bmp("MESWINDOW", 425, 77);
    v.push_back({"MAINICON", PictureKind::Icon, 64, 64});
    return v;
}

// FNV-1a over the bytes of the name, so a picture gets the same dither seed on each run. The cast
// keeps the hash equal where char is signed.
static std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::vector<std::uint8_t> renderPicture(const Picture& p) {
    const std::string& n = p.name;
    if (p.kind == PictureKind::Jpeg) {
        Canvas c(1, 1);
        // Tested before the numeric names, because std::stoi would throw on "TLE".
        if (n == "TITLE") {
            c = drawTitle();
        } else if (n.rfind("CH", 0) == 0) {
            c = drawPortrait(std::stoi(n.substr(2)));
        } else {
            // stoi reads base 10, so zero padding does no harm: "BG014" gives 14 and "BG101" gives
            // 101.
            int k = std::stoi(n.substr(2));
            if (k <= 14)
                c = drawPlace(k);
            else if (k < 200)
                c = drawWalk(k);
            else if (k < 300)
                c = drawMemory(k);
            else if (k < 900)
                c = drawGoingOn(k);
            else
                c = drawScriptBackground(k);
        }
        if (c.w() != p.w || c.h() != p.h) throw std::logic_error(n + ": drawn at the wrong size");
        return c.toBytes(seedOf(n));
    }
    if (n.rfind("PPL", 0) == 0) return drawPerson(std::stoi(n.substr(3)), p.w, p.h);
    if (n == "OBJ1") return drawAltar(p.w, p.h, true);
    // "MOVE_U" has 6 characters and "MOVE_U_S" has 8, so the length tells the two variants apart.
    if (n.rfind("MOVE_", 0) == 0) return drawArrow(n[5], n.size() > 6, p.w, p.h);
    if (n == "COMF") return drawCommandFrame(p.w, p.h);
    if (n == "MESWINDOW")
        return std::vector<std::uint8_t>(static_cast<std::size_t>(p.w) * p.h * 3, 0);
    if (n == "MAINICON") return drawMainIcon(p.w, p.h);
    throw std::logic_error(n + ": no drawing for this picture");
}

}  // namespace assetgen
