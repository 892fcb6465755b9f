"""The Windows build's window under wine, on a private X server (Xvfb),
driven as a user would: it shows the picture the headless host draws, on
either canvas and at either size; a key reaches the closing screen with the
credits, and a new key leaves it; Ctrl+C in the window is the PC's
Ctrl-Break; fullscreen covers wine's desktop and F11 leaves it; a resized
window letterboxes the picture; closing the window mid-way ends the intro
with status 7; and the zip's intro.exe, unpacked alone, shows the picture
too.

Wine's desktop is the size its display was when the wine prefix's session
began (1024 x 768 where that had no display, as in CI), not the private
server's: the window's size is checked by its shape, not by its number of
pixels. No window manager runs: under wine with one (evilwm) the CPU
canvas's window kept a surface of the size it had before the manager
framed it.

Run by the cross build's CTest with INTRO_EXE (the Windows intro), WINE_RUN
(the build's wine-run) and WINEPREFIX set."""

import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile
import zlib

from Xlib import X, XK, display as xdisplay
from Xlib.error import XError
from Xlib.ext import xtest
from Xlib.protocol import event

INTRO_EXE = os.environ.get("INTRO_EXE", "")
# The build's zip (cpack, which scripts/cross-windows.sh runs before the tests).
INTRO_ZIP = os.environ.get("INTRO_ZIP", "")
WINE_RUN = os.environ.get("WINE_RUN", "")
TITLE = "Vorlynx BBS intro"
SCREEN = (1920, 1440)  # larger than wine's desktop, whatever that is
# The fade-in takes about 1.6 s, the fade to black 0.9 s; far longer under
# wine on a loaded machine.
PATIENCE = 60
# SDL's words when wine's CreateWindowEx fails.
WINE_FIRST_WINDOW = "Couldn't create window"
# Exit statuses (docs/exit-status.md).
WINDOW_CLOSED = 7
BREAK = 255


def read_indexed_png(path):
    """(width, height, pixels, palette) of an 8-bit colormap PNG, the kind
    the headless host writes: non-interlaced, one byte a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length = int.from_bytes(data[pos : pos + 4], "big")
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8:13] == bytes([8, 3, 0, 0, 0]), "not an 8-bit indexed, non-interlaced PNG"
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    raw, pixels, previous = zlib.decompress(idat), bytearray(), bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1) : (y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            left = row[x - 1] if x else 0
            up, up_left = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        pixels += row
        previous = row
    return width, height, bytes(pixels), palette


def mismatched_pixels(shot, area, reference, rows, tolerance):
    """How many of the reference's pixels in `rows` differ by more than
    `tolerance` in a channel from the centre of their block in `area` (x, y,
    width, height) of `shot`, the window's BGRX picture."""
    (shot_width, _, data), (ref_width, ref_height, pixels, palette) = shot, reference
    left, top, width, height = area
    mismatched = 0
    for y in rows:
        sy = top + int((y + 0.5) * height / ref_height)
        for x in range(ref_width):
            sx = left + int((x + 0.5) * width / ref_width)
            at = (sy * shot_width + sx) * 4
            got = (data[at + 2], data[at + 1], data[at])
            want = palette[pixels[y * ref_width + x]]
            if any(abs(g - w) > tolerance for g, w in zip(got, want)):
                mismatched += 1
    return mismatched


# The logo and the banner stand still; the band between them animates.
STILL_ROWS = [y for y in range(200) if y < 68 or y > 180]
# The closing screen's credits: its first four text rows, above the cursor,
# which blinks.
CREDIT_ROWS = range(4 * 16)


def whole_window_at_four_by_three(width, height):
    """The window the intro opens: 4:3, a whole multiple of 320 x 240 (the
    picture fills it)."""
    return (0, 0, width, height) if width * 3 == height * 4 and width % 320 == 0 else None


