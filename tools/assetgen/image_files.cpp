// SPDX-License-Identifier: MIT
// JPEG through libjpeg's encoder, PNG through the game's own writer (libpng), BMP byte by byte.
#include "image_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/error.h"
#include "platform/png.h"

namespace assetgen {

// Encodes pixels in memory as JPEG, BMP or PNG, then hands the finished bytes to writeFile, which
// creates missing folders and replaces an existing file. The target is not opened until encoding
// is done, so a picture that fails to encode leaves the old file alone. Disk and PNG encoding
// failures surface as std::runtime_error with a path in the message.
void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": " + error.message());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error(path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved at once, because fclose may overwrite errno.
    const int writeError = errno;
    // fclose flushes buffered data, so a full disk may show up only here; its result counts as
    // part of the write.
    if (std::fclose(f) != 0 || !written)
        throw std::runtime_error(path + ": " + std::strerror(written ? errno : writeError));
}

void writeJpeg(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb,
               int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error handler has to be in place before the compressor is created, since creation can
    // already report errors.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // libjpeg allocates this buffer and enlarges it as needed, but leaves freeing it to the
    // caller.
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // settings below, which therefore come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // Full-resolution colour keeps thin lights and text-safe edges clean.
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, though the compressor only reads the row. It advances
        // next_scanline itself, which is what ends the loop.
        JSAMPROW row =
            const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(cinfo.next_scanline) * w * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<std::uint8_t> bytes(mem, mem + memSize);
    jpeg_destroy_compress(&cinfo);
    std::free(mem);
    writeFile(path, bytes);
}

static void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
}
static void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void writeBmp(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb) {
    // BMP rows are padded to a multiple of 4 bytes: a width of 150 needs 450 bytes and takes 452.
    std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
    // pixels.
    put32(b, 54 + dataSize);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);  // BITMAPINFOHEADER
    put32(b, static_cast<std::uint32_t>(w));
    put32(b, static_cast<std::uint32_t>(h));  // positive: rows stored bottom-up
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);  // BI_RGB
    put32(b, dataSize);
    put32(b, 2835);  // 72 dpi
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        std::size_t row = static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            // BMP stores blue, green, red.
            b.push_back(rgb[row + x * 3 + 2]);
            b.push_back(rgb[row + x * 3 + 1]);
            b.push_back(rgb[row + x * 3]);
        }
        for (std::uint32_t p = static_cast<std::uint32_t>(w) * 3; p < stride; ++p) b.push_back(0);
    }
    writeFile(path, b);
}

void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& pixels,
              int channels) {
    try {
        writeFile(path, plat::encodePng(pixels, w, h, channels));
    } catch (const plat::Error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace assetgen
