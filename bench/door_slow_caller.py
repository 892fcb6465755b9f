#!/usr/bin/python3
"""The door playing to a caller whose link takes 240 bytes a second (2400
baud), through a DOOR32.SYS whose line 3 says BAUD: the seconds from the key
to the credits on the caller's screen, RUNS times.

Usage: bench/door_slow_caller.py INTRO [BAUD] [RUNS]
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "hosts", "door"))


def read_slowly(run, seconds, until=None):
    """24 bytes every tenth of a second."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not (until and until()):
        run.pump(0.1, most=24)
        time.sleep(0.1)


def main():
    if len(sys.argv) not in (2, 3, 4):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    os.environ["INTRO_BINARY"] = os.path.abspath(sys.argv[1])
    from door_harness import DoorRun  # needs INTRO_BINARY
    baud = sys.argv[2] if len(sys.argv) > 2 else "0"
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    for _ in range(runs):
        run = DoorRun(["--door"], kind="dropfile", door32_lines={3: baud})
        try:
            read_slowly(run, 4)
            run.type(b"x")
            keyed = time.monotonic()
            read_slowly(run, 30, lambda: "2 GigZ" in run.row(3))
            print(f"line 3 {baud}: credits {time.monotonic() - keyed:.2f} s after the key")
        finally:
            run.close()


if __name__ == "__main__":
    main()
