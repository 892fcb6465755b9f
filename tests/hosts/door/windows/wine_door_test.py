"""The Windows build's door under wine, as a Windows board's caller meets
it: over pipes, and over a socket that board_launcher.exe (the board)
accepts on 127.0.0.1 and hands over in a DOOR32.SYS, inherited or
duplicated; the caller is this native Python, over loopback."""

import os
import pty
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from door_harness import HALF_BLOCK, WAIT_SECONDS, CallerScreen, stream_faults  # noqa: E402

WINE_RUN = os.environ["WINE_RUN"]
INTRO_EXE = os.environ["INTRO_EXE"]
BOARD_LAUNCHER = os.environ["BOARD_LAUNCHER"]
NATIVE = os.environ.get("INTRO_NATIVE", "")
CREDIT_ROWS = ["Intro C0Ded By : Ravlok Of Kyr", "", "Call Vorrlynx  ( K4LiX MemBa BoREd )",
               "               2 GigZ OnLinE 24h AdAy"]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineDoor(CallerScreen):
    """The Windows door with `args` after --door, over "pipes" (wine's
    standard input and output), or over the socket of a board_launcher
    that hands it over ("inherit", or "duplicate" into the door's process),
    with `launcher` options."""

    def __init__(self, args, handover="inherit", launcher=()):
        self.handover = handover
        self.caller = None
        if handover == "pipes":
            in_read, key_fd = os.pipe()
            read_fd, out_write = os.pipe()
            self.process = subprocess.Popen([WINE_RUN, INTRO_EXE, "--door"] + args, stdin=in_read,
                                            stdout=out_write, stderr=subprocess.PIPE, start_new_session=True)
            os.close(in_read)
            os.close(out_write)
            super().__init__(read_fd, key_fd, telnet=False)
            return
        options = list(launcher) + (["--duplicate"] if handover == "duplicate" else [])
        self.process = subprocess.Popen([WINE_RUN, BOARD_LAUNCHER] + options + [windows_path(INTRO_EXE), "--door", "%f"]
                                        + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, start_new_session=True)
        said = b""
        deadline = time.monotonic() + WAIT_SECONDS
        while not said.endswith(b"\n") and time.monotonic() < deadline:
            if select.select([self.process.stdout], [], [], 0.5)[0]:
                byte = os.read(self.process.stdout.fileno(), 1)
                if not byte:
                    break
                said += byte
        if not said.startswith(b"listening on 127.0.0.1:"):
            raise AssertionError(f"the launcher did not listen: {said!r} {self.process.stderr.read()!r}")
        self.caller = socket.create_connection(("127.0.0.1", int(said.split(b":")[1])), timeout=WAIT_SECONDS)
        super().__init__(self.caller.fileno(), self.caller.fileno(), telnet=True)

    def hang_up(self):
        if self.caller is not None:
            self.caller.shutdown(socket.SHUT_RDWR)
            return
        os.close(self.key_fd)
        os.close(self.read_fd)
        self.key_fd = self.read_fd = None

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        self.process.stderr.close()
        if self.process.stdout:
            self.process.stdout.close()
        if self.caller is not None:
            self.caller.close()
        else:
            for fd in (self.key_fd, self.read_fd):
                if fd is not None:
                    os.close(fd)


