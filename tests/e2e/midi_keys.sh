#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# velmora-midi play steered from a terminal (a pseudo-terminal here): space pauses and plays on,
# the right arrow moves on, q ends it; --loop plays again from the start; --out chooses the
# device over VELMORA_MIDI_OUT. The terminal is one key at a time while it plays and is given
# back as it was after q, Ctrl+C and SIGTERM.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=synth
python3 - "$VELMORA_BUILD/tools/midi/velmora-midi" <<'PY'
import fcntl, os, pty, re, signal, subprocess, sys, termios, threading, time

MIDI = sys.argv[1]

def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)

def write_song(path, beats):
    """A note on every beat (96 ticks, 500 ms), then the end of the track."""
    ev = bytes([0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0]) * beats + bytes([0x00, 0xFF, 0x2F, 0x00])
    with open(path, "wb") as f:
        f.write(b"MThd" + (6).to_bytes(4, "big") + (0).to_bytes(2, "big") + (1).to_bytes(2, "big") + (96).to_bytes(2, "big"))
        f.write(b"MTrk" + len(ev).to_bytes(4, "big") + ev)

write_song("long.mid", 60)   # 30 s
write_song("short.mid", 2)   # 1 s

class Play:
    def __init__(self, *args, log):
        self.log = log
        self.master, self.slave = pty.openpty()
        self.before = termios.tcgetattr(self.slave)
        env = dict(os.environ, VELMORA_MIDI_RECORD=log)
        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        self.p = subprocess.Popen([MIDI, "play", *args], stdin=self.slave, stdout=self.slave,
                                  stderr=self.slave, env=env, preexec_fn=own_terminal)
        self.out = b""
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 4096)
            except OSError:
                return
            if not data:
                return
            self.out += data

    def lflag(self):
        return termios.tcgetattr(self.slave)[3]

    def type(self, keys):
        os.write(self.master, keys)

    def notes(self):
        try:
            return open(self.log).read().count(" short 90 3C 64")
        except FileNotFoundError:
            return 0

    def time(self):
        """The song time on the last progress line."""
        found = re.findall(rb"\r\s*([0-9.]+) s of", self.out)
        return float(found[-1]) if found else -1.0

    def wait_for(self, what, cond, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if cond():
                return
            time.sleep(0.05)
        fail("%s (output: %r)" % (what, self.out[-300:]))

    def end(self, seconds=10):
        try:
            rc = self.p.wait(seconds)
        except subprocess.TimeoutExpired:
            self.p.kill()
            fail("velmora-midi did not end")
        time.sleep(0.1)
        after = termios.tcgetattr(self.slave)
        if after != self.before:
            fail("the terminal was not given back: lflag %o, was %o" % (after[3], self.before[3]))
        return rc

# space, the right arrow, q.
play = Play("--out", "record", "long.mid", log="long.log")
play.wait_for("the terminal is not one key at a time", lambda: not play.lflag() & (termios.ICANON | termios.ECHO))
play.wait_for("no notes on the recording device (--out record)", lambda: play.notes() >= 2)
play.type(b" ")
play.wait_for("no pause shown", lambda: b"paused" in play.out[-200:])
held = play.notes()
at = play.time()
time.sleep(1.2)
if play.notes() != held:
    fail("notes went on while paused")
if abs(play.time() - at) > 0.01:
    fail("the time went on while paused: %.1f, then %.1f" % (at, play.time()))
play.type(b" ")
play.wait_for("no notes after playing on", lambda: play.notes() > held)
before = play.time()
play.type(b"\x1b[C")
play.wait_for("the right arrow did not move 5 s on", lambda: play.time() >= before + 4.5)
play.type(b"q")
rc = play.end()
if rc != 0 or not play.out.rstrip().endswith(b"stopped"):
    fail("q: status %d, output ends %r" % (rc, play.out[-60:]))

# Ctrl+C from the terminal, and SIGTERM.
for how in ("ctrl-c", "term"):
    play = Play("--out", "record", "long.mid", log=how + ".log")
    play.wait_for("no notes", lambda: play.notes() >= 1)
    if how == "ctrl-c":
        play.type(b"\x03")
    else:
        play.p.send_signal(signal.SIGTERM)
    rc = play.end()
    if rc != 0 or not play.out.rstrip().endswith(b"stopped"):
        fail("%s: status %d, output ends %r" % (how, rc, play.out[-60:]))

# --loop: the one-second song comes round again.
play = Play("--loop", "--out", "record", "short.mid", log="loop.log")
play.wait_for("--loop did not play the song again", lambda: play.notes() >= 4)
play.type(b"q")
if play.end() != 0:
    fail("--loop: q did not end it cleanly")
print("midi_keys: ok")
PY
