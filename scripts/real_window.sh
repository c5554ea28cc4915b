# SPDX-License-Identifier: MIT
# Helpers for the scripts that run the real window under Xvfb (sourced, not run); they start
# their X server with scripts/xvfb.sh, which this file sources.
#   game_display NAME [SCREEN]
#                    starts a private Xvfb (exits with status 2, naming the script NAME, when it
#                    does not), makes TMP a scratch folder holding the game's settings folder (the
#                    player's settings are neither read nor changed), sends sound to SDL's dummy
#                    driver unless SDL_AUDIODRIVER names another, and when the script ends stops
#                    the game whose pid is in GAME, then the server, and removes TMP.
#   focus_window     waits for the window titled Velmora and gives it the keyboard (no window
#                    manager does); sets WID, empty when no window came.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

game_display() {
  GAME="" TMP=$(mktemp -d)
  trap '[[ -n $GAME ]] && kill "$GAME" 2>/dev/null || true; stop_xvfb; rm -rf "$TMP"' EXIT
  start_xvfb "${2:-}" || { echo "$1: Xvfb did not start" >&2; exit 2; }
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_CONFIG_HOME="$TMP/config"
}

focus_window() {
  # SDL may make its window again while it sets up drawing, so the first one found can be gone
  # by the time it is focused: look again until one takes the focus.
  WID=""
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Velmora$' 2>/dev/null | head -1 || true)
    [[ -n $WID ]] && xdotool windowfocus --sync "$WID" 2>/dev/null && return 0
    WID=""
    sleep 0.1
  done
  return 1
}
