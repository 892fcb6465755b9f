"""The door host as a board's caller meets it: on a socketpair, on pipes,
through a DOOR32.SYS naming an inherited socket, and end to end over
loopback with socat listening and Debian's telnet client calling."""

import fcntl
import os
import pty
import re
import select
import signal
import socket
import subprocess
import tempfile
import time
import unittest

from door_harness import (HALF_BLOCK, INTRO, WAIT_SECONDS, CallerScreen, DoorRun, PtyIntro, door32_text,
                          expected_bbs_cells, four_by_four_cells, headless_shot, stream_faults)

PAUSE_FRAME = 150
KEY_FRAME = 400
CREDIT_ROWS = ["Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
               "               2 GigZ OnLinE 24h AdAy"]


class DoorTestCase(unittest.TestCase):
    def start(self, args, **kwargs):
        run = DoorRun(args, **kwargs)
        self.addCleanup(run.close)
        return run

    def assert_clean_stream(self, run, columns=80, rows=25):
        self.assertEqual(stream_faults(run.data, columns, rows), [])

    def assert_credits(self, run):
        """The closing screen's three lines in blue and bright white, the cursor under them."""
        self.assertEqual([run.row(r) for r in range(5)], CREDIT_ROWS + [""])
        first, third = run.screen.buffer[0][0], run.screen.buffer[2][0]
        self.assertEqual((first.fg, first.bold, first.bg), ("blue", False, "black"))
        self.assertEqual((third.fg, third.bold, third.bg), ("white", True, "black"))
        self.assertEqual((run.screen.cursor.y, run.screen.cursor.x), (4, 0))
        self.assertFalse(run.screen.cursor.hidden)


class PictureTest(DoorTestCase):
    """The paused frame, cell for cell, is the 16-colour area average of the headless shot."""

    shot = None

    @classmethod
    def setUpClass(cls):
        cls.shot = headless_shot(PAUSE_FRAME, KEY_FRAME)

    def differing(self, run, expected):
        wrong = []
        for (row, column), want in expected.items():
            char = run.screen.buffer[row][column]
            got = (char.fg, char.bold, char.bg, char.italics)
            if char.data != HALF_BLOCK or got != want:
                wrong.append(((row, column), char.data, got, want))
        return wrong

    def check_paused_frame(self, kind, options, columns, rows, ice, expected):
        run = self.start(["--door", "--key-after", str(KEY_FRAME), "--pause-after", str(PAUSE_FRAME)] + options,
                         kind=kind, columns=columns, rows=rows)
        run.wait_for(lambda: not self.differing(run, expected))
        self.assertEqual(self.differing(run, expected)[:3], [])
        blank = [(r, c) for r in range(rows) for c in range(columns)
                 if (r, c) not in expected and run.screen.buffer[r][c].data != " "]
        self.assertEqual(blank[:3], [])
        if not ice:
            self.assertFalse(any(char.italics for line in run.screen.buffer.values() for char in line.values()))
        run.type(b"x")
        self.assertEqual(run.finish(), 0)
        self.assert_clean_stream(run, columns, rows)
        self.assertEqual([run.row(r) for r in range(rows) if run.row(r)][:3], [CREDIT_ROWS[0]] + CREDIT_ROWS[2:])
        # Telnet on a socket: character mode asked for, nothing else.
        self.assertEqual(run.peer.commands, [b"\xff\xfb\x01", b"\xff\xfb\x03"] if kind == "socket" else [])

    def test_by_default_every_half_cell_is_four_by_four_pixels(self):
        # The whole 80x50 half-cell grid, as a VGA shows 80x25, but the
        # bottom-right cell, which a DOS terminal would scroll at.
        expected = expected_bbs_cells(self.shot, 80, 25, False, cells=four_by_four_cells(self.shot))
        self.assertEqual(len(expected), 80 * 25 - 1)
        self.check_paused_frame("socket", [], 80, 25, False, expected)

    def test_bright_backgrounds_on_pipes(self):
        self.check_paused_frame("pipes", ["--ice-colors"], 80, 25, True, expected_bbs_cells(self.shot, 80, 25, True))

    def test_a_larger_screen_has_the_area_average_over_its_own_cells(self):
        expected = expected_bbs_cells(self.shot, 100, 40, False)
        self.assertEqual(len({column for _, column in expected}), 100)
        self.check_paused_frame("socket", ["--columns", "100", "--rows", "40"], 100, 40, False, expected)

    def test_square_cells_keep_four_by_three_in_a_smaller_area(self):
        expected = expected_bbs_cells(self.shot, 80, 25, False, square=True)
        self.assertEqual((len({column for _, column in expected}), len({row for row, _ in expected})), (66, 24))
        self.check_paused_frame("socket", ["--square-cells"], 80, 25, False, expected)


