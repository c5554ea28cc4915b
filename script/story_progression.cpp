// The narrated chapters, step by step. (Filled in with the story.)
#include "game/Unit1.h"

void TForm1::advance_story_setting() {}
void TForm1::advance_story() { ++storystep; }
