"""Writes what a door's caller sees as a PNG: the intro played with
`intro --door` on a socketpair, paused at a frame, read back with pyte (as
the door tests read it) and drawn in VGA-sized cells of 9 x 16 pixels in the
16 ANSI colours. The paused picture is all half blocks and blanks, so no
font is needed: a half block is its foreground over its background.

    /usr/bin/python3 tools/door-picture/door_picture.py build/intro docs/door-caller.png [FRAME]
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "hosts", "door"))

CELL_WIDTH, CELL_HEIGHT = 9, 16
NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    os.environ["INTRO_BINARY"] = os.path.abspath(sys.argv[1])
    from door_harness import ANSI16, HALF_BLOCK, DoorRun  # needs INTRO_BINARY
    frame = int(sys.argv[3]) if len(sys.argv) == 4 else 150
    run = DoorRun(["--door", "--key-after", str(frame + 250), "--pause-after", str(frame)], kind="pipes")
    try:
        # The paused picture is complete once nothing more comes for a while.
        while run.pump(1.0):
            pass
        screen = run.screen
        rows = []
        for row in range(screen.lines):
            lines = [bytearray() for _ in range(CELL_HEIGHT)]
            for column in range(screen.columns):
                char = screen.buffer[row][column]
                fg = ANSI16[NAMES.index(char.fg) + (8 if char.bold else 0)] if char.fg in NAMES else ANSI16[7]
                bg = ANSI16[NAMES.index(char.bg) + (8 if char.italics else 0)] if char.bg in NAMES else ANSI16[0]
                for y in range(CELL_HEIGHT):
                    colour = fg if char.data == HALF_BLOCK and y < CELL_HEIGHT // 2 else bg
                    lines[y] += bytes(colour) * CELL_WIDTH
            rows += lines
        write_png(sys.argv[2], screen.columns * CELL_WIDTH, screen.lines * CELL_HEIGHT, rows)
    finally:
        run.type(b"x")
        run.finish()
        run.close()


if __name__ == "__main__":
    main()
