// Taking and restoring a snapshot of the whole game.
#include "game/snapshot.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/Unit1.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"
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
    if (!m.playing) return;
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
    s.mesline = f.mesline;
    s.storyno = f.storyno;
    s.placeno = f.placeno;
    s.storystep = f.storystep;
    s.exit_u = f.exit_u;
    s.exit_r = f.exit_r;
    s.exit_d = f.exit_d;
    s.exit_l = f.exit_l;
    s.scrollcount = f.scrollcount;
    s.scrollcount_s = f.scrollcount_s;
    s.titlescroll = f.titlescroll;
    s.titletick = f.titletick;
    s.captiontop = f.captiontop;
    s.midifade = f.midifade;
    s.mesloaded = f.mesloaded;
    s.storymode = f.storymode;
    s.scrollfade = f.scrollfade;
    s.mesname = f.mesname;
    s.mode = f.mode;
    s.bgname = f.bgname;
    s.flags = f.flags;
    s.comcount = f.comcount;
    s.comhover = f.comhover;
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
    s.music = musicOf(f);
    s.midiname = s.music.name;
    return s;
}

namespace {

bool fits(const TForm1& f, const Snapshot& s, std::string& error) {
    static const std::set<std::string> modes = {"title", "story", "mes", "koudou"};
    if (!modes.count(s.mode)) {
        error = "unknown mode \"" + s.mode + "\"";
        return false;
    }
    for (const std::string* n : {&s.mesname, &s.bgname, &s.midiname}) {
        if (!isPlainName(*n)) {
            error = "the name \"" + *n + "\" is not a script, picture or song name";
            return false;
        }
    }
    std::map<std::string, const plat::Control*> drawn;
    for (const plat::Control* c : f.stacking()) drawn[c->name()] = c;
    std::set<std::string> seen;
    for (const ControlState& cs : s.controls) {
        auto it = drawn.find(cs.name);
        if (it == drawn.end() || !seen.insert(cs.name).second) {
            error = "the control \"" + cs.name + "\" is not one of the window's, or comes twice";
            return false;
        }
        const bool label = dynamic_cast<const plat::Label*>(it->second) != nullptr;
        const bool image = dynamic_cast<const plat::Image*>(it->second) != nullptr;
        if (label != cs.isLabel || image != cs.isImage) {
            error = "the control \"" + cs.name + "\" is of another kind in this window";
            return false;
        }
        if (cs.isImage && !isPlainName(cs.picture)) {
            error =
                "the picture name \"" + cs.picture + "\" of " + cs.name + " is not a plain name";
            return false;
        }
    }
    if (seen.size() != drawn.size()) {
        error = "the window's controls are not all there";
        return false;
    }
    return true;
}

}  // namespace

bool restoreSnapshot(TForm1& f, const Snapshot& s, std::string& error) {
    if (!fits(f, s, error)) return false;
    // The script is read before anything changes: without its text the conversation or the
    // chapter could not go on.
    std::string scriptText;
    if (s.mesloaded) {
        try {
            scriptText = script::scriptBytes(s.mesname);
        } catch (const std::exception& e) {
            error = std::string("its script cannot be read: ") + e.what();
            return false;
        }
    }

    f.mesline = s.mesline;
    f.storyno = s.storyno;
    f.placeno = s.placeno;
    f.storystep = s.storystep;
    f.exit_u = s.exit_u;
    f.exit_r = s.exit_r;
    f.exit_d = s.exit_d;
    f.exit_l = s.exit_l;
    f.scrollcount = s.scrollcount;
    f.scrollcount_s = s.scrollcount_s;
    f.titlescroll = s.titlescroll;
    f.titletick = s.titletick;
    f.captiontop = s.captiontop;
    f.midifade = s.midifade;
    f.mesloaded = s.mesloaded;
    f.storymode = s.storymode;
    f.scrollfade = s.scrollfade;
    f.mesname = s.mesname;
    f.mode = s.mode;
    f.bgname = s.bgname;
    f.flags = s.flags;
    f.comcount = s.comcount;
    f.comhover = s.comhover;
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
    return true;
}

}  // namespace game
