// SPDX-License-Identifier: MIT
// The slots of one page as cards in two columns, with what each holds; a save or a load of the
// one chosen, after a question where something would be lost.
#include "gui/slot_screen.h"

#include <memory>

#include "gui/confirm_screen.h"
#include "gui/look.h"
#include "gui/menu.h"
#include "gui/save_control.h"
#include "platform/text.h"

namespace gui {

namespace {

// The panel over nearly the whole window; the cards in two columns of five.
constexpr int kLeft = 8, kTop = 4, kWidth = 584, kHeight = 352;
constexpr int kCardWidth = 278, kCardHeight = 52, kCardGap = 8, kCardStep = 54;
constexpr int kShotWidth = kThumbnailWidth / 2, kShotHeight = kThumbnailHeight / 2;
constexpr int kGridLeft = kLeft + look::kPadding;
constexpr int kGridTop = kTop + look::kPadding + look::kTitleHeight;
constexpr int kFooterTop = kGridTop + 5 * kCardStep + 4, kFooterHeight = 20;

// The places of the journey, by number.
constexpr const char* kPlaces[] = {
    "",           "砂漠のはずれ", "町の門",   "大通り",     "井戸のある中庭",
    "泉",         "家の中",       "夜の路地", "図書館",     "記憶の中",
    "ページの間", "砂の道の遺跡", "夜の中庭", "夜の池",     "光の地平",
};

// A thumbnail at half its size: each pixel the mean of the four it stands for.
plat::PicturePtr halved(const plat::Picture& p) {
    auto out = std::make_shared<plat::Picture>();
    out->width = p.width / 2;
    out->height = p.height / 2;
    out->pixels.resize(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height));
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            for (const plat::Pixel q : {p.at(2 * x, 2 * y), p.at(2 * x + 1, 2 * y),
                                        p.at(2 * x, 2 * y + 1), p.at(2 * x + 1, 2 * y + 1)}) {
                r += q >> 16 & 255;
                g += q >> 8 & 255;
                b += q & 255;
            }
            out->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out->width) +
                        static_cast<std::size_t>(x)] =
                plat::rgb(static_cast<int>(r / 4), static_cast<int>(g / 4), static_cast<int>(b / 4));
        }
    return out;
}

// What a slot holds: the chapter and the place of its save and its date; "空き" when it holds
// none, "読めません" when it holds something that is not a save this game can read.
struct SlotInfo {
    std::string what;
    std::string date;
    bool usable = true;
};

SlotInfo describe(const SaveControl& saves, int slot, bool save) {
    if (!saves.slots().exists(slot)) return {"空き", "", save};
    SaveData data;
    std::string error;
    // Loading it says what is wrong; saving over it is allowed.
    if (!saves.slots().read(slot, data, error)) return {"読めません", "", true};
    std::string place = placeName(data.snapshot.placeno);
    if (place.empty()) place = "場所" + std::to_string(data.snapshot.placeno);
    return {"第" + std::to_string(data.snapshot.storyno) + "章　" + place, data.date, true};
}

std::vector<Screen::Entry> pageEntries(const SaveControl& saves, SlotScreen::Kind kind, int page) {
    const bool save = kind == SlotScreen::Kind::Save;
    std::vector<Screen::Entry> out;
    // The quick slot on one line: its date, or why it cannot be loaded.
    const SlotInfo quick = describe(saves, kQuickSlot, save);
    out.push_back({"クイック　" + (quick.date.empty() ? quick.what : quick.date), quick.usable});
    // A card: the slot's number, chapter and place; the date on the next line.
    for (int i = 1; i <= SlotScreen::kPerPage; ++i) {
        const int slot = page * SlotScreen::kPerPage + i;
        const SlotInfo s = describe(saves, slot, save);
        const std::string n = std::to_string(slot);
        out.push_back(
            {s.date.empty() ? n + "\r\n" + s.what : n + "　" + s.what + "\r\n" + s.date,
             s.usable});
    }
    out.push_back({"＜ 前", page > 0});
    out.push_back({"次 ＞", page + 1 < SlotScreen::pageCount()});
    out.push_back({"戻る"});
    return out;
}

}  // namespace

std::string placeName(int placeno) {
    if (placeno < 1 || placeno >= static_cast<int>(std::size(kPlaces))) return "";
    return kPlaces[placeno];
}

int SlotScreen::pageCount() { return (kSlotCount + kPerPage - 1) / kPerPage; }

SlotScreen::SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen)
    : SlotScreen(menu, saves, kind, chosen,
                 chosen >= 1 && chosen <= kSlotCount ? (chosen - 1) / kPerPage : 0) {}