def whole_window_in_whole_blocks(width, height):
    """The window --integer-scale opens: the picture in whole blocks fills it."""
    return (0, 0, width, height) if width % 320 == 0 and height % 200 == 0 else None


def four_by_three_inside(width, height):
    """A fullscreen window: the picture at 4:3, centred (FitFourByThree)."""
    fit_width, fit_height = width, round(width * 3 / 4)
    if fit_height > height:
        fit_width, fit_height = round(height * 4 / 3), height
    return ((width - fit_width) // 2, (height - fit_height) // 2, fit_width, fit_height)


# Where a text pixel is not a whole number of window pixels the filter
# blends in up to about 40 % of a neighbour; the animation's picture
# differs from the text screen far more.
BLEND_TOLERANCE = 160


class PrivateX:
    """Xvfb on a free display number, told by -displayfd; ended by close()."""

    def __init__(self):
        self.processes = []
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        read, write = os.pipe()
        try:
            self.processes.append(
                subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp"],
                    pass_fds=[write],
                    stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL,
                )
            )
            os.close(write)
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                if select.select([read], [], [], max(0, deadline - time.monotonic()))[0]:
                    chunk = os.read(read, 16)
                    if not chunk:
                        break
                    number += chunk
            if not number.endswith(b"\n"):
                raise RuntimeError("Xvfb did not start")
        finally:
            os.close(read)
        self.name = ":" + number.decode().strip()
        self.display = xdisplay.Display(self.name)

    def close(self):
        try:
            self.display.close()
        except Exception:  # noqa: BLE001 - never opened, or the server is gone
            pass
        for process in self.processes:
            process.kill()
            process.wait(10)

    def find_window(self, timeout, process=None):
        """The mapped window titled TITLE, or None after `timeout` seconds or
        once `process` has ended."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and (process is None or process.poll() is None):
            found = self._search(self.display.screen().root)
            if found is not None:
                return found
            time.sleep(0.1)
        return None

    def _search(self, window):
        try:
            for child in window.query_tree().children:
                if child.get_wm_name() == TITLE and child.get_attributes().map_state == X.IsViewable:
                    return child
                found = self._search(child)
                if found is not None:
                    return found
        except XError:  # a window that went away meanwhile
            pass
        return None

    def capture(self, window):
        """(width, height, BGRX bytes) of the window, or None while it cannot
        be had (being mapped, resized or gone)."""
        try:
            geometry = window.get_geometry()
            image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        except XError:
            return None
        return geometry.width, geometry.height, image.data

    def position(self, window):
        """Where the window's top left corner is on the screen."""
        at = window.translate_coords(self.display.screen().root, 0, 0)
        return -at.x, -at.y

    def focus(self, window):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()

    def key(self, window, *names):
        """Focuses the window and presses the keys together, then lets go."""
        self.focus(window)
        codes = [self.display.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()

    def request_close(self, window):
        """What a window manager sends when the user clicks the close button."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        message = event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=0)
        self.display.sync()


def wine_intro(args, folder, x_display=None, stdout=subprocess.DEVNULL, alone=None):
    """The Windows intro under wine; with `alone`, that intro.exe with only
    the DLLs beside it, nothing on wine's search path."""
    env = dict(os.environ)
    if x_display:
        env["DISPLAY"] = x_display
    command = [WINE_RUN, INTRO_EXE]
    if alone:
        env.update(WINEPATH="", WINEDEBUG="-all")
        command = ["wine", alone]
    with open(os.path.join(folder, "stderr.txt"), "wb") as stderr:
        return subprocess.Popen(command + args, cwd=folder, env=env, stdout=stdout, stderr=stderr)


@unittest.skipUnless(INTRO_EXE and WINE_RUN, "INTRO_EXE and WINE_RUN name the Windows intro and wine-run")
class WineWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # What the monitor shows, from the same intro run headless: the
        # picture faded in, and the closing screen after a key.
        cls.shots = tempfile.mkdtemp(prefix="intro-wine-window-")
        run = wine_intro(["--headless", "--key-after", "400", "--shot", "300:picture.png", "--text-png", "closing.png"],
                         cls.shots)
        if run.wait(120) != 0:
            raise RuntimeError("the headless reference run failed")
        cls.picture = read_indexed_png(os.path.join(cls.shots, "picture.png"))
        cls.closing = read_indexed_png(os.path.join(cls.shots, "closing.png"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.shots, ignore_errors=True)

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="intro-wine-window-")
        self.x = PrivateX()
        self.intro = None

    def tearDown(self):
        self.stop()
        self.x.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def stop(self):
        """Ends an intro still running: asked to close first, as a killed
        wine program can leave its wine server unable to open any window."""
        if self.intro is None or self.intro.poll() is not None:
            return
        window = self.x.find_window(0.1)
        if window is not None:
            self.x.request_close(window)
        try:
            self.intro.wait(10)
        except subprocess.TimeoutExpired:
            self.intro.kill()
            self.intro.wait(10)

    def stderr(self):
        with open(os.path.join(self.folder, "stderr.txt"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def start(self, args, alone=None):
        self.stop()
        # Named, so that a window that cannot open fails here and does not
        # fall back on another host.
        if "--fullscreen" not in args:
            args = ["--window"] + args
        # For a while after wine's server starts with a desktop of no
        # display, no window can be made; then they can.
        deadline = time.monotonic() + PATIENCE
        while True:
            self.intro = wine_intro(args, self.folder, self.x.name, alone=alone)
            window = self.x.find_window(PATIENCE, self.intro)
            if window is not None or WINE_FIRST_WINDOW not in self.stderr() or time.monotonic() > deadline:
                break
            time.sleep(1)
        self.assertIsNotNone(window, "no window; stderr: " + self.stderr())
        # Focused long before the first key: wine takes the focus in on its
        # own time, and drops the keys that come before.
        self.x.focus(window)
        return window

    def wait_for(self, window, reference, rows, tolerance, layout, what):
        """Captures the window until `layout` takes its size (giving the area
        the picture should fill) and that area shows the reference in
        `rows`, for at most PATIENCE seconds; the window's size."""
        deadline, last = time.monotonic() + PATIENCE, None
        while time.monotonic() < deadline:
            shot = self.x.capture(window)
            if shot is not None:
                area = layout(shot[0], shot[1])
                last = (shot[0], shot[1]), area and mismatched_pixels(shot, area, reference, rows, tolerance)
                if last[1] == 0:
                    return last[0]
            time.sleep(0.1)
        self.fail("%s never shown: last seen %s (size, pixels off); stderr: %s" % (what, last, self.stderr()))

    def exit_status(self):
        try:
            return self.intro.wait(30)
        except subprocess.TimeoutExpired:
            self.fail("the intro did not end")

    def test_shows_the_picture_then_the_credits_after_a_key(self):
        # Each canvas at the default size, and the CPU one in whole blocks
        # (where the text screen, 720 x 400, has blocks of its own: only
        # the picture is checked); --stats names the canvas that drew.
        for args, layout, text_layout, canvas in [
            (["--scaling", "cpu"], whole_window_at_four_by_three, whole_window_at_four_by_three, "cpu"),
            (["--scaling", "gpu"], whole_window_at_four_by_three, whole_window_at_four_by_three, "gpu"),
            (["--scaling", "cpu", "--integer-scale"], whole_window_in_whole_blocks, None, "cpu"),
        ]:
            with self.subTest(args=args):
                window = self.start(args + ["--stats"])
                self.wait_for(window, self.picture, STILL_ROWS, 6, layout, "the picture")
                self.x.key(window, "space")
                if text_layout:
                    self.wait_for(window, self.closing, CREDIT_ROWS, BLEND_TOLERANCE, text_layout, "the credits")
                # The closing screen stays until a new key.
                time.sleep(1)
                self.assertIsNone(self.intro.poll(), "the closing screen did not wait for a key")
                self.x.key(window, "space")
                self.assertEqual(self.exit_status(), 0, self.stderr())
                self.assertRegex(self.stderr(), "window: scaling %s[ ;]" % canvas)

    def test_ctrl_c_in_the_window_is_the_break(self):
        window = self.start(["--exit-at-end"])
        self.wait_for(window, self.picture, STILL_ROWS, 6, whole_window_at_four_by_three, "the picture")
        self.x.key(window, "Control_L", "c")
        self.assertEqual(self.exit_status(), BREAK, self.stderr())

    def test_fullscreen_covers_the_desktop_and_f11_leaves_it(self):
        windowed = self.start(["--exit-at-end"])
        width, _ = self.wait_for(windowed, self.picture, STILL_ROWS, 6, whole_window_at_four_by_three, "the picture")
        # Ended by a key, not killed: wine's next program would trip over the
        # windows a killed one left in its server.
        self.x.key(windowed, "space")
        self.assertEqual(self.exit_status(), 0, self.stderr())
        # On the CPU canvas from the start: under wine, a fullscreen OpenGL
        # window put away for the CPU canvas (what --scaling auto does on
        # llvmpipe) may take the X server's window with it too soon, and
        # wine ends the program on the X error that follows.
        window = self.start(["--fullscreen", "--scaling", "cpu", "--exit-at-end"])
        size = self.wait_for(window, self.picture, STILL_ROWS, 6, four_by_three_inside, "the picture in fullscreen")
        self.assertEqual(self.x.position(window), (0, 0))
        self.assertGreater(size[0], width, "no larger than the window")
        # F11 leaves fullscreen: the window again, at its own size.
        self.x.key(window, "F11")
        self.wait_for(
            window,
            self.picture,
            STILL_ROWS,
            6,
            lambda w, h: whole_window_at_four_by_three(w, h) if w == width else None,
            "the picture after F11",
        )
        self.x.key(window, "space")
        self.assertEqual(self.exit_status(), 0, self.stderr())

    def test_a_resized_window_shows_the_picture_letterboxed_at_four_by_three(self):
        window = self.start(["--exit-at-end"])
        self.wait_for(window, self.picture, STILL_ROWS, 6, whole_window_at_four_by_three, "the picture")
        window.configure(width=1000, height=600)
        self.x.display.sync()
        self.wait_for(
            window,
            self.picture,
            STILL_ROWS,
            6,
            lambda w, h: four_by_three_inside(w, h) if (w, h) == (1000, 600) else None,
            "the picture at 1000 x 600",
        )
        self.x.key(window, "space")
        self.assertEqual(self.exit_status(), 0, self.stderr())

    def test_closing_the_window_midway_ends_with_7(self):
        window = self.start([])
        self.wait_for(window, self.picture, STILL_ROWS, 6, whole_window_at_four_by_three, "the picture")
        self.x.request_close(window)
        self.assertEqual(self.exit_status(), WINDOW_CLOSED, self.stderr())


    @unittest.skipUnless(os.path.exists(INTRO_ZIP), "no zip made yet: cpack in the cross build")
    def test_the_zip_unpacked_alone_shows_the_picture(self):
        with zipfile.ZipFile(INTRO_ZIP) as archive:
            archive.extractall(self.folder)
        (unpacked,) = [name for name in os.listdir(self.folder) if name.endswith("-win64")]
        window = self.start([], alone=os.path.join(self.folder, unpacked, "intro.exe"))
        self.wait_for(window, self.picture, STILL_ROWS, 6, whole_window_at_four_by_three, "the picture")
        self.x.request_close(window)
        self.assertEqual(self.exit_status(), WINDOW_CLOSED, self.stderr())


if __name__ == "__main__":
    unittest.main()
