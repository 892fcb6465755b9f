#!/usr/bin/env python3
"""Writes the decoder's seed corpus: small PCX files, each a header, a
run-length stream, the marker byte 12 and a 768-byte palette.

    fuzz/make_corpus.py [OUTPUT_DIR]   (default fuzz/corpus/decoder)
"""
import pathlib
import struct
import sys

RUN = 0xC0


def header():
    h = bytearray(128)
    h[0:4] = bytes([10, 5, 1, 8])
    h[4:16] = struct.pack("<6H", 0, 0, 319, 199, 320, 200)
    h[65] = 1
    h[66:68] = struct.pack("<H", 320)
    return h


def palette():
    return bytes((i * 4 + c * 20) % 256 & 0xFC for i in range(256) for c in range(3))


def pcx(stream):
    return bytes(header()) + bytes(stream) + bytes([12]) + palette()


def runs(count, value, times):
    return [RUN | count, value] * times


def banded_picture():
    """A whole 320x200 picture: rows of runs that never cross a row end."""
    stream = []
    for y in range(200):
        value = 0 if y < 5 or 56 <= y < 187 else 200 + y % 40
        stream += runs(63, value, 5) + [RUN | 5, value]
    return stream


SEEDS = {
    "banded_picture.pcx": banded_picture(),
    "zero_count.pcx": [0xC0, 0x07, 0x05],
    "count_one_high_value.pcx": [0xC1, 0xC5],
    "lone_byte_191.pcx": [0xBF],
    "count_byte_before_marker.pcx": [0x03, 0xC4],
    "only_zero_counts.pcx": [0xC0, 0x33] * 10,
    "stops_before_marker.pcx": runs(63, 7, 1015) + [0xF7, 0x07, 0x01, 0x02, 0x03],
    "run_crosses_frame_end.pcx": runs(63, 7, 1015) + runs(63, 8, 1) + [0x09] * 40,
}


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "corpus" / "decoder")
    out.mkdir(parents=True, exist_ok=True)
    for name, stream in SEEDS.items():
        (out / name).write_bytes(pcx(stream))


if __name__ == "__main__":
    main()
