// Script texts by name and the choice of the starting page. (Filled in with the script engine.)
#include "game/Unit1.h"

void TForm1::messagestart() {}
void TForm1::readstory(std::string& line) { line.clear(); }
