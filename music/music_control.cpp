// The game's side of the music. (Filled in when the player lands.)
#include "game/Unit1.h"

void MidiPlayerDeleter::operator()(midi::TMidiPlayV*) const {}

void TForm1::playmidi(const std::string& name) { midiname = name; }
void TForm1::midifadein() { midifade = 1; }
void TForm1::midifadeout() { midifade = 2; }
void TForm1::stopmidi() {
    midifade = 0;
    miditimer->setEnabled(false);
}
void TForm1::miditimerTimer() {}
int TForm1::musicVolume() const { return 0; }
bool TForm1::musicPlaying() const { return false; }
