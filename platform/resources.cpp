// SPDX-License-Identifier: MIT
// Lookup of built-in resources by type and case-insensitive name.
#include "platform/resources.h"

#include <cctype>

namespace plat {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const ResourceEntry* findResource(std::string_view type, std::string_view name) {
    for (const auto& e : builtinResources())
        if (type == e.type && sameIgnoringCase(name, e.name)) return &e;
    return nullptr;
}

}  // namespace plat
