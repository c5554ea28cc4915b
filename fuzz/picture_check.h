// SPDX-License-Identifier: MIT
// Decoding arbitrary bytes as a picture: either a clear error or a well-formed picture.
// Shared by the fuzz targets and the replay of their findings in tests/faults.
#pragma once
#include <span>
#include <string>

#include "platform/error.h"
#include "platform/picture.h"
#include "platform/png.h"

namespace fuzzing {

enum class Decoder { Jpeg, Bmp };

// What is wrong with the decoder's answer, or an empty string. Errors other than plat::Error
// pass through, and are faults as well.
inline std::string checkPicture(Decoder which, std::span<const unsigned char> data) {
    plat::PicturePtr pic;
    try {
        pic = which == Decoder::Jpeg ? plat::decodeJpeg(data, "fuzz.jpg") : plat::decodeBmp(data, "fuzz.bmp");
    } catch (const plat::Error&) {
        return "";
    }
    if (!pic || pic->width <= 0 || pic->height <= 0 ||
        pic->pixels.size() != static_cast<std::size_t>(pic->width) * static_cast<std::size_t>(pic->height)) {
        return "the decoder returned a picture whose size and pixels disagree";
    }
    return "";
}

// A slot's thumbnail: a picture within the pixel budget or an error naming the file; a picture
// read, written again, reads back the same.
inline std::string checkThumbnail(std::span<const unsigned char> data) {
    plat::PicturePtr pic;
    try {
        pic = plat::decodePng(data, "slot01.png");
    } catch (const plat::Error& e) {
        return std::string(e.what()).find("slot01.png") != std::string::npos
                   ? ""
                   : std::string("an error that does not name the file: ") + e.what();
    }
    if (!pic) return "no picture and no error";
    if (static_cast<std::uint64_t>(pic->width) * static_cast<std::uint64_t>(pic->height) >
            plat::kMaxPicturePixels ||
        pic->pixels.size() != static_cast<std::size_t>(pic->width) * static_cast<std::size_t>(pic->height))
        return "a picture past the budget or of the wrong size";
    const plat::PicturePtr again = plat::decodePng(plat::encodePng(*pic), "again");
    return again->pixels == pic->pixels ? "" : "written again, it reads otherwise";
}

}  // namespace fuzzing
