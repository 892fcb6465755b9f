"""The terminal host on a pseudo-terminal: what it draws, how it ends, and
that the terminal is always left as it was found."""

import os
import re
import select
import signal
import subprocess
import time
import unittest

import terminal_harness
from terminal_harness import HALF_BLOCK, INTRO, PtyIntro, expected_cells, headless_shot

PAUSE_FRAME = 150  # well into the animation, after the fade-in's 65 frames
KEY_FRAME = 400
BLOCKS_TRUECOLOUR = ["--terminal", "--graphics", "blocks", "--colors", "truecolor"]
CREDITS = (b"\x1b[34mIntro C0Ded By : Ravlok Of Kyr\x1b[0m\r\n\r\n"
           b"\x1b[97mCall Vorrlynx  ( K4LiX MemBa BoREd )\x1b[0m\r\n"
           b"               \x1b[97m2 GigZ OnLinE 24h AdAy\x1b[0m\r\n")


def colour_kinds(raw):
    """Which kinds of colour the SGR sequences in `raw` set."""
    kinds = set()
    for parameters in re.findall(rb"\x1b\[([0-9;]*)m", raw):
        numbers = [int(n) for n in parameters.split(b";") if n]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n in (38, 48):
                kinds.add("24-bit" if numbers[i + 1] == 2 else "256")
                i += 5 if numbers[i + 1] == 2 else 3
                continue
            if 30 <= n <= 37 or 40 <= n <= 47 or 90 <= n <= 97 or 100 <= n <= 107:
                kinds.add("16")
            i += 1
    return kinds


class PtyTestCase(unittest.TestCase):
    def start(self, args, **kwargs):
        intro = PtyIntro(args, **kwargs)
        self.addCleanup(intro.close)
        return intro

    def assert_restored(self, intro):
        self.assertEqual(intro.settings_now(), intro.settings_before, "terminal settings not restored")
        tail = intro.raw.rsplit(b"\x1b[?2026l", 1)[-1]
        for mark in (b"\x1b[0m", b"\x1b[?25h", b"\x1b[?1049l"):
            self.assertTrue(mark in tail, "not restored after the last picture: %r" % mark)


