// SPDX-License-Identifier: MIT
// The people of the story, one look each. Every icon that shows a person and that person's
// portrait draw their colours from this table; docs/CHARACTERS.md lists it with the scripts.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

enum class Head { Hair, Bald, Hood, Wrap, Veil, Scarf };
enum class Prop { None, Staff, Pack, Spear, Book, Ladder, Cane, Cloth };

struct Character {
    std::string id;              // "traveller"
    std::string who;             // what the scripts call them
    Rgb skin, hair, robe, trim;  // trim: scarf, sash, stole or hem
    Head head;
    Prop prop;
    int portrait;  // CHnnn, 0 when the scripts show none
};

// How the place around an icon lights it: a dark line on light ground, a rim of light on dark.
enum class Edge { Outline, WarmRim, MoonRim };

struct Icon {
    int ppl;          // the bitmap PPLn
    std::string who;  // Character::id
    int place;        // where the place table stands it
    Edge edge;
    float bodyWidth;        // the hem as a share of the icon's width
    bool packDown = false;  // resting, the pack put down beside
};

const std::vector<Character>& characters();
const Character& character(const std::string& id);
const std::vector<Icon>& icons();
const Icon& icon(int ppl);

}  // namespace assetgen
