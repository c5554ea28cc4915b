// SPDX-License-Identifier: MIT
// Taking and restoring a snapshot of the whole game.
#include "game/snapshot.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/Unit1.h"
#include "game/state_check.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
#include "platform/text.h"
#include "script/script_text.h"

namespace game {

const std::array<const char*, 4> kTimerNames = {"scrolltimer", "titletimer", "comtimer",
                                                "miditimer"};

namespace {

std::array<plat::Timer*, 4> timersOf(const TForm1& f) {
    return {f.scrolltimer.get(), f.titletimer.get(), f.comtimer.get(), f.miditimer.get()};
}

// The picture kind an image control is loaded with: JPEG for the background and the portrait,
// bitmaps for the icons, arrows and the window's art.
const char* kindOf(const std::string& control) {
    return control == "Bg" || control == "Chara" ? "jpg" : "bmp";
}

MusicState musicOf(const TForm1& f) {
    MusicState m;
    m.name = f.midiname;
    if (!f.midiplay) return m;
    m.playing = f.midiplay->Playing || f.midipaused;
    m.position = f.midiplay->PlayTime;
    m.volume = f.midiplay->Volume;
    return m;
}

void restoreMusic(TForm1& f, const MusicState& m) {
    f.midiname = m.name;
    if (!f.midiplay) return;
    midi::TMidiPlayV& p = *f.midiplay;
    // Whatever plays now ends here; the saved song, if any, starts where it stood.
    if (p.Playing) p.Stop();
    if (p.Opened) p.Close();
    f.midipaused = false;
    // The volume too when no song plays: a fade stopped half-way by the load leaves none of its
    // own behind.
    if (!m.playing) {
        p.SetVolume(m.volume);
        return;
    }
    const std::string path = "files/" + m.name + ".mid";
    plat::app().guarded([&] {
        p.LoadFile(path);
        for (const std::string& w : p.LoadWarnings) plat::app().reportError(path + ": " + w);
        if (p.PlayDevices.Count() == 0) p.PlayDevices.Add(-1, 1);  // the MIDI mapper, port 0
        p.Open();
        p.SetPosition(m.position);
        p.SetVolume(m.volume);
        p.Chase(true);
        // Under the pause the song waits, as the pause would have left it.
        if (f.paused)
            f.midipaused = true;
        else
            p.Start();
    });
}

}  // namespace

bool isPlainName(const std::string& name) {
    return name.size() <= 64 && std::none_of(name.begin(), name.end(), [](char c) {
               return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
           });
}

bool canSnapshot(const TForm1& form, std::string& why) {
    if (form.closed()) {
        why = "the window is closed";
        return false;
    }
    if (form.mode == "title") {
        why = "no game is under way on the title";
        return false;
    }
    if (form.mesbusy) {
        why = "a page is being typed";
        return false;
    }
    return true;
}

Snapshot takeSnapshot(const TForm1& f) {
    Snapshot s;
    syncFields(f, s, [](const Field&, const auto& field, auto& kept) { kept = field; });
    const auto timers = timersOf(f);
    for (std::size_t i = 0; i < timers.size(); ++i) s.timers[i] = timers[i]->enabled();
    for (const plat::Control* c : f.stacking()) {
        // The text box is kept for its place in the order; it holds the script, which is
        // read again from its name.
        ControlState cs;
        cs.name = c->name();
        cs.visible = c->visible();
        cs.enabled = c->enabled();
        cs.left = c->left();
        cs.top = c->top();
        cs.width = c->width();
        cs.height = c->height();
        if (auto* l = dynamic_cast<const plat::Label*>(c)) {
            cs.isLabel = true;
            cs.caption = l->caption();
            cs.colour = l->colour();
            cs.bold = l->style() == plat::FontStyle::Bold;
        } else if (auto* im = dynamic_cast<const plat::Image*>(c)) {
            cs.isImage = true;
            cs.picture = im->pictureName();
            cs.autoSize = im->autoSize();
        }
        s.controls.push_back(std::move(cs));
    }
    s.mesbusy = false;  // a snapshot is taken between pages
    if (f.mesloaded) s.scriptDigest = scriptDigest(f.Memo1->lines());
    s.music = musicOf(f);
    s.midiname = s.music.name;
    return s;
}

namespace {

// The controls in the order the window makes them, which is the first stacking order.
std::vector<const plat::Control*> creationOrder(const TForm1& f) {
    std::vector<const plat::Control*> out = {f.Chara, f.Clicklabel, f.Meswin, f.Bg,   f.Comf2,
                                             f.Comf3, f.Comf4,      f.Com2,   f.Com3, f.Com4};
    for (int n = 1; n <= 6; ++n) out.push_back(f.obj[static_cast<std::size_t>(n)]);
    for (int n = 1; n <= 6; ++n) out.push_back(f.ppl[static_cast<std::size_t>(n)]);
    for (const plat::Control* c :
         {static_cast<const plat::Control*>(f.Move_u), static_cast<const plat::Control*>(f.Move_r),
          static_cast<const plat::Control*>(f.Move_l), static_cast<const plat::Control*>(f.Move_d),
          static_cast<const plat::Control*>(f.meswin_f),
          static_cast<const plat::Control*>(f.scrollcaption_s),
          static_cast<const plat::Control*>(f.scrollcaption),
          static_cast<const plat::Control*>(f.scrollcaption_f),
          static_cast<const plat::Control*>(f.Com1), static_cast<const plat::Control*>(f.Comf1),
          static_cast<const plat::Control*>(f.Pagecursor),
          static_cast<const plat::Control*>(f.Memo1)})
        out.push_back(c);
    return out;
}

bool refuse(Problem& p, std::string field, std::string why) {
    p = {std::move(field), std::move(why)};
    return false;
}

// The controls as saved against what the game's own code can lay: the same controls and kinds,
// plain picture names; the controls it never moves where it made them, the click area always
// shown; the stacking order one that bringing to the front and sending to the back can make.
bool controlsFit(const TForm1& f, const Snapshot& s, Problem& p) {
    std::map<std::string, const plat::Control*> drawn;
    for (const plat::Control* c : f.stacking()) drawn[c->name()] = c;
    std::map<std::string, std::size_t> place;  // each control's place in the saved order
    for (const ControlState& cs : s.controls) {
        const std::string field = "control " + cs.name;
        auto it = drawn.find(cs.name);
        if (it == drawn.end() || !place.emplace(cs.name, place.size()).second)
            return refuse(p, field, "not one of the window's controls, or it comes twice");
        const bool label = dynamic_cast<const plat::Label*>(it->second) != nullptr;
        const bool image = dynamic_cast<const plat::Image*>(it->second) != nullptr;
        if (label != cs.isLabel || image != cs.isImage)
            return refuse(p, field, "of another kind in this window");
        if (cs.isImage && !isPlainName(cs.picture))
            return refuse(p, field, "the picture name \"" + cs.picture + "\" is not a plain name");
    }
    if (place.size() != drawn.size())
        return refuse(p, "control", "the window's controls are not all there");

    // Laid once by the window and never moved, resized, hidden or shown by the game.
    const plat::Control* fixedBounds[] = {f.Clicklabel, f.Com1,   f.Com2,   f.Com3,
                                          f.Com4,       f.Comf1,  f.Comf2,  f.Comf3,
                                          f.Comf4,      f.Move_u, f.Move_r, f.Move_d,
                                          f.Move_l,     f.meswin_f, f.Memo1};
    for (const plat::Control* c : fixedBounds) {
        const ControlState& cs = s.controls[place[c->name()]];
        if (cs.left != c->left() || cs.top != c->top() || cs.width != c->width() ||
            cs.height != c->height())
            return refuse(p, "control " + cs.name,
                          "not where the window lays it (" + std::to_string(c->left()) + ", " +
                              std::to_string(c->top()) + ", " + std::to_string(c->width()) +
                              " x " + std::to_string(c->height()) + ")");
    }
    {
        const ControlState& cs = s.controls[place["Clicklabel"]];
        if (cs.visible != f.Clicklabel->visible() || cs.enabled != f.Clicklabel->enabled())
            return refuse(p, "control Clicklabel", "the click area is always there");
    }

    // Stacking: only these are brought to the front, and only Clicklabel is sent to the back,
    // so every other control stays above each control made before it that never moves.
    const std::set<const plat::Control*> raised = {f.meswin_f, f.Meswin,     f.Chara, f.Pagecursor,
                                                   f.Clicklabel, f.Comf1, f.Com1};
    const std::vector<const plat::Control*> made = creationOrder(f);
    for (std::size_t hi = 0; hi < made.size(); ++hi) {
        if (made[hi] == f.Clicklabel) continue;
        for (std::size_t lo = 0; lo < hi; ++lo) {
            if (raised.count(made[lo])) continue;
            if (place[made[hi]->name()] < place[made[lo]->name()])
                return refuse(p, "control " + made[lo]->name(),
                              "stacked above " + made[hi]->name() +
                                  ", which the game never lets it rise over");
        }
    }
    // A conversation takes its clicks on the click area, raised over everything.
    if (s.mode == "mes" && s.controls.back().name != "Clicklabel")
        return refuse(p, "control Clicklabel", "not on top during a conversation");
    return true;
}

// In action mode the place is what the place table lays for the place and the flags: laid by
// the game's own code on a window of its own, it must give the saved exits, pictures and icons.
bool placeFits(const Snapshot& s, Problem& p) {
    if (s.mode != "koudou") return true;
    TForm1 scratch;
    syncFields(scratch, s, [](const Field& d, auto& now, const auto& kept) {
        if (d.keep & kInSave) now = kept;
    });
    try {
        scratch.showplace();
    } catch (const std::exception&) {
        // A picture that cannot be read: the saved controls are judged as the table lays them.
    }
    const std::pair<const char*, std::int32_t> exits[] = {{"exit_u", scratch.exit_u},
                                                          {"exit_r", scratch.exit_r},
                                                          {"exit_d", scratch.exit_d},
                                                          {"exit_l", scratch.exit_l}};
    const std::int32_t saved[] = {s.exit_u, s.exit_r, s.exit_d, s.exit_l};
    for (std::size_t i = 0; i < 4; ++i)
        if (saved[i] != exits[i].second)
            return refuse(p, exits[i].first,
                          std::to_string(saved[i]) + ", where place " + std::to_string(s.placeno) +
                              " with these flags leads to " + std::to_string(exits[i].second));
    std::vector<const plat::Image*> laid = {scratch.Bg, scratch.Move_u, scratch.Move_r,
                                            scratch.Move_d, scratch.Move_l};
    for (int n = 1; n <= 6; ++n) {
        laid.push_back(scratch.obj[static_cast<std::size_t>(n)]);
        laid.push_back(scratch.ppl[static_cast<std::size_t>(n)]);
    }
    for (const plat::Image* want : laid) {
        for (const ControlState& cs : s.controls) {
            if (cs.name != want->name()) continue;
            const bool bounds = want == scratch.Bg ||
                                (cs.left == want->left() && cs.top == want->top() &&
                                 cs.width == want->width() && cs.height == want->height());
            if (!bounds || cs.visible != want->visible() || cs.enabled != want->enabled() ||
                cs.picture != want->pictureName())
                return refuse(p, "control " + cs.name,
                              "not as place " + std::to_string(s.placeno) + " lays it");
        }
    }
    return true;
}

}  // namespace

namespace {
void applySnapshot(TForm1& f, const Snapshot& s, const std::string& scriptText);
}  // namespace

bool restoreSnapshot(TForm1& f, const Snapshot& saved, Restored& out) {
    out = {};
    // The script is read before anything changes: without its text the conversation or the
    // chapter could not go on.
    std::string scriptText;
    if (saved.mesloaded && isPlainName(saved.mesname)) {
        try {
            scriptText = script::scriptBytes(saved.mesname);
        } catch (const std::exception& e) {
            out.error = std::string("mesname: its script cannot be read: ") + e.what();
            out.field = "mesname";
            return false;
        }
    }
    // A conversation or narration whose script changed since goes on from its first page:
    // its saved line means nothing in the new text.
    Snapshot s = saved;
    const bool reading = s.mode == "mes" || s.mode == "story";
    const bool changed = reading && s.mesloaded && !s.scriptDigest.empty() &&
                         s.scriptDigest != scriptDigest(scriptLines(scriptText));
    if (changed) s.mesline = 0;

    Problem problem;
    if (!checkFields(s, problem) || !controlsFit(f, s, problem) || !placeFits(s, problem)) {
        out.error = problem.field + ": " + problem.why;
        out.field = problem.field;
        return false;
    }
    applySnapshot(f, s, scriptText);
    if (changed) {
        out.warning = "the script " + plat::sjisToUtf8(s.mesname) +
                      " has changed since this save; it goes on from its first page";
        if (s.mode == "story")
            plat::app().guarded([&] { f.storymodeon(); });
        else
            plat::app().guarded([&] { f.messagestart(); });
    }
    return true;
}

void restoreOwnSnapshot(TForm1& f, const Snapshot& s) {
    applySnapshot(f, s, s.mesloaded ? script::scriptBytes(s.mesname) : std::string());
}

namespace {

void applySnapshot(TForm1& f, const Snapshot& s, const std::string& scriptText) {
    syncFields(f, s, [](const Field& d, auto& now, const auto& kept) {
        if (d.keep & kInSave) now = kept;
    });
    f.mesbusy = false;
    if (s.mesloaded) f.Memo1->setText(scriptText);

    const auto timers = timersOf(f);
    for (std::size_t i = 0; i < timers.size(); ++i) timers[i]->setEnabled(s.timers[i]);

    for (const ControlState& cs : s.controls) {
        plat::Control* c = f.find(cs.name);
        if (auto* im = dynamic_cast<plat::Image*>(c)) {
            // Read again only when it changed: the window's own art stays as it is.
            if (im->pictureName() != cs.picture) {
                if (cs.picture.empty())
                    im->clearPicture();
                else
                    plat::app().guarded(
                        [&] { f.ImagefromRS(cs.name, cs.picture, kindOf(cs.name)); });
            }
            im->setAutoSize(cs.autoSize, false);
        } else if (auto* l = dynamic_cast<plat::Label*>(c)) {
            l->setCaption(cs.caption);
            l->setColour(cs.colour);
            l->setStyle(cs.bold ? plat::FontStyle::Bold : plat::FontStyle::Regular);
        }
        c->setBounds(cs.left, cs.top, cs.width, cs.height);
        c->setVisible(cs.visible);
        c->setEnabled(cs.enabled);
        // In saved order, bottom first: each to the front ends in that order.
        f.bringToFront(c);
    }
    restoreMusic(f, s.music);
}

}  // namespace

}  // namespace game
