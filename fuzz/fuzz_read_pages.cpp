// Fuzz target: read.dat. Whatever the bytes, they are the pages read or a refusal that says
// what is wrong; pages accepted, written again, read back the same.
#include <string_view>

#include "fuzz/target.h"
#include "gui/read_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    gui::ReadPages pages;
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!gui::parseReadPages(bytes, pages, error)) {
        fuzzing::require(error.empty() ? "a refusal without a reason" : "");
        fuzzing::require(pages.size() == 0 ? "" : "a refused file left pages behind");
        return 0;
    }
    gui::ReadPages back;
    if (!gui::parseReadPages(gui::formatReadPages(pages), back, error))
        fuzzing::require("pages written again are refused: " + error);
    fuzzing::require(back.pages() == pages.pages() ? "" : "pages written again read otherwise");
    return 0;
}
