// SPDX-License-Identifier: MIT
// Taking and restoring form snapshots through the controls' own setters.
#include "tools/story/form_snapshot.h"

#include <algorithm>

#include "game/Unit1.h"

namespace story {

namespace {

// The controls in creation order; every TForm1 creates the same ones in the same order.
std::vector<plat::Control*> controlsOf(const TForm1& form) {
    std::vector<plat::Control*> all = form.stacking();
    // Name order doesn't depend on stacking, so index i means the same control in take and in
    // restore even after clicks have raised some of them. It needs distinct names, since std::sort
    // may leave equal ones in either order.
    std::sort(all.begin(), all.end(),
              [&](plat::Control* a, plat::Control* b) { return a->name() < b->name(); });
    return all;
}

// Every game field the search keeps, paired with its copy, for `copy` to carry one way or the
// other; from the game's one description of its fields, so that taking and restoring cannot
// disagree.
template <class Form, class Snapshot, class Copy>
void gameFields(Form& f, Snapshot& s, Copy copy) {
    game::syncFields(f, s, [&](const game::Field& d, auto& field, auto& kept) {
        // A field without the kInSearch bit is skipped in both directions, so restore leaves it as
        // the form has it.
        if (d.keep & game::kInSearch) copy(field, kept);
    });
}

}  // namespace

std::string bufferText(const TForm1& f) {
    std::string s;
    for (const auto& l : f.Memo1->lines()) {
        s += l;
        s += '\n';
    }
    return s;
}

FormSnapshot SnapshotTaker::take(const TForm1& f) {
    FormSnapshot s;
    gameFields(f, s, [](const auto& field, auto& kept) { kept = field; });

    std::string text = bufferText(f);
    // Only the text taken just before is compared: buffers A, A, B share one string for the two
    // A's, while a later A gets a new one. Text and lines are replaced together, so they describe
    // the same buffer.
    if (!lastText_ || *lastText_ != text) {
        lastText_ = std::make_shared<const std::string>(std::move(text));
        lastLines_ = std::make_shared<const std::vector<std::string>>(f.Memo1->lines());
    }
    s.text = lastText_;
    s.lines = lastLines_;

    std::vector<plat::Control*> all = controlsOf(f);
    s.controls.reserve(all.size());
    for (plat::Control* c : all) {
        ControlState cs;
        cs.visible = c->visible();
        cs.enabled = c->enabled();
        cs.left = c->left();
        cs.top = c->top();
        cs.width = c->width();
        cs.height = c->height();
        // Controls that are neither images nor labels keep just visibility, enabling and bounds;
        // the other members stay at their defaults.
        if (auto* img = dynamic_cast<plat::Image*>(c)) {
            cs.picture = img->picture();
            cs.asset = img->pictureName();
            cs.autoSize = img->autoSize();
        } else if (auto* lab = dynamic_cast<plat::Label*>(c)) {
            cs.caption = lab->caption();
            cs.colour = lab->colour();
            cs.style = static_cast<int>(lab->style());
        }
        s.controls.push_back(std::move(cs));
    }
    // Each entry becomes its position in the name order: controls stacked C, A, B are kept as 2,
    // 0, 1.
    for (plat::Control* c : f.stacking())
        s.stacking.push_back(static_cast<int>(std::find(all.begin(), all.end(), c) - all.begin()));
    s.timers = {f.scrolltimer->enabled(), f.titletimer->enabled(), f.comtimer->enabled(),
                f.miditimer->enabled()};
    return s;
}

void restore(TForm1& f, const FormSnapshot& s) {
    gameFields(f, s, [](auto& field, const auto& kept) { field = kept; });
    // The text pointer is null in a default FormSnapshot, so s has to come from take.
    f.Memo1->setText(*s.text);

    std::vector<plat::Control*> all = controlsOf(f);
    for (std::size_t i = 0; i < all.size() && i < s.controls.size(); ++i) {
        plat::Control* c = all[i];
        const ControlState& cs = s.controls[i];
        if (auto* img = dynamic_cast<plat::Image*>(c)) {
            img->setPicture(cs.picture, cs.asset);
            img->setAutoSize(cs.autoSize, false);
        } else if (auto* lab = dynamic_cast<plat::Label*>(c)) {
            lab->setCaption(cs.caption);
            lab->setColour(cs.colour);
            lab->setStyle(static_cast<plat::FontStyle>(cs.style));
        }
        // Bounds follow picture, caption and style, so the kept size has the last word should one
        // of those setters resize the control.
        c->setBounds(cs.left, cs.top, cs.width, cs.height);
        c->setVisible(cs.visible);
        c->setEnabled(cs.enabled);
    }
    // Raising the controls one by one in the kept order rebuilds it: 2, 0, 1 raises C, then A over
    // it, then B on top.
    for (int idx : s.stacking)
        if (idx >= 0 && idx < static_cast<int>(all.size()))
            f.bringToFront(all[static_cast<std::size_t>(idx)]);
    // The indices follow the order in which take lists the timers.
    f.scrolltimer->setEnabled(s.timers[0]);
    f.titletimer->setEnabled(s.timers[1]);
    f.comtimer->setEnabled(s.timers[2]);
    f.miditimer->setEnabled(s.timers[3]);
}

}  // namespace story
