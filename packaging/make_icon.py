#!/usr/bin/env python3
"""Draws the program icon: a violet rounded square with a white play mark.

    make_icon.py OUT.ico           every size Windows picks from (32-bit colour with alpha)
    make_icon.py --png SIZE OUT    one square PNG of SIZE pixels, for the desktop's icon theme
"""
import struct
import sys
import zlib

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


def pixel(size, x, y):
    """Red, green, blue and alpha of one pixel, rows counted from the top."""
    alpha = coverage(in_rounded_square, size, x, y)
    mark = coverage(in_play_mark, size, x, y)
    r, g, b = (round(c * (1 - mark) + m * mark) for c, m in zip(BACKGROUND, MARK))
    return r, g, b, round(255 * alpha)


def image(size):
    rows = []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        row = bytearray()
        for x in range(size):
            r, g, b, a = pixel(size, x, y)
            row += bytes((b, g, r, a))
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


def png(size):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    rows = b''.join(b'\0' + bytes(c for x in range(size) for c in pixel(size, x, y)) for y in range(size))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9))
            + chunk(b'IEND', b''))


if __name__ == '__main__':
    if sys.argv[1] == '--png':
        data, path = png(int(sys.argv[2])), sys.argv[3]
    else:
        data, path = icon(), sys.argv[1]
    with open(path, 'wb') as output:
        output.write(data)
