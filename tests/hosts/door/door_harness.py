"""Runs the door on a connection made here (a socketpair, pipes, or a socket
named in a DOOR32.SYS), plays its caller, and reads the caller's screen
back with pyte after decoding code page 437."""

import os
import re
import select
import socket
import subprocess
import sys
import tempfile
import time

import pyte
import pyte.graphics

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from terminal_harness import (INTRO, WAIT_SECONDS, PtyIntro, box_filter, expected_cells,  # noqa: E402,F401
                              headless_shot)

HALF_BLOCK = "\u2580"
IAC = 0xFF

# The 16 ANSI colours as the VGA shows them, in ANSI order.
ANSI16 = [(0, 0, 0), (170, 0, 0), (0, 170, 0), (170, 85, 0), (0, 0, 170), (170, 0, 170), (0, 170, 170),
          (170, 170, 170), (85, 85, 85), (255, 85, 85), (85, 255, 85), (255, 255, 85), (85, 85, 255),
          (255, 85, 255), (85, 255, 255), (255, 255, 255)]

# What a caller's stream may hold besides code page 437 text: cursor
# position, cursor forward, colours, clear, and the cursor hidden and shown.
ALLOWED = re.compile(rb"\x1b\[(?:(\d+);(\d+)H|\d*C|[0-9;]*m|2J|\?25[lh])")


def nearest(rgb, count):
    """Index of the nearest of the first `count` ANSI colours, the first of equals."""
    distances = [sum((a - b) ** 2 for a, b in zip(rgb, ANSI16[i])) for i in range(count)]
    return distances.index(min(distances))