class CodePageTest(DoorTestCase):
    """The operator's own credit lines, box drawing and accents, reach the
    caller as the closing screen's code page 437 bytes."""

    # The no-break space is code page 437's FFh, which telnet doubles.
    LINES = ["Caf\u00e9 \u2554\u2550\u2557 na\u00efve \u00bd", "\u2502 \u03b1\u00df\u00a0\u2591\u2592\u2593 \u2588\u2502",
             "   \u255a\u2550\u255d \u00c7a va? \u20a7 \u00ab\u00bb"]

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.credits = os.path.join(folder.name, "credits.txt")
        with open(self.credits, "w", encoding="utf-8") as f:
            f.write("\n".join(self.LINES) + "\n")
        shot = os.path.join(folder.name, "closing.txt")
        subprocess.run([INTRO, "--headless", "--key-after", "0", "--credits", self.credits, "--text-shot", shot],
                       check=True, capture_output=True, timeout=WAIT_SECONDS)
        with open(shot, encoding="utf-8") as f:
            self.closing = f.read().split("\n")[:25]

    def test_the_caller_sees_the_closing_screen_cell_for_cell(self):
        for kind in ("socket", "pipes"):
            with self.subTest(kind=kind):
                run = self.start(["--door", "--key-after", "1", "--credits", self.credits], kind=kind)
                self.assertEqual(run.finish(), 0)
                self.assert_clean_stream(run)
                shown = ["".join(run.screen.buffer[r][c].data for c in range(80)) for r in range(25)]
                self.assertEqual(shown, [line.ljust(80) for line in self.closing])
                colours = {(r, run.screen.buffer[r][c].fg, run.screen.buffer[r][c].bold)
                           for r in (0, 2, 3) for c in range(len(self.closing[r])) if self.closing[r][c] != " "}
                self.assertEqual(colours, {(0, "blue", False), (2, "white", True), (3, "white", True)})
                self.assertEqual((run.screen.cursor.y, run.screen.cursor.x), (4, 0))

    def test_an_ascii_caller_gets_the_nearest_ascii_and_the_log_says_so(self):
        run = self.start(["--door", "--credits", self.credits], kind="dropfile", door32_lines={10: "0"})
        self.assertEqual(run.finish(), 0)
        self.assertEqual(run.raw.decode("ascii").split("\r\n"),
                         ["Cafe +=+ naive ?", "", "| aB ### #|", "   +=+ Ca va? P <>", ""])
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
        self.assertIn("22 characters sent as their nearest ASCII", run.stderr)


