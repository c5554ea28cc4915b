// Fuzz target: a slot's thumbnail. Whatever the bytes, they are a picture within the pixel
// budget or an error naming the file; a picture read, written again, reads back the same.
#include <span>

#include "fuzz/target.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    plat::PicturePtr pic;
    try {
        pic = plat::decodePng(std::span(data, size), "slot01.png");
    } catch (const plat::Error& e) {
        fuzzing::require(std::string(e.what()).find("slot01.png") != std::string::npos
                             ? ""
                             : std::string("an error that does not name the file: ") + e.what());
        return 0;
    }
    fuzzing::require(pic ? "" : "no picture and no error");
    fuzzing::require(static_cast<std::uint64_t>(pic->width) * pic->height <= plat::kMaxPicturePixels &&
                             pic->pixels.size() == static_cast<std::size_t>(pic->width) * pic->height
                         ? ""
                         : "a picture past the budget or of the wrong size");
    const plat::PicturePtr again = plat::decodePng(plat::encodePng(*pic), "again");
    fuzzing::require(again->pixels == pic->pixels ? "" : "written again, it reads otherwise");
    return 0;
}
