"""The terminal host end to end inside tmux, on a private tmux server: what
the pane shows while playing, and what is left on it afterwards."""

import os
import re
import shlex
import signal
import subprocess
import tempfile
import time
import unittest

from terminal_harness import HALF_BLOCK, INTRO, WAIT_SECONDS, expected_cells, headless_shot

COLUMNS, ROWS = 90, 36
PAUSE_FRAME, KEY_FRAME = 120, 400


def parse_capture(text):
    """capture-pane -p -e -N output as rows of (character, fg, bg); colours
    as 'rrggbb', a palette number or None for the default. tmux sends only
    changes, from one line to the next as well."""
    rows = []
    fg = bg = None
    for line in text.split("\n"):
        row = []
        for sgr, char in re.findall(r"\x1b\[([0-9;:]*)m|(.)", line):
            if char:
                row.append((char, fg, bg))
                continue
            numbers = [int(n) for n in re.split("[;:]", sgr) if n] or [0]
            i = 0
            while i < len(numbers):
                n = numbers[i]
                if n == 0:
                    fg = bg = None
                elif n in (38, 48) and numbers[i + 1] == 2:
                    colour = "%02x%02x%02x" % tuple(numbers[i + 2:i + 5])
                    fg, bg = (colour, bg) if n == 38 else (fg, colour)
                    i += 4
                elif n in (38, 48) and numbers[i + 1] == 5:
                    fg, bg = (numbers[i + 2], bg) if n == 38 else (fg, numbers[i + 2])
                    i += 2
                elif n == 39:
                    fg = None
                elif n == 49:
                    bg = None
                elif 30 <= n <= 37 or 90 <= n <= 97:
                    fg = n
                elif 40 <= n <= 47 or 100 <= n <= 107:
                    bg = n
                i += 1
        rows.append(row)
    return rows


class TmuxTestCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.socket = os.path.join(self.folder.name, "tmux.sock")
        self.addCleanup(lambda: subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True))

    def tmux(self, *args):
        env = {k: v for k, v in os.environ.items() if k not in ("TMUX", "DISPLAY", "WAYLAND_DISPLAY")}
        env["TERM"] = "xterm-256color"
        env["LC_ALL"] = "C.UTF-8"
        return subprocess.run(["tmux", "-S", self.socket] + list(args), capture_output=True, text=True,
                              check=True, timeout=30, env=env).stdout

    def start(self, options):
        command = " ".join(shlex.quote(a) for a in [INTRO, "--terminal"] + options)
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
                  "sh -c " + shlex.quote(command + "; echo EXIT=$?; sleep 600"))

    def capture(self):
        return self.tmux("capture-pane", "-p", "-e", "-N", "-t", "0")

    def wait_for(self, condition):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            text = self.capture()
            if condition(text):
                return text
            time.sleep(0.1)
        return self.capture()

    def wrong_cells(self, text, expected):
        rows = parse_capture(text)
        wrong = []
        for (row, column), (top, bottom) in expected.items():
            cell = rows[row][column] if row < len(rows) and column < len(rows[row]) else None
            if cell != (HALF_BLOCK, "%02x%02x%02x" % top, "%02x%02x%02x" % bottom):
                wrong.append(((row, column), cell))
        return wrong


