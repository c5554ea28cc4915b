// SPDX-License-Identifier: MIT
// velmora-assetgen: draws every picture, sound effect and the title music of the game.
//
//   velmora-assetgen [--only NAME]... [--no-sheet] OUTROOT
//   velmora-assetgen --characters
//
// (its command line is the table of cli/programs/velmora_assetgen.cpp). Writes
// OUTROOT/resources/{jpeg,bitmap,icon}/, OUTROOT/data/files/, OUTROOT/dist/icons/ (the desktop
// icon) and OUTROOT/docs/art.png. Every value
// comes from fixed seeds, so the same program always writes the same bytes.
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
#include "cli/i18n.h"
#include "cli/programs.h"
#include "contact_sheet.h"
#include "desktop_icon.h"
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
    cli::Args args;
    if (auto done = cli::parse(cli::velmoraAssetgen(), argc, argv, args)) return *done;
    if (args.has("characters")) {
        printCharacters();
        return 0;
    }
    const std::string root = args.operands[0];
    const bool onlyMode = args.has("only");
    const bool sheet = !args.has("no-sheet");
    std::set<std::string> only;
    if (onlyMode) {
        const auto& names = args.values.at("only");
        only.insert(names.begin(), names.end());
        for (const std::string& name : only) {
            bool known = false;
            for (const Picture& p : allPictures()) known = known || p.name == name;
            if (!known)
                return cli::usageError(cli::velmoraAssetgen(),
                                       _("--only names no picture of the catalogue: ") + ("'" + name + "'"));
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
            writeDesktopIcons(root + "/dist/icons");
        }
        if (sheet && !onlyMode) writeContactSheet(root + "/docs/art.png", drawn);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