class WineDoorTest(unittest.TestCase):
    def start(self, args, handover="inherit", launcher=()):
        run = WineDoor(args, handover, launcher)
        self.addCleanup(run.close)
        return run

    def assert_credits(self, run):
        """The closing screen's three lines, the cursor under them and shown."""
        self.assertEqual([run.row(r) for r in range(5)], CREDIT_ROWS + [""])
        third = run.screen.buffer[2][0]
        self.assertEqual((run.screen.buffer[0][0].fg, third.fg, third.bold), ("blue", "white", True))
        self.assertEqual((run.screen.cursor.y, run.screen.cursor.x), (4, 0))
        self.assertFalse(run.screen.cursor.hidden)

    def test_every_handover_plays_the_linux_builds_stream(self):
        # On the virtual clock every picture goes whole: the stream is the
        # same bytes whatever carries it.
        native = None
        if os.access(NATIVE, os.X_OK):
            native = subprocess.run([NATIVE, "--door", "--key-after", "400"], stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=WAIT_SECONDS).stdout
        for handover in ("pipes", "inherit", "duplicate"):
            with self.subTest(handover=handover):
                run = self.start(["--key-after", "400"], handover)
                self.assertEqual(run.finish(), 0, run.stderr)
                self.assert_credits(run)
                self.assertEqual(stream_faults(run.data, 80, 25), [])
                if native is not None:
                    self.assertEqual(len(run.data), len(native))
                    self.assertTrue(run.data == native, "the stream differs from the Linux build's")
                if handover == "pipes":
                    self.assertIn("standard input and output", run.stderr)
                else:
                    # Under wine an inherited socket is not Winsock's: file I/O carries it.
                    self.assertRegex(run.stderr, r"DOOR32\.SYS: telnet socket \d+ by (Winsock|file I/O), "
                                                 r"60 minutes left")
                    self.assertEqual(run.process.stdout.read(), b"")
        if native is None:
            self.skipTest(f"no native build at {NATIVE!r} to compare the streams with")

    def test_a_file_as_standard_output_gets_the_stream_whole(self):
        # Written in order, never again at the file's start.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "out.ans")
            with open(path, "wb") as out:
                run = subprocess.run([WINE_RUN, INTRO_EXE, "--door", "--key-after", "400"], stdin=subprocess.DEVNULL,
                                     stdout=out, stderr=subprocess.PIPE, timeout=WAIT_SECONDS)
            with open(path, "rb") as f:
                data = f.read()
        self.assertEqual(run.returncode, 0, run.stderr)
        screen = CallerScreen(None, None, telnet=False)
        screen.stream.feed(data.decode("cp437"))
        self.assert_credits(screen)
        self.assertEqual(stream_faults(data, 80, 25), [])
        if os.access(NATIVE, os.X_OK):
            native = subprocess.run([NATIVE, "--door", "--key-after", "400"], stdin=subprocess.DEVNULL,
                                    capture_output=True, timeout=WAIT_SECONDS).stdout
            self.assertTrue(data == native, "the file differs from the Linux build's stream")

    def test_the_picture_ends_by_a_key_the_idle_limit_or_the_callers_minutes(self):
        cases = (("a key on pipes", [], "pipes", (), b" "), ("a key on the socket", [], "inherit", (), b"x"),
                 ("the idle limit", ["--idle", "2"], "inherit", (), None),
                 ("no minutes left", [], "inherit", ("--minutes", "0"), None))
        for name, args, handover, launcher, key in cases:
            with self.subTest(name):
                run = self.start(args, handover, launcher)
                if key is not None:
                    self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
                    run.type(key)
                self.assertEqual(run.finish(), 0, run.stderr)
                self.assert_credits(run)
                self.assertEqual(stream_faults(run.data, 80, 25), [])
                if key is None:
                    self.assertIn("no key for 2 s" if args else "the caller's time is up", run.stderr)

    def test_a_hang_up_ends_it_with_6(self):
        for handover in ("pipes", "inherit"):
            with self.subTest(handover=handover):
                run = self.start([], handover)
                self.assertTrue(run.wait_for(lambda: HALF_BLOCK in run.row(10)))
                run.hang_up()
                started = time.monotonic()
                status = run.process.wait(timeout=WAIT_SECONDS)
                self.assertLess(time.monotonic() - started, 5)
                self.assertEqual(status, 6)
                lines = run.process.stderr.read().decode().splitlines()
                self.assertEqual(len([line for line in lines if "connection was lost" in line]), 1, lines)

    def test_the_consoles_ctrl_c_ends_it_with_the_callers_screen_put_right(self):
        # The launcher presses Ctrl+C in the console it shares with the door
        # 3 s in, as an operator ending it: SIGINT's status, the picture on
        # its way finished, colours reset and the cursor shown, last.
        run = self.start([], "inherit", ("--interrupt-after", "3000"))
        self.assertEqual(run.finish(), 130, run.stderr)
        self.assertIn("Ctrl+C or Ctrl-Break ended the door; the caller's screen was put right", run.stderr)
        self.assertIn(HALF_BLOCK, run.row(10))
        self.assertEqual(re.findall(rb"\x1b\[[0-9;?]*[A-Za-z]", run.data)[-2:], [b"\x1b[0m", b"\x1b[?25h"])
        self.assertFalse(run.screen.cursor.hidden)
        self.assertEqual(stream_faults(run.data, 80, 25), [])

    def test_a_caller_who_stops_reading_is_let_go(self):
        # A pipe that nobody reads fills (every picture goes whole on the
        # virtual clock): the write does not complete, and the stall limit
        # (the idle limit, when shorter) lets go.
        run = self.start(["--key-after", "400", "--idle", "3"], "pipes")
        started = time.monotonic()
        status = run.process.wait(timeout=WAIT_SECONDS)
        self.assertLess(time.monotonic() - started, 3 + 8)
        self.assertEqual(status, 6)
        self.assertIn("has taken nothing for 3 s", run.process.stderr.read().decode())

    def test_on_wines_console_a_key_needs_no_enter(self):
        # On a pty wine gives the door a console: raw input, so one key
        # ends it; code page 437 output, which wine's console shows as
        # UTF-8 (it lays the screen out again, so only text is compared).
        pid, master = pty.fork()
        if pid == 0:
            os.execv(WINE_RUN, [WINE_RUN, INTRO_EXE, "--door"])
        self.addCleanup(os.close, master)
        out = b""
        deadline = time.monotonic() + WAIT_SECONDS
        typed = False
        while time.monotonic() < deadline:
            if select.select([master], [], [], 0.2)[0]:
                try:
                    data = os.read(master, 1 << 16)
                except OSError:  # EIO: the console's side has gone
                    data = b""
                if not data:
                    break
                out += data
            if not typed and out.count(HALF_BLOCK.encode()) > 100:
                os.write(master, b"x")
                typed = True
        ended, status = os.waitpid(pid, os.WNOHANG)
        while not ended and time.monotonic() < deadline:
            time.sleep(0.1)
            ended, status = os.waitpid(pid, os.WNOHANG)
        if not ended:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        self.assertTrue(typed, out[-300:])
        self.assertTrue(ended, "one key did not end it")
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        text = "".join(re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", out.decode("utf-8", "replace")).split())
        for line in CREDIT_ROWS:
            self.assertIn("".join(line.split()), text)

    def test_a_handle_that_is_no_connection_is_refused_in_one_line(self):
        # A UINT_PTR beyond 32 bits is a handle a drop file may name.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "DOOR32.SYS")
            for handle in ("4294967300", "999999"):
                with self.subTest(handle=handle):
                    with open(path, "w", newline="") as f:
                        f.write("\r\n".join(["2", handle, "0", "Board", "1", "Real Name", "Handle", "100", "60",
                                             "1", "1"]) + "\r\n")
                    run = subprocess.run([WINE_RUN, INTRO_EXE, "--door", windows_path(path)], stdin=subprocess.DEVNULL,
                                         capture_output=True, timeout=WAIT_SECONDS)
                    self.assertEqual((run.returncode, run.stdout), (2, b""))
                    self.assertEqual(run.stderr.decode().splitlines(),
                                     [f"intro: {windows_path(path)}: handle {handle} is not an open handle"])


if __name__ == "__main__":
    unittest.main()
