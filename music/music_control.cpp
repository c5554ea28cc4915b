// SPDX-License-Identifier: MIT
// The game's side of the music: the title music from files/1.mid, its fade-in over the title
// and its fade-out when the game starts, one volume step per tick of miditimer (80 ms).
#include "cli/i18n.h"
#include "game/Unit1.h"
#include "midi/midi_play_v.h"
#include "platform/app.h"

void MidiPlayerDeleter::operator()(midi::TMidiPlayV* p) const { delete p; }

void TForm1::playmidi(const std::string& name) {
    const std::string path = "files/" + name + ".mid";
    midiplay->LoadFile(path);
    // A damaged song plays what could be read; the player is told what was lost.
    for (const std::string& w : midiplay->LoadWarnings) plat::app().reportError(path + ": " + w);
    midiplay->PlayDevices.Add(-1, 1);  // the MIDI mapper serves port 0
    midiname = name;
    midiplay->Open();
    midiplay->SetPosition(0);
    midiplay->SetVolume(127);
    midiplay->Chase(true);
    midiplay->Start();
}

void TForm1::midifadein() {
    midiplay->SetVolume(0);
    miditimer->setEnabled(true);
    midifade = 1;
}

void TForm1::midifadeout() {
    miditimer->setEnabled(true);
    midifade = 2;
}

void TForm1::stopmidi() {
    midifade = 0;
    miditimer->setEnabled(false);
    if (midiplay && midiplay->Playing) {
        midiplay->Stop();
        midiplay->Close();
    }
}

void TForm1::miditimerTimer() {
    if (!midiplay) return;
    // What went wrong on the player's own thread is reported here, on the interface thread.
    for (const std::string& e : midiplay->TakeTickErrors()) plat::app().reportError(_("Music: ") + e);
    if (midifade == 1) {
        if (midiplay->Volume < 127) midiplay->SetVolume(midiplay->Volume + 1);
    } else if (midifade == 2) {
        if (midiplay->Volume > 0) midiplay->SetVolume(midiplay->Volume - 1);
        if (midiplay->Volume <= 0) stopmidi();
    }
}

int TForm1::musicVolume() const { return midiplay ? static_cast<int>(midiplay->Volume) : 0; }
bool TForm1::musicPlaying() const { return midiplay && midiplay->Playing; }

void TForm1::pausemidi() {
    if (!midiplay || !midiplay->Playing) return;
    // Stopping silences the notes sounding and keeps the position.
    midiplay->Stop();
    midipaused = true;
}

void TForm1::resumemidi() {
    if (!midipaused) return;
    midipaused = false;
    // A window closed during the pause plays no more.
    if (!closed()) midiplay->Start();
}