class PictureTest(PtyTestCase):
    shot = None

    @classmethod
    def setUpClass(cls):
        cls.shot = headless_shot(PAUSE_FRAME, KEY_FRAME)

    def paused(self, columns, rows):
        intro = self.start(BLOCKS_TRUECOLOUR + ["--key-after", str(KEY_FRAME), "--pause-after", str(PAUSE_FRAME)],
                           columns=columns, rows=rows)
        return intro

    def assert_shows_shot(self, intro, columns, rows):
        expected = expected_cells(self.shot, columns, rows)
        intro.wait_for(lambda: not intro.cells_differing(expected))
        self.assertEqual(intro.cells_differing(expected)[:5], [])
        # Nothing but the picture: every other cell blank.
        for row in range(rows):
            for column in range(columns):
                if (row, column) not in expected:
                    self.assertEqual(intro.screen.buffer[row][column].data, " ", (row, column))

    def test_the_paused_frame_is_the_area_average_of_the_headless_shot_and_a_key_ends_it(self):
        intro = self.paused(100, 40)
        self.assert_shows_shot(intro, 100, 40)
        intro.type(b" ")
        self.assertEqual(intro.finish(), 0, intro.stderr)
        self.assertEqual(intro.after_main_screen(), CREDITS)
        self.assert_restored(intro)

    def test_a_resize_lays_the_picture_out_again(self):
        intro = self.paused(100, 40)
        self.assert_shows_shot(intro, 100, 40)
        intro.resize(61, 19)
        self.assert_shows_shot(intro, 61, 19)
        intro.resize(150, 30)
        self.assert_shows_shot(intro, 150, 30)

    def test_only_changed_cells_are_sent(self):
        intro = self.paused(100, 40)
        self.assert_shows_shot(intro, 100, 40)
        frames = intro.raw.split(b"\x1b[?2026h")[1:]
        self.assertGreater(len(frames), 50)
        # Between two pictures of the animation only the black band's
        # scroller and balls change, never the logo and banner.
        last = frames[-1].split(b"\x1b[?2026l")[0]
        self.assertFalse(b"\x1b[2J" in last, "a full redraw")
        self.assertLess(last.count(HALF_BLOCK.encode()), 100 * 40 // 2)
        for frame in frames:
            self.assertTrue(frame.endswith(b"\x1b[?2026l") or b"\x1b[?2026l" in frame)


class EndingTest(PtyTestCase):
    def test_ctrl_c_is_ctrl_break(self):
        intro = self.start(BLOCKS_TRUECOLOUR)
        self.assertTrue(intro.wait_for(lambda: HALF_BLOCK in intro.screen.display[20]))
        intro.type(b"\x03")
        self.assertEqual(intro.finish(), 255, intro.stderr)
        self.assertEqual(intro.after_main_screen(),
                         b"\x1b[34mIntro C0Ded By : Ravlok Of Kyr\x1b[0m\r\n\x1b[34m^C\x1b[0m\r\n")
        self.assert_restored(intro)

    def test_sigint_is_ctrl_break_too(self):
        intro = self.start(BLOCKS_TRUECOLOUR)
        self.assertTrue(intro.wait_for(lambda: HALF_BLOCK in intro.screen.display[20]))
        intro.process.send_signal(signal.SIGINT)
        self.assertEqual(intro.finish(), 255, intro.stderr)
        self.assertIn(b"^C", intro.after_main_screen())
        self.assert_restored(intro)

    def test_sigterm_sighup_and_sigpipe_restore_the_terminal_and_end_by_the_signal(self):
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE):
            with self.subTest(signal=sig.name):
                intro = self.start(BLOCKS_TRUECOLOUR)
                self.assertTrue(intro.wait_for(lambda: HALF_BLOCK in intro.screen.display[20]))
                intro.process.send_signal(sig)
                self.assertEqual(intro.finish(), -sig)
                self.assert_restored(intro)
                self.assertEqual(intro.after_main_screen(), b"")


