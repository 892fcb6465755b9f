#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for `make run-web`: serve-web.py FOLDER PORT PAGE.

A port that cannot be taken is one line naming WEB_PORT, the variable that
picks another; Ctrl+C stops the server quietly.
"""
import functools
import http.server
import sys


def main():
    folder, port, page = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        print(f"run-web: cannot listen on 127.0.0.1:{port} ({error.strerror}); "
              f"choose another port with WEB_PORT=N", file=sys.stderr)
        return 1
    print(f"Serving the intro at http://127.0.0.1:{port}/{page} (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
