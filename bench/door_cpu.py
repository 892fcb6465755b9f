#!/usr/bin/python3
"""The door host playing to a caller on a socketpair for a while: its share
of one core (from /proc) and the bytes per second it sends. The caller here
reads everything at once, as a fast link would; `--baud N` among the intro
options sets the door's own budget.

Usage: bench/door_cpu.py INTRO [SECONDS] [-- intro options]
"""

import select
import socket
import subprocess
import sys
import time

from terminal_cpu import cpu_seconds


def main():
    split = sys.argv.index("--") if "--" in sys.argv else len(sys.argv)
    intro, seconds = sys.argv[1], float(sys.argv[2]) if split > 2 else 15
    extra = sys.argv[split + 1:]
    caller, door = socket.socketpair()
    process = subprocess.Popen([intro, "--door"] + extra, stdin=door, stdout=door, stderr=subprocess.DEVNULL)
    door.close()
    # A warm-up past the fade-in, then the measured stretch.
    received, started, cpu_before = 0, None, 0.0
    deadline = time.monotonic() + 3 + seconds
    while time.monotonic() < deadline:
        if started is None and time.monotonic() >= deadline - seconds:
            started, cpu_before, received = time.monotonic(), cpu_seconds(process.pid), 0
        if select.select([caller], [], [], 0.05)[0]:
            received += len(caller.recv(1 << 20))
    elapsed = time.monotonic() - started
    cpu = cpu_seconds(process.pid) - cpu_before
    caller.sendall(b"x")
    while select.select([caller], [], [], 10)[0] and caller.recv(1 << 20):
        pass
    process.wait(timeout=30)
    print(f"CPU {100 * cpu / elapsed:.1f} %, sent {received / elapsed / 1000:.1f} KB/s, exit {process.returncode}")


if __name__ == "__main__":
    main()
