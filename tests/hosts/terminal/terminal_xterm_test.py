"""Sixel under a real sixel terminal: xterm as a VT340 on a private Xvfb
display, its screen grabbed and searched for the headless shot's pixels."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from terminal_harness import INTRO, WAIT_SECONDS, headless_shot

PAUSE_FRAME, KEY_FRAME = 150, 400
SCREEN_WIDTH, SCREEN_HEIGHT = 800, 600
# Registers are set in percent, so a channel may come back one or two off.
TOLERANCE = 2


def close(a, b):
    return all(abs(x - y) <= TOLERANCE for x, y in zip(a, b))


def read_line(fd):
    """Up to the newline: Xvfb writes the number and the newline apart, and
    a pipe closed between the two makes it give up."""
    text = b""
    while not text.endswith(b"\n"):
        chunk = os.read(fd, 32)
        if not chunk:
            break
        text += chunk
    return text.decode().strip()


def find_picture(screen, shot):
    """Top-left corner where the screen shows the shot pixel for pixel, or None."""
    width, height, pixels, palette = shot
    colour = lambda x, y: palette[pixels[y * width + x]]
    # A pixel to look for first: the first that is not black.
    key = next(i for i, p in enumerate(pixels) if palette[p] != (0, 0, 0))
    kx, ky = key % width, key // width
    wanted = colour(kx, ky)
    at = lambda x, y: tuple(screen[3 * (y * SCREEN_WIDTH + x):3 * (y * SCREEN_WIDTH + x) + 3])
    for y0 in range(SCREEN_HEIGHT - height + 1):
        for x0 in range(SCREEN_WIDTH - width + 1):
            if not close(at(x0 + kx, y0 + ky), wanted):
                continue
            if all(close(at(x0 + x, y0 + y), colour(x, y)) for y in range(height) for x in range(width)):
                return x0, y0
    return None


class XtermSixelTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        read_display, write_display = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_display), "-screen", "0", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24",
             "-nolisten", "tcp"], pass_fds=[write_display], stderr=subprocess.DEVNULL)
        os.close(write_display)
        self.addCleanup(self.stop, self.xvfb)
        self.display = ":" + read_line(read_display)
        os.close(read_display)

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def grab(self):
        return subprocess.run(["import", "-display", self.display, "-window", "root", "-depth", "8", "rgb:-"],
                              capture_output=True, timeout=30).stdout

    def test_the_paused_frame_is_the_headless_shot_pixel_for_pixel(self):
        shot = headless_shot(PAUSE_FRAME, KEY_FRAME)
        status = os.path.join(self.folder.name, "status")
        # Sixel asked for: how fast a starting xterm answers its device
        # attributes is not what this test is about (ChoiceTest is).
        command = (f"{INTRO} --terminal --graphics sixel --key-after {KEY_FRAME} --pause-after {PAUSE_FRAME}; "
                   f"echo $? > {status}")
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("TMUX", None)
        xterm = subprocess.Popen(
            ["xterm", "-ti", "vt340", "-xrm", "XTerm*numColorRegisters: 256", "-xrm", "XTerm*allowSendEvents: true",
             "-geometry", "100x40+0+0", "-e", "sh", "-c", command], env=env, stderr=subprocess.DEVNULL)
        self.addCleanup(self.stop, xterm)

        found, deadline = None, time.monotonic() + WAIT_SECONDS
        while found is None and time.monotonic() < deadline:
            time.sleep(0.5)
            screen = self.grab()
            if len(screen) == 3 * SCREEN_WIDTH * SCREEN_HEIGHT:
                found = find_picture(screen, shot)
        self.assertIsNotNone(found, "the shot is nowhere on xterm's screen")

        window = subprocess.run(["xdotool", "search", "--sync", "--class", "xterm"], env=env, capture_output=True,
                                text=True, timeout=30).stdout.split()[0]
        subprocess.run(["xdotool", "key", "--window", window, "space"], env=env, check=True, timeout=30)
        deadline = time.monotonic() + WAIT_SECONDS
        while not os.path.exists(status) and time.monotonic() < deadline:
            time.sleep(0.2)
        self.assertEqual(open(status).read().strip(), "0")


if __name__ == "__main__":
    unittest.main()