class EndingTest(DoorTestCase):
    def test_a_key_in_real_time_ends_it_with_the_credits(self):
        for kind in ("socket", "pipes"):
            with self.subTest(kind=kind):
                run = self.start(["--door"], kind=kind)
                self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
                run.type(b"\r\x00" if kind == "socket" else b" ")
                self.assertEqual(run.finish(), 0)
                self.assert_clean_stream(run)
                self.assert_credits(run)
                self.assertNotIn(b"\x1b[?1049", run.raw)

    def test_on_a_pty_keys_come_at_once_and_the_settings_are_restored(self):
        # As a board that runs its doors on a pty of its own: raw input, so
        # a key needs no Enter; the pty as it was afterwards.
        intro = PtyIntro(["--door"], columns=80, rows=25, use_pyte=False)
        self.addCleanup(intro.close)
        self.assertTrue(intro.wait_for(lambda: b"\xdf" in intro.raw))
        intro.type(b"x")
        self.assertEqual(intro.finish(), 0)
        self.assertEqual(intro.settings_now(), intro.settings_before)
        self.assertIn(b"2 GigZ OnLinE", intro.raw)

    def test_a_pty_hung_up_ends_it_with_6(self):
        intro = PtyIntro(["--door"], columns=80, rows=25, use_pyte=False)
        self.addCleanup(intro.close)
        self.assertTrue(intro.wait_for(lambda: b"\xdf" in intro.raw))
        os.close(intro.master)
        intro.master = os.open(os.devnull, os.O_RDONLY)  # for close() to close
        self.assertEqual(intro.process.wait(timeout=WAIT_SECONDS), 6)
        self.assertIn("lost", intro.process.stderr.read().decode())

    def test_ctrl_c_is_ctrl_break(self):
        run = self.start(["--door"], kind="pipes")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        run.type(b"\x03")
        self.assertEqual(run.finish(), 255)
        self.assertEqual([run.row(r) for r in range(3)], [CREDIT_ROWS[0], "^C", ""])
        self.assertEqual(run.screen.cursor.y, 2)

    def test_a_dropped_connection_ends_it_at_once_with_6(self):
        for kind in ("socket", "pipes"):
            with self.subTest(kind=kind):
                run = self.start(["--door"], kind=kind)
                self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
                run.hang_up()
                started = time.monotonic()
                status = run.process.wait(timeout=WAIT_SECONDS)
                self.assertLess(time.monotonic() - started, 5)
                self.assertEqual(status, 6)  # not a signal's death
                lines = run.process.stderr.read().decode().splitlines()
                self.assertEqual(len([line for line in lines if "lost" in line]), 1, lines)

    def test_a_half_close_is_not_a_hang_up(self):
        # A key and then the caller's side shut for writing, as a client
        # that sends its last bytes and only reads.
        run = self.start(["--door"], kind="dropfile")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        run.type(b"x")
        run.caller.shutdown(socket.SHUT_WR)
        self.assertEqual(run.finish(), 0)
        self.assert_credits(run)
        # With no key before it, the door plays on until the idle limit.
        run = self.start(["--door", "--idle", "2"], kind="dropfile")
        run.caller.shutdown(socket.SHUT_WR)
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        self.assertIsNone(run.process.poll())
        self.assertEqual(run.finish(), 0)
        self.assert_credits(run)
        self.assertIn("no key for 2 s", run.stderr)


