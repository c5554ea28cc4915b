// SPDX-License-Identifier: MIT
// The player's saves on the disk: thirty slots and a quick slot in
// $XDG_DATA_HOME/velmora/saves (without XDG_DATA_HOME, ~/.local/share/velmora/saves). Each slot
// is a save file (slot01.sav … slot30.sav, quick.sav) with its thumbnail beside it (slot01.png,
// a 150 × 90 picture of the screen). Both are written before either is put in place, the save
// first, so a slot always holds a whole save and never a thumbnail of another.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "gui/save_file.h"
#include "platform/picture.h"

namespace gui {

constexpr int kQuickSlot = 0;
constexpr int kSlotCount = 30;  // slots 1 to 30 (three pages of ten), beside the quick slot 0
constexpr int kThumbnailWidth = 150, kThumbnailHeight = 90;

// Where the saves live; empty when neither XDG_DATA_HOME nor HOME names a folder.
std::string savesFolder();

// The 600 × 360 frame made small for a slot: each thumbnail pixel the mean of the pixels it
// stands for.
plat::Picture makeThumbnail(const plat::Picture& frame);

class SaveSlots {
  public:
    // Removes the temporary files a game killed while saving left in the folder.
    explicit SaveSlots(std::string folder);
    const std::string& folder() const { return folder_; }

    std::string savePath(int slot) const;
    std::string thumbnailPath(int slot) const;

    // Writes the save and its thumbnail, both before either replaces the slot's; false with
    // `error` naming the file when it could not, or when the save would not read back (the
    // slot then holds what it held before).
    bool write(int slot, const SaveData& save, const plat::Picture& thumbnail,
               std::string& error) const;
    // Reads a slot; false with `error` naming the file and what is wrong.
    bool read(int slot, SaveData& out, std::string& error) const;
    bool exists(int slot) const;
    // The slot's thumbnail, or nullptr when it has none that can be read.
    plat::PicturePtr thumbnail(int slot) const;
    // The slot whose save was written last, or -1 when there is none.
    int mostRecent() const;
    // The slots holding a save, the one written last first.
    std::vector<int> newestFirst() const;

  private:
    std::string folder_;
};

}  // namespace gui
