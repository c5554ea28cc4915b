// SPDX-License-Identifier: MIT
// The character table. Keep it in step with docs/CHARACTERS.md (tests/tools compares them).
#include "characters.h"

#include <stdexcept>

namespace assetgen {

const std::vector<Character>& characters() {
    static const std::vector<Character> table = {
        // Umber hooded coat, saffron scarf, a staff and a pack: the one who collects stories.
        {"traveller", "旅人", hex(0xd8a27a), hex(0x3a2a20), hex(0x7a5236), hex(0xe0a83a),
         Head::Hood, Prop::Pack, 1},
        // Dark red robe, gold stole, white hair and beard, a book in hand.
        {"librarian", "老司書", hex(0xe0b090), hex(0xeeeae2), hex(0x7a2626), hex(0xd8b050),
         Head::Bald, Prop::Book, 2},
        // Orange tunic with a cream collar, short dark hair: the child at the well.
        {"child", "井戸の子", hex(0xe8b48c), hex(0x2a1c18), hex(0xe07a30), hex(0xf4dca8),
         Head::Hair, Prop::None, 3},
        // Blue veil and robe with a gold hem, long dark hair: the keeper of the spring, the mother.
        {"mother", "泉の番の女（母）", hex(0xeec0a0), hex(0x201820), hex(0x2c4c90), hex(0xd8b060),
         Head::Veil, Prop::None, 4},
        // Indigo wrap and veil, bronze shoulder plates, a spear: the guardian of the gate.
        {"guardian", "門の番人", hex(0x8a5a3e), hex(0x22223a), hex(0x2e2e52), hex(0xc8963e),
         Head::Wrap, Prop::Spear, 5},
        // Madder-red dress, cream headscarf, a bolt of blue cloth: the weaver of the old house.
        {"weaver", "機織りの女", hex(0xd8a07a), hex(0x2a1c18), hex(0xa83a48), hex(0xeee0c4),
         Head::Scarf, Prop::Cloth, 0},
        // Sage-grey robe, white hair and beard, a cane: the old man of the old house.
        {"oldman", "老人", hex(0xc89070), hex(0xe4e0d8), hex(0x6a7a64), hex(0x4a5646), Head::Bald,
         Prop::Cane, 0},
        // Teal coat and cap, a ladder on the shoulder: the lamplighter of the alley.
        {"lamplighter", "灯り守り", hex(0xc89070), hex(0x1e3a3a), hex(0x2e6a6a), hex(0xe8b04a),
         Head::Wrap, Prop::Ladder, 0},
        // Pale yellow dress, dark hair: the girl singing in the alley.
        {"singer", "歌う娘", hex(0xe8b48c), hex(0x2a1c18), hex(0xf4e08a), hex(0xffffff), Head::Hair,
         Prop::None, 0},
        // White tunic, dark hair: the boy running in the alley.
        {"boy", "少年", hex(0xc89070), hex(0x2a1c18), hex(0xeef2f4), hex(0x9ad0f0), Head::Hair,
         Prop::None, 0},
    };
    return table;
}

const Character& character(const std::string& id) {
    for (const Character& c : characters())
        if (c.id == id) return c;
    throw std::logic_error("no character '" + id + "'");
}

const std::vector<Icon>& icons() {
    static const std::vector<Icon> table = {
        {1, "traveller", 1, Edge::Outline, 0.5f, true},
        {2, "traveller", 3, Edge::Outline, 0.78f},
        {3, "child", 4, Edge::Outline, 0.95f},
        {4, "mother", 5, Edge::WarmRim, 0.92f},
        {5, "weaver", 6, Edge::Outline, 0.9f},
        {6, "oldman", 6, Edge::Outline, 0.85f},
        {7, "lamplighter", 7, Edge::WarmRim, 0.6f},
        {8, "singer", 7, Edge::WarmRim, 1.0f},
        {9, "boy", 7, Edge::WarmRim, 1.0f},
        {10, "librarian", 8, Edge::WarmRim, 0.62f},
        {11, "guardian", 12, Edge::MoonRim, 0.62f},
        {12, "guardian", 2, Edge::Outline, 0.9f},
        {13, "mother", 13, Edge::MoonRim, 0.95f},
        {14, "traveller", 13, Edge::MoonRim, 0.75f},
        {15, "librarian", 3, Edge::Outline, 0.85f},
    };
    return table;
}

const Icon& icon(int ppl) {
    for (const Icon& i : icons())
        if (i.ppl == ppl) return i;
    throw std::logic_error("no icon PPL" + std::to_string(ppl));
}

}  // namespace assetgen
