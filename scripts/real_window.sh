# Helpers for the scripts that steer the real window under Xvfb (sourced, not run); they start
# their X server with scripts/xvfb.sh, which this file sources.
#   focus_window     waits for the window titled Velmora and gives it the keyboard (no window
#                    manager does); sets WID, empty when no window came.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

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
