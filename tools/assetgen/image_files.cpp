// JPEG through libjpeg's encoder; BMP and PNG written byte by byte.
#include "image_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace assetgen {

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": " + error.message());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error(path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeError = errno;
    if (std::fclose(f) != 0 || !written)
        throw std::runtime_error(path + ": " + std::strerror(written ? errno : writeError));
}

void writeJpeg(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb,
               int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    jpeg_mem_dest(&cinfo, &mem, &memSize);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    // Full-resolution colour keeps thin lights and text-safe edges clean.
    cinfo.comp_info[0].h_samp_factor = 1;
    cinfo.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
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
    std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    std::uint32_t dataSize = stride * static_cast<std::uint32_t>(h);
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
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
            b.push_back(rgb[row + x * 3 + 2]);
            b.push_back(rgb[row + x * 3 + 1]);
            b.push_back(rgb[row + x * 3]);
        }
        for (std::uint32_t p = static_cast<std::uint32_t>(w) * 3; p < stride; ++p) b.push_back(0);
    }
    writeFile(path, b);
}

static std::uint32_t crc32(const std::uint8_t* d, std::size_t n) {
    static std::uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) c = table[(c ^ d[i]) & 255] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

static void putBE32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back((v >> s) & 255);
}

static void chunk(std::vector<std::uint8_t>& out, const char* type,
                  const std::vector<std::uint8_t>& data) {
    putBE32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> td(type, type + 4);
    td.insert(td.end(), data.begin(), data.end());
    out.insert(out.end(), td.begin(), td.end());
    putBE32(out, crc32(td.data(), td.size()));
}

namespace {

// Deflate with the fixed Huffman codes and a greedy LZ77 search: no zlib, still a fair squeeze.
class BitWriter {
  public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t v, int n) {  // least significant bit first
        for (int i = 0; i < n; ++i) {
            acc_ |= ((v >> i) & 1u) << fill_;
            if (++fill_ == 8) flushByte();
        }
    }
    void code(std::uint32_t c, int n) {  // Huffman codes go most significant bit first
        for (int i = n - 1; i >= 0; --i) bits((c >> i) & 1u, 1);
    }
    void finish() {
        if (fill_) flushByte();
    }

  private:
    void flushByte() {
        out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        fill_ = 0;
    }
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int fill_ = 0;
};

void literalCode(BitWriter& bw, int sym) {
    if (sym < 144)
        bw.code(0x30 + sym, 8);
    else if (sym < 256)
        bw.code(0x190 + sym - 144, 9);
    else if (sym < 280)
        bw.code(sym - 256, 7);
    else
        bw.code(0xC0 + sym - 280, 8);
}

void deflateFixed(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out) {
    static const int lenBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int distBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                     33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                     1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int distExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    BitWriter bw(out);
    bw.bits(1, 1);  // final block
    bw.bits(1, 2);  // fixed Huffman codes
    const std::size_t window = 32768, n = in.size();
    std::vector<std::int64_t> head(1 << 16, -1), prev(n, -1);
    auto hashAt = [&](std::size_t i) {
        return ((in[i] << 10) ^ (in[i + 1] << 5) ^ in[i + 2]) & 0xFFFF;
    };
    auto insert = [&](std::size_t i) {
        if (i + 2 >= n) return;
        auto h = hashAt(i);
        prev[i] = head[h];
        head[h] = static_cast<std::int64_t>(i);
    };
    std::size_t i = 0;
    while (i < n) {
        int bestLen = 0;
        std::size_t bestDist = 0;
        if (i + 2 < n) {
            std::int64_t cand = head[hashAt(i)];
            for (int chain = 0; cand >= 0 && chain < 32;
                 ++chain, cand = prev[static_cast<std::size_t>(cand)]) {
                std::size_t d = i - static_cast<std::size_t>(cand);
                if (d > window) break;
                int len = 0;
                while (len < 258 && i + len < n &&
                       in[static_cast<std::size_t>(cand) + len] == in[i + len])
                    ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = d;
                    if (len == 258) break;
                }
            }
        }
        if (bestLen >= 3) {
            int li = 28;
            while (lenBase[li] > bestLen) --li;
            literalCode(bw, 257 + li);
            bw.bits(static_cast<std::uint32_t>(bestLen - lenBase[li]), lenExtra[li]);
            int di = 29;
            while (distBase[di] > static_cast<int>(bestDist)) --di;
            bw.code(static_cast<std::uint32_t>(di), 5);
            bw.bits(static_cast<std::uint32_t>(bestDist - distBase[di]), distExtra[di]);
            for (int k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            literalCode(bw, in[i]);
            insert(i);
            ++i;
        }
    }
    literalCode(bw, 256);
    bw.finish();
}

}  // namespace

void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb) {
    writePng(path, w, h, rgb, 3);
}

void writePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgb,
              int channels) {
    if ((channels != 3 && channels != 4) ||
        rgb.size() != static_cast<std::size_t>(w) * h * channels)
        throw std::logic_error(path + ": pixels do not match the PNG's size");
    // Each row with the "up" filter: smooth pictures turn into long runs of small numbers.
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(w) * channels;
    raw.reserve(static_cast<std::size_t>(h) * (stride + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(2);  // filter: up
        for (std::size_t x = 0; x < stride; ++x) {
            std::uint8_t above = y > 0 ? rgb[(y - 1) * stride + x] : 0;
            raw.push_back(static_cast<std::uint8_t>(rgb[y * stride + x] - above));
        }
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::uint32_t a = 1, bsum = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    deflateFixed(raw, z);
    putBE32(z, (bsum << 16) | a);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> ihdr;
    putBE32(ihdr, static_cast<std::uint32_t>(w));
    putBE32(ihdr, static_cast<std::uint32_t>(h));
    const std::uint8_t colourType = channels == 4 ? 6 : 2;  // 8-bit RGBA or RGB
    ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    writeFile(path, out);
}

}  // namespace assetgen
