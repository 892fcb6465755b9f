"""Draws an ANSImation as a viewer printing it at its baud rate shows it:
the file's bytes up to each moment fed to pyte (as the tests read them,
after decoding code page 437), each screen drawn in the 16 ANSI colours at
4:3 as a VGA shows 80 x 25, the moments side by side in rows of two. Cells
that are not half blocks are drawn in their background colour: no font is
needed, so choose moments when the picture is on the screen.

    /usr/bin/python3 tools/ansi-picture/ansi_picture.py FILE.ans BAUD OUT.png SECONDS...
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "door-picture"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "hosts", "door"))

PANEL = (480, 360)
GAP = 8
GAP_COLOUR = (48, 48, 48)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    os.environ.setdefault("INTRO_BINARY", "intro")  # the harness reads it; nothing is run
    import pyte
    from door_harness import ANSI16, HALF_BLOCK, BbsScreen
    from door_picture import colours, write_png

    path, baud, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    moments = [float(s) for s in sys.argv[4:]]
    with open(path, "rb") as f:
        data = f.read()
    if len(data) > 129 and data[-129] == 0x1A and data[-128:-121] == b"SAUCE00":
        data = data[:-129]
    panels = []
    for seconds in moments:
        screen = BbsScreen(80, 25)
        pyte.Stream(screen).feed(data[:int(seconds * baud / 10)].decode("cp437"))
        halves = []
        for row in range(screen.lines):
            line = []
            for column in range(screen.columns):
                char = screen.buffer[row][column]
                top, bottom = colours(char, ANSI16)
                line.append((top, bottom) if char.data == HALF_BLOCK else (bottom, bottom))
            halves.append(line)
        panels.append(halves)
    columns = min(2, len(panels))
    rows_of_panels = (len(panels) + 1) // 2
    width = columns * PANEL[0] + (columns - 1) * GAP
    height = rows_of_panels * PANEL[1] + (rows_of_panels - 1) * GAP
    image = []
    for y in range(height):
        band, inside_y = divmod(y, PANEL[1] + GAP)
        line = bytearray()
        for x in range(width):
            across, inside_x = divmod(x, PANEL[0] + GAP)
            index = band * 2 + across
            if inside_y >= PANEL[1] or inside_x >= PANEL[0] or index >= len(panels):
                line += bytes(GAP_COLOUR)
                continue
            # Each pixel shows the half-cell it falls in.
            half = inside_y * 50 // PANEL[1]
            line += bytes(panels[index][half // 2][inside_x * 80 // PANEL[0]][half % 2])
        image.append(line)
    write_png(out, width, height, image)


if __name__ == "__main__":
    main()