def read_slowly(run, seconds, until=None):
    """Reads as a 2400-baud link delivers: 24 bytes every tenth of a second."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not (until and until()):
        run.pump(0.1, most=24)
        time.sleep(0.1)


class SlowCallerTest(DoorTestCase):
    """A caller whose link takes 240 bytes a second has the credits within
    2 s of the key, whatever rate the drop file says: the door sends by what
    the link takes, not by the number."""

    def check_credits_soon_after_a_key(self, baud):
        run = self.start(["--door"], kind="dropfile", door32_lines={3: baud})
        read_slowly(run, 4)
        self.assertLess(len(run.raw), 240 * 4 + 600)
        run.type(b"x")
        keyed = time.monotonic()
        read_slowly(run, 20, lambda: "2 GigZ" in run.row(3))
        self.assertLess(time.monotonic() - keyed, 2)
        self.assertEqual(run.finish(), 0)
        self.assert_credits(run)
        self.assert_clean_stream(run)

    def test_no_rate_in_the_drop_file(self):
        self.check_credits_soon_after_a_key("0")

    def test_2400_baud_in_the_drop_file(self):
        self.check_credits_soon_after_a_key("2400")

    def test_115200_baud_in_the_drop_file(self):
        self.check_credits_soon_after_a_key("115200")

    def test_a_caller_who_stops_reading_is_let_go(self):
        # The idle limit, shorter than the 30 s otherwise given, keeps it short.
        run = self.start(["--door", "--idle", "3"], kind="dropfile")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        run.type(b"x")
        started = time.monotonic()
        status = run.process.wait(timeout=WAIT_SECONDS)
        self.assertLess(time.monotonic() - started, 3 + 2)
        self.assertEqual(status, 6)
        lines = run.process.stderr.read().decode().splitlines()
        self.assertEqual(len(lines), 2, lines)  # the door's own line, then why it ended
        self.assertIn("has taken nothing for 3 s", lines[1])


class StopTest(DoorTestCase):
    """How a board ends a door: a signal, the caller's minutes, the idle limit."""

    def test_an_ending_signal_leaves_the_callers_terminal_restored(self):
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            with self.subTest(signal=number.name):
                run = self.start(["--door"], kind="dropfile")
                self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
                run.process.send_signal(number)
                self.assertEqual(run.finish(), 128 + number)
                sequences = re.findall(rb"\x1b\[[0-9;?]*[A-Za-z]", run.data)
                self.assertEqual(sequences[-2:], [b"\x1b[0m", b"\x1b[?25h"])
                self.assertFalse(run.screen.cursor.hidden)
                # The cursor under what was drawn; under the whole screen's
                # picture, the screen scrolled up one row for it.
                drawn = max(r for r in range(25) if run.row(r))
                self.assertEqual((run.screen.cursor.y, run.screen.cursor.x), (min(drawn + 1, 24), 0))
                if drawn >= 23:
                    self.assertEqual(run.row(24), "")
                self.assertIn(number.name, run.stderr)
                # The board's socket is left open and as it was.
                run.door_end.sendall(b"back to the board")
                self.assertEqual(run.caller.recv(100), b"back to the board")

    def test_a_signal_on_the_square_cells_fit_puts_the_cursor_under_the_picture(self):
        run = self.start(["--door", "--square-cells"], kind="pipes")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        run.process.terminate()
        self.assertEqual(run.finish(), 128 + signal.SIGTERM)
        # The 66x24 picture takes rows 1-24 of 25 (its last row may not be
        # drawn yet): the cursor goes right under what was drawn.
        drawn = max(r for r in range(25) if run.row(r))
        self.assertEqual((run.screen.cursor.y, run.screen.cursor.x), (drawn + 1, 0))

    def test_minutes_left_end_it_with_the_credits_within_them(self):
        # 0 minutes left: the credits at once; 1 minute: before it is up.
        for minutes, least, most in (("0", 0, 10), ("1", 45, 60)):
            with self.subTest(minutes=minutes):
                run = self.start(["--door"], kind="dropfile", door32_lines={9: minutes})
                started = time.monotonic()
                self.assertTrue(run.wait_for(lambda: "2 GigZ" in run.row(3), most + 5))
                self.assertLess(time.monotonic() - started, most)
                self.assertGreaterEqual(time.monotonic() - started, least)
                self.assertEqual(run.finish(), 0)
                self.assert_credits(run)
                self.assertIn("time is up", run.stderr)

    def test_minutes_for_a_door_on_standard_input_and_output(self):
        run = self.start(["--door", "--minutes", "0"], kind="pipes")
        self.assertEqual(run.finish(), 0)
        self.assert_credits(run)

    def test_a_caller_who_never_types_gets_the_credits_at_the_idle_limit(self):
        run = self.start(["--door", "--idle", "2"], kind="socket")
        started = time.monotonic()
        self.assertTrue(run.wait_for(lambda: "2 GigZ" in run.row(3)))
        self.assertGreaterEqual(time.monotonic() - started, 2)
        self.assertEqual(run.finish(), 0)
        self.assert_credits(run)


