// velmora-iconpng: turns the program icon (a BMP) into the PNG that desktops show in menus.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/picture.h"
#include "platform/png.h"

// Reads a whole BMP into memory, decodes it and writes it out as a PNG. Wrong usage returns 2; an
// input that won't open, or an exception from decoding or writing, returns 1.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmora-iconpng ICON.bmp OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "velmora-iconpng: cannot open %s\n", argv[1]);
        return 1;
    }
    // The empty braces make the end-of-stream iterator, so this reads up to the end.
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
        plat::writePng(*plat::decodeBmp(bytes, argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-iconpng: %s\n", e.what());
        return 1;
    }
    return 0;
}
