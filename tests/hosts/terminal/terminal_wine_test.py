"""The Windows build's terminal host under wine, started from a Unix
terminal: a tmux pane on a private server. Wine's console (8.0) takes the
virtual-terminal mode but keeps escape sequences as text, handing them on to
the pane, which draws them; the host writes so that they reach it whole.
INTRO_BINARY runs intro.exe under wine; INTRO_WINE_RUN runs any Windows
program there, INTRO_EXE is intro.exe's own path."""

import os
import shlex
import subprocess
import unittest

from terminal_harness import HALF_BLOCK, INTRO, WAIT_SECONDS, expected_cells, headless_shot
from terminal_tmux_test import COLUMNS, KEY_FRAME, PAUSE_FRAME, ROWS, TmuxTestCase, parse_capture

WINE_RUN = os.environ["INTRO_WINE_RUN"]


def windows_path(path):
    """As cmd names it: the Unix root is drive Z:."""
    return "Z:" + path.replace("/", "\\")


INTRO_EXE = windows_path(os.environ["INTRO_EXE"])
CONSOLE_STATE = windows_path(os.environ["INTRO_CONSOLE_STATE"])
CREDITS = ["Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
           "               2 GigZ OnLinE 24h AdAy"]


def text_lines(text):
    return ["".join(c for c, _, _ in row).rstrip() for row in parse_capture(text)]


class WineConsoleTest(TmuxTestCase):
    def start(self, options, command=None):
        # Wine's console leaves the pane's ISIG on: Ctrl+C is a SIGINT to the
        # pane's processes, which wine hands to the console's handler. bash,
        # unlike dash, carries on once its child has handled it.
        command = command or " ".join(shlex.quote(a) for a in [INTRO, "--terminal"] + options)
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
                  "bash -c " + shlex.quote(command + "; echo EXIT=$?; sleep 600"))

    def pane(self, field):
        return self.tmux("display", "-p", "-t", "0", "#{%s}" % field).strip()

    def test_the_console_shows_the_headless_shot_in_24_bit_colour_and_the_credits_after_a_key(self):
        # No --colors: a Windows console is taken to have 24-bit colour.
        expected = expected_cells(headless_shot(PAUSE_FRAME, KEY_FRAME), COLUMNS, ROWS)
        self.start(["--key-after", str(KEY_FRAME), "--pause-after", str(PAUSE_FRAME)])
        text = self.wait_for(lambda t: not self.wrong_cells(t, expected))
        self.assertEqual(self.wrong_cells(text, expected)[:5], [])
        self.assertEqual(self.pane("alternate_on"), "1")
        self.assertEqual(self.pane("cursor_flag"), "0")

        self.tmux("send-keys", "-t", "0", "Space")
        text = self.wait_for(lambda t: "EXIT=" in t)
        self.assertEqual(self.pane("alternate_on"), "0")
        self.assertEqual(self.pane("cursor_flag"), "1")
        lines = text_lines(text)
        start = lines.index(CREDITS[0])
        self.assertEqual(lines[start:start + 5], CREDITS + ["EXIT=0"])
        rows = parse_capture(text)
        self.assertEqual({fg for _, fg, _ in rows[start][:30]}, {34})      # blue
        self.assertEqual({fg for _, fg, _ in rows[start + 2][:36]}, {97})  # bright white
        self.assertNotIn(HALF_BLOCK, text)

    def test_intro_alone_plays_in_the_console_and_records_nothing(self):
        # Standard output a console is a terminal to the default choice.
        folder = self.folder.name
        self.start([], f"cd {shlex.quote(folder)} && {shlex.quote(INTRO)}")
        self.wait_for(lambda t: t.count(HALF_BLOCK) > 1000)
        self.tmux("send-keys", "-t", "0", "Space")
        text = self.wait_for(lambda t: "EXIT=" in t)
        lines = text_lines(text)
        start = lines.index(CREDITS[0])
        self.assertEqual(lines[start:start + 5], CREDITS + ["EXIT=0"])
        self.assertEqual(sorted(os.listdir(folder)), ["tmux.sock"])

    def test_ctrl_c_is_the_pcs_ctrl_break(self):
        self.start([])
        self.wait_for(lambda t: t.count(HALF_BLOCK) > 1000)
        self.tmux("send-keys", "-t", "0", "C-c")
        text = self.wait_for(lambda t: "EXIT=" in t)
        lines = text_lines(text)
        start = lines.index(CREDITS[0])
        self.assertEqual(lines[start:start + 3], [CREDITS[0], "^C", "EXIT=255"])
        self.assertEqual(self.pane("alternate_on"), "0")

    def test_the_consoles_code_page_modes_and_cursor_are_given_back(self):
        # Before and after, in the one console: UTF-8 (65001), the
        # virtual-terminal mode and no cursor while playing, the console's
        # own after.
        script = f"{CONSOLE_STATE} & {INTRO_EXE} --terminal --key-after 200 & {CONSOLE_STATE}"
        self.start([], " ".join(shlex.quote(a) for a in [WINE_RUN, "cmd", "/c", script]))
        text = self.wait_for(lambda t: "EXIT=" in t)
        states = [line for line in text_lines(text) if line.startswith("CONSOLE ")]
        self.assertEqual(len(states), 2, text)
        self.assertEqual(states[0], states[1])
        self.assertNotIn("code page 65001", states[1])
        self.assertIn(CREDITS[2], text_lines(text))


class NoConsoleTest(unittest.TestCase):
    def test_standard_output_not_a_console_is_refused_in_one_line_with_nothing_written(self):
        run = subprocess.run([INTRO, "--terminal"], stdin=subprocess.DEVNULL, capture_output=True,
                             timeout=WAIT_SECONDS)
        self.assertEqual(run.returncode, 3)
        self.assertEqual(run.stdout, b"")
        self.assertEqual(run.stderr, b"intro: --terminal needs standard output to be a terminal\n")


if __name__ == "__main__":
    unittest.main()
