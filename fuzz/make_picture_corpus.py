#!/usr/bin/env python3
"""Writes the picture input's seed corpus: small 320x200 pictures, black in
rows 62-181, in each form the input reads (PNG of every colour type, PCX in
one plane with a palette that needs converting, PCX in three planes), plus a
few it refuses.

    fuzz/make_picture_corpus.py [OUTPUT_DIR]   (default fuzz/corpus/picture)
"""
import pathlib
import struct
import sys
import zlib

W, H = 320, 200


def black(y):
    return 62 <= y <= 181


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(colour_type, depth, rows, extra=b"", width=W, height=H):
    head = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", head) + extra +
            png_chunk(b"IDAT", zlib.compress(raw, 9)) + png_chunk(b"IEND", b""))


def rgb(x, y):
    """Blocks of colour, so that the seeds stay small."""
    return (0, 0, 0) if black(y) else (x // 16 * 12, y // 4 * 5, (x // 32 + y // 8) * 9 % 256)


def truecolour_png():
    return png(2, 8, [[c for x in range(W) for c in rgb(x, y)] for y in range(H)])


def grey_alpha_png():
    return png(4, 8, [[v for x in range(W) for v in ((x + y) % 256, 0 if black(y) else 255)] for y in range(H)])


def indexed_png():
    palette = bytes((i * 3 + c * 50) % 256 for i in range(256) for c in range(3))
    trns = bytes([0] + [255] * 255)
    rows = [[0 if black(y) else (x // 5 + y) % 256 for x in range(W)] for y in range(H)]
    return png(3, 8, rows, png_chunk(b"PLTE", palette) + png_chunk(b"tRNS", trns))


def grey16_png():
    return png(0, 16, [[b for x in range(W) for b in struct.pack(">H", 0 if black(y) else x * 200)] for y in range(H)])


def interlaced_grey_png():
    """Adam7: seven passes, each its own rows of every few pixels."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, H, dy):
            raw += b"\0" + bytes(0 if black(y) else (x * 3 + y) % 256 for x in range(x0, W, dx))
    head = struct.pack(">IIBBBBB", W, H, 8, 0, 0, 0, 1)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", head) + png_chunk(b"IDAT", zlib.compress(raw, 9)) +
            png_chunk(b"IEND", b""))


def idat_bomb_png(megabytes=4):
    """A grey picture whose stream goes on after its rows with megabytes of
    deflated zeros, in chunks of their own."""
    raw = b"".join(b"\0" + bytes(0 if black(y) else (x + y) % 256 for x in range(W)) for y in range(H))
    z = zlib.compressobj(9)
    rows = z.compress(raw) + z.flush(zlib.Z_FULL_FLUSH)
    zeros = b"".join(z.compress(bytes(1 << 20)) + z.flush(zlib.Z_FULL_FLUSH) for _ in range(megabytes))
    head = struct.pack(">IIBBBBB", W, H, 8, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", head) + png_chunk(b"IDAT", rows) +
            png_chunk(b"IDAT", zeros + z.flush()) + png_chunk(b"IEND", b""))


def pcx_header(planes):
    h = bytearray(128)
    h[0:4] = bytes([10, 5, 1, 8])
    h[4:16] = struct.pack("<6H", 0, 0, W - 1, H - 1, 320, 200)
    h[65] = planes
    h[66:68] = struct.pack("<H", W)
    return bytes(h)


def runs(line):
    out, x = bytearray(), 0
    while x < len(line):
        n = 1
        while x + n < len(line) and n < 63 and line[x + n] == line[x]:
            n += 1
        if n > 1 or line[x] >= 0xC0:
            out.append(0xC0 | n)
        out.append(line[x])
        x += n
    return bytes(out)


def eight_bit_palette_pcx():
    """A one-plane PCX as a paint program writes it: palette bytes up to 255."""
    data = b"".join(runs([0 if black(y) else (x // 40 + y // 10) % 256 for x in range(W)]) for y in range(H))
    palette = bytes(3) + bytes((i * 7 + c * 85) % 256 for i in range(1, 256) for c in range(3))
    return pcx_header(1) + data + b"\x0c" + palette


def three_plane_pcx():
    data = b"".join(runs([rgb(x, y)[c] for x in range(W)]) for y in range(H) for c in range(3))
    return pcx_header(3) + data


def sixteen_colour_pcx():
    """One bit in each of four planes, the palette in the header."""
    h = bytearray(pcx_header(4))
    h[3] = 1
    h[66:68] = struct.pack("<H", W // 8)
    h[16:64] = bytes(3) + bytes((i * 37 + c * 11) % 256 for i in range(1, 16) for c in range(3))
    data = b""
    for y in range(H):
        index = [0 if black(y) else (x // 20 + y // 12) % 16 for x in range(W)]
        for plane in range(4):
            line = [sum((index[8 * b + k] >> plane & 1) << (7 - k) for k in range(8)) for b in range(W // 8)]
            data += runs(line)
    return bytes(h) + data


SEEDS = {
    "truecolour.png": truecolour_png(),
    "grey_alpha.png": grey_alpha_png(),
    "indexed_transparent.png": indexed_png(),
    "grey16.png": grey16_png(),
    "interlaced_grey.png": interlaced_grey_png(),
    "idat_bomb.png": idat_bomb_png(),
    "eight_bit_palette.pcx": eight_bit_palette_pcx(),
    "three_planes.pcx": three_plane_pcx(),
    "sixteen_colours.pcx": sixteen_colour_pcx(),
    "wrong_size.png": png(0, 8, [[0] * 16] * 8, width=16, height=8),
    "truncated.pcx": eight_bit_palette_pcx()[:2000],
}


def main():
    out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "corpus" / "picture")
    out.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
