# Shared helpers for the end-to-end scripts (sourced, not run as a test).
# VELMORA_BUILD and VELMORA_SOURCE come from CTest.
set -euo pipefail
DRIVE="$VELMORA_BUILD/tools/drive/velmora-drive"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }

# at_exit "COMMAND": runs COMMAND when the script ends, the last registered first.
AT_EXIT=()
at_exit() { AT_EXIT+=("$1"); }
run_at_exit() {
  local i
  for ((i = ${#AT_EXIT[@]} - 1; i >= 0; i--)); do eval "${AT_EXIT[i]}" || true; done
}
trap run_at_exit EXIT

# A scratch folder with the game's data, as the working directory.
scratch() {
  SCRATCH=$(mktemp -d)
  at_exit 'rm -rf "$SCRATCH"'
  cp -r "$VELMORA_SOURCE/data/." "$SCRATCH/"
  cd "$SCRATCH"
}

# A private X server for this script, stopped when it ends; DISPLAY names it.
private_display() {
  start_xvfb "$@" || fail "no X server for the test"
  at_exit stop_xvfb
}

# drive <<< "commands": runs the driver and prints its output.
drive() { "$DRIVE"; }

# json_get JSON EXPR: evaluates a Python expression on the parsed state `s`.
json_get() { python3 -c 'import json,sys; s=json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"; }
