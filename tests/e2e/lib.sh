# Shared helpers for the end-to-end scripts (sourced, not run as a test).
# VELMORA_BUILD and VELMORA_SOURCE come from CTest.
set -euo pipefail
DRIVE="$VELMORA_BUILD/tools/drive/velmora-drive"

# A scratch folder with the game's data, as the working directory.
scratch() {
  SCRATCH=$(mktemp -d)
  trap 'rm -rf "$SCRATCH"' EXIT
  cp -r "$VELMORA_SOURCE/data/." "$SCRATCH/"
  cd "$SCRATCH"
}

# drive <<< "commands": runs the driver and prints its output.
drive() { "$DRIVE"; }

# json_get JSON EXPR: evaluates a Python expression on the parsed state `s`.
json_get() { python3 -c 'import json,sys; s=json.loads(sys.argv[1]); print(eval(sys.argv[2]))' "$1" "$2"; }

fail() { echo "FAIL: $*" >&2; exit 1; }
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected '$2', got '$1'"; }
