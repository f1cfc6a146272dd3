#!/usr/bin/env python3
"""Writes the program icon: a violet rounded square with a white play mark,
drawn at every size Windows picks from (32-bit colour with alpha)."""
import struct
import sys

SIZES = (16, 32, 48, 64, 128, 256)
BACKGROUND = (0x6D, 0x28, 0xD9)
MARK = (0xFF, 0xFF, 0xFF)


def coverage(inside, size, x, y):
    """Share of a pixel's 4x4 sub-samples that fall inside the shape."""
    hits = sum(inside((x + (i + 0.5) / 4) / size, (y + (j + 0.5) / 4) / size)
               for i in range(4) for j in range(4))
    return hits / 16


def in_rounded_square(u, v, radius=0.22):
    dx = max(radius - u, 0, u - (1 - radius))
    dy = max(radius - v, 0, v - (1 - radius))
    return dx * dx + dy * dy <= radius * radius


def in_play_mark(u, v):
    # A triangle pointing right, centred on the square.
    left, right, top, bottom = 0.36, 0.72, 0.28, 0.72
    if u < left or u > right:
        return False
    half_height = (bottom - top) / 2 * (right - u) / (right - left)
    return abs(v - 0.5) <= half_height


def image(size):
    rows = []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        row = bytearray()
        for x in range(size):
            alpha = coverage(in_rounded_square, size, x, y)
            mark = coverage(in_play_mark, size, x, y)
            r, g, b = (round(c * (1 - mark) + m * mark) for c, m in zip(BACKGROUND, MARK))
            row += bytes((b, g, r, round(255 * alpha)))
        rows.append(bytes(row))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    mask_row = bytes(((size + 31) // 32) * 4)  # alpha decides; the AND mask stays clear
    return header + b''.join(rows) + mask_row * size


def icon():
    images = [image(size) for size in SIZES]
    directory = struct.pack('<HHH', 0, 1, len(SIZES))
    offset = len(directory) + 16 * len(SIZES)
    entries = b''
    for size, data in zip(SIZES, images):
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b''.join(images)


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as output:
        output.write(icon())
