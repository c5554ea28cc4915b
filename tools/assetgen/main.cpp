// velmora-assetgen: draws every picture, sound effect and the title music of the game.
//
//   velmora-assetgen OUTROOT [--only NAME...] [--no-sheet]
//   velmora-assetgen --characters
//
// Writes OUTROOT/resources/{jpeg,bitmap,icon}/, OUTROOT/data/files/ and OUTROOT/docs/art.png.
// Every value comes from fixed seeds, so the same program always writes the same bytes.
// --only limits the pictures to the given catalogue names (sounds and music are skipped), which
// keeps the determinism test quick. --characters prints the character table the people are
// drawn from (one "PPLn character" line per icon, one "character CHnnn" line per portrait), so
// that docs/CHARACTERS.md can be held to it.
#include <cstdio>
#include <exception>
#include <set>
#include <string>

#include "audio.h"
#include "characters.h"
#include "contact_sheet.h"
#include "image_files.h"
#include "pictures.h"

using namespace assetgen;

namespace {

void printCharacters() {
    for (const Icon& i : icons()) std::printf("PPL%d %s\n", i.ppl, i.who.c_str());
    for (const Character& c : characters())
        if (c.portrait) std::printf("%s CH%03d\n", c.id.c_str(), c.portrait);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--characters") {
        printCharacters();
        return 0;
    }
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
