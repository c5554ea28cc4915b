// SPDX-License-Identifier: MIT
// Reusable pieces of landscape: skies, sun and moon, stars, clouds, dunes, haze, stone and walls.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace assetgen {

// Vertical sky ramp from the top (t = 0) to the horizon row (t = 1); rows below get the last stop.
void sky(Canvas& c, const std::vector<Stop>& stops, float horizon);
void sun(Canvas& c, float x, float y, float r, Rgb core, Rgb halo, float haloRadius);
void moon(Canvas& c, float x, float y, float r, Rgb light, Rgb haloColour);
void stars(Canvas& c, std::uint32_t seed, int count, float maxY, float bright = 1.0f);
// Soft fBm clouds between rows y0 and y1, lit from the given colour.
void clouds(Canvas& c, std::uint32_t seed, float y0, float y1, Rgb lit, Rgb shade, float amount,
            float stretch = 3.0f);
// A band of dunes: crest around baseY, heights up to amp, lit from the side sunX (-1 left, 1
// right).
void dunes(Canvas& c, std::uint32_t seed, float baseY, float amp, float wavelength, Rgb light,
           Rgb shadow, float sunSide, float ripple = 1.0f);
// Horizontal haze band that fades the scene toward colour around row y.
void haze(Canvas& c, float y, float spread, Rgb colour, float amount);
// Scattered noise to break up flat areas (grain), strength in colour units.
void grain(Canvas& c, std::uint32_t seed, float strength);
// Textured block of stone/plaster: fills the rect with a colour modulated by fBm and fine noise.
void wall(Canvas& c, float x0, float y0, float x1, float y1, Rgb base, std::uint32_t seed,
          float rough = 0.12f, float light = 0.0f);
// Mud-brick courses: faint horizontal joints over an existing wall area.
void bricks(Canvas& c, float x0, float y0, float x1, float y1, float course, float len, Rgb joint,
            float alpha);
// Arched opening (rectangle topped by a half ellipse).
void arch(Canvas& c, float cx, float bottom, float halfWidth, float height, Rgb colour,
          float alpha = 1.0f);
// A palm tree: curved trunk from (x, groundY), crown at given height.
void palm(Canvas& c, std::uint32_t seed, float x, float groundY, float height, Rgb trunk, Rgb leaf);
// Reflections: mirrors rows above waterY into rows below with ripples and a tint.
void reflect(Canvas& c, float waterY, float y1, Rgb tint, float tintAmount, std::uint32_t seed);

// Far mountains or mesas: a ridged silhouette above baseY, coloured by height with haze.
void mountains(Canvas& c, std::uint32_t seed, float baseY, float amp, float scale, Rgb colour,
               Rgb hazeColour, bool mesa = false);
// A small walking figure in silhouette (a traveller with a staff), feet at (x, y).
void walker(Canvas& c, float x, float y, float height, Rgb colour, bool facingLeft = false);
// The band of the Milky Way across a night sky.
void milkyWay(Canvas& c, std::uint32_t seed, float x0, float y0, float x1, float y1, float width);
// Sea from the horizon down: waves of lighter lines, a path of light under (sunX).
void sea(Canvas& c, std::uint32_t seed, float horizon, Rgb deep, Rgb near, Rgb glint, float sunX);
// The soft, faded, dreamlike look of remembered scenes.
void dreamy(Canvas& c, std::uint32_t seed, Rgb tint);

}  // namespace assetgen