class ChoiceTest(PtyTestCase):
    def finished_run(self, args, **kwargs):
        intro = self.start(args + ["--key-after", "80"], use_pyte=False, **kwargs)
        self.assertEqual(intro.finish(), 0, intro.stderr)
        return intro.raw

    def test_colour_codes_follow_the_terminal_or_the_option(self):
        cases = [
            ({"COLORTERM": "truecolor"}, [], {"24-bit"}),
            ({"COLORTERM": "24bit"}, [], {"24-bit"}),
            ({}, [], {"256"}),
            ({"TERM": "linux", "COLORTERM": "truecolor"}, [], {"16"}),
            ({"COLORTERM": "truecolor"}, ["--colors", "256"], {"256"}),
            ({}, ["--colors", "16"], {"16"}),
        ]
        for env, options, kinds in cases:
            with self.subTest(env=env, options=options):
                raw = self.finished_run(["--terminal", "--graphics", "blocks"] + options, env=env)
                self.assertEqual(colour_kinds(raw.rsplit(b"\x1b[?1049l", 1)[0]), kinds)

    def test_sixel_where_the_terminal_reports_it(self):
        cases = [
            ("answers with sixel", {}, b"\x1b[?62;4;22c", [], True),
            ("answers without", {}, b"\x1b[?62;22c", [], False),
            ("does not answer", {}, None, [], False),
            ("inside tmux", {"TMUX": "/tmp/x,1,0"}, b"\x1b[?62;4c", [], False),
            ("forced blocks", {}, b"\x1b[?62;4c", ["--graphics", "blocks"], False),
            ("forced sixel", {}, None, ["--graphics", "sixel"], True),
        ]
        for name, env, answer, options, sixel in cases:
            with self.subTest(name):
                raw = self.finished_run(["--terminal"] + options, env=env, answer_attributes=answer)
                self.assertEqual(b"\x1bP0;1;0q\"1;1;320;200" in raw, sixel, "sixel images")
                self.assertEqual(HALF_BLOCK.encode() in raw, not sixel, "half blocks")

    def test_the_main_command_plays_in_the_terminal_without_a_display(self):
        intro = self.start([])
        self.assertTrue(intro.wait_for(lambda: HALF_BLOCK in intro.screen.display[20]))
        intro.type(b"q")
        self.assertEqual(intro.finish(), 0, intro.stderr)
        self.assertEqual(intro.after_main_screen(), CREDITS)
        self.assertEqual(os.listdir(intro.folder.name), [], "recorded instead")

    def test_nothing_of_the_picture_goes_to_standard_output_that_is_not_a_terminal(self):
        run = subprocess.run([INTRO, "--terminal", "--key-after", "80"], capture_output=True, timeout=60,
                             stdin=subprocess.DEVNULL)
        self.assertEqual(run.returncode, 3)
        self.assertEqual(run.stdout, b"")
        self.assertIn(b"terminal", run.stderr)

    def test_outside_utf8_the_picture_is_whole_cells_of_colour_and_no_stray_bytes(self):
        intro = self.start(BLOCKS_TRUECOLOUR + ["--key-after", str(KEY_FRAME), "--pause-after", str(PAUSE_FRAME)],
                           env={"LC_ALL": "C"})
        # 100 x 40 cells: the picture is 100 wide, 37 high, from row 1.
        self.assertTrue(intro.wait_for(lambda: len({intro.screen.buffer[20][c].bg for c in range(100)}) > 4))
        row = [intro.screen.buffer[20][c] for c in range(100)]
        self.assertEqual({c.data for c in row}, {" "})
        self.assertFalse(any(b >= 0x80 for b in intro.raw), "a byte outside ASCII")
        intro.type(b" ")
        self.assertEqual(intro.finish(), 0, intro.stderr)
        self.assert_restored(intro)

    def test_a_terminal_without_cursor_addressing_or_colours_is_refused_in_one_line(self):
        for term in ("dumb", "vt100"):
            with self.subTest(term=term):
                intro = self.start(["--terminal", "--key-after", "80"], env={"TERM": term}, use_pyte=False)
                self.assertEqual(intro.finish(), 3)
                self.assertEqual(intro.stderr.count("\n"), 1, intro.stderr)
                self.assertIn("TERM=" + term, intro.stderr)
                self.assertEqual(intro.raw, b"", "nothing drawn")

    def test_by_default_a_dumb_terminal_is_as_none_and_the_run_is_recorded(self):
        # The choice is all this test is after: once the recording has said
        # so it is stopped, which leaves no file (a whole default run takes
        # minutes under an emulator).
        intro = self.start([], env={"TERM": "dumb"}, use_pyte=False)
        said = b""
        deadline = time.monotonic() + terminal_harness.WAIT_SECONDS
        while b"\n" not in said and time.monotonic() < deadline:
            ready, _, _ = select.select([intro.process.stderr], [], [], 0.1)
            if ready:
                said += os.read(intro.process.stderr.fileno(), 4096)
        self.assertIn(b"recording the run to intro.mp4", said)
        intro.process.send_signal(signal.SIGTERM)
        # Ended by the signal: by the recorder's own handler, or before it
        # was installed.
        self.assertIn(intro.finish(), (128 + signal.SIGTERM, -signal.SIGTERM), said + intro.stderr.encode())
        self.assertEqual(os.listdir(intro.folder.name), [])

    def test_bad_options_are_refused(self):
        for options in (["--graphics", "ascii"], ["--colors", "8"], ["--fps", "0"], ["--fps", "71"],
                        ["--pause-after", "0"], ["--shot", "5:x.png"]):
            with self.subTest(options=options):
                run = subprocess.run([INTRO, "--terminal"] + options, capture_output=True, timeout=60)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"")


if __name__ == "__main__":
    unittest.main()