class DropFileTest(DoorTestCase):
    def test_on_the_socket_it_names_telnet_commands_are_not_keys(self):
        run = self.start(["--door"], kind="dropfile")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        # Option negotiation, a window-size subnegotiation, a NOP: no keys.
        run.type(b"\xff\xfd\x01\xff\xfb\x1f\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0\xff\xf1")
        time.sleep(1.5)
        run.pump(0.1)
        self.assertIsNone(run.process.poll())
        self.assertNotIn("2 GigZ", run.row(3))
        # A subnegotiation cut between writes, then a key after it.
        run.type(b"\xff\xfa\x18\x00xterm")
        time.sleep(0.3)
        run.type(b"\xff\xf0x")
        self.assertEqual(run.finish(), 0)
        self.assert_clean_stream(run)
        self.assert_credits(run)
        self.assertEqual(run.stdout.read(), b"")
        # The board's name and the caller's handle go to the log line only.
        self.assertIn("TheCallerHandle", run.stderr)
        self.assertIn("Vorlynx Test Board", run.stderr)
        self.assertNotIn(b"TheCallerHandle", run.raw)
        self.assertNotIn(b"Vorlynx Test Board", run.raw)
        # The board's socket is left open and as it was.
        self.assertFalse(fcntl.fcntl(run.door_end.fileno(), fcntl.F_GETFL) & os.O_NONBLOCK)
        run.door_end.sendall(b"back to the board")
        self.assertEqual(run.caller.recv(100), b"back to the board")

    def test_a_tcp_connection_as_boards_hand_it_over(self):
        run = self.start(["--door"], kind="tcp")
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
        run.type(b"x")
        self.assertEqual(run.finish(), 0)
        self.assert_clean_stream(run)
        self.assert_credits(run)
        run.door_end.sendall(b"back to the board")
        self.assertEqual(run.caller.recv(100), b"back to the board")

    def test_an_ascii_caller_gets_the_credits_as_plain_text(self):
        run = self.start(["--door"], kind="dropfile", door32_lines={10: "0"})
        self.assertEqual(run.finish(), 0)
        self.assertEqual(run.raw, "\r\n".join(CREDIT_ROWS).encode() + b"\r\n")

    def test_a_local_drop_file_plays_on_standard_input_and_output(self):
        run = self.start(["--door"], kind="dropfile", door32_lines={1: "0", 10: "0"})
        # Read as a board reads it, while the door runs: it ends once all is read.
        self.assertEqual(run.stdout.read(), "\r\n".join(CREDIT_ROWS).encode() + b"\r\n")
        self.assertEqual(run.finish(), 0)
        self.assertEqual(run.raw, b"")

    def test_bad_drop_files_are_refused_in_one_line_with_nothing_sent(self):
        cases = {"comm type": door32_text(0, {1: "3"}), "serial": door32_text(0, {1: "1"}),
                 "baud": door32_text(0, {3: "fast"}), "emulation": door32_text(0, {10: "5"}),
                 "handle 999 is not an open socket": door32_text(999), "lines": "2\r\n5\r\n",
                 "cannot be read": None}
        with tempfile.TemporaryDirectory() as folder:
            for what, text in cases.items():
                with self.subTest(what=what):
                    path = os.path.join(folder, "door32.sys")
                    if text is None:
                        os.remove(path)
                    else:
                        with open(path, "w", newline="") as f:
                            f.write(text)
                    run = subprocess.run([INTRO, "--door", path], capture_output=True, stdin=subprocess.DEVNULL,
                                         timeout=WAIT_SECONDS)
                    self.assertEqual((run.returncode, run.stdout), (2, b""))
                    stderr = run.stderr.decode()
                    self.assertEqual(len(stderr.splitlines()), 1, stderr)
                    self.assertIn(what, stderr)


