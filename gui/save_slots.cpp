// SPDX-License-Identifier: MIT
// The save slots' files: where they are, writing and reading them, and their thumbnails.
#include "gui/save_slots.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "cli/i18n.h"
#include "gui/atomic_file.h"
#include "gui/user_folders.h"
#include "platform/files.h"
#include "platform/png.h"

namespace gui {

namespace fs = std::filesystem;

// Keeps saves as pairs of files in one folder, the save's text and a small picture, both named
// after the slot. Writing formats the save, parses it back as a test, and puts the files in place
// through temporaries. Reading checks that the file is there, loads it within a size limit and
// parses it. An empty folder name means there is nowhere to save: writing and reading then fail
// with a message, and no slot counts as existing.
std::string savesFolder() { return dataPath("saves"); }

// Shrinks by averaging whole blocks of pixels. A frame smaller than the thumbnail in either
// direction gives a black picture.
plat::Picture makeThumbnail(const plat::Picture& frame) {
    plat::Picture t;
    t.width = kThumbnailWidth;
    t.height = kThumbnailHeight;
    t.pixels.assign(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height),
                    plat::rgb(0, 0, 0));
    if (frame.width < t.width || frame.height < t.height) return t;
    // Whole-number division: a frame 650 wide for a thumbnail 200 wide gives blocks of 3 and uses
    // 600 columns, leaving the rest at the right out. The size test above keeps both factors at 1
    // or more, so the division by n below is never by zero.
    const int sx = frame.width / t.width, sy = frame.height / t.height;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (int j = 0; j < sy; ++j)
                for (int i = 0; i < sx; ++i) {
                    const plat::Pixel p = frame.at(x * sx + i, y * sy + j);
                    r += p >> 16 & 255;
                    g += p >> 8 & 255;
                    b += p & 255;
                }
            const unsigned n = static_cast<unsigned>(sx * sy);
            t.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                     static_cast<std::size_t>(x)] =
                plat::rgb(static_cast<int>(r / n), static_cast<int>(g / n),
                          static_cast<int>(b / n));
        }
    return t;
}

namespace {
// Numbers are padded to two digits: slot 3 is "slot03". Changing these names would lose sight of
// saves already on disk.
std::string slotName(int slot) {
    if (slot == kQuickSlot) return "quick";
    char buf[16];
    std::snprintf(buf, sizeof buf, "slot%02d", slot);
    return buf;
}
}  // namespace

std::string SaveSlots::savePath(int slot) const {
    return (fs::path(folder_) / (slotName(slot) + ".sav")).string();
}
std::string SaveSlots::thumbnailPath(int slot) const {
    return (fs::path(folder_) / (slotName(slot) + ".png")).string();
}

// Leftover temporary files are cleared once, when the slots are set up, before this object writes
// any of its own.
SaveSlots::SaveSlots(std::string folder) : folder_(std::move(folder)) {
    if (!folder_.empty()) removeStaleTemporaries(folder_);
}

bool SaveSlots::write(int slot, const SaveData& save, const plat::Picture& thumbnail,
                      std::string& error) const {
    if (folder_.empty()) {
        error = _("neither XDG_DATA_HOME nor HOME names a folder for the saves");
        return false;
    }
    // Nothing is written that the game would refuse to read back (a save grown too large).
    const std::string text = formatSave(save);
    SaveData back;
    std::string why;
    // This runs before any file is opened, so a failure leaves the slot's earlier save and picture
    // untouched.
    if (!parseSave(text, back, why)) {
        error = savePath(slot) + ": " + cli::fmt(_("it could not be read back (%s)"), why.c_str());
        return false;
    }
    // Both are written before either is put in place, the save first: a slot never holds a
    // thumbnail of a save it does not hold.
    const std::vector<unsigned char> png = plat::encodePng(thumbnail);
    PendingFile picture, saved;
    if (!picture.write(thumbnailPath(slot), {reinterpret_cast<const char*>(png.data()), png.size()},
                       error) ||
        !saved.write(savePath(slot), text, error) || !saved.commit(error))
        return false;
    if (!picture.commit(error)) {
        // The new save is already in place by now, so the old picture would show a different game.
        // It is removed, and the write still counts as done.
        std::error_code ec;
        fs::remove(thumbnailPath(slot), ec);
    }
    return true;
}

bool SaveSlots::exists(int slot) const {
    std::error_code ec;
    return !folder_.empty() && fs::exists(savePath(slot), ec);
}

bool SaveSlots::read(int slot, SaveData& out, std::string& error) const {
    const std::string path = savePath(slot);
    std::error_code there;
    const bool found = !folder_.empty() && fs::exists(path, there);
    // A failed lookup, such as a folder without permission, is told apart from a slot that is
    // simply empty.
    if (there) {
        error = path + ": " + cli::fmt(_("cannot be read (%s)"), there.message().c_str());
        return false;
    }
    if (!found) {
        error = path + ": " + _("there is no save in this slot");
        return false;
    }
    std::vector<unsigned char> bytes;
    std::string why;
    if (!plat::readFile(path, plat::limits::kSave, bytes, why)) {
        error = path + ": " + cli::fmt(_("cannot be read (%s)"), why.c_str());
        return false;
    }
    // A view into the bytes, not a copy, so the buffer has to stay alive until the parse is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!parseSave(text, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

// A picture that is missing, too large or damaged gives null instead of an error, so it does not
// affect the save itself.
plat::PicturePtr SaveSlots::thumbnail(int slot) const {
    const std::string path = thumbnailPath(slot);
    try {
        if (!plat::fileExists(path)) return nullptr;
        return plat::decodePng(plat::readFile(path, plat::limits::kThumbnail), path);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::vector<int> SaveSlots::newestFirst() const {
    std::vector<std::pair<fs::file_time_type, int>> found;
    for (int slot = 0; slot <= kSlotCount && !folder_.empty(); ++slot) {
        std::error_code ec;
        const auto t = fs::last_write_time(savePath(slot), ec);
        // A slot without a file reports an error for its time and drops out here.
        if (!ec) found.emplace_back(t, slot);
    }
    // Being stable, the sort leaves slots with equal times in ascending order, so the lower number
    // comes first.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// Gives -1 when there is no save; slot 0 is a real slot, so it cannot stand for none.
int SaveSlots::mostRecent() const {
    const std::vector<int> slots = newestFirst();
    return slots.empty() ? -1 : slots.front();
}

}  // namespace gui
