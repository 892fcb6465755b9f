"""The .ans files as a viewer or a board shows them: decoded from code page
437 and fed to pyte, compared with what the door sends its caller; their
size against the baud budget, and their SAUCE record read field by field."""

import datetime
import math
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import pyte

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "door"))
from door_harness import INTRO, WAIT_SECONDS, BbsScreen, DoorRun  # noqa: E402
from door_harness import stream_faults as door_stream_faults  # noqa: E402

RECORDER = os.environ["INTRO_RECORD_BINARY"]
KEY_FRAME = 400
# The door's pictures a second and the refresh rate in graphics mode.
PICTURES_PER_SECOND = 35
REFRESH_HZ = 70.086
# The start-up fade's 44 refreshes in the text mode; after the key the
# graphics mode's 64 steps of fade-out.
TEXT_FADE_REFRESHES = 44
FADE_OUT_FRAMES = 64
CREDIT_ROWS = ["Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
               "               2 GigZ OnLinE 24h AdAy"]
SAUCE_DATE_EPOCH = 1262304000  # 2010-01-01

# The door's sequences (cursor position, forward, colours, clear, the
# cursor hidden and shown); the idle time's hidden cursor may carry
# leading zeros.
ALLOWED = re.compile(rb"\x1b\[(?:(\d+);(\d+)H|\d*C|[0-9;]*m|2J|\?0*25[lh])")
IDLE = re.compile(rb"(?:\x1b\[\?0*25l)+")


def split_sauce(data):
    """The body before the EOF byte, and the 128-byte record."""
    assert data[-129] == 0x1A, "no EOF byte before the record"
    return data[:-129], data[-128:]


def sauce_fields(record):
    """The SAUCE 00 record's fields by name."""
    names = ["id", "version", "title", "author", "group", "date", "file_size", "data_type", "file_type",
             "tinfo1", "tinfo2", "tinfo3", "tinfo4", "comments", "flags", "font"]
    values = struct.unpack("<5s2s35s20s20s8sIBBHHHHBB22s", record)
    return dict(zip(names, values))


def stream_faults(body, columns, rows):
    """The door's checks, the idle filling's padded sequence allowed too."""
    return door_stream_faults(body, columns, rows, ALLOWED)


class Decoded:
    """A pyte screen fed code page 437 bytes."""

    def __init__(self, columns=80, rows=25):
        self.screen = BbsScreen(columns, rows)
        self.stream = pyte.Stream(self.screen)

    def feed(self, data):
        self.stream.feed(data.decode("cp437"))
        return self

    def cells(self):
        """Every cell as (character, foreground, bold, background, blink); a
        space as its background alone, black where nothing has set one
        (pyte's erasing leaves cells it never held)."""
        def seen(c):
            background = "black" if c.bg == "default" else c.bg
            return (" ", None, None, background, c.italics) if c.data == " " else (c.data, c.fg, c.bold, c.bg, c.italics)
        return [[seen(line[x]) for x in range(self.screen.columns)]
                for line in (self.screen.buffer[y] for y in range(self.screen.lines))]

    def cursor(self):
        return self.screen.cursor.y, self.screen.cursor.x, self.screen.cursor.hidden


def run(args, env=None, check=True):
    environment = dict(os.environ, SOURCE_DATE_EPOCH=str(SAUCE_DATE_EPOCH), **(env or {}))
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        environment.pop(name, None)
    result = subprocess.run(args, capture_output=True, timeout=WAIT_SECONDS, env=environment)
    if check:
        assert result.returncode == 0, result.stderr.decode()
    return result


def door_screen(args, columns=80, rows=25):
    """The door caller's screen with `args`: at its pause, or at the end."""
    door = DoorRun(["--door"] + args, kind="pipes", columns=columns, rows=rows)
    try:
        if "--pause-after" in args:
            while door.pump(1.0):
                pass
            decoded = Decoded(columns, rows).feed(door.data)
            door.type(b"x")
        door.finish()
        if "--pause-after" not in args:
            decoded = Decoded(columns, rows).feed(door.data)
        return decoded
    finally:
        door.close()


class AnsiTestCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def record(self, name, *options, program=INTRO):
        """The file `intro --record NAME OPTIONS` writes, and what it said."""
        args = [program] + (["--record"] if program == INTRO else []) + [self.path(name)] + list(options)
        result = run(args)
        with open(self.path(name), "rb") as f:
            return f.read(), result.stdout.decode()


