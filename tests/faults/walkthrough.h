// The whole story played by clicks and keys on the headless game, in the same steps as
// tests/e2e/walkthrough.sh plays it through velmora-drive; the fault and soak tests need it in
// one process. Errors the game reports on the way are collected, not judged: each test says
// which it expects.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "support/headless_game.h"

namespace faults {

class Walkthrough {
public:
    explicit Walkthrough(testsupport::HeadlessGame& g) : g_(g), f_(*g) {}

    // Plays from the title to the window closing after the last page. Returns what went
    // wrong, or an empty string when the story was finished.
    std::string toEnd() {
        try {
            play();
            return "";
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }
    // Every error the game reported while playing.
    std::vector<std::string> errors;

private:
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error(why + " (mode " + f_.mode + ", place " + std::to_string(f_.placeno) + ", script " +
                                 f_.mesname + ")");
    }
    void wait(int ms) {
        g_.wait(static_cast<std::uint64_t>(ms));
        for (std::string& e : g_.errors()) errors.push_back(std::move(e));
    }
    void click(int x, int y) {
        g_.click(x, y);
        wait(20);
    }
    void key(char c) {
        f_.keyPress(c);
        wait(20);
    }
    void expectFlag(int n, int v) {
        if (f_.flags[n] != v)
            fail("flag " + std::to_string(n) + " is " + std::to_string(f_.flags[n]) + ", expected " + std::to_string(v));
    }
    void expectPlace(int p) {
        if (f_.placeno != p) fail("at place " + std::to_string(f_.placeno) + ", expected " + std::to_string(p));
    }
    void expectMode(const char* m) {
        if (f_.mode != m) fail(std::string("expected mode ") + m);
    }
    void readOn(const std::string& what) {
        for (int n = 0; n < 200; ++n) {
            if (f_.mode != "mes" || f_.closed()) return;
            if (n % 2) key('\r');
            else click(300, 180);
        }
        fail("the conversation " + what + " does not end");
    }
    void talk(int x, int y, const std::string& script) {
        click(x, y);
        if (f_.mesname != script) fail("a click at " + std::to_string(x) + "," + std::to_string(y) + " started " +
                                       f_.mesname + ", not " + script);
        readOn(script);
    }
    void go(char arrow, int place) {
        switch (arrow) {
            case 'u': click(300, 35); break;
            case 'r': click(565, 180); break;
            case 'd': click(300, 325); break;
            default: click(35, 180); break;
        }
        expectPlace(place);
    }
    void narrate(int chapter) {
        for (int n = 0; n < 600; ++n) {
            if (f_.mode != "story") return;
            if (f_.Comf1->visible()) click(60, 338);
            else if (n % 5 == 0) key('q');
            else wait(100);
        }
        fail("chapter " + std::to_string(chapter) + " does not end");
    }

    void play() {
        // Title: a click starts the game.
        wait(1500);
        click(300, 180);
        expectMode("story");
        wait(600);
        narrate(2);
        expectMode("koudou");
        expectPlace(1);
        // The desert edge, the gate, the market, the well, the pool.
        talk(400, 241, "ppl11");
        go('u', 2);
        go('u', 3);
        talk(221, 267, "ppl31");
        go('l', 4);
        talk(364, 249, "ppl41");
        go('l', 5);
        talk(270, 241, "ppl51");
        talk(270, 241, "ppl51");
        go('u', 6);
        talk(502, 234, "ppl61");
        talk(337, 236, "ppl62");
        go('l', 7);
        talk(286, 295, "ppl71");
        talk(326, 268, "ppl72");
        talk(221, 267, "ppl73");
        go('l', 8);
        talk(249, 285, "ppl81");
        expectFlag(10, 1);
        // Into memory.
        click(300, 35);
        expectMode("story");
        wait(600);
        narrate(3);
        expectPlace(5);
        talk(270, 241, "ppl51");
        talk(270, 241, "ppl51");
        go('r', 4);
        go('r', 3);
        talk(497, 274, "ppl32");
        go('d', 2);
        talk(309, 290, "ppl21");
        expectFlag(13, 2);
        // Into the book.
        click(300, 35);
        expectMode("story");
        wait(600);
        narrate(4);
        expectPlace(4);
        talk(364, 249, "ppl41");
        expectMode("story");
        narrate(5);
        expectPlace(11);
        // The last page.
        talk(316, 43, "obj111");
        expectPlace(12);
        talk(157, 118, "ppl121");
        go('l', 13);
        talk(413, 284, "ppl132");
        talk(334, 235, "ppl131");
        expectPlace(14);
        click(40, 40);
        for (int n = 0;; ++n) {
            if (f_.mesname == "obj141" && f_.mode == "mes" && !f_.mesbusy && f_.mesline == 7) break;
            if (n == 200) fail("the last page never came");
            key(' ');
        }
        key('\r');
        if (!f_.closed()) fail("the window did not close after the last page");
    }

    testsupport::HeadlessGame& g_;
    TForm1& f_;
};

}  // namespace faults