def vga_fit(columns, rows):
    """Left, top, width and height in cells of the largest centred 4:3 area
    of half-cells shaped as on the VGA's 80x25 text screen (5 wide, 6 high),
    at most 320 x 200 pixels: at 80x25 the whole screen."""
    max_width, max_height = min(columns, 320), min(2 * rows, 200)
    width = min(max_width, max_height * 8 // 5)
    height = (width * 5 // 8) & ~1
    return (columns - width) // 2, (rows - height // 2) // 2, width, height // 2


def vga_cells(shot, columns, rows):
    """{(row, column): (top colour, bottom colour)} of the picture on the VGA's text screen."""
    left, top, width, height = vga_fit(columns, rows)
    pixels = box_filter(shot, width, 2 * height)
    return {(top + r, left + c): (pixels[2 * r * width + c], pixels[(2 * r + 1) * width + c])
            for r in range(height) for c in range(width)}


def four_by_four_cells(shot):
    """{(row, column): (top colour, bottom colour)} of 80x25 cells, each half
    the rounded mean of its own 4 x 4 pixels of the 320x200 shot."""
    _, _, pixels, palette = shot

    def mean(x, y):
        total = [0, 0, 0]
        for dy in range(4):
            for dx in range(4):
                for k, v in enumerate(palette[pixels[(y + dy) * 320 + x + dx]]):
                    total[k] += v
        return tuple((t + 8) // 16 for t in total)

    return {(row, column): (mean(4 * column, 8 * row), mean(4 * column, 8 * row + 4))
            for row in range(25) for column in range(80)}


def expected_bbs_cells(shot, columns, rows, ice, square=False, cells=None):
    """{(row, column): (fg name, bold, bg name, bright background)} of the
    picture's cells (`cells`, else fitted on the VGA's screen or in square
    half-cells), the bottom-right one left out: it is never written."""
    out = {}
    if cells is None:
        cells = expected_cells(shot, columns, rows) if square else vga_cells(shot, columns, rows)
    cells.pop((rows - 1, columns - 1), None)
    for cell, (top, bottom) in cells.items():
        fg, bg = nearest(top, 16), nearest(bottom, 16 if ice else 8)
        out[cell] = (pyte.graphics.FG_ANSI[30 + (fg & 7)], fg >= 8, pyte.graphics.BG_ANSI[40 + (bg & 7)], bg >= 8)
    return out


def stream_faults(data, columns, rows, allowed=ALLOWED):
    """What in `data` (telnet commands already taken out) a caller's ANSI-BBS
    terminal should never get: bytes outside the `allowed` sequences and
    code page 437 text, and cursor addresses off the screen (first few)."""
    faults = []
    i = 0
    while i < len(data) and len(faults) < 5:
        byte = data[i]
        if byte == 0x1B:
            match = allowed.match(data, i)
            if not match:
                faults.append(("sequence", data[i:i + 12]))
                i += 1
                continue
            if match.group(1) and not (1 <= int(match.group(1)) <= rows and 1 <= int(match.group(2)) <= columns):
                faults.append(("address", match.group(0)))
            i = match.end()
            continue
        # Text: code page 437's characters, line ends; no other control byte.
        if not (0x20 <= byte != 0x7F or byte in (0x0D, 0x0A)):
            faults.append(("byte", data[i:i + 4]))
        i += 1
    return faults


class BbsScreen(pyte.Screen):
    """A DOS terminal's colours on pyte: a reset is light grey on black, and
    blink (which pyte does not keep; the door never sets italics) is kept as
    italics."""

    def select_graphic_rendition(self, *attrs, **kwargs):
        out = []
        for a in attrs or (0,):
            out += [0, 37, 40] if a == 0 else [3] if a == 5 else [23] if a == 25 else [a]
        super().select_graphic_rendition(*out, **kwargs)


class TelnetPeer:
    """Takes the telnet commands out of what the door sends, keeping them."""

    def __init__(self):
        self.pending = b""
        self.commands = []

    def feed(self, data):
        data = self.pending + data
        self.pending = b""
        out = bytearray()
        i = 0
        while i < len(data):
            if data[i] != IAC:
                out.append(data[i])
                i += 1
                continue
            if i + 1 >= len(data):
                self.pending = data[i:]
                break
            if data[i + 1] == IAC:
                out.append(IAC)
                i += 2
            elif 0xFB <= data[i + 1] <= 0xFE:
                if i + 2 >= len(data):
                    self.pending = data[i:]
                    break
                self.commands.append(data[i:i + 3])
                i += 3
            else:
                self.commands.append(data[i:i + 2])
                i += 2
        return bytes(out)


def door32_text(handle, overrides=None):
    """A DOOR32.SYS for a telnet caller on socket `handle`, with `overrides`
    (line number from 1: text)."""
    lines = {1: "2", 2: str(handle), 3: "38400", 4: "Vorlynx Test Board 1.0", 5: "7", 6: "Real Name",
             7: "TheCallerHandle", 8: "100", 9: "60", 10: "1", 11: "3"}
    lines.update(overrides or {})
    return "".join(lines[n] + "\r\n" for n in sorted(lines))


class CallerScreen:
    """The caller's side: reads what comes on `read_fd` (telnet commands taken
    out when `telnet`) into a pyte screen; keys go to `key_fd`."""

    def __init__(self, read_fd, key_fd, telnet, columns=80, rows=25):
        self.read_fd, self.key_fd, self.telnet = read_fd, key_fd, telnet
        self.peer = TelnetPeer()
        self.raw = b""
        self.data = b""
        self.screen = BbsScreen(columns, rows)
        self.stream = pyte.Stream(self.screen)

    def pump(self, timeout, most=1 << 16):
        if self.read_fd is None:
            return False
        ready, _, _ = select.select([self.read_fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.read_fd, most)
        except OSError:  # EIO: a pty whose other side has gone
            data = b""
        if not data:
            return False
        self.raw += data
        text = self.peer.feed(data) if self.telnet else data
        self.data += text
        self.stream.feed(text.decode("cp437"))
        return True

    # Reading until a condition holds, and to the end, as on a pty.
    wait_for = PtyIntro.wait_for
    finish = PtyIntro.finish

    def type(self, data):
        os.write(self.key_fd, data)

    def row(self, row):
        return "".join(self.screen.buffer[row][c].data for c in range(self.screen.columns)).rstrip()


class DoorRun(CallerScreen):
    """The door with `args` on a connection of `kind`:
    "socket": a socketpair as its standard input and output (telnet);
    "pipes": two pipes;
    "dropfile": a socket inherited and named in a DOOR32.SYS (comm type 2),
    standard input /dev/null and standard output a pipe that must stay empty;
    "tcp": the same with a TCP connection over loopback.
    `door32_lines` overrides lines of the drop file."""

    def __init__(self, args, kind="socket", columns=80, rows=25, door32_lines=None):
        self.folder = tempfile.TemporaryDirectory()
        pass_fds = ()
        if kind == "pipes":
            in_read, key_fd = os.pipe()
            read_fd, out_write = os.pipe()
            stdin, stdout_fd = in_read, out_write
            self.caller = None
        else:
            if kind == "tcp":
                with socket.create_server(("127.0.0.1", 0)) as listener:
                    self.caller = socket.create_connection(listener.getsockname())
                    door_end, _ = listener.accept()
            else:
                self.caller, door_end = socket.socketpair()
            self.door_end = door_end
            key_fd = read_fd = self.caller.fileno()
            if kind == "socket":
                stdin = stdout_fd = door_end.fileno()
            else:
                self.drop_file = os.path.join(self.folder.name, "door32.sys")
                with open(self.drop_file, "w", newline="") as f:
                    f.write(door32_text(door_end.fileno(), door32_lines))
                args = args[:1] + [self.drop_file] + args[1:]
                stdin, stdout_fd = subprocess.DEVNULL, subprocess.PIPE
                pass_fds = (door_end.fileno(),)
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.process = subprocess.Popen([INTRO] + args, stdin=stdin, stdout=stdout_fd, stderr=subprocess.PIPE,
                                        pass_fds=pass_fds, cwd=self.folder.name, env=environment)
        if kind == "pipes":
            os.close(in_read)
            os.close(out_write)
        elif kind == "socket":
            door_end.close()
        self.stdout = self.process.stdout
        super().__init__(read_fd, key_fd, kind in ("socket", "dropfile", "tcp"), columns, rows)

    def hang_up(self):
        """The caller goes: the socket shut down, or both pipes closed."""
        if self.caller is not None:
            self.caller.shutdown(socket.SHUT_RDWR)
            return
        os.close(self.key_fd)
        os.close(self.read_fd)
        self.key_fd = self.read_fd = None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()
        if self.process.stdout:
            self.process.stdout.close()
        if self.caller is not None:
            self.caller.close()
            self.door_end.close()
        else:
            for fd in (self.key_fd, self.read_fd):
                if fd is not None:
                    os.close(fd)
        self.folder.cleanup()
