// SPDX-License-Identifier: MIT
// The narrated chapters 2 to 5, one step per press of the command button: the chapter's sound,
// its pictures, its narration lines and, at a fixed step, the way into action mode.
#include "game/Unit1.h"
#include "platform/text.h"

void TForm1::advance_story_setting() {
    switch (storyno) {
        case 2:
            Com1->setCaption(plat::utf8ToSjis("歩く"));
            captiontop = 88;
            break;
        case 3:
            Com1->setCaption(plat::utf8ToSjis("記憶を辿る"));
            captiontop = 68;
            break;
        case 4:
            Com1->setCaption(plat::utf8ToSjis("ページをめくる"));
            captiontop = 102;
            break;
        case 5:
            // Chapter 5 has no narration, so the caption height stays as it was.
            Com1->setCaption(plat::utf8ToSjis("進む"));
            break;
        default:
            break;
    }
}

void TForm1::advance_story() {
    ++storystep;
    const std::int32_t step = storystep;
    switch (storyno) {
        case 2: {
            // The walk through the sand: a new view every eight steps, a line of story2 with it.
            playeffect(se_sand);
            if (step == 4) bgname = "bg101";
            if (step == 16) bgname = "bg102";
            if (step == 24) bgname = "bg103";
            if (step == 32) bgname = "bg104";
            if (step == 40) bgname = "bg105";
            if (step == 48) bgname = "bg106";
            showplace();
            if (step % 8 == 0) messagestart();
            if (step == 59) {
                clear_scrollcaption();
                flags[1] = 1;
                koudouon();
            }
            break;
        }
        case 3: {
            // Memories: the lines of story3 first, then the pictures pass one per step.
            playeffect(se_memory);
            if (step >= 10 && step <= 17) bgname = "bg20" + std::to_string(step - 9);
            if (step == 18) bgname.clear();
            showplace();
            messagestart();
            if (step == 21) {
                clear_scrollcaption();
                bgname.clear();
                placeno = 5;
                flags[11] = 1;
                koudouon();
            }
            break;
        }
        case 4: {
            // Turning the pages: one line of story4 per step; the place is not redrawn.
            playeffect(se_book);
            messagestart();
            if (step == 13) {
                clear_scrollcaption();
                bgname.clear();
                placeno = 4;
                flags[14] = 1;
                koudouon();
            }
            break;
        }
        case 5: {
            // Going on without words: only the pictures change.
            playeffect(se_walk);
            if (step == 8) bgname = "bg301";
            if (step == 16) bgname = "bg302";
            if (step == 24) bgname = "bg303";
            if (step == 32) bgname = "bg304";
            if (step == 40) bgname = "bg305";
            showplace();
            if (step == 48) {
                clear_scrollcaption();
                bgname = "bg306";
                flags[15] = 1;
                koudouon();
            }
            break;
        }
        default:
            break;
    }
}
