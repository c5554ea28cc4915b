// The slots listed with what each holds; a save or a load of the one chosen.
#include "gui/slot_screen.h"

#include <memory>

#include "gui/look.h"
#include "gui/menu.h"
#include "gui/save_control.h"
#include "platform/text.h"

namespace gui {

namespace {

constexpr int kPanelWidth = 300;
constexpr int kBack = kSlotCount + 1;  // the row of 戻る

std::string slotLabel(int slot) {
    return slot == kQuickSlot ? std::string("クイック") : std::to_string(slot);
}

// One row: the slot and what its save holds, "空き" when it holds none, "読めません" when it
// holds something that is not a save this game can read.
std::vector<Screen::Entry> slotEntries(const SaveControl& saves, SlotScreen::Kind kind) {
    std::vector<Screen::Entry> out;
    for (int slot = 0; slot <= kSlotCount; ++slot) {
        std::string text = slotLabel(slot) + "　";
        bool usable = true;
        if (!saves.slots().exists(slot)) {
            text += "空き";
            usable = kind == SlotScreen::Kind::Save;
        } else {
            SaveData data;
            std::string error;
            if (saves.slots().read(slot, data, error)) {
                text += "第" + std::to_string(data.snapshot.storyno) + "章　場所" +
                        std::to_string(data.snapshot.placeno) + "　" + data.date;
            } else {
                text += "読めません";
                // Loading it says what is wrong; saving over it is allowed.
            }
        }
        out.push_back({text, usable});
    }
    out.push_back({"戻る"});
    return out;
}

}  // namespace

SlotScreen::SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen)
    : Screen(menu, kind == Kind::Save ? "save" : "load", kind == Kind::Save ? "セーブ" : "ロード",
             slotEntries(saves, kind), kPanelWidth),
      saves_(saves),
      kind_(kind) {
    // The thumbnail left of the panel, in a frame of the panel's grey.
    const int panelLeft = (kClientWidth - kPanelWidth) / 2;
    const int left = (panelLeft - kThumbnailWidth) / 2, top = 120;
    create<plat::Panel>("thumbnail_frame", left - 1, top - 1, kThumbnailWidth + 2,
                        kThumbnailHeight + 2, look::kBorder);
    create<plat::Panel>("thumbnail_back", left, top, kThumbnailWidth, kThumbnailHeight,
                        look::kPanel);
    thumbnail_ = create<plat::Image>("thumbnail", left, top, kThumbnailWidth, kThumbnailHeight);
    thumbnail_->setEnabled(false);
    date_ = create<plat::Label>("thumbnail_date", left, top + kThumbnailHeight + 4, kThumbnailWidth,
                                16, 12);
    date_->setColour(look::kTitle);
    date_->setAlignment(plat::Align::Center);
    date_->setEnabled(false);
    if (chosen >= 0 && chosen <= kSlotCount && entries()[static_cast<std::size_t>(chosen)].enabled)
        select(chosen);
    selectionChanged();
}

void SlotScreen::selectionChanged() {
    const int slot = selected();
    plat::PicturePtr pic =
        slot >= 0 && slot <= kSlotCount ? saves_.slots().thumbnail(slot) : nullptr;
    if (pic)
        thumbnail_->setPicture(std::move(pic), "thumbnail");
    else
        thumbnail_->clearPicture();
    date_->setCaption(slot >= 0 && slot <= kSlotCount ? plat::utf8ToSjis(slotLabel(slot)) : "");
}

void SlotScreen::activate(int index) {
    if (index == kBack) {
        back();
        return;
    }
    SaveControl& saves = saves_;
    Menu& menu = menu_;
    if (kind_ == Kind::Load) {
        menu.close();
        saves.requestLoad(index);
        return;
    }
    saves.requestSave(index);
    if (!saves.pending().empty()) {
        // The page being typed is done first: the game goes on and is saved then.
        menu.close();
        return;
    }
    // This screen again, showing the new save.
    menu.pop();
    menu.push(std::make_unique<SlotScreen>(menu, saves, Kind::Save, index));
}

}  // namespace gui
