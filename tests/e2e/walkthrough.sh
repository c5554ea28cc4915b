# The whole game from start-up to the closing window, played by clicks and keys through
# velmora-drive, with a screenshot at each chapter and at the end (kept in $VELMORA_SHOTS when
# that names a folder).
source "$(dirname "$0")/lib.sh"
scratch

python3 - "$DRIVE" "$SCRATCH" <<'EOF'
import json, os, subprocess, sys

drive, scratch = sys.argv[1], sys.argv[2]
game = subprocess.Popen([drive], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
shots = []

def fail(why):
    print("FAIL:", why, file=sys.stderr)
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

def shot(name):
    path = os.path.join(scratch, name)
    send("shot " + path)
    state()  # the shot is written before the state comes back
    if not os.path.getsize(path) > 0:
        fail("no screenshot " + path)
    shots.append(path)

def read_on(what):
    """Pages through a conversation (clicks and, every other page, the Enter key)."""
    for n in range(200):
        s = state()
        if s["mode"] != "mes" or s["closed"]:
            return s
        send("key enter" if n % 2 else "click 300 180")
        send("wait 20")
    fail("the conversation %s does not end" % what)

def talk(x, y, script):
    click(x, y)
    s = state()
    if s["mesname"] != script:
        fail("a click at %d,%d started %r, not %s" % (x, y, s["mesname"], script))
    return read_on(script)

def go(arrow, place):
    points = {"u": (300, 35), "r": (565, 180), "d": (300, 325), "l": (35, 180)}
    click(*points[arrow])
    s = state()
    if s["placeno"] != place:
        fail("arrow %s led to place %d, not %d" % (arrow, s["placeno"], place))
    return s

def narrate(chapter):
    """Presses the command button (or q while a caption rises) until action mode."""
    for n in range(600):
        s = state()
        if s["mode"] != "story":
            return s
        if control(s, "Comf1")["visible"]:
            click(60, 338)
        else:
            send("key q" if n % 5 == 0 else "wait 100")
    fail("chapter %d does not end" % chapter)

def expect(s, **want):
    for k, v in want.items():
        got = s["flags"][int(k[4:]) - 1] if k.startswith("flag") else s[k]
        if got != v:
            fail("%s is %r, expected %r (place %d)" % (k, got, v, s["placeno"]))

# Title: a click starts the game.
send("wait 1500")
click(300, 180)
s = state()
expect(s, mode="story", storyno=2)
send("wait 600")
shot("chapter2.png")
s = narrate(2)
expect(s, mode="koudou", placeno=1, flag1=1)

# The desert edge, the gate, the market, the well, the pool.
s = talk(400, 241, "ppl11"); expect(s, flag1=3)
go("u", 2); go("u", 3)
talk(221, 267, "ppl31")
go("l", 4)
s = talk(364, 249, "ppl41"); expect(s, flag12=1)
go("l", 5)
s = talk(270, 241, "ppl51"); expect(s, flag4=2)  # the keeper sees the bookmark at once
s = talk(270, 241, "ppl51"); expect(s, flag4=2)
go("u", 6)
talk(502, 234, "ppl61"); talk(337, 236, "ppl62")
go("l", 7)
talk(286, 295, "ppl71"); talk(326, 268, "ppl72"); talk(221, 267, "ppl73")
go("l", 8)
s = talk(249, 285, "ppl81"); expect(s, flag10=1)

# Into memory.
click(300, 35)
s = state(); expect(s, mode="story", storyno=3, placeno=9)
send("wait 600")
shot("chapter3.png")
s = narrate(3); expect(s, mode="koudou", placeno=5, flag11=1)
s = talk(270, 241, "ppl51"); expect(s, flag11=2)
s = talk(270, 241, "ppl51"); expect(s, flag11=3)
go("r", 4); go("r", 3)
talk(497, 274, "ppl32")
go("d", 2)
s = talk(309, 290, "ppl21"); expect(s, flag13=2, placeno=2)

# Into the book.
click(300, 35)
s = state(); expect(s, mode="story", storyno=4, placeno=10)
send("wait 600")
shot("chapter4.png")
s = narrate(4); expect(s, mode="koudou", placeno=4, flag14=1)
talk(364, 249, "ppl41")
s = state(); expect(s, mode="story", storyno=5, placeno=11)
shot("chapter5.png")
s = narrate(5); expect(s, mode="koudou", placeno=11, flag15=1, bgname="bg306")

# The last page.
s = talk(316, 43, "obj111"); expect(s, placeno=12, flag15=2)
s = talk(157, 118, "ppl121"); expect(s, flag16=1)
go("l", 13)
talk(413, 284, "ppl132")
s = talk(334, 235, "ppl131"); expect(s, placeno=14, flag17=1, mode="koudou")
click(40, 40)
for n in range(200):
    s = state()
    if s["mesname"] == "obj141" and s["mode"] == "mes" and not s["mesbusy"] and s["mesline"] == 7:
        break
    send("key space")
    send("wait 20")
else:
    fail("the last page never came")
shot("end.png")
send("key enter")
s = state()
if not s["closed"]:
    fail("the window did not close after the last page")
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