class PaneTest(TmuxTestCase):
    def test_the_pane_shows_the_headless_shot_and_keeps_the_credits_after_a_key(self):
        expected = expected_cells(headless_shot(PAUSE_FRAME, KEY_FRAME), COLUMNS, ROWS)
        self.start(["--colors", "truecolor", "--key-after", str(KEY_FRAME), "--pause-after", str(PAUSE_FRAME)])
        text = self.wait_for(lambda t: not self.wrong_cells(t, expected))
        self.assertEqual(self.wrong_cells(text, expected)[:5], [])
        self.assertEqual(self.tmux("display", "-p", "-t", "0", "#{alternate_on}").strip(), "1")

        self.tmux("send-keys", "-t", "0", "Space")
        text = self.wait_for(lambda t: "EXIT=" in t)
        self.assertEqual(self.tmux("display", "-p", "-t", "0", "#{alternate_on}").strip(), "0")
        rows = parse_capture(text)
        lines = ["".join(c for c, _, _ in row).rstrip() for row in rows]
        start = lines.index("Intro C0Ded By : Ravlok Of Kyr")
        self.assertEqual(lines[start:start + 5], [
            "Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
            "               2 GigZ OnLinE 24h AdAy", "EXIT=0"])
        self.assertEqual({fg for _, fg, _ in rows[start][:30]}, {34})       # blue
        self.assertEqual({fg for _, fg, _ in rows[start + 2][:36]}, {97})   # bright white
        self.assertNotIn(HALF_BLOCK, text)

    def test_ctrl_c_ends_with_255_and_the_caret(self):
        self.start(["--colors", "256"])
        self.wait_for(lambda t: t.count(HALF_BLOCK) > 1000)
        self.tmux("send-keys", "-t", "0", "C-c")
        text = self.wait_for(lambda t: "EXIT=" in t)
        lines = [line.rstrip() for line in self.tmux("capture-pane", "-p", "-t", "0").split("\n")]
        start = lines.index("Intro C0Ded By : Ravlok Of Kyr")
        self.assertEqual(lines[start:start + 3], ["Intro C0Ded By : Ravlok Of Kyr", "^C", "EXIT=255"])
        self.assertEqual(self.tmux("display", "-p", "-t", "0", "#{alternate_on}").strip(), "0")


class JobControlTest(TmuxTestCase):
    """Stopped and continued from an interactive shell, as a user does."""

    def shell_child(self):
        shell = self.tmux("display", "-p", "-t", "0", "#{pane_pid}").strip()
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            with open(f"/proc/{shell}/task/{shell}/children") as children:
                pids = children.read().split()
            if pids:
                return int(pids[0])
            time.sleep(0.1)
        self.fail("the intro did not start")

    def pane(self, field):
        return self.tmux("display", "-p", "-t", "0", "#{%s}" % field).strip()

    def test_a_stop_gives_the_shell_its_terminal_and_fg_draws_the_picture_again_in_raw_mode(self):
        expected = expected_cells(headless_shot(PAUSE_FRAME, KEY_FRAME), COLUMNS, ROWS)
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
                  "env PS1='$ ' bash --norc --noprofile -i")
        command = " ".join(shlex.quote(a) for a in [INTRO, "--terminal", "--colors", "truecolor",
                                                     "--pause-after", str(PAUSE_FRAME)])
        self.tmux("send-keys", "-t", "0", "-l", command)
        self.tmux("send-keys", "-t", "0", "Enter")
        intro = self.shell_child()
        self.wait_for(lambda t: not self.wrong_cells(t, expected))
        self.assertEqual(self.pane("alternate_on"), "1")

        os.kill(intro, signal.SIGTSTP)
        text = self.wait_for(lambda t: "Stopped" in t)
        self.assertIn("Stopped", text)
        self.assertEqual(self.pane("alternate_on"), "0")
        self.assertEqual(self.pane("cursor_flag"), "1")
        self.assertNotIn(HALF_BLOCK, text)

        # Cooked mode would hold these until Enter and echo them.
        self.tmux("send-keys", "-t", "0", "-l", "fg")
        self.tmux("send-keys", "-t", "0", "Enter")
        text = self.wait_for(lambda t: not self.wrong_cells(t, expected))
        self.assertEqual(self.wrong_cells(text, expected)[:5], [])
        self.assertEqual(self.pane("alternate_on"), "1")
        self.tmux("send-keys", "-t", "0", "Space")  # ends the pause
        # The next key ends the intro once the animation has moved on.
        self.wait_for(lambda t: self.wrong_cells(t, expected))
        self.tmux("send-keys", "-t", "0", "Space")
        self.wait_for(lambda t: "Intro C0Ded By" in t.rsplit("$ fg", 1)[-1])
        self.tmux("send-keys", "-t", "0", "-l", "echo CODE=$?")
        self.tmux("send-keys", "-t", "0", "Enter")
        # The shell's answer on a line of its own, not the command echoed.
        text = self.wait_for(lambda t: "\nCODE=" in t.rsplit("$ fg", 1)[-1])
        self.assertIn("\nCODE=0", text.rsplit("$ fg", 1)[-1])
        self.assertEqual(self.pane("alternate_on"), "0")


if __name__ == "__main__":
    unittest.main()
