// SPDX-License-Identifier: MIT
// Built-in resources, embedded at build time from resources/ and found by type and name.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace plat {

struct ResourceEntry {
    const char* type;           // "JPEG", "BITMAP", "TEXT" or "ICON"
    const char* name;           // upper case, as stored
    const unsigned char* data;  // followed by one NUL byte
    std::size_t size;
};

// Every embedded resource; defined by the table that tools/embedres generates.
std::span<const ResourceEntry> builtinResources();

// The resource of this type whose name equals `name` without regard to case, or nullptr.
const ResourceEntry* findResource(std::string_view type, std::string_view name);

}  // namespace plat
