// SPDX-License-Identifier: MIT
// The desktop icon, from shapes measured in a unit square: painted on a canvas for the PNGs and
// written out as SVG elements for the scalable one.
#include "desktop_icon.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "canvas.h"
#include "image_files.h"

namespace assetgen {
namespace {

// The tile: inset from the edges as icon themes leave room, with rounded corners.
constexpr float kInset = 0.0625f, kCorner = 0.18f;
constexpr std::uint32_t kSkyTop = 0x0e1438, kSkyBottom = 0x4a3a6a;
// The moonlight: a soft disc of light around the moon, fading linearly to nothing.
constexpr float kGlowX = 0.68f, kGlowY = 0.3f, kGlowR = 0.36f, kGlowAlpha = 0.35f;
constexpr std::uint32_t kGlow = 0x8ea8e0;
// The crescent: the moon's disc less a smaller disc up and to the right.
constexpr float kMoonX = 0.68f, kMoonY = 0.3f, kMoonR = 0.15f;
constexpr float kBiteX = 0.745f, kBiteY = 0.255f, kBiteR = 0.125f;
constexpr std::uint32_t kMoon = 0xf6f2e4;
// The dune: everything below y = 0.7 - 0.1 sin(3x).
constexpr std::uint32_t kSand = 0xe0a870;
// y grows downwards, so the sine lifts the dune: 0.7 at the left edge, a crest of 0.6 near x =
// 0.52, about 0.69 at the right edge. The angle is in radians.
float duneTop(float x) { return 0.7f - 0.1f * std::sin(3.0f * x); }
// The open book: two pages meeting at the spine.
using Quad = std::vector<std::pair<float, float>>;
// Points 1 and 2 are the top and bottom of the spine. Both outputs draw the spine line from these
// two, so their positions in the list matter.
const Quad kLeftPage = {{0.18f, 0.7f}, {0.5f, 0.62f}, {0.5f, 0.8f}, {0.18f, 0.86f}};
const Quad kRightPage = {{0.82f, 0.7f}, {0.5f, 0.62f}, {0.5f, 0.8f}, {0.82f, 0.86f}};
constexpr std::uint32_t kLeftPaper = 0xf4e8cc, kRightPaper = 0xe8d8b4, kSpine = 0x8a6a4a;
constexpr float kSpineWidth = 0.012f;

bool insideTile(float x, float y) {
    const float half = 0.5f - kInset, straight = half - kCorner;
    const float ax = std::fabs(x - 0.5f), ay = std::fabs(y - 0.5f);
    if (ax > half || ay > half) return false;
    const float dx = std::max(ax - straight, 0.0f), dy = std::max(ay - straight, 0.0f);
    return dx * dx + dy * dy <= kCorner * kCorner;
}

bool insideDisc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

Quad scaled(const Quad& q, float s) {
    Quad out;
    for (auto [x, y] : q) out.push_back({x * s, y * s});
    return out;
}

// The buffer holds exactly '#', six digits and the terminator, so c must fit in 24 bits. Padding
// keeps leading zeros: 0x0e1438 gives "#0e1438".
std::string colour(std::uint32_t c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", static_cast<unsigned>(c));
    return s;
}

// Two decimals at most, and no trailing zeros.
std::string decimal(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    std::string t = s;
    while (t.back() == '0') t.pop_back();
    // The point stops the zero stripping, so whole numbers keep their own zeros: "240.00" becomes
    // "240." and then "240".
    if (t.back() == '.') t.pop_back();
    return t;
}

// Coordinates in the SVG's 256-unit box.
std::string n(float unit) { return decimal(unit * 256.0f); }

// In SVG, coordinate pairs that follow the first one after M are implicit line-tos, so no L is
// needed. The left page starts "M46.08,179.2 128,158.72".
std::string path(const Quad& q) {
    std::string d = "M";
    for (std::size_t i = 0; i < q.size(); ++i)
        d += (i ? " " : "") + n(q[i].first) + "," + n(q[i].second);
    return d + "Z";
}

}  // namespace

// Layers go on back to front: sky, glow, moon, dune, book, spine. The picture fills the whole
// square, and the rounded tile comes in only at the end, as alpha. The SVG stacks its elements in
// the same order, so a reordering has to be made in both.
std::vector<std::uint8_t> drawDesktopIcon(int size) {
    const float s = static_cast<float>(size);
    Canvas c(size, size);
    c.shade([&](float, float y, Rgb) { return mix(hex(kSkyTop), hex(kSkyBottom), y / s); });
    c.shade([&](float x, float y, Rgb under) {
        // d is the distance from the glow's centre in glow radii. The strength is 0.35 at the
        // centre, 0.175 halfway and zero at the rim, so the disc shows no edge.
        const float d = std::hypot(x / s - kGlowX, y / s - kGlowY) / kGlowR;
        return d < 1 ? mix(under, hex(kGlow), kGlowAlpha * (1 - d)) : under;
    });
    // The bite is left unpainted rather than covered with sky colour, so the gradient and glow
    // show through it, as they do through the SVG's mask.
    c.paint(0, 0, size - 1, size - 1, hex(kMoon), [&](float x, float y) {
        return insideDisc(x / s, y / s, kMoonX, kMoonY, kMoonR) &&
                       !insideDisc(x / s, y / s, kBiteX, kBiteY, kBiteR)
                   ? 1.0f
                   : 0.0f;
    });
    c.below([&](float x) { return s * duneTop(x / s); }, hex(kSand));
    c.polygon(scaled(kLeftPage, s), hex(kLeftPaper));
    c.polygon(scaled(kRightPage, s), hex(kRightPaper));
    c.line(s * kLeftPage[1].first, s * kLeftPage[1].second, s * kLeftPage[2].first,
           s * kLeftPage[2].second, s * kSpineWidth, hex(kSpine));
    // The tile's coverage, from the same 4x4 samples as every shape, is the alpha.
    Canvas tile(size, size);
    tile.paint(0, 0, size - 1, size - 1, Rgb{1, 1, 1},
               [&](float x, float y) { return insideTile(x / s, y / s) ? 1.0f : 0.0f; });
    // White paint gives the tile's three channels the same value, so reading the first one is
    // enough for the coverage.
    const std::vector<std::uint8_t> rgb = c.toBytesExact(), alpha = tile.toBytesExact();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        const bool seen = alpha[i * 3] != 0;  // nothing but zeros where the tile is not
        // Colour is not multiplied by alpha: a half-covered edge pixel keeps its full colour and
        // only its alpha drops.
        for (int k = 0; k < 3; ++k) rgba[i * 4 + k] = seen ? rgb[i * 3 + k] : 0;
        rgba[i * 4 + 3] = alpha[i * 3];
    }
    return rgba;
}

