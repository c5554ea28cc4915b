// SPDX-License-Identifier: MIT
// Judging each field of a snapshot by what the game's code can make of it.
#include "game/state_check.h"

#include <string_view>
#include <type_traits>

#include "game/snapshot.h"
#include "platform/files.h"
#include "platform/resources.h"
#include "script/script_text.h"

namespace game {

namespace {

// Both ends count as valid. The place bounds also serve the exits, where a number inside them is
// taken as a place before any script is looked for.
constexpr int kFirstPlace = 1, kLastPlace = 14;    // the place table's numbers
constexpr int kFirstChapter = 2, kLastChapter = 5;  // the narrated chapters

// A file on disk is looked for first, then the resource of that name: "jpg" looks among the JPEG
// resources, any other kind among the bitmaps. The name goes straight into a path, so the caller
// has to pass it through isPlainName beforehand.
bool pictureExists(const std::string& name, const char* kind) {
    if (plat::fileExists("files/" + name + "." + kind)) return true;
    return plat::findResource(std::string_view(kind) == "jpg" ? "JPEG" : "BITMAP", name) !=
           nullptr;
}

// Readable means that the whole script was really read; an exception from the read becomes false.
// `text` may be null, and is written only on success.
bool scriptReadable(const std::string& name, std::string* text = nullptr) {
    try {
        std::string bytes = script::scriptBytes(name);
        if (text) *text = std::move(bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A visitor for eachField: the field's type picks the overload, and its `reach` picks the rule. It
// holds references to the snapshot and the problem, so both must outlive it.
struct Judge {
    const Snapshot& s;
    Problem& problem;
    bool ok = true;

    // The first refusal stands. The walk over the fields goes on after it, and a later failure
    // must not overwrite the field already named.
    void refuse(const Field& f, const std::string& why) {
        if (!ok) return;
        ok = false;
        problem = {f.name, why};
    }
    void range(const Field& f, std::int32_t v, std::int32_t lo, std::int32_t hi,
               const std::string& what = "") {
        if (v < lo || v > hi)
            refuse(f, std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                          std::to_string(hi) + what);
    }

    void operator()(const Field& f, const std::int32_t& v) {
        switch (f.reach) {
            case Reach::Range: range(f, v, f.lo, f.hi); break;
            case Reach::Chapter: range(f, v, kFirstChapter, kLastChapter, " (the chapters)"); break;
            case Reach::Place: range(f, v, kFirstPlace, kLastPlace, " (the places)"); break;
            // The upper end depends on the chapter: chapter 3 allows 0 to 21. A number that is no
            // chapter gives -1 from lastStepOf, which becomes 0 here, so the range never turns
            // upside down.
            case Reach::Step: {
                const int last = lastStepOf(s.storyno);
                range(f, v, 0, last < 0 ? 0 : last,
                      " (the steps of chapter " + std::to_string(s.storyno) + ")");
                break;
            }
            // With 14 places, 9 passes at once, while 20 passes only if the script demo20 can be
            // read. A negative number is refused without trying a read.
            case Reach::Exit:
                // No way, a place, or the transition script of that number; the place table
                // itself is asked in action mode (game/snapshot.cpp).
                if (v != 0 && !(v >= kFirstPlace && v <= kLastPlace) &&
                    !(v > 0 && scriptReadable("demo" + std::to_string(v))))
                    refuse(f, std::to_string(v) + " is neither a place nor a transition script");
                break;
            // A script of 3 lines allows 0 to 4. When the script cannot be read there is no count
            // to measure against, so the line is left unjudged here.
            case Reach::Line: {
                std::string text;
                if (!s.mesloaded) {
                    range(f, v, 0, 0, " (no script is loaded)");
                } else if (scriptReadable(s.mesname, &text)) {
                    // One past the last line: a narration read to its end.
                    range(f, v, 0, scriptLineCount(text) + 1,
                          " (the lines of script " + s.mesname + " and its end)");
                }
                break;
            }
            default: break;
        }
    }
    // Either value is possible for a flag taken alone; checkFields judges afterwards how storymode
    // and mesloaded fit the mode.
    void operator()(const Field&, const bool&) {}
    template <std::size_t N>
    void operator()(const Field& f, const std::array<std::int32_t, N>& a) {
        if (f.reach != Reach::Range) return;
        // Counts from 1, as gamestart does with the flags, so element 0 is not judged. The first
        // value out of range ends the loop.
        for (std::size_t i = 1; i < N; ++i)
            if (a[i] < f.lo || a[i] > f.hi) {
                refuse(f, "value " + std::to_string(i) + " (" + std::to_string(a[i]) +
                              ") is outside " + std::to_string(f.lo) + " to " +
                              std::to_string(f.hi));
                return;
            }
    }
    template <std::size_t N>
    void operator()(const Field&, const std::array<bool, N>&) {}
    void operator()(const Field& f, const std::string& v) {
        switch (f.reach) {
            case Reach::Mode:
                if (v == "title")
                    refuse(f, "\"title\": no game is under way on the title");
                else if (v != "story" && v != "mes" && v != "koudou")
                    refuse(f, "\"" + v + "\" is not a mode of the game");
                break;
            // The shape of the name is tested before the name is used to read anything. With no
            // script loaded, the shape is all that counts.
            case Reach::Script:
                if (!isPlainName(v))
                    refuse(f, "\"" + v + "\" is not a plain name");
                else if (s.mesloaded && !scriptReadable(v))
                    refuse(f, "no script named \"" + v + "\" can be read");
                break;
            // An empty name stands for no picture and passes.
            case Reach::Picture:
                if (!v.empty() && !isPlainName(v))
                    refuse(f, "\"" + v + "\" is not a plain name");
                else if (!v.empty() && !pictureExists(v, "jpg"))
                    refuse(f, "no picture named \"" + v + "\"");
                break;
            // Whether the song exists is not asked: restoreMusic reports a song that fails to
            // load, and the rest of the game is restored without it.
            case Reach::Song:
                if (!isPlainName(v)) refuse(f, "\"" + v + "\" is not a plain name");
                break;
            default: break;
        }
    }
};

}  // namespace

// Must split exactly as scriptLines does. "a", CR LF, LF, "b" counts 3: the pair ends the first
// line, the lone LF an empty one, and the pending "b" is the last. Empty text has 0 lines.
int scriptLineCount(const std::string& text) {
    // As the line buffer splits it: CR LF, lone CR and lone LF end a line; a break after the
    // last line adds none.
    int lines = 0;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++lines;
            pending = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            pending = true;
        }
    }
    return lines + (pending ? 1 : 0);
}

// restoreSnapshot digests these lines and compares the result with the digest takeSnapshot made
// from the text box's own lines. A different split would make an unchanged script look changed and
// send the reader back to its first page.
std::vector<std::string> scriptLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    bool pending = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
            pending = false;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur.push_back(text[i]);
            pending = true;
        }
    }
    if (pending) lines.push_back(cur);
    return lines;
}

