// Keyed bitmaps: the people standing in places, the book altar, the exit arrows, the command frame.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "sprite.h"

namespace assetgen {

const Rgb kWhite{1, 1, 1};
const Rgb kArrowKey{79 / 255.0f, 105 / 255.0f, 77 / 255.0f};

namespace {

enum class Head { Hair, Hood, Wrap, Veil };
enum class Prop { None, Staff, Spear, Jar, Book, Lantern, Pack };

struct Figure {
    Rgb skin, hair, robe, sash;
    Head head;
    Prop prop;
    float bodyWidth;  // robe hem width as a share of the sprite width
    bool seated = false;
};

// Draws a standing (or seated) person filling the sprite, lit from the upper left.
void figure(Sprite& s, const Figure& f) {
    float W = static_cast<float>(s.w()), H = static_cast<float>(s.h());
    float cx = W / 2, unit = H / 7.2f;  // about seven heads tall
    float headR = std::min(unit * 0.5f, W * 0.3f);
    float headY = headR + H * 0.01f;
    float shoulderY = headY + headR * 1.5f;
    float hemY = f.seated ? H * 0.78f : H * 0.93f;
    float shoulderW = std::min(W * 0.32f, unit * 0.75f);
    float hemW = W * f.bodyWidth / 2;
    auto shade = [&](Rgb c) {
        return [&, c](float x, float y) {
            float l = 1.12f - 0.45f * clamp01((x - (cx - hemW)) / (2 * hemW + 1)) - 0.1f * y / H;
            return c * l;
        };
    };
    // Cloak behind for hoods.
    if (f.head == Head::Hood || f.head == Head::Veil)
        s.paintFn(cx - hemW, headY - headR * 1.3f, cx + hemW, hemY, [&](float x, float y) {
            float t = clamp01((y - headY) / (hemY - headY));
            float w = headR * 1.25f + (hemW - headR * 1.25f) * std::sqrt(t);
            return (std::fabs(x - cx) <= w && y >= headY - headR * 1.25f) ? 1.0f : 0.0f;
        }, shade(f.head == Head::Veil ? f.sash : f.robe * 0.8f));
    // Feet / legs below the hem.
    if (!f.seated) {
        s.paint(cx - shoulderW * 0.6f, hemY - 2, cx - shoulderW * 0.1f, H - 1, [&](float x, float y) {
            return (x > cx - shoulderW * 0.6f && x < cx - shoulderW * 0.12f && y < H - 1.5f * s.scale()) ? 1.0f : 0.0f;
        }, f.robe * 0.4f);
        s.paint(cx + shoulderW * 0.1f, hemY - 2, cx + shoulderW * 0.6f, H - 1, [&](float x, float y) {
            return (x > cx + shoulderW * 0.12f && x < cx + shoulderW * 0.6f && y < H - 1.5f * s.scale()) ? 1.0f : 0.0f;
        }, f.robe * 0.35f);
    } else {
        // Seated on a low crate.
        s.paint(cx - hemW, hemY - 2, cx + hemW, H - 1, [&](float x, float y) {
            return (std::fabs(x - cx) < hemW * 0.9f && y < H - 1.5f * s.scale()) ? 1.0f : 0.0f;
        }, hex(0x6a4a2a));
    }
    // Robe: from shoulders widening to the hem.
    s.paintFn(cx - hemW, shoulderY - headR * 0.4f, cx + hemW, hemY, [&](float x, float y) {
        float t = clamp01((y - shoulderY) / (hemY - shoulderY));
        float w = shoulderW + (hemW - shoulderW) * t;
        float round = y < shoulderY ? (shoulderY - y) / (headR * 0.4f) : 0;
        return (std::fabs(x - cx) <= w * (1 - 0.3f * round) && y >= shoulderY - headR * 0.4f) ? 1.0f : 0.0f;
    }, shade(f.robe));
    // Sash at the waist and a fold line.
    float waist = shoulderY + (hemY - shoulderY) * 0.32f;
    s.paint(cx - hemW, waist, cx + hemW, waist + unit * 0.22f, [&](float x, float y) {
        float t = clamp01((y - shoulderY) / (hemY - shoulderY));
        return (std::fabs(x - cx) <= shoulderW + (hemW - shoulderW) * t && y >= waist && y < waist + unit * 0.22f) ? 1.0f : 0.0f;
    }, f.sash);
    s.tint([&](float x, float y, Rgb p) {
        if (y < waist + unit * 0.3f || y > hemY) return p;
        float fold = std::fabs(x - cx - (y - waist) * 0.05f) < s.scale() * 0.5f ? 0.8f : 1.0f;
        return p * fold;
    });
    // Arms along the body.
    s.line(cx - shoulderW * 0.95f, shoulderY + 2, cx - shoulderW * 1.05f - hemW * 0.1f, waist + unit * 0.6f, shoulderW * 0.35f, f.robe * 0.95f);
    s.line(cx + shoulderW * 0.95f, shoulderY + 2, cx + shoulderW * 1.05f + hemW * 0.1f, waist + unit * 0.6f, shoulderW * 0.35f, f.robe * 0.7f);
    // Head.
    s.ellipse(cx, headY, headR * 0.85f, headR, f.skin);
    s.tint([&](float x, float y, Rgb p) {
        if (std::fabs(x - cx) > headR || std::fabs(y - headY) > headR) return p;
        return x > cx + headR * 0.25f ? p * 0.85f : p;
    });
    switch (f.head) {
        case Head::Hair:
            s.paint(cx - headR, headY - headR * 1.1f, cx + headR, headY, [&](float x, float y) {
                float dx = (x - cx) / (headR * 0.9f), dy = (y - headY) / (headR * 1.05f);
                return (dx * dx + dy * dy <= 1 && y < headY - headR * 0.25f) ? 1.0f : 0.0f;
            }, f.hair);
            break;
        case Head::Hood:
        case Head::Veil:
            s.paint(cx - headR * 1.3f, headY - headR * 1.3f, cx + headR * 1.3f, headY + headR, [&](float x, float y) {
                float dx = (x - cx) / (headR * 1.2f), dy = (y - headY) / (headR * 1.25f);
                float ix = (x - cx) / (headR * 0.8f), iy = (y - headY - headR * 0.2f) / (headR * 0.95f);
                return (dx * dx + dy * dy <= 1 && ix * ix + iy * iy > 1) ? 1.0f : 0.0f;
            }, f.head == Head::Veil ? f.sash : f.robe * 0.85f);
            break;
        case Head::Wrap:
            s.paint(cx - headR, headY - headR * 1.3f, cx + headR, headY, [&](float x, float y) {
                float dx = (x - cx) / (headR * 1.0f), dy = (y - headY + headR * 0.3f) / (headR * 1.0f);
                return (dx * dx + dy * dy <= 1 && y < headY - headR * 0.1f) ? 1.0f : 0.0f;
            }, f.hair);
            s.paint(cx - headR, headY, cx + headR, headY + headR * 1.2f, [&](float x, float y) {
                return (std::fabs(x - cx) < headR * 0.85f && y > headY + headR * 0.15f && y < headY + headR * 1.1f) ? 1.0f : 0.0f;
            }, f.hair * 0.9f);
            break;
    }
    // Props.
    switch (f.prop) {
        case Prop::Staff:
            s.line(cx + hemW * 0.95f, headY - headR * 0.5f, cx + hemW * 0.95f, H - 1.5f * s.scale(), std::max(s.scale() * 0.9f, W * 0.04f), hex(0x5a3a22));
            break;
        case Prop::Spear:
            s.line(cx + hemW * 0.9f, s.scale() * 1.5f, cx + hemW * 0.9f, H - 1.5f * s.scale(), std::max(s.scale() * 0.9f, W * 0.035f), hex(0x4a3020));
            s.polygon({{cx + hemW * 0.9f - W * 0.05f - 1, s.scale() * 6}, {cx + hemW * 0.9f + W * 0.05f + 1, s.scale() * 6},
                       {cx + hemW * 0.9f, 0.2f}}, hex(0xc8c4bc));
            break;
        case Prop::Jar:
            s.ellipse(cx, headY - headR * 1.4f, headR * 0.9f, headR * 0.75f, hex(0xa8603a));
            break;
        case Prop::Book:
            s.polygon({{cx - shoulderW * 1.3f, waist}, {cx, waist + unit * 0.2f}, {cx + shoulderW * 1.3f, waist},
                       {cx + shoulderW * 1.3f, waist + unit * 0.45f}, {cx, waist + unit * 0.65f}, {cx - shoulderW * 1.3f, waist + unit * 0.45f}},
                      hex(0xf0e2c0));
            break;
        case Prop::Lantern:
            s.line(cx + hemW * 0.7f, waist, cx + hemW * 0.7f, waist + unit * 0.5f, s.scale() * 0.5f, hex(0x3a2a1a));
            s.ellipse(cx + hemW * 0.7f, waist + unit * 0.8f, W * 0.1f, unit * 0.35f, hex(0xffc050));
            break;
        case Prop::Pack:
            s.ellipse(cx - hemW * 0.55f, shoulderY + unit * 0.9f, hemW * 0.45f, unit * 1.1f, hex(0x7a5a3a));
            s.line(cx - hemW * 0.55f, shoulderY, cx - hemW * 0.1f, shoulderY + unit * 0.2f, s.scale(), hex(0x4a3020));
            s.line(cx + hemW * 0.95f, headY - headR * 0.5f, cx + hemW * 0.95f, H - 1.5f * s.scale(), W * 0.05f, hex(0x5a3a22));
            break;
        case Prop::None:
            break;
    }
}

Figure personLook(int n) {
    const Rgb tan = hex(0xc89070), brown = hex(0x8a5a3e), pale = hex(0xe0b090), dark = hex(0x2a1c18);
    switch (n) {
        case 1: return {tan, dark, hex(0x9a7a56), hex(0xc8a470), Head::Hood, Prop::Pack, 0.78f};      // a traveller resting with a pack
        case 2: return {brown, dark, hex(0x9a3a2a), hex(0xd8b060), Head::Wrap, Prop::None, 0.9f};      // the merchant of the market
        case 3: return {tan, dark, hex(0x3a6a8a), hex(0xe0d0b0), Head::Veil, Prop::Jar, 0.95f};        // a woman drawing water
        case 4: return {pale, dark, hex(0x2a4a8a), hex(0x3a5aa0), Head::Veil, Prop::None, 0.92f};      // the woman in blue
        case 5: return {tan, dark, hex(0xd8803a), hex(0xf0d8a0), Head::Hair, Prop::None, 0.85f};       // a child of the house
        case 6: return {brown, hex(0xd8d4cc), hex(0x5a4a6a), hex(0x9a8aa8), Head::Veil, Prop::None, 0.9f};  // the grandmother
        case 7: return {tan, dark, hex(0x6a3a4a), hex(0xc8a050), Head::Wrap, Prop::Lantern, 0.7f, true};   // the lantern seller
        case 8: return {tan, dark, hex(0x4a3a5a), hex(0x6a5a7a), Head::Hair, Prop::None, 0.95f};       // far passers-by
        case 9: return {tan, dark, hex(0x6a4a3a), hex(0x8a6a4a), Head::Hood, Prop::None, 0.95f};
        case 10: return {pale, hex(0xe8e4dc), hex(0x6a2a2a), hex(0xc8a050), Head::Hair, Prop::Book, 0.8f};  // the librarian
        case 11: return {brown, hex(0x1a1a2a), hex(0x2a2a4a), hex(0xb88a3a), Head::Wrap, Prop::Spear, 0.72f};  // the guardian
        case 12: return {brown, dark, hex(0x8a6a4a), hex(0xb04a3a), Head::Wrap, Prop::Spear, 0.9f};   // the gatekeeper
        case 13: return {pale, dark, hex(0x1e3a7a), hex(0x4a6ab0), Head::Veil, Prop::None, 0.95f};    // the woman in blue, by night
        case 14: return {brown, hex(0x1a1a2a), hex(0x2a2a4a), hex(0xb88a3a), Head::Wrap, Prop::Spear, 0.75f};  // the guardian, by night
        default: return {tan, dark, hex(0xc87a3a), hex(0xf0d8a0), Head::Hair, Prop::None, 0.9f};     // a child who follows
    }
}

}  // namespace

std::vector<std::uint8_t> drawPerson(int n, int w, int h) {
    Figure f = personLook(n);
    if (n == 13 || n == 14) {
        // Night figures: cooler, dimmer colours.
        for (Rgb* c : {&f.skin, &f.robe, &f.sash}) *c = mix(*c, hex(0x2a3050), 0.35f);
    }
    Sprite s(w, h, 4, hex(0x1c1410));
    figure(s, f);
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawBookAltar(int w, int h) {
    // A long weathered stone slab, half in drifted sand, with an old open book resting on it.
    const int k = 2;
    Sprite s(w, h, k, hex(0x2a2018));
    float W = static_cast<float>(w * k), H = static_cast<float>(h * k);
    s.paintFn(0, H * 0.45f, W, H, [&](float x, float y) {
        float edge = 6 + 8 * vnoise(x / 30, 1, 71);
        return (x > edge && x < W - edge && y > H * 0.5f + 6 * vnoise(x / 40, 2, 72) && y < H - 3) ? 1.0f : 0.0f;
    }, [&](float x, float y) {
        float n = fbm(x / 40, y / 20, 73, 5), crack = smooth(0.8f, 0.86f, ridged(x / 60, y / 30, 74, 3));
        float top = y < H * 0.6f ? 1.15f : 0.9f;
        return hex(0xa8987c) * (top * (0.85f + 0.3f * n) - 0.3f * crack);
    });
    // Carved band along the slab's face.
    for (float x = 40; x < W - 40; x += 22)
        s.paint(x, H * 0.72f, x + 12, H * 0.8f, [&](float px, float py) {
            return (px > x && px < x + 12 && py > H * 0.72f && py < H * 0.8f) ? 1.0f : 0.0f;
        }, hex(0x7a6a58));
    // Sand drifted against the stone, in front.
    s.paintFn(0, H * 0.7f, W, H, [&](float x, float y) {
        float top = H * 0.82f - 20 * std::sin(x / W * 3.14159f * 3 + 0.5f) * vnoise(x / 80, 3, 75);
        return (y > top && y < H - 3 && x > 20 && x < W - 20) ? 1.0f : 0.0f;
    }, [&](float x, float y) { return hex(0xe8c08a) * (0.9f + 0.15f * fbm(x / 20, y / 6, 76, 3)); });
    // The book: leather cover, two pages with writing, a ribbon.
    float bx = W / 2, by = H * 0.5f;
    s.polygon({{bx - 150, by + 6}, {bx + 150, by + 6}, {bx + 160, by - 6}, {bx - 160, by - 6}}, hex(0x5a2a1a));
    s.polygon({{bx - 150, by - 4}, {bx - 4, by - 14}, {bx - 2, by + 2}, {bx - 146, by + 4}}, hex(0xeadcbc));
    s.polygon({{bx + 150, by - 4}, {bx + 4, by - 14}, {bx + 2, by + 2}, {bx + 146, by + 4}}, hex(0xf2e6c8));
    s.paintFn(bx - 150, by - 70, bx + 150, by + 6, [&](float x, float y) {
        float dx = std::fabs(x - bx) / 150;
        float top = by - 60 + 22 * dx * dx;
        return (dx < 1 && y > top && y < by - 2 - 8 * (1 - dx)) ? 1.0f : 0.0f;
    }, [&](float x, float y) {
        float dx = std::fabs(x - bx) / 150;
        float line = (std::fmod(y - (by - 60 + 22 * dx * dx), 7.0f) < 1.2f && dx > 0.15f && dx < 0.88f) ? 0.8f : 1.0f;
        return hex(0xf4e8cc) * (line * (0.82f + 0.18f * dx)) * (x < bx ? 0.95f : 1.0f);
    });
    s.line(bx + 20, by - 40, bx + 30, by + 20, 3, hex(0x9a2a2a));
    s.line(bx, by - 58, bx, by, 2, hex(0xb8a080));
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawArrow(char dir, bool hover, int w, int h) {
    // A gilded chevron with a dark rim; the hover picture glows brighter.
    const int k = 4;
    Sprite s(w, h, k, hex(0x2a1e0c));
    bool vertical = dir == 'U' || dir == 'D';
    float L = static_cast<float>((vertical ? w : h) * k), T = static_cast<float>((vertical ? h : w) * k);
    auto pt = [&](float along, float across) {
        // along: 0..L over the long side; across: 0 (tip side) .. T
        float a = along, b = across;
        switch (dir) {
            case 'U': return std::pair<float, float>{a, b};
            case 'D': return std::pair<float, float>{a, T - b};
            case 'L': return std::pair<float, float>{b, a};
            default: return std::pair<float, float>{T - b, a};
        }
    };
    Rgb base = hover ? hex(0xfff0b0) : hex(0xd8b060), deep = hover ? hex(0xf0c060) : hex(0x9a7030);
    s.polygon({pt(L / 2, 3), pt(L - 6, T - 6), pt(L / 2 + 0, T - 22), pt(6, T - 6)}, deep);
    s.polygon({pt(L / 2, 10), pt(L - 18, T - 10), pt(L / 2, T - 24), pt(18, T - 10)}, base);
    s.tint([&](float x, float y, Rgb p) {
        float u = vertical ? y / T : x / T;
        if (dir == 'D' || dir == 'R') u = 1 - u;
        return p * (1.15f - 0.35f * u);
    });
    return s.flatten(kArrowKey);
}

std::vector<std::uint8_t> drawCommandFrame(int w, int h) {
    // A thin double line of old gold with small corner studs around the 96 x 25 button; the
    // inside stays white (see-through) so the button's own white face shows.
    Sprite s(w, h, 1, hex(0x4a3820));
    const float bw = static_cast<float>(w), bh = 25;
    Rgb gold = hex(0xa07a3a), light = hex(0xd8b468);
    s.paint(0, 0, bw, bh, [&](float x, float y) { return (x < 1 || x >= bw - 1 || y < 1 || y >= bh - 1) ? 1.0f : 0.0f; }, gold);
    s.paint(0, 0, bw, bh, [&](float x, float y) {
        bool ring = (x >= 2 && x < 3 && y >= 2 && y < bh - 2) || (x >= bw - 3 && x < bw - 2 && y >= 2 && y < bh - 2) ||
                    (y >= 2 && y < 3 && x >= 2 && x < bw - 2) || (y >= bh - 3 && y < bh - 2 && x >= 2 && x < bw - 2);
        return ring ? 1.0f : 0.0f;
    }, light);
    for (auto [cx, cy] : std::vector<std::pair<float, float>>{{2.5f, 2.5f}, {bw - 2.5f, 2.5f}, {2.5f, bh - 2.5f}, {bw - 2.5f, bh - 2.5f}})
        s.paint(cx - 3, cy - 3, cx + 3, cy + 3, [=](float x, float y) { return std::fabs(x - cx) + std::fabs(y - cy) <= 2.6f ? 1.0f : 0.0f; }, light);
    return s.flatten(kWhite);
}

std::vector<std::uint8_t> drawMainIcon(int w, int h) {
    // The book under a crescent moon over a dune.
    Canvas c(w, h);
    c.shade([&](float, float y, Rgb) { return mix(hex(0x0e1438), hex(0x4a3a6a), y / h); });
    c.glow(w * 0.7f, h * 0.28f, w * 0.4f, hex(0x8ea8e0) * 0.3f, 2);
    c.disc(w * 0.7f, h * 0.28f, w * 0.14f, hex(0xf6f2e4));
    c.disc(w * 0.76f, h * 0.24f, w * 0.12f, hex(0x1a1e48));
    c.below([&](float x) { return h * 0.72f - h * 0.1f * std::sin(x / w * 3.0f); }, hex(0xe0a870));
    c.polygon({{w * 0.18f, h * 0.7f}, {w * 0.5f, h * 0.62f}, {w * 0.5f, h * 0.8f}, {w * 0.18f, h * 0.86f}}, hex(0xf4e8cc));
    c.polygon({{w * 0.82f, h * 0.7f}, {w * 0.5f, h * 0.62f}, {w * 0.5f, h * 0.8f}, {w * 0.82f, h * 0.86f}}, hex(0xe8d8b4));
    c.line(w * 0.5f, h * 0.62f, w * 0.5f, h * 0.8f, 1, hex(0x8a6a4a));
    return c.toBytesExact();
}

}  // namespace assetgen
