#!/usr/bin/env python3
"""Draws the desktop icon from the program's own screen plot.

    scripts/make-icon.py [BUILD_DIR]     (default build/run)

Runs the built vel72krt headless on data/SURVEY.K72, snapshots the screen
plot and shrinks the square around the sample's conductivity high into
packaging/vel72krt-48.png and packaging/vel72krt-128.png. A block of the
plot becomes one icon pixel in the colour of a curve when a curve crosses
it (so thin lines stay visible at 48 pixels), else the axis grey or the
black of the plot. Needs only the standard library.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

TOP = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
KEYS = 'Enter "SURVEY" Enter Enter Enter Enter Esc Esc Down Enter Enter wait:1 snap:plot\n'
# The square of the 640 x 480 plot shown in the icon: the high and the dip of panels 4-7.
CROP = (250, 142, 490, 382)
SIZES = (48, 128)


def read_png(path):
    """Decodes an 8-bit-or-less palette PNG into rows of RGB tuples."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, palette = 8, b"", []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos : pos + 8])
        chunk = data[pos + 8 : pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"PLTE":
            palette = [tuple(chunk[i : i + 3]) for i in range(0, len(chunk), 3)]
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    if colour != 3:
        sys.exit("make-icon: the snapshot is not a palette PNG")
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        unfilter(kind, line, previous)
        per_byte = 8 // depth
        indices = [(line[x // per_byte] >> (8 - depth * (1 + x % per_byte))) & ((1 << depth) - 1)
                   for x in range(width)]
        rows.append([palette[i] for i in indices])
        previous = line
    return rows


def unfilter(kind, line, previous):
    for i in range(len(line)):
        left = line[i - 1] if i else 0
        up = previous[i]
        corner = previous[i - 1] if i else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            pred = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            line[i] = (line[i] + pred) & 0xFF


def colourfulness(rgb):
    return max(rgb) - min(rgb)


def shrink(rows, size):
    """One icon pixel per block: the most colourful pixel of the block wins."""
    x0, y0, x1, y1 = CROP
    out = []
    for j in range(size):
        top, bottom = y0 + (y1 - y0) * j // size, y0 + (y1 - y0) * (j + 1) // size
        line = []
        for i in range(size):
            left, right = x0 + (x1 - x0) * i // size, x0 + (x1 - x0) * (i + 1) // size
            block = [rows[y][x] for y in range(top, bottom) for x in range(left, right)]
            line.append(max(block, key=lambda c: (colourfulness(c), sum(c))))
        out.append(line)
    return out


def write_png(path, pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for rgb in row for v in rgb) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "run"))
    program = os.path.join(build, "apps", "vel72krt")
    if not os.access(program, os.X_OK):
        sys.exit(f"make-icon: {program} is not built")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(TOP, "data", "SURVEY.K72"), "rb") as src, open(
                os.path.join(work, "SURVEY.K72"), "wb") as dst:
            dst.write(src.read())
        subprocess.run([program, "--headless", "--keys", "-", "--dump", "out"], cwd=work,
                       input=KEYS.encode(), stdout=subprocess.DEVNULL, check=False)
        rows = read_png(os.path.join(work, "out", "plot.png"))
    for size in SIZES:
        path = os.path.join(TOP, "packaging", f"vel72krt-{size}.png")
        write_png(path, shrink(rows, size))
        print(path)


if __name__ == "__main__":
    main()