// Built from the same constants as the pixels, so a changed shape or colour reaches both.
// Gradients and mask use user-space units, which ties them to the 256-unit box instead of each
// element's own bounds.
std::string desktopIconSvg() {
    std::string dune = "M0,256";
    // SVG paths have no sine, so 33 points, 8 units apart, trace the dune with straight pieces; i
    // = 16 gives "128,153.66". The outline starts at the bottom left corner and closes through the
    // bottom right.
    for (int i = 0; i <= 32; ++i) {
        const float x = i / 32.0f;
        dune += " " + n(x) + "," + n(duneTop(x));
    }
    dune += " 256,256Z";
    // The side left between two insets: 0.875, or 224 units starting at 16.
    const float tile = 1 - 2 * kInset;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
           "  <title>Velmora</title>\n"
           "  <defs>\n"
           "    <linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
           "x2=\"0\" y2=\"256\">\n"
           "      <stop offset=\"0\" stop-color=\"" + colour(kSkyTop) + "\"/>\n"
           "      <stop offset=\"1\" stop-color=\"" + colour(kSkyBottom) + "\"/>\n"
           "    </linearGradient>\n"
           "    <radialGradient id=\"glow\" gradientUnits=\"userSpaceOnUse\" cx=\"" + n(kGlowX) +
           "\" cy=\"" + n(kGlowY) + "\" r=\"" + n(kGlowR) + "\">\n"
           "      <stop offset=\"0\" stop-color=\"" + colour(kGlow) + "\" stop-opacity=\"" +
           decimal(kGlowAlpha) + "\"/>\n"
           "      <stop offset=\"1\" stop-color=\"" + colour(kGlow) + "\" stop-opacity=\"0\"/>\n"
           "    </radialGradient>\n"
           "    <clipPath id=\"tile\">\n"
           "      <rect x=\"" + n(kInset) + "\" y=\"" + n(kInset) + "\" width=\"" + n(tile) +
           "\" height=\"" + n(tile) + "\" rx=\"" + n(kCorner) + "\"/>\n"
           "    </clipPath>\n"
           "    <mask id=\"crescent\" maskUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"256\" "
           "height=\"256\">\n"
           "      <rect width=\"256\" height=\"256\" fill=\"#fff\"/>\n"
           "      <circle cx=\"" + n(kBiteX) + "\" cy=\"" + n(kBiteY) + "\" r=\"" + n(kBiteR) +
           "\" fill=\"#000\"/>\n"
           "    </mask>\n"
           "  </defs>\n"
           "  <g clip-path=\"url(#tile)\">\n"
           "    <rect width=\"256\" height=\"256\" fill=\"url(#sky)\"/>\n"
           "    <circle cx=\"" + n(kGlowX) + "\" cy=\"" + n(kGlowY) + "\" r=\"" + n(kGlowR) +
           "\" fill=\"url(#glow)\"/>\n"
           "    <circle cx=\"" + n(kMoonX) + "\" cy=\"" + n(kMoonY) + "\" r=\"" + n(kMoonR) +
           "\" fill=\"" + colour(kMoon) + "\" mask=\"url(#crescent)\"/>\n"
           "    <path d=\"" + dune + "\" fill=\"" + colour(kSand) + "\"/>\n"
           "    <path d=\"" + path(kLeftPage) + "\" fill=\"" + colour(kLeftPaper) + "\"/>\n"
           "    <path d=\"" + path(kRightPage) + "\" fill=\"" + colour(kRightPaper) + "\"/>\n"
           "    <line x1=\"" + n(kLeftPage[1].first) + "\" y1=\"" + n(kLeftPage[1].second) +
           "\" x2=\"" + n(kLeftPage[2].first) + "\" y2=\"" + n(kLeftPage[2].second) +
           "\" stroke=\"" + colour(kSpine) + "\" stroke-width=\"" + n(kSpineWidth) + "\"/>\n"
           "  </g>\n"
           "</svg>\n";
}

// The PNGs are drawn afresh at each size instead of being shrunk from one master, and pass 4
// channels because the default of 3 has no alpha.
void writeDesktopIcons(const std::string& folder) {
    const std::string svg = desktopIconSvg();
    writeFile(folder + "/velmora.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    for (int size : {128, 256})
        writePng(folder + "/velmora_" + std::to_string(size) + ".png", size, size,
                 drawDesktopIcon(size), 4);
}

}  // namespace assetgen
