"""Runs the intro on a pseudo-terminal made here, reads the screen back
with pyte, and works out what the half-block picture should look like from
a headless shot."""

import fcntl
import os
import select
import struct
import subprocess
import tempfile
import termios
import time
import zlib

import pyte

INTRO = os.environ["INTRO_BINARY"]
HALF_BLOCK = "\u2580"
# Every wait is bounded; the runs are deterministic, so these are never
# what decides a result, only how long a broken build takes to fail.
WAIT_SECONDS = 60


def read_indexed_png(path):
    """Width, height, indices and RGB palette of an 8-bit palette PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert (depth, colour_type) == (8, 3)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    pixels, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            a = row[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        pixels.extend(row)
        previous = row
    return width, height, pixels, palette


def headless_shot(frame, key_after):
    """The 320x200 picture after `frame`, as the headless renderer writes it."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "shot.png")
        subprocess.run([INTRO, "--headless", "--key-after", str(key_after), "--shot", f"{frame}:{path}"],
                       check=True, capture_output=True, timeout=WAIT_SECONDS)
        return read_indexed_png(path)


def fit_picture(columns, rows):
    """Left, top, width and height in cells of the largest centred 4:3 area of
    half blocks, at most 320 x 200 pixels."""
    max_width, max_height = min(columns, 320), min(2 * rows, 200)
    width = min(max_width, max_height * 4 // 3)
    height = (width * 3 // 4) & ~1
    return (columns - width) // 2, (rows - height // 2) // 2, width, height // 2


def shares(source, target):
    """For each target pixel: (source pixel, overlap) on a scale where both
    pixel lengths are integers."""
    out = []
    for t in range(target):
        begin, end = t * source, (t + 1) * source
        out.append([(s, min(end, (s + 1) * target) - max(begin, s * target))
                    for s in range(begin // target, (end + target - 1) // target)
                    if min(end, (s + 1) * target) > max(begin, s * target)])
    return out


def box_filter(shot, width, height):
    """The area average of the shot at width x height, rounded to nearest."""
    source_width, source_height, pixels, palette = shot
    area = source_width * source_height
    columns, rows = shares(source_width, width), shares(source_height, height)
    out = []
    for row in rows:
        for column in columns:
            total = [0, 0, 0]
            for y, wy in row:
                for x, wx in column:
                    colour = palette[pixels[y * source_width + x]]
                    for k in range(3):
                        total[k] += wx * wy * colour[k]
            out.append(tuple((v + area // 2) // area for v in total))
    return out


def expected_cells(shot, columns, rows):
    """{(row, column): (top colour, bottom colour)} of the picture's cells."""
    left, top, width, height = fit_picture(columns, rows)
    pixels = box_filter(shot, width, 2 * height)
    return {(top + r, left + c): (pixels[2 * r * width + c], pixels[(2 * r + 1) * width + c])
            for r in range(height) for c in range(width)}


def hex_colour(rgb):
    return "%02x%02x%02x" % rgb


class PtyIntro:
    """The intro on a pseudo-terminal of `columns` x `rows`, its controlling
    terminal, with the screen kept by pyte."""

    def __init__(self, args, columns=100, rows=40, env=None, answer_attributes=None, use_pyte=True):
        self.master, self.slave = os.openpty()
        self.resize_pty(columns, rows)
        self.settings_before = termios.tcgetattr(self.slave)
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
        # A UTF-8 locale, whatever the test's own: the half blocks need one.
        environment.update({"TERM": "xterm-256color", "LC_ALL": "C.UTF-8"})
        environment.update(env or {})
        self.folder = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen(
            [INTRO] + args, stdin=self.slave, stdout=self.slave, stderr=subprocess.PIPE, env=environment,
            cwd=self.folder.name, start_new_session=True,
            preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        self.raw = b""
        self.answer_attributes = answer_attributes
        self.screen = pyte.Screen(columns, rows) if use_pyte else None
        self.stream = pyte.ByteStream(self.screen) if use_pyte else None

    def resize_pty(self, columns, rows):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def resize(self, columns, rows):
        self.screen.resize(rows, columns)
        self.resize_pty(columns, rows)

    def pump(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 1 << 16)
        except OSError:  # EIO: every slave is closed
            return False
        if self.answer_attributes is not None and b"\x1b[c" in self.raw[-2:] + data:
            os.write(self.master, self.answer_attributes)
            self.answer_attributes = None
        self.raw += data
        if self.stream:
            self.stream.feed(data)
        return True

    def wait_for(self, condition, seconds=WAIT_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return True
            self.pump(0.05)
        return condition()

    def type(self, data):
        os.write(self.master, data)

    def finish(self):
        """Exit status once the intro has ended, all its output read."""
        deadline = time.monotonic() + WAIT_SECONDS
        while self.process.poll() is None and time.monotonic() < deadline:
            self.pump(0.05)
        while self.pump(0.2):
            pass
        status = self.process.wait(timeout=5)
        self.stderr = self.process.stderr.read().decode()
        return status

    def settings_now(self):
        return termios.tcgetattr(self.slave)

    def after_main_screen(self):
        """What was written once the alternate screen was left."""
        return self.raw.rsplit(b"\x1b[?1049l", 1)[1] if b"\x1b[?1049l" in self.raw else None

    def cells_differing(self, expected):
        """The cells of `expected` the screen does not show (first few)."""
        wrong = []
        for (row, column), (top, bottom) in expected.items():
            char = self.screen.buffer[row][column]
            if (char.data, char.fg, char.bg) != (HALF_BLOCK, hex_colour(top), hex_colour(bottom)):
                wrong.append(((row, column), (char.data, char.fg, char.bg), (hex_colour(top), hex_colour(bottom))))
        return wrong

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()
        os.close(self.master)
        os.close(self.slave)
        self.folder.cleanup()
