// velmora-assetgen: draws every picture, sound effect and the title music of the game.
//
//   velmora-assetgen OUTROOT [--only NAME...] [--no-sheet]
//
// Writes OUTROOT/resources/{jpeg,bitmap,icon}/, OUTROOT/data/files/ and OUTROOT/docs/art.png.
// Every value comes from fixed seeds, so the same program always writes the same bytes.
// --only limits the pictures to the given catalogue names (sounds and music are skipped), which
// keeps the determinism test quick.
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "audio.h"
#include "contact_sheet.h"
#include "image_files.h"
#include "pictures.h"

using namespace assetgen;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora-assetgen OUTROOT [--only NAME...] [--no-sheet]\n");
        return 2;
    }
    std::string root = argv[1];
    std::set<std::string> only;
    bool sheet = true, onlyMode = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--only")
            onlyMode = true;
        else if (a == "--no-sheet")
            sheet = false;
        else if (onlyMode)
            only.insert(a);
        else {
            std::fprintf(stderr, "velmora-assetgen: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    try {
        std::vector<SheetEntry> drawn;
        for (const Picture& p : allPictures()) {
            if (onlyMode && !only.count(p.name)) continue;
            auto px = renderPicture(p);
            switch (p.kind) {
                case PictureKind::Jpeg:
                    writeJpeg(root + "/resources/jpeg/" + p.name + ".jpg", p.w, p.h, px, 88);
                    break;
                case PictureKind::Bitmap:
                    writeBmp(root + "/resources/bitmap/" + p.name + ".bmp", p.w, p.h, px);
                    break;
                case PictureKind::Icon:
                    writeBmp(root + "/resources/icon/" + p.name + ".bmp", p.w, p.h, px);
                    break;
            }
            drawn.push_back({p, std::move(px)});
        }
        if (!onlyMode) {
            writeSoundEffects(root + "/data/files");
            writeTitleSong(root + "/data/files/1.mid");
        }
        if (sheet && !onlyMode) writeContactSheet(root + "/docs/art.png", drawn);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
