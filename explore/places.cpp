// The place table and scene composition. (Filled in with the world.)
#include "game/Unit1.h"

void TForm1::showplace() {}
void TForm1::clearplace() {}
void TForm1::showppl(int, const std::string&, int, int) {}
void TForm1::showobj(int, const std::string&, int, int) {}
void TForm1::showmove() {}
void TForm1::clearmove() {}
