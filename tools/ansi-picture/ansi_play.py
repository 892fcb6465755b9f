"""Plays an .ans on this terminal as a board's caller gets it at a baud rate:
the bytes before the SAUCE record sent at a tenth of the rate a second, in
slices of 20 ms, code page 437 turned into UTF-8 for the terminal. Best in
an 80 x 25 terminal with a CP437-like font; the cursor is shown again at the
end whatever the file does.

    /usr/bin/python3 tools/ansi-picture/ansi_play.py FILE.ans [BAUD]   (default 38400)
"""

import sys
import time

SLICE_SECONDS = 0.02


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    if len(data) > 129 and data[-129] == 0x1A and data[-128:-121] == b"SAUCE00":
        data = data[:-129]
    rate = int(sys.argv[2]) / 10 if len(sys.argv) == 3 else 3840
    out = sys.stdout
    start = time.monotonic()
    sent = 0
    try:
        while sent < len(data):
            due = min(len(data), int((time.monotonic() - start + SLICE_SECONDS) * rate))
            if due > sent:
                out.write(data[sent:due].decode("cp437"))
                out.flush()
                sent = due
            time.sleep(max(0.0, start + sent / rate - time.monotonic()))
    finally:
        out.write("\x1b[0m\x1b[?25h")
        out.flush()


if __name__ == "__main__":
    main()
