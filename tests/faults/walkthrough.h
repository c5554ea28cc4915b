// SPDX-License-Identifier: MIT
// The whole story played by clicks and keys on the headless game, step by step as
// tests/support/walkthrough.steps gives them (tests/e2e/walkthrough.sh plays the same steps
// through velmora-drive); the fault and soak tests need it in one process. Errors the game
// reports on the way are collected, not judged: each test says which it expects.
#pragma once
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/headless_game.h"

namespace faults {

// Plays a text file of steps against the running game and stops at the first step that does not go
// as written. toEnd calls play, which reads the file line by line and hands each verb to step;
// step parses the arguments and calls the method for that verb. Clicks and keys end in wait, which
// lets game time pass and gathers the reported errors, so a check that follows sees the state
// after the input has had 20 ms to act. A failed check throws through fail, and toEnd turns that
// into its returned text.
class Walkthrough {
  public:
    static constexpr const char* kSteps = VELMORA_SOURCE_DIR "/tests/support/walkthrough.steps";

    explicit Walkthrough(testsupport::HeadlessGame& g) : g_(g), f_(*g) {}

    // Plays from the title to the window closing after the last page. Returns what went
    // wrong, or an empty string when the story was finished.
    std::string toEnd() {
        // Only a runtime_error becomes the returned text; an exception of another type passes
        // through to the test. An empty result means that no step threw, whatever errors has
        // gathered.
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
    // Puts the current step and the game's state into the message. It does not return, which is
    // why field can end in a call to it without a value.
    [[noreturn]] void fail(const std::string& why) {
        throw std::runtime_error(where_ + ": " + why + " (mode " + f_.mode + ", place " +
                                 std::to_string(f_.placeno) + ", script " + f_.mesname + ")");
    }
    // The one place where errors grows: what the game reports after the last wait is not in it.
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
    // The state as the steps name it.
    std::string field(const std::string& name) {
        if (name == "mode") return f_.mode;
        if (name == "mesname") return f_.mesname;
        if (name == "bgname") return f_.bgname;
        if (name == "storyno") return std::to_string(f_.storyno);
        if (name == "placeno") return std::to_string(f_.placeno);
        if (name == "mesline") return std::to_string(f_.mesline);
        if (name == "closed") return f_.closed() ? "true" : "false";
        if (name.rfind("flag", 0) == 0) {
            // The number follows the four letters: flag12 reads flags[12]. Without digits atoi
            // gives 0, which is out of range like 51, and the name is refused below.
            const int n = std::atoi(name.c_str() + 4);
            if (n >= 1 && n <= 50) return std::to_string(f_.flags[static_cast<std::size_t>(n)]);
        }
        fail("no state named " + name);
    }
    void readOn(const std::string& what) {
        // Alternates a click and Enter, the click first, so both ways of turning a page are used.
        // The limit of 200 inputs keeps a conversation that never ends from hanging the test.
        for (int n = 0; n < 200; ++n) {
            if (f_.mode != "mes" || f_.closed()) return;
            if (n % 2)
                key('\r');
            else
                click(300, 180);
        }
        fail("the conversation " + what + " does not end");
    }
    void talk(int x, int y, const std::string& script) {
        click(x, y);
        // Compared before reading on, since a later script could change the name.
        if (f_.mesname != script)
            fail("a click at " + std::to_string(x) + "," + std::to_string(y) + " started " +
                 f_.mesname + ", not " + script);
        readOn(script);
    }
    void go(const std::string& arrow, int place) {
        if (arrow == "u")
            click(300, 35);
        else if (arrow == "r")
            click(565, 180);
        else if (arrow == "d")
            click(300, 325);
        else if (arrow == "l")
            click(35, 180);
        else
            fail("no arrow " + arrow);
        // The click has already waited, so placeno is read after the move; an arrow that did
        // nothing fails here too, unless the place is the one already shown.
        if (f_.placeno != place)
            fail("arrow " + arrow + " led to place " + std::to_string(f_.placeno) + ", not " +
                 std::to_string(place));
    }
    void narrate(int chapter) {
        for (int n = 0; n < 600; ++n) {
            if (f_.mode != "story") return;
            // A visible button is clicked. While it is hidden, every fifth turn presses q and the
            // others wait 100 ms, so five hidden turns take 4 x 100 + 20 = 420 ms.
            if (f_.Comf1->visible())
                click(60, 338);
            else if (n % 5 == 0)
                key('q');
            else
                wait(100);
        }
        fail("chapter " + std::to_string(chapter) + " does not end");
    }
    void page(const std::string& script, int line) {
        for (int n = 0; n < 200; ++n) {
            // The line must match exactly and the message must have finished: a line already
            // passed is not accepted, and the keys go on until the limit.
            if (f_.mesname == script && f_.mode == "mes" && !f_.mesbusy && f_.mesline == line)
                return;
            key(' ');
        }
        fail("line " + std::to_string(line) + " of " + script + " never came");
    }

    void step(const std::string& verb, std::istringstream& in) {
        int x = 0, y = 0;
        std::string word;
        // A verb whose arguments cannot be read matches none of these returns and reaches the
        // failure at the end.
        if (verb == "wait" && in >> x) return wait(x);
        if (verb == "click" && in >> x >> y) return click(x, y);
        if (verb == "key" && in >> word && (word == "enter" || word == "space" || word == "q"))
            return key(word == "enter" ? '\r' : word == "space" ? ' ' : 'q');
        if (verb == "talk" && in >> x >> y >> word) return talk(x, y, word);
        if (verb == "go" && in >> word >> x) return go(word, x);
        if (verb == "narrate" && in >> x) return narrate(x);
        if (verb == "page" && in >> word >> x) return page(word, x);
        if (verb == "shot") return;  // no screen in process
        if (verb == "expect") {
            bool any = false;
            while (in >> word) {
                const auto eq = word.find('=');
                // Splits at the first equals sign, so "bgname=" expects an empty name. Values are
                // compared as text and cannot hold spaces.
                if (eq == std::string::npos) fail("expect wants NAME=VALUE, not " + word);
                const std::string got = field(word.substr(0, eq)), want = word.substr(eq + 1);
                if (got != want) fail(word.substr(0, eq) + " is " + got + ", expected " + want);
                any = true;
            }
            // An expect without a single pair checks nothing, so it counts as unreadable.
            if (any) return;
        }
        fail("cannot read this step");
    }

    void play() {
        std::ifstream file(kSteps);
        // Thrown directly because where_ is still empty before the first step.
        if (!file) throw std::runtime_error(std::string("cannot read ") + kSteps);
        std::string line;
        // Counts blank and comment lines too, so the number in a message is the line in the file.
        for (int n = 1; std::getline(file, line); ++n) {
            std::istringstream in(line);
            std::string verb;
            if (!(in >> verb) || verb[0] == '#') continue;
            // Set before the step runs, so that fail names the step being played.
            where_ = "walkthrough.steps:" + std::to_string(n) + " \"" + line + "\"";
            step(verb, in);
        }
    }

    // Both references are borrowed: the game must outlive this object.
    testsupport::HeadlessGame& g_;
    TForm1& f_;
    std::string where_;
};

}  // namespace faults
