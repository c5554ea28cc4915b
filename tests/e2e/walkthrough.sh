# SPDX-License-Identifier: MIT
# The whole game from start-up to the closing window, played through velmora-drive by the
# steps of tests/support/walkthrough.steps (which the in-process fault and soak tests play too),
# with a screenshot at each chapter and at the end (kept in $VELMORA_SHOTS when that names a
# folder). Any error the game reports fails the walkthrough.
source "$(dirname "$0")/lib.sh"
scratch

python3 - "$DRIVE" "$SCRATCH" "$VELMORA_SOURCE/tests/support/walkthrough.steps" <<'EOF'
import json, os, subprocess, sys

drive, scratch, steps = sys.argv[1], sys.argv[2], sys.argv[3]
game = subprocess.Popen([drive], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
shots = []

where = steps

def fail(why):
    print("FAIL: %s: %s" % (where, why), file=sys.stderr)
    game.kill()
    sys.exit(1)

def send(line):
    game.stdin.write(line + "\n")

def state():
    send("state")
    while True:
        line = game.stdout.readline()
        if not line:
            fail("velmora-drive ended early")
        if line.startswith("{"):
            s = json.loads(line)
            if s["errors"]:
                fail("the game reported: %s" % s["errors"])
            return s
        if line.startswith("error:"):
            fail(line.strip())

def control(s, name):
    return next(c for c in s["controls"] if c["name"] == name)

def click(x, y):
    send("click %d %d" % (x, y))
    send("wait 20")

def key(name):
    send("key " + name)
    send("wait 20")

def shot(name):
    path = os.path.join(scratch, name)
    send("shot " + path)
    state()  # the shot is written before the state comes back
    if not os.path.getsize(path) > 0:
        fail("no screenshot " + path)
    shots.append(path)

def talk(x, y, script):
    """A click on an icon, then its pages (clicks and, every other page, the Enter key)."""
    click(x, y)
    s = state()
    if s["mesname"] != script:
        fail("a click at %d,%d started %r, not %s" % (x, y, s["mesname"], script))
    for n in range(200):
        s = state()
        if s["mode"] != "mes" or s["closed"]:
            return
        if n % 2:
            key("enter")
        else:
            click(300, 180)
    fail("the conversation %s does not end" % script)

def go(arrow, place):
    points = {"u": (300, 35), "r": (565, 180), "d": (300, 325), "l": (35, 180)}
    if arrow not in points:
        fail("no arrow " + arrow)
    click(*points[arrow])
    s = state()
    if s["placeno"] != place:
        fail("arrow %s led to place %d, not %d" % (arrow, s["placeno"], place))

def narrate(chapter):
    """Presses the command button (or q while a caption rises) until action mode."""
    for n in range(600):
        s = state()
        if s["mode"] != "story":
            return
        if control(s, "Comf1")["visible"]:
            click(60, 338)
        elif n % 5 == 0:
            key("q")
        else:
            send("wait 100")
    fail("chapter %d does not end" % chapter)

def page(script, line):
    for n in range(200):
        s = state()
        if s["mesname"] == script and s["mode"] == "mes" and not s["mesbusy"] and s["mesline"] == line:
            return
        key("space")
    fail("line %d of %s never came" % (line, script))

def expect(pairs):
    s = state()
    for pair in pairs:
        name, eq, want = pair.partition("=")
        if not eq:
            fail("expect wants NAME=VALUE, not " + pair)
        if name.startswith("flag") and name[4:].isdigit() and 1 <= int(name[4:]) <= 50:
            got = s["flags"][int(name[4:]) - 1]
        elif name in s:
            got = s[name]
        else:
            fail("no state named " + name)
        shown = str(got).lower() if isinstance(got, bool) else str(got)
        if shown != want:
            fail("%s is %s, expected %s" % (name, shown, want))

def step(words):
    verb, args = words[0], words[1:]
    try:
        if verb == "wait" and len(args) == 1:
            return send("wait %d" % int(args[0]))
        if verb == "click" and len(args) == 2:
            return click(int(args[0]), int(args[1]))
        if verb == "key" and len(args) == 1 and args[0] in ("enter", "space", "q"):
            return key(args[0])
        if verb == "talk" and len(args) == 3:
            return talk(int(args[0]), int(args[1]), args[2])
        if verb == "go" and len(args) == 2:
            return go(args[0], int(args[1]))
        if verb == "narrate" and len(args) == 1:
            return narrate(int(args[0]))
        if verb == "page" and len(args) == 2:
            return page(args[0], int(args[1]))
        if verb == "shot" and len(args) == 1:
            return shot(args[0])
        if verb == "expect" and args:
            return expect(args)
    except ValueError:
        pass
    fail("cannot read this step")

with open(steps, encoding="utf-8") as f:
    for n, line in enumerate(f, 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        where = '%s:%d "%s"' % (os.path.basename(steps), n, line.strip())
        step(words)

send("quit")
game.stdin.close()
if game.wait(timeout=60) != 0:
    fail("velmora-drive exited with %d" % game.returncode)
print("walkthrough: %d screenshots: %s" % (len(shots), ", ".join(os.path.basename(p) for p in shots)))
EOF

if [[ -n "${VELMORA_SHOTS:-}" ]]; then
  mkdir -p "$VELMORA_SHOTS"
  cp "$SCRATCH"/*.png "$VELMORA_SHOTS"/
fi
