# Helpers for the scripts that run the real window under Xvfb (sourced, not run).
#   start_xvfb DIR   starts Xvfb on a display it picks itself (its number is written to
#                    DIR/display); sets XVFB to its pid and exports DISPLAY. False if it fails.
#   focus_window     waits for the window titled Velmora and gives it the keyboard (no window
#                    manager does); sets WID, empty when no window came.

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
  XVFB=$!
  for _ in $(seq 100); do (($(wc -l <"$1/display") > 0)) && break; sleep 0.1; done
  (($(wc -l <"$1/display") > 0)) || return 1
  export DISPLAY=":$(head -1 "$1/display")"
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
