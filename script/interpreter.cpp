// The script interpreter. (Filled in with the script engine.)
#include "game/Unit1.h"

void TForm1::clickmes() {}
