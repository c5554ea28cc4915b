// SPDX-License-Identifier: MIT
// The rising narration caption: it climbs from below the window to `captiontop`, a grey copy
// trails it and settles exactly behind it, and the previous caption slides up out of sight.
#include <algorithm>

#include "game/Unit1.h"

void TForm1::create_scrollcaption(const std::string& text) {
    scrollcaption->setCaption(text);
    scrollcaption_s->setCaption(text);
    // Centred on the whole window, frame included, as the caption always was.
    const int left = outerWidth() / 2 - scrollcaption->width() / 2;
    for (plat::Label* s : {scrollcaption, scrollcaption_s}) {
        s->setLeft(left);
        s->setTop(plat::Form::kClientHeight);  // just out of sight below the window
        s->setVisible(true);
        s->setEnabled(true);
    }
    scrollcount = 0;
    scrollcount_s = 0;
}

void TForm1::fadeout_scrollcaption() {
    scrollcaption_f->setCaption(scrollcaption->caption());
    scrollcaption_f->setLeft(scrollcaption->left());
    scrollcaption_f->setTop(scrollcaption->top());
    scrollcaption_f->setStyle(scrollcaption->style());
    scrollcaption_f->setEnabled(true);
    scrollcaption_f->setVisible(true);
    scrollfade = true;
}

void TForm1::clear_scrollcaption() {
    // scrollfade is left alone: an outgoing copy still moving goes on, hidden, until it is out.
    for (plat::Label* s : {scrollcaption, scrollcaption_s, scrollcaption_f}) {
        s->setCaption("");
        s->setEnabled(false);
        s->setVisible(false);
    }
}

void TForm1::scrolltimerTimer() {
    // Each copy is tested before it moves, so it stops at the first top at or above captiontop.
    if (scrollcaption->top() > captiontop) {
        ++scrollcount;
        scrollcaption->setTop(scrollcaption->top() - (6 - scrollcount / 35));
    }
    if (scrollcount > 15) {
        if (scrollcaption_s->top() > captiontop) {
            ++scrollcount_s;
            scrollcaption_s->setTop(scrollcaption_s->top() - (7 - scrollcount_s / 35));
        } else {
            // Settled: the copy lies exactly behind the caption, and the command comes back.
            scrollcaption_s->setTop(scrollcaption->top());
            if (mode == "story") showcommand();
        }
    }
    if (scrollfade) {
        scrollcaption_f->setTop(scrollcaption_f->top() - 4);
        if (scrollcaption_f->top() < -scrollcaption_f->height()) scrollfade = false;
    }
}

void TForm1::settle_scrollcaption() {
    // The rise's own steps, all in one go, so that it stops exactly where it would have; the
    // next tick then finds the copy settled and, in story mode, shows the command.
    while (scrollcaption->top() > captiontop) {
        const int step = 6 - (scrollcount + 1) / 35;
        if (step <= 0) break;  // a rise that would never arrive stays where it is, as it would
        ++scrollcount;
        scrollcaption->setTop(scrollcaption->top() - step);
    }
    scrollcount = std::max(scrollcount, 16);
    scrollcaption_s->setTop(scrollcaption->top());
}
