// The rising narration caption. (Filled in with the script engine.)
#include "game/Unit1.h"

void TForm1::create_scrollcaption(const std::string&) {}
void TForm1::fadeout_scrollcaption() {}
void TForm1::clear_scrollcaption() {}
void TForm1::scrolltimerTimer() {}