SlotScreen::SlotScreen(Menu& menu, SaveControl& saves, Kind kind, int chosen, int page)
    : Screen(menu, kind == Kind::Save ? "save" : "load", pageEntries(saves, kind, page)),
      saves_(saves),
      kind_(kind),
      page_(page) {
    makePanel(kLeft, kTop, kWidth, kHeight, kind == Kind::Save ? "セーブ" : "ロード");
    std::vector<plat::Rect> places;
    // The quick slot, 前 and 次 and 戻る share the row under the cards.
    const int fy = kFooterTop, fb = kFooterTop + kFooterHeight;
    places.push_back({kGridLeft, fy, kGridLeft + 270, fb});
    for (int i = 0; i < kPerPage; ++i) {
        const int x = kGridLeft + (i % 2) * (kCardWidth + kCardGap);
        const int y = kGridTop + (i / 2) * kCardStep;
        places.push_back({x, y, x + kCardWidth, y + kCardHeight});
    }
    places.push_back({kGridLeft + 282, fy, kGridLeft + 342, fb});
    places.push_back({kGridLeft + 402, fy, kGridLeft + 462, fb});
    places.push_back({kGridLeft + 474, fy, kGridLeft + 564, fb});
    // The cards' text right of their picture; the quick slot's at the left; 前, 次 and 戻る in
    // their middle.
    std::vector<int> indents(places.size(), kShotWidth + 10);
    indents[kQuick] = 12;
    indents[kPrevious] = indents[kNext] = indents[kBack] = kCentred;
    makeRows(places, indents);
    // The page, between 前 and 次.
    auto* shown = create<plat::Label>("page", kGridLeft + 342, fy, 60, kFooterHeight,
                                      look::kFontHeight);
    shown->setCaption(std::to_string(page + 1) + " / " + std::to_string(pageCount()));
    shown->setColour(look::kTitle);
    shown->setAlignment(plat::Align::Center);
    shown->setVerticalCenter(true);
    shown->setEnabled(false);
    // Each card's picture, in a frame of the panel's grey, at the card's left.
    for (int i = 1; i <= kPerPage; ++i) {
        const plat::Rect& card = places[static_cast<std::size_t>(i)];
        const int x = card.left + 4, y = card.top + (kCardHeight - kShotHeight) / 2;
        const std::string n = std::to_string(i);
        create<plat::Panel>("shot_frame" + n, x - 1, y - 1, kShotWidth + 2, kShotHeight + 2,
                            look::kBorder)
            ->setEnabled(false);
        create<plat::Panel>("shot_back" + n, x, y, kShotWidth, kShotHeight, look::kPanel)
            ->setEnabled(false);
        auto* shot = create<plat::Image>("shot" + n, x, y, kShotWidth, kShotHeight);
        shot->setEnabled(false);
        if (plat::PicturePtr pic = saves_.slots().thumbnail(slotOf(i)))
            if (pic->width >= kThumbnailWidth && pic->height >= kThumbnailHeight)
                shot->setPicture(halved(*pic), "thumbnail");
    }
    int entry = chosen == kQuickSlot ? kQuick : chosen - page * kPerPage;
    if (entry < 0 || entry > kPerPage) entry = 1;
    if (entries()[static_cast<std::size_t>(entry)].enabled) select(entry);
}

int SlotScreen::slotOf(int index) const {
    if (index == kQuick) return kQuickSlot;
    if (index >= 1 && index <= kPerPage) return page_ * kPerPage + index;
    return -1;
}

void SlotScreen::showPage(int page, int chosenEntry) {
    if (page < 0 || page >= pageCount()) return;
    Menu& menu = menu_;
    SaveControl& saves = saves_;
    const Kind kind = kind_;
    const int slot = chosenEntry == kQuick ? kQuickSlot : page * kPerPage + chosenEntry;
    menu.pop();
    menu.push(std::unique_ptr<Screen>(new SlotScreen(menu, saves, kind, slot, page)));
}

void SlotScreen::key(plat::Key key) {
    const int at = selected();
    const bool onCard = at >= 1 && at <= kPerPage;
    switch (key) {
        case plat::Key::PageUp:
            showPage(page_ - 1, onCard ? at : 1);
            return;
        case plat::Key::PageDown:
            showPage(page_ + 1, onCard ? at : 1);
            return;
        case plat::Key::Left:
        case plat::Key::Right: {
            // Across the columns of cards, along the row under them.
            const int step = key == plat::Key::Left ? -1 : +1;
            for (int i = at + step; i >= 0 && i <= kBack; i += step)
                if (entries()[static_cast<std::size_t>(i)].enabled) {
                    select(i);
                    break;
                }
            return;
        }
        case plat::Key::Up:
        case plat::Key::Down: {
            // Up and down the columns; below the last cards the row under them.
            const int step = key == plat::Key::Up ? -2 : +2;
            if (onCard) {
                for (int i = at + step; i >= 1 && i <= kPerPage; i += step)
                    if (entries()[static_cast<std::size_t>(i)].enabled) {
                        select(i);
                        return;
                    }
            }
            Screen::key(key);
            return;
        }
        default:
            Screen::key(key);
    }
}

void SlotScreen::activate(int index) {
    if (index == kBack) {
        back();
        return;
    }
    if (index == kPrevious || index == kNext) {
        showPage(page_ + (index == kNext ? 1 : -1), 1);
        return;
    }
    const int slot = slotOf(index);
    Menu& menu = menu_;
    SlotScreen* self = this;
    // Where something would be lost, one question first; いいえ is chosen.
    if (kind_ == Kind::Save && saves_.slots().exists(slot)) {
        menu.push(std::make_unique<ConfirmScreen>(menu, "このスロットに上書きしますか？",
                                                  [&menu, self, slot] {
                                                      menu.pop();
                                                      self->run(slot);
                                                  }));
        return;
    }
    if (kind_ == Kind::Load && menu.hooks().gameUnderWay && menu.hooks().gameUnderWay()) {
        menu.push(std::make_unique<ConfirmScreen>(menu, "今のゲームをやめてロードしますか？",
                                                  [&menu, self, slot] {
                                                      menu.pop();
                                                      self->run(slot);
                                                  }));
        return;
    }
    run(slot);
}

void SlotScreen::run(int slot) {
    SaveControl& saves = saves_;
    Menu& menu = menu_;
    if (kind_ == Kind::Load) {
        menu.close();
        saves.requestLoad(slot);
        return;
    }
    saves.requestSave(slot);
    if (!saves.pending().empty()) {
        // The page being typed is done first: the game goes on and is saved then.
        menu.close();
        return;
    }
    // This screen again, showing the new save.
    menu.pop();
    menu.push(std::make_unique<SlotScreen>(menu, saves, Kind::Save, slot));
}

}  // namespace gui
