// SPDX-License-Identifier: MIT
// The contact sheet: every picture of the game on one PNG, for reviewing the art at a glance.
#pragma once

#include <string>
#include <vector>

#include "pictures.h"

namespace assetgen {

struct SheetEntry {
    Picture pic;
    std::vector<std::uint8_t> rgb;
};

void writeContactSheet(const std::string& path, const std::vector<SheetEntry>& pictures);

}  // namespace assetgen