class DropFileKindsTest(DoorTestCase):
    """What else a board, or a mistake, may hand over as a drop file or a handle."""

    def refused(self, path, pass_fds=()):
        started = time.monotonic()
        run = subprocess.run([INTRO, "--door", path], capture_output=True, stdin=subprocess.DEVNULL,
                             pass_fds=pass_fds, timeout=WAIT_SECONDS)
        self.assertLess(time.monotonic() - started, 1)
        self.assertEqual((run.returncode, run.stdout), (2, b""))
        lines = run.stderr.decode().splitlines()
        self.assertEqual(len(lines), 1, lines)
        return lines[0]

    def test_sockets_that_are_no_callers_connection_are_refused(self):
        listening = socket.create_server(("127.0.0.1", 0))
        unconnected = socket.socket()
        datagram = socket.socket(type=socket.SOCK_DGRAM)
        with tempfile.TemporaryDirectory() as folder, listening, unconnected, datagram:
            path = os.path.join(folder, "door32.sys")
            for sock, what in ((listening, "is a listening socket"), (unconnected, "is a socket with no caller connected"),
                               (datagram, "is a datagram socket")):
                with self.subTest(what=what):
                    with open(path, "w", newline="") as f:
                        f.write(door32_text(sock.fileno()))
                    self.assertIn(f"handle {sock.fileno()} {what}", self.refused(path, (sock.fileno(),)))

    def test_what_is_not_a_regular_file_is_refused_at_once(self):
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "door32.sys")
            os.mkfifo(fifo)  # no writer: opening it to read would wait for one
            self.assertIn("is a FIFO, not a drop file", self.refused(fifo))
            self.assertIn("is a directory, not a drop file", self.refused(folder))

    def test_cr_line_ends_and_a_byte_order_mark_are_read(self):
        run = self.start(["--door"], kind="dropfile", door32_lines={10: "0"})
        with open(run.drop_file, "rb") as f:
            text = f.read()
        self.assertEqual(run.finish(), 0)
        with open(run.drop_file, "wb") as f:
            f.write(b"\xef\xbb\xbf" + text.replace(b"\r\n", b"\r"))
        again = subprocess.Popen([INTRO, "--door", run.drop_file], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 pass_fds=(run.door_end.fileno(),))
        received = b""
        while again.poll() is None or select.select([run.caller], [], [], 0.2)[0]:
            if select.select([run.caller], [], [], 0.1)[0]:
                received += run.caller.recv(1000)
        self.assertEqual(again.wait(), 0, again.stderr.read())
        again.stderr.close()
        self.assertEqual(received, "\r\n".join(CREDIT_ROWS).encode() + b"\r\n")

    def test_door_sys_for_a_caller_on_standard_input_and_output(self):
        lines = ["COM0:", "38400", "8", "2", "38400", "Y", "N", "Y", "Y", "Ann Example", "Here", "", "", "", "10",
                 "1", "01/01/27", "3600", "60", "NG"] + ["0"] * 15 + ["TheAlias"] + ["0"] * 16
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "DOOR.SYS")
            with open(path, "w", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            run = subprocess.run([INTRO, "--door", path], capture_output=True, input=b"", timeout=WAIT_SECONDS)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(run.stdout, "\r\n".join(CREDIT_ROWS).encode() + b"\r\n")
            self.assertIn("TheAlias", run.stderr.decode())
            self.assertIn("DOOR.SYS", run.stderr.decode())
            lines[0] = "COM1:"
            with open(path, "w", newline="") as f:
                f.write("\r\n".join(lines) + "\r\n")
            self.assertIn("DOOR.SYS names a serial port (COM1:)", self.refused(path))


class TelnetEndToEndTest(unittest.TestCase):
    """socat listening on loopback runs the door for each caller; Debian's
    telnet client, on a pty of the test's own, calls."""

    def test_a_telnet_caller_sees_the_picture_and_keeps_the_credits(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        listener = subprocess.Popen(["socat", "-d", "-d", f"TCP-LISTEN:{port},bind=127.0.0.1,reuseaddr",
                                     f"EXEC:{INTRO} --door"], stderr=subprocess.PIPE, start_new_session=True)
        self.addCleanup(self.stop, listener)
        # socat says when it listens.
        said = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while b"listening on" not in said and time.monotonic() < deadline:
            if select.select([listener.stderr], [], [], 0.5)[0]:
                said += os.read(listener.stderr.fileno(), 4096)
        self.assertIn(b"listening on", said)
        pid, master = pty.fork()
        if pid == 0:
            os.execvp("telnet", ["telnet", "127.0.0.1", str(port)])
        self.addCleanup(self.stop_telnet, pid, master)
        # The telnet client writes what it gets, code page 437, to its terminal.
        run = CallerScreen(master, master, telnet=False)
        self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)), run.raw[-300:])
        run.type(b"x")
        self.assertTrue(run.wait_for(lambda: "2 GigZ" in run.row(3)))
        self.assertEqual(listener.wait(timeout=WAIT_SECONDS), 0)
        run.wait_for(lambda: "closed" in run.row(4), 10)
        self.assertEqual([run.row(r) for r in range(4)], CREDIT_ROWS)
        self.assertEqual(run.screen.buffer[0][0].fg, "blue")
        self.assertEqual((run.screen.buffer[2][0].fg, run.screen.buffer[2][0].bold), ("white", True))
        # telnet's own farewell goes under them, where the cursor was left.
        self.assertIn("Connection closed by foreign host", run.row(4))

    @staticmethod
    def stop(process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=10)
        process.stderr.close()

    @staticmethod
    def stop_telnet(pid, master):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
        os.close(master)


if __name__ == "__main__":
    unittest.main()
