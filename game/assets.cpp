// SPDX-License-Identifier: MIT
// Pictures by asset name (a loose file in files/ first, then the built-in resource) and the
// five sound effects read into memory at start-up.
#include <optional>

#include "cli/i18n.h"
#include "game/Unit1.h"
#include "platform/app.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/load_ahead.h"
#include "platform/picture.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/wave.h"

namespace {
std::string shown(const std::string& asset) { return plat::sjisToUtf8(asset); }

constexpr const char* kEffectFiles[] = {"files/se_sand.wav", "files/se_memory.wav",
                                        "files/se_book.wav", "files/se_walk.wav",
                                        "files/se_move.wav"};
}  // namespace

void TForm1::loadAhead() {
    plat::loadEffectsAhead({std::begin(kEffectFiles), std::end(kEffectFiles)}, plat::limits::kSound);
    // The title's built-in picture, unless a loose file stands in for it (read when asked for).
    if (plat::fileExists("files/title.jpg")) return;
    if (const plat::ResourceEntry* r = plat::findResource("JPEG", "title"))
        plat::decodeJpegAhead({r->data, r->size}, "resource " + shown("title"));
}

void TForm1::ImagefromRS(const std::string& control, const std::string& asset, const std::string& kind) {
    plat::Image* image = imageNamed(control);
    if (!image) throw plat::Error(cli::fmt(_("No picture control named %s"), control.c_str()));
    // 1. A loose file wins, also for an empty name ("files/.jpg").
    const std::string path = "files/" + asset + "." + kind;
    if (plat::fileExists(path)) {
        std::vector<unsigned char> data = plat::readFile(path, plat::limits::kPicture);
        // The kind decides how the file is read, as its extension says.
        plat::PicturePtr pic = kind == "jpg" ? plat::decodeJpeg(data, "file " + path)
                               : kind == "bmp" ? plat::decodeBmp(data, "file " + path)
                                               : nullptr;
        if (pic) image->setPicture(std::move(pic), asset);
        return;
    }
    // 2. No name: the control loses its picture.
    if (asset.empty()) {
        image->clearPicture();
        return;
    }
    // 3. and 4. The built-in JPEG or bitmap; any other kind leaves the control alone.
    if (kind == "jpg") {
        const plat::ResourceEntry* r = plat::findResource("JPEG", asset);
        if (!r) throw plat::ResourceNotFound("Resource " + shown(asset) + " not found (picture " + shown(asset) + ".jpg)");
        plat::PicturePtr pic = plat::takeJpegAhead({r->data, r->size});
        if (!pic) pic = plat::decodeJpeg({r->data, r->size}, "resource " + shown(asset));
        image->setPicture(std::move(pic), asset);
    } else if (kind == "bmp") {
        const plat::ResourceEntry* r = plat::findResource("BITMAP", asset);
        if (!r) throw plat::ResourceNotFound("Resource " + shown(asset) + " not found (picture " + shown(asset) + ".bmp)");
        image->setPicture(plat::decodeBmp({r->data, r->size}, "resource " + shown(asset)), asset);
    }
}

void TForm1::wavememory() {
    const std::pair<Effect*, const char*> files[] = {{&se_sand, kEffectFiles[0]},
                                                     {&se_memory, kEffectFiles[1]},
                                                     {&se_book, kEffectFiles[2]},
                                                     {&se_walk, kEffectFiles[3]},
                                                     {&se_move, kEffectFiles[4]}};
    // An effect that cannot be read or played is reported and stays silent; the others load.
    for (auto [effect, file] : files) {
        effect->file = file;
        // Structured bindings are captured by copy: clang before 16 cannot capture them at all.
        plat::app().guarded([effect = effect, file = file] {
            std::optional<plat::LoadedEffect> loaded = plat::takeEffectAhead(file);
            if (!loaded) loaded = plat::loadEffect(file, plat::limits::kSound);
            effect->data = std::move(loaded->data);
            effect->sound = std::move(loaded->sound);
        });
    }
}

void TForm1::playeffect(const Effect& effect) { plat::playEffect(effect.sound); }