class AnsiMationTest(AnsiTestCase):
    """The recording as a viewer printing it at its baud rate shows it."""

    def run_seconds(self, key_after):
        """The run on the virtual clock, to the refresh: the text fade, the
        frames to the key and the fade-out; the program ends within one
        more refresh."""
        return (TEXT_FADE_REFRESHES + key_after + FADE_OUT_FRAMES) / REFRESH_HZ

    def test_paced_for_its_baud_it_ends_with_the_door_credits(self):
        door_end = door_screen(["--key-after", str(KEY_FRAME)])
        for baud in (38400, 2400):
            with self.subTest(baud=baud):
                data, said = self.record("ad.ans", "--key-after", str(KEY_FRAME), "--baud", str(baud),
                                         program=RECORDER)
                body, _ = split_sauce(data)
                self.assertEqual(stream_faults(body, 80, 25), [])
                decoded = Decoded().feed(body)
                self.assertEqual(decoded.cells(), door_end.cells())
                self.assertEqual(decoded.cursor(), (4, 0, False))
                self.assertEqual([decoded.screen.display[r].rstrip() for r in range(4)], CREDIT_ROWS)
                # The closing screen starts once the link has carried the run,
                # to within a refresh and the bytes too few for any idle
                # filling: the file plays in real time.
                closing = closing_start(body)
                rate = baud / 10
                seconds = self.run_seconds(KEY_FRAME)
                self.assertLessEqual(abs(closing / rate - seconds), 1.5 / REFRESH_HZ + 6 / rate, said)
                # Its size: the run's length at the rate, plus the closing
                # screen, a few hundred bytes.
                closing_screen = len(body) - closing
                self.assertLess(closing_screen, 400)
                self.assertLessEqual(len(body), math.ceil((seconds + 1 / REFRESH_HZ) * rate) + closing_screen)

    def test_the_intro_command_writes_the_default_run_at_38400(self):
        data, said = self.record("ad.ans")
        body, record = split_sauce(data)
        self.assertRegex(said, r"^wrote .*ad\.ans \(12\.4\d s at 38400 baud, \d+ bytes, \d+ pictures, 80x25\)\n$")
        seconds = self.run_seconds(766)
        closing_screen = len(body) - closing_start(body)
        self.assertLessEqual(len(body), math.ceil((seconds + 1 / REFRESH_HZ) * 3840) + closing_screen)
        self.assertGreater(len(body), seconds * 3840 * 0.99)
        self.assertEqual([Decoded().feed(body).screen.display[r].rstrip() for r in range(4)], CREDIT_ROWS)
        self.assertEqual(sauce_fields(record)["file_size"], len(body))

    def test_a_made_intro_credit_lines_end_it(self):
        credits = self.path("credits.txt")
        with open(credits, "w", encoding="utf-8") as f:
            f.write("\u2554\u2550 My board \u2550\u2557\nCall me\n   24h\n")
        data, _ = self.record("made.ans", "--key-after", "0", "--credits", credits)
        body, _ = split_sauce(data)
        self.assertEqual([Decoded().feed(body).screen.display[r].rstrip() for r in range(4)],
                         ["\u2554\u2550 My board \u2550\u2557", "", "Call me", "   24h"])

    def test_a_break_and_a_heap_failure_end_it_as_the_door_ends(self):
        # (options, exit status): the first closing line and ^C; the graphics
        # screen with the run-time's message under it, one CR LF.
        for options, status in ((["--break-after", "100"], 255), (["--no-heap"], 203)):
            with self.subTest(options=options):
                result = run([INTRO, "--record", self.path("e.ans")] + options, check=False)
                self.assertEqual(result.returncode, status, result.stderr.decode())
                with open(self.path("e.ans"), "rb") as f:
                    body, _ = split_sauce(f.read())
                self.assertEqual(stream_faults(body, 80, 25), [])
                self.assertNotIn(b"\r\r", body)
                self.assertEqual(Decoded().feed(body).cells(), door_screen(options).cells())

    def test_a_signal_stops_it_with_nothing_written(self):
        # A run of hours, stopped a second in as a recording is.
        process = subprocess.Popen([INTRO, "--record", self.path("long.ans"), "--key-after", "2000000"],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        time.sleep(1.0)
        process.send_signal(signal.SIGTERM)
        out, err = process.communicate(timeout=WAIT_SECONDS)
        self.assertEqual(process.returncode, 128 + signal.SIGTERM)
        self.assertEqual(err.decode().splitlines(),
                         [f"intro: recording of {self.path('long.ans')} stopped by SIGTERM; nothing written"])
        self.assertEqual(out, b"")
        self.assertEqual(os.listdir(self.folder.name), [])

    def test_its_pictures_are_the_door_frames_at_their_moments(self):
        # Fast enough for every picture to go whole: between two runs of the
        # idle filling, one picture, shown from its moment on.
        baud = 4_000_000
        data, _ = self.record("fast.ans", "--key-after", str(KEY_FRAME), "--baud", str(baud), program=RECORDER)
        body, _ = split_sauce(data)
        decoded = Decoded()
        shown = []  # (seconds, cells) after each picture
        position = 0
        for idle in IDLE.finditer(body):
            if idle.start() > position:
                decoded.feed(body[position:idle.start()])
                shown.append((position / (baud / 10), decoded.cells()))
            position = idle.end()
        self.assertGreater(len(shown), PICTURES_PER_SECOND * 6)
        for frames in ((150, 151), (300, 301)):
            found = []
            for frame in frames:
                door = door_screen(["--key-after", str(KEY_FRAME), "--pause-after", str(frame)]).cells()
                moment = (TEXT_FADE_REFRESHES + frame + 1) / REFRESH_HZ
                found += [frame for seconds, cells in shown
                          if cells == door and abs(seconds - moment) <= 1.5 / REFRESH_HZ]
            # The door's pictures come every other refresh: one of two
            # frames in a row is shown.
            self.assertEqual(len(found), 1, (frames, found))


def closing_start(body):
    """Where the closing screen starts: colours reset, the screen cleared."""
    return body.rindex(b"\x1b[0m\x1b[2J")


class SauceTest(AnsiTestCase):
    def test_the_record_field_by_field(self):
        date = datetime.datetime.fromtimestamp(SAUCE_DATE_EPOCH, datetime.timezone.utc).strftime("%Y%m%d").encode()
        cases = [
            ([], 80, 25, 0, b"", b"", b""),
            (["--title", "Vorlynx \u2551 2 GigZ", "--author", "Ravlok", "--group", "Kyr \u00e9", "--ice-colors",
              "--columns", "100", "--rows", "40"], 100, 40, 1, b"Vorlynx \xba 2 GigZ", b"Ravlok", b"Kyr \x82"),
        ]
        for (options, columns, rows, ice, title, author, group), program in zip(cases, (INTRO, RECORDER)):
            with self.subTest(options=options):
                data, _ = self.record("s.ans", "--key-after", "0", *options, program=program)
                body, record = split_sauce(data)
                fields = sauce_fields(record)
                self.assertEqual(fields["id"], b"SAUCE")
                self.assertEqual(fields["version"], b"00")
                self.assertEqual(fields["title"], title.ljust(35, b" "))
                self.assertEqual(fields["author"], author.ljust(20, b" "))
                self.assertEqual(fields["group"], group.ljust(20, b" "))
                self.assertEqual(fields["date"], date)
                self.assertEqual(fields["file_size"], len(body))
                self.assertEqual((fields["data_type"], fields["file_type"]), (1, 1))  # character, ANSi
                self.assertEqual((fields["tinfo1"], fields["tinfo2"], fields["tinfo3"], fields["tinfo4"]),
                                 (columns, rows, 0, 0))
                self.assertEqual(fields["comments"], 0)
                # iCE colour, 9-pixel letter spacing, the 4:3 monitor's aspect.
                self.assertEqual(fields["flags"], ice | 0b100 | 0b1000)
                self.assertEqual(fields["font"], b"IBM VGA".ljust(22, b"\0"))
                self.assertNotIn(b"\x1a", body)

    def test_options_refused_in_one_line_with_nothing_written(self):
        r, a, p = self.path("r.ans"), self.path("r.mp4"), self.path("r.png")
        cases = [
            ([RECORDER, r, "--title", "x" * 36], "--title"),
            ([INTRO, "--record", r, "--author", "\u20ac"], "--author"),
            ([INTRO, "--headless", "--shot", "5:" + r, "--group", "g" * 21], "--group"),
            # Only an .ans takes them, and it takes none of the pictures' options.
            ([INTRO, "--record", a, "--baud", "2400"], "--baud"),
            ([INTRO, "--headless", "--shot", "5:" + p, "--ice-colors"], "--ice-colors"),
            ([INTRO, "--record", r, "--scale", "2"], "--scale"),
            ([INTRO, "--record", r, "--fps", "30"], "--fps"),
        ]
        for args, option in cases:
            with self.subTest(args=args[1:]):
                result = run(args, check=False)
                self.assertEqual(result.returncode, 2)
                lines = result.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1)
                self.assertIn(option, lines[0])
                self.assertEqual(os.listdir(self.folder.name), [])


