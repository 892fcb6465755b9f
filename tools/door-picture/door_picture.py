"""Writes what a door's caller sees as a PNG: the intro played with
`intro --door` on pipes, paused at a frame, read back with pyte (as the door
tests read it) and drawn in the 16 ANSI colours on a 640 x 480 screen, the
80 x 25 cells shown at 4:3 as a VGA shows them; with --square-cells, played
so and drawn in cells of 8 x 16 pixels, each half block square. The paused
picture is all half blocks and blanks, so no font is needed: a half block is
its foreground over its background.

    /usr/bin/python3 tools/door-picture/door_picture.py build/intro OUT.png [FRAME] [--square-cells]
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "hosts", "door"))

VGA_SCREEN = (640, 480)
SQUARE_CELL = (8, 16)
NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colours(char, ansi16):
    """The cell's top and bottom colours."""
    fg = ansi16[NAMES.index(char.fg) + (8 if char.bold else 0)] if char.fg in NAMES else ansi16[7]
    bg = ansi16[NAMES.index(char.bg) + (8 if char.italics else 0)] if char.bg in NAMES else ansi16[0]
    return (fg, bg)


def main():
    args = [a for a in sys.argv[1:] if a != "--square-cells"]
    square = len(args) < len(sys.argv) - 1
    if len(args) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    os.environ["INTRO_BINARY"] = os.path.abspath(args[0])
    from door_harness import ANSI16, HALF_BLOCK, DoorRun  # needs INTRO_BINARY
    frame = int(args[2]) if len(args) == 3 else 150
    run = DoorRun(["--door", "--key-after", str(frame + 250), "--pause-after", str(frame)] +
                  (["--square-cells"] if square else []), kind="pipes")
    try:
        # The paused picture is complete once nothing more comes for a while.
        while run.pump(1.0):
            pass
        screen = run.screen
        halves = [[colours(screen.buffer[row][column], ANSI16) if screen.buffer[row][column].data == HALF_BLOCK
                   else (colours(screen.buffer[row][column], ANSI16)[1],) * 2 for column in range(screen.columns)]
                  for row in range(screen.lines)]
        width, height = ((screen.columns * SQUARE_CELL[0], screen.lines * SQUARE_CELL[1]) if square
                         else VGA_SCREEN)
        # Each pixel shows the half-cell it falls in.
        rows = []
        for y in range(height):
            half = y * 2 * screen.lines // height
            line = halves[half // 2]
            rows.append(b"".join(bytes(line[x * screen.columns // width][half % 2]) for x in range(width)))
        write_png(args[1], width, height, rows)
    finally:
        run.type(b"x")
        run.finish()
        run.close()


if __name__ == "__main__":
    main()