// 64-bit FNV-1a over the lines. No lines at all still give 16 digits, so the result is never
// empty, which is kept for "not known".
std::string scriptDigest(const std::vector<std::string>& lines) {
    std::uint64_t h = 14695981039346656037ull;
    auto eat = [&](unsigned char c) {
        h ^= c;
        h *= 1099511628211ull;
    };
    for (const std::string& l : lines) {
        for (unsigned char c : l) eat(c);
        // Marks where each line ends, so "ab", "c" and "a", "bc" differ. Since it is the same byte
        // whatever break the text used, changing CR LF to LF leaves the digest as it was.
        eat('\n');
    }
    static const char* hex = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, lowest four bits first, so leading zeros stay and the length is
    // fixed.
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = hex[h & 15];
    return out;
}

// The last step itself is allowed. -1 says the chapter is not a narrated one.
int lastStepOf(int chapter) {
    switch (chapter) {
        case 2: return 59;
        case 3: return 21;
        case 4: return 13;
        case 5: return 48;
        default: return -1;
    }
}

// Fields are judged one by one first, then against each other, so the second part can rely on
// values that passed alone. `problem` is written only on a refusal.
bool checkFields(const Snapshot& s, Problem& problem) {
    Judge judge{s, problem};
    eachField(s, [&](const Field& f, const auto& v) {
        // Fields not kept in a save are passed over; applySnapshot does not copy them either.
        if (f.keep & kInSave) judge(f, v);
    });
    if (!judge.ok) return false;
    auto refuse = [&](const char* field, const std::string& why) {
        problem = {field, why};
        return false;
    };
    // How the modes stand together: the story runs its chapter's narration on the caption
    // timer; a conversation has its script loaded.
    const bool story = s.mode == "story";
    // storymodeon sets these together: in chapter 3 the script must be "story3".
    if (story && (!s.storymode || s.mesname != "story" + std::to_string(s.storyno)))
        return refuse("mode", "\"story\" where chapter " + std::to_string(s.storyno) +
                                  " is not being told");
    if (!story && s.storymode)
        return refuse("storymode", "on in mode \"" + s.mode + "\"");
    if (s.mode == "mes" && !s.mesloaded)
        return refuse("mesloaded", "a conversation without its script");
    // scrolltimer, titletimer, comtimer, miditimer
    if (s.timers[1]) return refuse("timers", "the title's timer runs in mode \"" + s.mode + "\"");
    // Wrong both ways: storymodeon starts this timer and koudouon stops it. comtimer and miditimer
    // may stand either way.
    if (s.timers[0] != story)
        return refuse("timers", std::string("the caption's timer ") +
                                    (s.timers[0] ? "runs" : "stands") + " in mode \"" + s.mode +
                                    "\"");
    // takeSnapshot fills both from one source. On restore, restoreMusic writes its name over the
    // field's, so a differing midiname would be silently lost.
    if (s.music.name != s.midiname) return refuse("music", "two names for the song");
    return true;
}

}  // namespace game