class StillTest(AnsiTestCase):
    def test_a_shot_is_the_door_paused_frame(self):
        cases = [([], 80, 25), (["--ice-colors"], 80, 25), (["--square-cells", "--columns", "100", "--rows", "40"], 100, 40)]
        for options, columns, rows in cases:
            with self.subTest(options=options):
                run([INTRO, "--headless", "--key-after", str(KEY_FRAME), "--shot", f"150:{self.path('s.ans')}",
                     "--text-shot", self.path("c.ans"), "--title", "Vorlynx"] + options)
                with open(self.path("s.ans"), "rb") as f:
                    body, record = split_sauce(f.read())
                self.assertEqual(stream_faults(body, columns, rows), [])
                door = door_screen(["--key-after", str(KEY_FRAME), "--pause-after", "150"] + options, columns, rows)
                self.assertEqual(Decoded(columns, rows).feed(body).cells(), door.cells())
                fields = sauce_fields(record)
                self.assertEqual(fields["flags"] & 1, 1 if "--ice-colors" in options else 0)
                self.assertEqual((fields["tinfo1"], fields["tinfo2"], fields["title"].rstrip()),
                                 (columns, rows, b"Vorlynx"))
                with open(self.path("c.ans"), "rb") as f:
                    closing, _ = split_sauce(f.read())
                end = door_screen(["--key-after", str(KEY_FRAME)] + options, columns, rows)
                decoded = Decoded(columns, rows).feed(closing)
                self.assertEqual(decoded.cells(), end.cells())
                self.assertEqual(decoded.cursor()[:2], (4, 0))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[1:])
