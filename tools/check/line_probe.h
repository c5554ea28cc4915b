// SPDX-License-Identifier: MIT
// One script line run through the game's own interpreter in a sandboxed form: what it does,
// what it shows and which errors the game reports for it.
#pragma once
#include <string>
#include <vector>

namespace story {
class GameHost;
}

namespace check {

struct PageProbe {
    std::vector<std::string> errors;  // what the game reported, without the script/line prefix
    bool ended = false;               // the page ended the conversation (or closed the game)
    bool closed = false;              // gameover
    bool switchedScript = false;      // the page loaded another script (demo)
    int nextLine = 0;                 // the line the next page reads, when not ended
    std::string typed;                // the message window's text after typing (Shift-JIS)
};

struct CaptionProbe {
    std::vector<std::string> errors;
    bool leftStory = false;     // the line ended the narration
    bool changedState = false;  // it ran a command (flags, place, chapter, background)
    std::string caption;        // the caption it rose as (Shift-JIS)
    int captionWidth = 0;       // the caption's width, as the game sizes it
};

// A conversation page: `lines` is the whole script and `lineNo` (from 1) the line shown. With
// `isolated`, the buffer holds that line alone, so lines that read on (comments, if_ tests)
// report only their own errors.
PageProbe probePage(story::GameHost& host, const std::string& script,
                    const std::vector<std::string>& lines, int lineNo, bool isolated);

// A narration line, as one caption of a chapter.
CaptionProbe probeCaption(story::GameHost& host, const std::string& script,
                          const std::string& line);

}  // namespace check
