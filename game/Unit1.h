// SPDX-License-Identifier: MIT
// TForm1: the game's one window. It owns every control, every field of game state and the
// music player; every game operation is one of its methods, working through its fields.
//
// The methods are spread over folders by concern:
//   game/      the window, start-up and the title (Unit1.cpp), modes (modes.cpp), pictures and
//              sound effects (assets.cpp), the command bar and input routing (command_bar.cpp)
//   script/    script texts and page selection, the interpreter, story progression
//   explore/   the place table and scene composition, clicks on icons and arrows
//   effects/   the rising narration caption
//   music/     music control
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game_fields.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace midi {
class TMidiPlayV;
}
namespace plat {
struct SoundEffect;
}

// Frees the music player; defined with the music control, which knows the player.
struct MidiPlayerDeleter {
    void operator()(midi::TMidiPlayV* p) const;
};

class TForm1 : public plat::Form {
public:
    TForm1();
    ~TForm1() override;

    // ---- Controls, in creation order (the initial stacking order, bottom first) ----
    plat::Image* Chara;
    plat::Label* Clicklabel;
    plat::Label* Meswin;
    plat::Image* Bg;
    plat::Image* Comf2;
    plat::Image* Comf3;
    plat::Image* Comf4;
    plat::Label* Com2;
    plat::Label* Com3;
    plat::Label* Com4;
    std::array<plat::Image*, 7> obj{};  // obj[1] .. obj[6]
    std::array<plat::Image*, 7> ppl{};  // ppl[1] .. ppl[6]
    plat::Image* Move_u;
    plat::Image* Move_r;
    plat::Image* Move_l;
    plat::Image* Move_d;
    plat::Image* meswin_f;
    plat::Label* scrollcaption_s;
    plat::Label* scrollcaption;
    plat::Label* scrollcaption_f;
    plat::Label* Com1;
    plat::Image* Comf1;
    plat::Label* Pagecursor;
    plat::Memo* Memo1;
    std::unique_ptr<plat::Timer> scrolltimer;
    std::unique_ptr<plat::Timer> titletimer;
    std::unique_ptr<plat::Timer> comtimer;
    std::unique_ptr<plat::Timer> miditimer;

    // ---- Game state ----
    std::unique_ptr<midi::TMidiPlayV, MidiPlayerDeleter> midiplay;
    // The rest, with what each may hold, is listed once in game/game_fields.h.
    VELMORA_GAME_FIELDS(VELMORA_FIELD_MEMBER)

    // ---- Around the game: what a player's settings and the menu reach ----
    // The pause per typing step: the pace the game was made for (a 1 ms pause on a 16 ms
    // clock), unless the player chose another.
    static constexpr std::uint32_t kTypingPauseMs = 16;
    std::uint32_t typingpause = kTypingPauseMs;
    // What cmdbuttonmenu (the key a) asks for, when anything around the game listens.
    std::function<void()> OnMenu;
    // What cmdbutton2 (the key w) asks for on the title: going on from the last save.
    std::function<void()> OnContinue;
    bool paused = false;
    bool midipaused = false;  // the music was playing when the game was paused
    // Each page as it is about to be shown, for what listens around the game (the history of
    // what was read, skipping what was read). A page is known by its script and the number of
    // the line that made it; its text is its display lines (Shift-JIS) joined by line feeds.
    struct Page {
        std::string script;
        std::int32_t line = 0;
        std::string text;
        bool caption = false;  // a rising narration caption, not typed
        bool ends = false;     // it ends the conversation (its text is never seen)
    };
    std::function<void(const Page&)> OnPage;
    // The page being shown goes at once: typed whole, or its caption at rest where it would
    // stop. Cleared before each page; OnPage, or anything later while the page is typed, sets it.
    bool hurrypage = false;

    // The five sound effects: the WAV files as read, and what the audio output plays.
    struct Effect {
        std::string file;
        std::vector<unsigned char> data;
        std::shared_ptr<const plat::SoundEffect> sound;
    };
    Effect se_sand, se_memory, se_book, se_walk, se_move;

    // ---- Window, start-up, title (game/Unit1.cpp) ----
    void FormCreate();
    void FormDestroy();
    void gameclose();
    void titletimerTimer();

    // ---- Modes and commands (game/modes.cpp) ----
    void gamestart();
    void mesmodeon();
    void mesmodeoff();
    void storymodeon();
    void koudouon();
    void cmdbutton1();
    void cmdbutton2();
    void cmdbutton3();
    void cmdbutton4();
    void cmdbuttonmenu();

    // ---- The pause (game/pause.cpp) ----
    // The game stands still, or goes on exactly where it stood: its timers, its music and a
    // page being typed.
    void pause(bool on);

    // ---- Pictures and sound effects (game/assets.cpp) ----
    void ImagefromRS(const std::string& control, const std::string& asset, const std::string& kind);
    void wavememory();
    // Begins, on threads of their own, what FormCreate reads first (the effects, the title's
    // picture), so that it is ready by the time the window has opened.
    static void loadAhead();
    // Plays an effect from memory without waiting; a new effect cuts the one still playing.
    void playeffect(const Effect& effect);

    // ---- Command bar and input routing (game/command_bar.cpp) ----
    void showcommand();
    void clearcommand();
    void ComMouseMove(plat::Control* Sender);
    void ComMouseLeave(plat::Control* Sender);
    void Com1Click();
    void Com2Click();
    void Com3Click();
    void Com4Click();
    void comtimerTimer();
    void FormKeyPress(char Key);
    void ClicklabelClick();
    void MeswinClick();
    void BgClick();

    // ---- Script texts and page selection (script/script_text.cpp) ----
    void messagestart();
    void readstory(std::string& line);

    // ---- The interpreter (script/interpreter.cpp) ----
    void clickmes();

    // ---- Story progression (script/story_progression.cpp) ----
    void advance_story_setting();
    void advance_story();

    // ---- Places (explore/places.cpp) ----
    void showplace();
    void clearplace();
    void showppl(int slot, const std::string& picture, int left, int top);
    void showobj(int slot, const std::string& picture, int left, int top);
    void placeUnreadableIcon(plat::Image* icon, int left, int top);
    void showmove();
    void clearmove();

    // ---- Clicks on icons and arrows (explore/clicks.cpp) ----
    void MoveClick(plat::Control* Sender);
    void ObjClick(plat::Control* Sender);
    void PplClick(plat::Control* Sender);
    void MoveMouseMove(plat::Control* Sender);
    void MoveMouseLeave(plat::Control* Sender);

    // ---- The narration caption (effects/scrollcaption.cpp) ----
    void create_scrollcaption(const std::string& text);
    void fadeout_scrollcaption();
    void clear_scrollcaption();
    void scrolltimerTimer();
    // The caption just created, at once where its rise would stop, its copy behind it.
    void settle_scrollcaption();

    // ---- Music control (music/music_control.cpp) ----
    void playmidi(const std::string& name);
    void midifadein();
    void midifadeout();
    void stopmidi();
    void miditimerTimer();
    // The music stands still during the pause, and goes on from where it stood.
    void pausemidi();
    void resumemidi();
    // The player's master volume and whether it plays (0 and false without a player).
    int musicVolume() const;
    bool musicPlaying() const;

    // The picture control with this name (Bg, Chara, obj1, ppl3, Move_u, ...) or nullptr.
    plat::Image* imageNamed(const std::string& name) const;
};
