#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# ./run.sh without a display says so and starts the game under Xvfb, where it keeps running.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record
out=$(mktemp)
XDG_CONFIG_HOME=$(mktemp -d)  # the player's settings are neither read nor changed
export XDG_CONFIG_HOME
trap 'rm -f "$out"; rm -rf "$XDG_CONFIG_HOME"' EXIT
"$VELMORA_SOURCE/run.sh" >"$out" 2>&1 &
pid=$!
# run.sh looks at the packages and the build first, which takes a while on a busy machine; the
# test's clock starts when it says it starts the game.
for ((i = 0; i < 600; i++)); do
  grep -q "no display found" "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
grep -q "no display found" "$out" || { kill "$pid" 2>/dev/null; fail "run.sh did not say it uses Xvfb: $(tail -5 "$out")"; }
sleep 10
rc=0
kill -0 "$pid" 2>/dev/null || { wait "$pid" || rc=$?; fail "the game did not keep running under run.sh (exit $rc): $(tail -5 "$out")"; }
kill -TERM "$pid"
wait "$pid" || rc=$?
[[ $rc == 143 ]] || fail "run.sh did not end with the game on TERM (exit $rc): $(tail -5 "$out")"
echo "run.sh: ok"
