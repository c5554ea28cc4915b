// The five backgrounds that scripts set: night sky, candle-lit room, rain on water, an old page, sunset.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "scenery.h"

namespace assetgen {
namespace {

Canvas nightSky() {
    Canvas c(600, 360);
    sky(c, {{0, hex(0x03051a)}, {0.7f, hex(0x121c44)}, {1, hex(0x2a3a6a)}}, 300);
    milkyWay(c, 9011, 0, 300, 600, 20, 70);
    stars(c, 9012, 700, 300);
    c.below([](float x) { return 300 - 25 * ridged(x / 140, 3, 9013, 3); }, hex(0x070a18));
    c.vignette(0.3f, hex(0x000000));
    return c;
}

Canvas candleRoom() {
    Canvas c(600, 360);
    wall(c, 0, 0, 600, 250, hex(0x3a2416), 9021, 0.15f);
    c.belowFn([](float) { return 250.0f; }, [](float x, float y) { return mix(hex(0x2a180e), hex(0x4a2c18), fbm(x / 60, y / 4, 9022, 3)); });
    c.rect(180, 230, 430, 246, hex(0x5a3420));
    // Candles of different heights on the table, each with a flame and a glow.
    const float xs[] = {250, 290, 330, 372};
    const float hs[] = {40, 62, 30, 50};
    for (int i = 0; i < 4; ++i) {
        float x = xs[i], top = 232 - hs[i];
        c.rect(x - 6, top, x + 6, 232, hex(0xe8dcc0));
        c.rect(x - 6, top, x - 3, 232, hex(0xfff4e0), 0.6f);
        c.line(x, top, x, top - 4, 1, hex(0x2a1a10));
        c.ellipse(x, top - 10, 3.5f, 8, hex(0xffd070));
        c.ellipse(x, top - 8, 1.8f, 4, hex(0xfffbe8));
        c.glow(x, top - 10, 180, hex(0xff9a40) * 0.22f, 2.0f);
    }
    c.ellipse(312, 246, 130, 8, hex(0x1a0e08), 0.4f);
    // An open book and a cup near the candles.
    c.polygon({{200, 232}, {240, 228}, {240, 236}, {200, 238}}, hex(0xd8c8a0));
    c.ellipse(410, 226, 8, 6, hex(0x6a4a3a));
    grain(c, 9023, 0.02f);
    c.vignette(0.55f, hex(0x050200));
    return c;
}

Canvas rainOnWater() {
    Canvas c(600, 360);
    sky(c, {{0, hex(0x4a5664)}, {1, hex(0x8a96a0)}}, 140);
    mountains(c, 9031, 150, 40, 180, hex(0x5a6670), hex(0x8a96a0));
    c.belowFn([](float) { return 150.0f; }, [](float x, float y) {
        float d = (y - 150) / 210;
        return mix(hex(0x6a7884), hex(0x2a3842), d) * (0.9f + 0.15f * fbm(x / 40, y / 4, 9032, 3));
    });
    Rng r(9033);
    // Rings where drops strike the water, flattened by perspective.
    for (int i = 0; i < 90; ++i) {
        float y = 160 + 200 * std::pow(r.uniform(), 0.7f), x = r.range(0, 600);
        float rad = (2 + (y - 150) * 0.12f) * r.range(0.6f, 1.4f);
        c.paint(static_cast<int>(x - rad - 2), static_cast<int>(y - rad), static_cast<int>(x + rad + 2), static_cast<int>(y + rad),
                hex(0xc8d4dc), [=](float px, float py) {
                    float dx = (px - x) / rad, dy = (py - y) / (rad * 0.3f);
                    float d = std::sqrt(dx * dx + dy * dy);
                    return d > 0.85f && d < 1.0f ? 1.0f : 0.0f;
                }, 0.45f);
    }
    // Streaks of rain.
    for (int i = 0; i < 700; ++i) {
        float x = r.range(-40, 640), y = r.range(-20, 360), len = r.range(8, 22);
        c.line(x, y, x - len * 0.2f, y + len, 0.8f, hex(0xd8e0e8), r.range(0.15f, 0.35f));
    }
    c.vignette(0.35f, hex(0x101820));
    return c;
}

Canvas oldPage() {
    Canvas c(600, 360);
    c.shade([](float x, float y, Rgb) {
        float n = fbm(x / 60, y / 60, 9041, 6), fibre = fbm(x / 3, y / 40, 9042, 3);
        Rgb p = mix(hex(0xe8d4a8), hex(0xc8a870), n * 0.8f);
        float foxing = smooth(0.68f, 0.75f, fbm(x / 18, y / 18, 9043, 4)) * 0.25f;
        return p * (0.96f + 0.06f * fibre) * (1 - foxing);
    });
    // Lines of faded handwriting: strokes of varying length with word gaps.
    Rng r(9044);
    for (float y = 46; y < 330; y += 24) {
        float x = 60 + (y < 50 ? 40 : 0);
        while (x < 540) {
            float wl = r.range(18, 60);
            for (float u = 0; u < wl; u += 3) {
                float h = r.range(3, 9) * (r.uniform() < 0.15f ? 1.6f : 1);
                c.line(x + u, y, x + u + r.range(-1.5f, 2.5f), y - h, 1.2f, hex(0x4a3020), 0.55f);
            }
            x += wl + r.range(8, 14);
        }
    }
    // Centre fold of the book and burnt edges.
    c.shade([](float x, float, Rgb p) { float d = std::fabs(x - 300) / 16; return p * (0.75f + 0.25f * smooth(0.0f, 1.0f, d)); });
    c.vignette(0.6f, hex(0x3a2410));
    return c;
}

Canvas sunset() {
    Canvas c(600, 360);
    sky(c, {{0, hex(0x2a2a5a)}, {0.45f, hex(0x8a4a7a)}, {0.8f, hex(0xf0704a)}, {1, hex(0xffc070)}}, 230);
    clouds(c, 9051, 80, 200, hex(0xffa070), hex(0x5a2a4a), 0.7f, 6);
    sun(c, 300, 226, 24, hex(0xfff0c0), hex(0xff7040), 320);
    sea(c, 9052, 232, hex(0x4a2a4a), hex(0x2a1a30), hex(0xffa050), 300);
    c.below([](float x) { return 300 + 60 * smooth(420, 600, x) - 30 * vnoise(x / 40, 1, 9053); }, hex(0x1a0e18));
    palm(c, 9054, 540, 300, 120, hex(0x1a0e18), hex(0x1a0e18));
    c.vignette(0.35f, hex(0x100810));
    return c;
}

}  // namespace

Canvas drawScriptBackground(int n) {
    switch (n) {
        case 901: return nightSky();
        case 902: return candleRoom();
        case 903: return rainOnWater();
        case 904: return oldPage();
        default: return sunset();
    }
}

}  // namespace assetgen
