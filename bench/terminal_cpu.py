#!/usr/bin/python3
"""The terminal host playing on a pseudo-terminal for a while: its share of
one core (from /proc), the bytes per second it writes and the pictures per
second the terminal gets. The reader here only drains the output, as a fast
terminal would.

Usage: bench/terminal_cpu.py INTRO [SECONDS] [COLUMNS ROWS [KB_PER_S]] [-- intro options]

With KB_PER_S the reader takes at most that much a second, as a slow link
would: the intro then skips pictures. The CPU is that of every process of
the intro's session: under wine (INTRO a script running intro.exe there)
its console's too, and the wine server's, where it runs for WINEPREFIX,
separately.
"""

import fcntl
import os
import select
import struct
import subprocess
import sys
import termios
import time


def stat(pid):
    """The session and the CPU seconds of process `pid`."""
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[3]), (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_seconds(session):
    total = 0.0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            process_session, cpu = stat(pid)
        except (OSError, IndexError):
            continue  # gone meanwhile
        total += cpu if process_session == session else 0
    return total


def wine_server_seconds():
    """The CPU seconds of the wine server of WINEPREFIX; 0 where none runs."""
    prefix = os.environ.get("WINEPREFIX")
    for pid in filter(str.isdigit, os.listdir("/proc") if prefix else []):
        try:
            if os.path.basename(os.readlink(f"/proc/{pid}/exe")).startswith("wineserver") and \
                    f"WINEPREFIX={prefix}\0" in open(f"/proc/{pid}/environ").read() + "\0":
                return stat(pid)[1]
        except OSError:
            continue
    return 0.0


def main():
    args = sys.argv[1:]
    extra = args[args.index("--") + 1:] if "--" in args else []
    args = args[:args.index("--")] if "--" in args else args
    intro, seconds = args[0], float(args[1]) if len(args) > 1 else 20
    columns, rows = (int(args[2]), int(args[3])) if len(args) > 3 else (160, 50)
    limit = float(args[4]) * 1000 if len(args) > 4 else None
    master, slave = os.openpty()
    # Cells of 8 x 16 pixels, as a terminal reports them.
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 8 * columns, 16 * rows))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "TMUX")}
    env.update(TERM="xterm-256color", COLORTERM="truecolor")
    process = subprocess.Popen([intro, "--terminal", "--graphics", "blocks"] + extra, stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL, env=env, start_new_session=True,
                               preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    # Past the text fade and the fade-in, into the animation.
    warm_up = time.monotonic() + 3
    total = pictures = 0
    begin = None
    while True:
        now = time.monotonic()
        if begin is None and now >= warm_up:
            begin, cpu_begin, total, pictures = now, cpu_seconds(process.pid), 0, 0
            server_begin = wine_server_seconds()
        if begin is not None and now - begin >= seconds:
            break
        if limit and begin is not None and total > limit * (now - begin):
            time.sleep(0.01)
            continue
        if select.select([master], [], [], 0.1)[0]:
            data = os.read(master, 4096 if limit else 1 << 20)
            total += len(data)
            pictures += data.count(b"\x1b[?2026h")
    elapsed, cpu = time.monotonic() - begin, cpu_seconds(process.pid) - cpu_begin
    server = wine_server_seconds() - server_begin
    os.write(master, b" ")
    deadline = time.monotonic() + 10
    while process.poll() is None and time.monotonic() < deadline:
        if select.select([master], [], [], 0.1)[0]:
            os.read(master, 1 << 20)
    process.kill()
    link = f" through {limit / 1000:.0f} KB/s" if limit else ""
    print(f"{columns}x{rows}{link} {' '.join(extra) or '(defaults)'}: {elapsed:.1f} s, CPU {100 * cpu / elapsed:.1f}% "
          f"of one core, {total / elapsed / 1000:.0f} KB/s, {pictures / elapsed:.1f} pictures/s"
          + (f", wine server {100 * server / elapsed:.1f}%" if server else ""))


if __name__ == "__main__":
    main()
