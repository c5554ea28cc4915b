#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The event loop's wait on the X server's connection, on a private X server: input from another
# client, an event already read by the X library and a wake-up from another thread each end it.
source "$(dirname "$0")/lib.sh"
scratch
private_display 800x600x24
VELMORA_TEST_DISPLAY=1 "$VELMORA_BUILD/tests/test_platform" --gtest_filter='WindowSystemWaitTest.*' \
  >"$SCRATCH/out.txt" 2>&1 || fail "the wait test failed: $(cat "$SCRATCH/out.txt")"
grep -q '^\[  PASSED  \] 3 tests' "$SCRATCH/out.txt" || fail "the wait test did not run: $(cat "$SCRATCH/out.txt")"
echo "window_wait: ok"
