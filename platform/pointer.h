// SPDX-License-Identifier: MIT
// The mouse pointer over the real window: the hand over what reacts to a click, the arrow
// elsewhere (SDL's system cursors).
#pragma once

namespace plat::pointer {

void showHand(bool hand);
// Frees the cursors made (before SDL's video goes).
void release();

}  // namespace plat::pointer
