# SPDX-License-Identifier: MIT
# A private X server for the scripts that need a display (sourced, not run). Xvfb picks a free
# display itself (-displayfd) and names it once it takes connections, so scripts started side
# by side never choose the same one, and nothing has to wait and poll for it.
# It never resets: an X server resets whenever its last client leaves, and turns away a client
# that connects meanwhile, so the short queries of a test (xdotool, xwininfo) racing a game
# that is still starting would leave the game without a display now and then.
#
#   start_xvfb [SCREEN]  starts Xvfb (SCREEN: 800x600x24 unless given), exports DISPLAY and sets
#                        XVFB_PID; on failure says why on stderr and returns 1
#   stop_xvfb            stops it (harmless when none runs)

start_xvfb() {
  local screen=${1:-800x600x24} dir n=""
  dir=$(mktemp -d) || return 1
  mkfifo "$dir/display" || { rm -rf "$dir"; return 1; }
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>"$dir/log" &
  XVFB_PID=$!
  # Opening the pipe waits for Xvfb to open its end; a server that dies first closes it.
  read -r -t 30 n <"$dir/display" || true
  if [[ ! $n =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start: $(tail -3 "$dir/log" 2>/dev/null)" >&2
    stop_xvfb
    rm -rf "$dir"
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=":$n"
}

stop_xvfb() {
  if [[ -n ${XVFB_PID:-} ]]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
