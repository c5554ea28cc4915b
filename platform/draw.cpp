// SPDX-License-Identifier: MIT
// Pictures into the frame at its scale: copied, keyed or blended; enlarged by whole pixels or
// filtered; and filled rectangles.
#include "platform/draw.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {

// Blends `src` over `dst` by the source alpha.
inline Pixel blend(Pixel dst, Pixel src) {
    unsigned a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    auto ch = [&](int shift) {
        unsigned s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return ((s * a + d * (255 - a)) / 255) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// One pixel of a picture onto the frame.
inline void put(Pixel& dst, Pixel src, Blend mode, Pixel key) {
    switch (mode) {
        case Blend::Opaque:
            dst = src;
            break;
        case Blend::Keyed:
            if (src != key) dst = src;
            break;
        case Blend::Alpha:
            dst = blend(dst, src);
            break;
    }
}

// `pic` with its top-left at frame pixel (x, y), pixel for pixel, inside the frame rectangle
// `clip`: the layout's own drawing at scale 1.
void blit(Picture& frame, const Picture& pic, int x, int y, Rect clip, Blend mode) {
    clip = clip.intersected({0, 0, frame.width, frame.height});
    int x0 = std::max(x, clip.left), x1 = std::min(x + pic.width, clip.right);
    int y0 = std::max(y, clip.top), y1 = std::min(y + pic.height, clip.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    Pixel key = pic.keyColour();
    for (int fy = y0; fy < y1; ++fy) {
        const Pixel* src = &pic.pixels[static_cast<std::size_t>(fy - y) * pic.width + (x0 - x)];
        Pixel* dst = &frame.pixels[static_cast<std::size_t>(fy) * frame.width + x0];
        int n = x1 - x0;
        if (mode == Blend::Opaque)
            std::copy(src, src + n, dst);
        else
            for (int i = 0; i < n; ++i) put(dst[i], src[i], mode, key);
    }
}

// The frame pixels that the picture at layout (x, y) covers inside the layout clip.
Rect coveredArea(const Picture& frame, const Picture& pic, int x, int y, const Rect& clip, int s) {
    return scaled(clip, s)
        .intersected({0, 0, frame.width, frame.height})
        .intersected(scaled(Rect::ofSize(x, y, pic.width, pic.height), s));
}

// Every frame pixel repeats the picture pixel it lies in.
void blitWholePixels(Picture& frame, const Picture& pic, int x, int y, const Rect& clip, Blend mode,
                     int s) {
    Rect area = coveredArea(frame, pic, x, y, clip, s);
    if (area.empty()) return;
    Pixel key = pic.keyColour();
    std::vector<int> column(static_cast<std::size_t>(area.width()));
    for (int fx = area.left; fx < area.right; ++fx) column[fx - area.left] = (fx - x * s) / s;
    const Pixel* lastSrc = nullptr;  // the picture row the frame row above repeated, opaque
    const Pixel* lastDst = nullptr;
    for (int fy = area.top; fy < area.bottom; ++fy) {
        const Pixel* src = &pic.pixels[static_cast<std::size_t>((fy - y * s) / s) * pic.width];
        Pixel* dst = &frame.pixels[static_cast<std::size_t>(fy) * frame.width + area.left];
        if (mode != Blend::Opaque) {
            for (std::size_t i = 0; i < column.size(); ++i) put(dst[i], src[column[i]], mode, key);
        } else if (src == lastSrc) {
            std::copy(lastDst, lastDst + column.size(), dst);  // the same row again
        } else {
            for (std::size_t i = 0; i < column.size(); ++i) dst[i] = src[column[i]];
            lastSrc = src;
            lastDst = dst;
        }
    }
}

// Where a frame pixel samples the picture along one axis: two neighbouring picture pixels and
// the weight (0 to 256) of the second.
struct Tap {
    int first, second;
    unsigned weight;
};

// Frame pixel `u` (counted from the picture's edge) of a picture `n` pixels long at scale `s`:
// its centre, (u + 1/2) / s, lies between the centres of two picture pixels.
Tap tapAt(int u, int s, int n) {
    const int num = 2 * u + 1 - s, den = 2 * s;
    const int i = num >= 0 ? num / den : -((-num + den - 1) / den);
    const auto weight = static_cast<unsigned>((num - i * den) * 256 / den);
    return {std::clamp(i, 0, n - 1), std::clamp(i + 1, 0, n - 1), weight};
}

inline unsigned channel(Pixel p, int shift) { return (p >> shift) & 0xFF; }

// Bilinear filtering. A keyed picture's key colour counts as transparent, so its edges blend
// into what lies beneath.
void blitFiltered(Picture& frame, const Picture& pic, int x, int y, const Rect& clip, Blend mode,
                  int s) {
    Rect area = coveredArea(frame, pic, x, y, clip, s);
    if (area.empty()) return;
    const Pixel key = pic.keyColour();
    const bool keyed = mode == Blend::Keyed;
    std::vector<Tap> columns(static_cast<std::size_t>(area.width()));
    for (int fx = area.left; fx < area.right; ++fx)
        columns[fx - area.left] = tapAt(fx - x * s, s, pic.width);
    for (int fy = area.top; fy < area.bottom; ++fy) {
        const Tap row = tapAt(fy - y * s, s, pic.height);
        const Pixel* top = &pic.pixels[static_cast<std::size_t>(row.first) * pic.width];
        const Pixel* bottom = &pic.pixels[static_cast<std::size_t>(row.second) * pic.width];
        Pixel* dst = &frame.pixels[static_cast<std::size_t>(fy) * frame.width + area.left];
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Tap& col = columns[i];
            const Pixel p[4] = {top[col.first], top[col.second], bottom[col.first],
                                bottom[col.second]};
            const unsigned w[4] = {(256 - col.weight) * (256 - row.weight),
                                   col.weight * (256 - row.weight), (256 - col.weight) * row.weight,
                                   col.weight * row.weight};
            unsigned alpha = 0, sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                if (keyed && p[k] == key) continue;
                alpha += w[k];
                sum[0] += channel(p[k], 16) * w[k];
                sum[1] += channel(p[k], 8) * w[k];
                sum[2] += channel(p[k], 0) * w[k];
            }
            if (alpha == 0) continue;
            // The colour of the opaque part, then laid over the frame by how much of it there is.
            const Pixel colour =
                rgb(static_cast<int>(sum[0] / alpha), static_cast<int>(sum[1] / alpha),
                    static_cast<int>(sum[2] / alpha));
            const unsigned a = (alpha * 255 + 32768) >> 16;
            dst[i] = a >= 255 ? colour : blend(dst[i], (colour & 0xFFFFFFu) | (a << 24));
        }
    }
}

}  // namespace

void drawPicture(Picture& frame, const Picture& pic, int x, int y, const Rect& clip, Blend blend,
                 const View& view) {
    if (view.scale <= 1)
        blit(frame, pic, x, y, clip, blend);
    else if (view.smooth)
        blitFiltered(frame, pic, x, y, clip, blend, view.scale);
    else
        blitWholePixels(frame, pic, x, y, clip, blend, view.scale);
}

void drawScaledText(Picture& frame, const Picture& pic, int fx, int fy, const Rect& clip,
                    const View& view) {
    blit(frame, pic, fx, fy, scaled(clip, std::max(view.scale, 1)), Blend::Alpha);
}

void fillRect(Picture& frame, const Rect& area, Pixel colour, const View& view) {
    Rect r = scaled(area, std::max(view.scale, 1)).intersected({0, 0, frame.width, frame.height});
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* row = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
        if ((colour >> 24) == 255)
            std::fill(row + r.left, row + r.right, colour);
        else
            for (int x = r.left; x < r.right; ++x) row[x] = blend(row[x], colour);
    }
}

}  // namespace plat
