// SPDX-License-Identifier: MIT
// JPEG decoding through libjpeg-turbo, with its errors turned into exceptions.
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include "cli/i18n.h"
#include "platform/error.h"
#include "platform/picture.h"

namespace plat {

namespace {
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}
void onMessage(j_common_ptr, int) {}  // warnings about damaged data are not worth a line each

}  // namespace

PicturePtr decodeJpeg(std::span<const unsigned char> data, const std::string& what) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        throw Error(cli::fmt(_("Invalid JPEG picture in %s: %s"), what.c_str(), _("not a JPEG file")));
    auto pic = std::make_shared<Picture>();
    pic->kind = Picture::Kind::Jpeg;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        throw Error(cli::fmt(_("Invalid JPEG picture in %s: %s"), what.c_str(), err.message));
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // A few bytes can claim a picture of any size, which would take a gigabyte and seconds to
    // fill in; the game's largest picture has 1.2 million pixels.
    if (static_cast<std::uint64_t>(cinfo.image_width) * cinfo.image_height > kMaxPicturePixels) {
        jpeg_destroy_decompress(&cinfo);
        const std::string why = cli::fmt(_("too large (%lld x %lld; the limit is %s pixels)"),
                                         static_cast<long long>(cinfo.image_width),
                                         static_cast<long long>(cinfo.image_height),
                                         std::to_string(kMaxPicturePixels).c_str());
        throw Error(cli::fmt(_("Invalid JPEG picture in %s: %s"), what.c_str(), why.c_str()));
    }
    // Decoded straight into the picture's pixels: 0xAARRGGBB in memory order is B, G, R, A,
    // with the alpha libjpeg-turbo sets fully opaque.
    static_assert(std::endian::native == std::endian::little);
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width > 16384 || cinfo.output_height > 16384) {
        jpeg_destroy_decompress(&cinfo);
        throw Error(cli::fmt(_("Invalid JPEG picture in %s: %s"), what.c_str(), _("too large")));
    }
    pic->width = static_cast<int>(cinfo.output_width);
    pic->height = static_cast<int>(cinfo.output_height);
    pic->pixels.resize(static_cast<std::size_t>(pic->width) * pic->height);
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* row = reinterpret_cast<JSAMPLE*>(
            &pic->pixels[static_cast<std::size_t>(cinfo.output_scanline) * pic->width]);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pic;
}

}  // namespace plat
