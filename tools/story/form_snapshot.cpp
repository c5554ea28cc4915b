// Taking and restoring form snapshots through the controls' own setters.
#include "tools/story/form_snapshot.h"

#include <algorithm>

#include "game/Unit1.h"

namespace story {

namespace {

// The controls in creation order; every TForm1 creates the same ones in the same order.
std::vector<plat::Control*> controlsOf(const TForm1& form) {
    std::vector<plat::Control*> all = form.stacking();
    std::sort(all.begin(), all.end(),
              [&](plat::Control* a, plat::Control* b) { return a->name() < b->name(); });
    return all;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += l;
        s += '\n';
    }
    return s;
}

}  // namespace

FormSnapshot SnapshotTaker::take(const TForm1& f) {
    FormSnapshot s;
    s.mesline = f.mesline;
    s.storyno = f.storyno;
    s.placeno = f.placeno;
    s.storystep = f.storystep;
    s.mesbusy = f.mesbusy;
    s.mesloaded = f.mesloaded;
    s.storymode = f.storymode;
    s.scrollfade = f.scrollfade;
    s.exit_u = f.exit_u;
    s.exit_r = f.exit_r;
    s.exit_d = f.exit_d;
    s.exit_l = f.exit_l;
    s.scrollcount = f.scrollcount;
    s.scrollcount_s = f.scrollcount_s;
    s.titlescroll = f.titlescroll;
    s.titletick = f.titletick;
    s.captiontop = f.captiontop;
    s.mesname = f.mesname;
    s.mode = f.mode;
    s.bgname = f.bgname;
    s.flags = f.flags;
    s.comcount = f.comcount;
    s.comhover = f.comhover;

    std::string text = joined(f.Memo1->lines());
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
    for (plat::Control* c : f.stacking())
        s.stacking.push_back(static_cast<int>(std::find(all.begin(), all.end(), c) - all.begin()));
    s.timers = {f.scrolltimer->enabled(), f.titletimer->enabled(), f.comtimer->enabled(),
                f.miditimer->enabled()};
    return s;
}

void restore(TForm1& f, const FormSnapshot& s) {
    f.mesline = s.mesline;
    f.storyno = s.storyno;
    f.placeno = s.placeno;
    f.storystep = s.storystep;
    f.mesbusy = s.mesbusy;
    f.mesloaded = s.mesloaded;
    f.storymode = s.storymode;
    f.scrollfade = s.scrollfade;
    f.exit_u = s.exit_u;
    f.exit_r = s.exit_r;
    f.exit_d = s.exit_d;
    f.exit_l = s.exit_l;
    f.scrollcount = s.scrollcount;
    f.scrollcount_s = s.scrollcount_s;
    f.titlescroll = s.titlescroll;
    f.titletick = s.titletick;
    f.captiontop = s.captiontop;
    f.mesname = s.mesname;
    f.mode = s.mode;
    f.bgname = s.bgname;
    f.flags = s.flags;
    f.comcount = s.comcount;
    f.comhover = s.comhover;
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
        c->setBounds(cs.left, cs.top, cs.width, cs.height);
        c->setVisible(cs.visible);
        c->setEnabled(cs.enabled);
    }
    for (int idx : s.stacking)
        if (idx >= 0 && idx < static_cast<int>(all.size()))
            f.bringToFront(all[static_cast<std::size_t>(idx)]);
    f.scrolltimer->setEnabled(s.timers[0]);
    f.titletimer->setEnabled(s.timers[1]);
    f.comtimer->setEnabled(s.timers[2]);
    f.miditimer->setEnabled(s.timers[3]);
}

}  // namespace story
