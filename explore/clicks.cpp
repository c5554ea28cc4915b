// Clicks on people, objects and exit arrows. (Filled in with the world.)
#include "game/Unit1.h"

void TForm1::MoveClick(plat::Control*) {}
void TForm1::ObjClick(plat::Control*) {}
void TForm1::PplClick(plat::Control*) {}
void TForm1::MoveMouseMove(plat::Control*) {}
void TForm1::MoveMouseLeave(plat::Control*) {}
