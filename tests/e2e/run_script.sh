#!/usr/bin/env bash
# ./run.sh without a display says so and starts the game under Xvfb, where it keeps running.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
out=$(mktemp)
XDG_CONFIG_HOME=$(mktemp -d)  # the player's settings are neither read nor changed
export XDG_CONFIG_HOME
trap 'rm -f "$out"; rm -rf "$XDG_CONFIG_HOME"' EXIT
rc=0
timeout 20 "$VELMORA_SOURCE/run.sh" >"$out" 2>&1 || rc=$?
grep -q "no display found" "$out" || fail "run.sh did not say it uses Xvfb: $(tail -5 "$out")"
[[ $rc == 124 ]] || fail "the game did not keep running under run.sh (exit $rc): $(tail -5 "$out")"
echo "run.sh: ok"
