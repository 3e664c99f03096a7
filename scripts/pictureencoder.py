#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The compression of the games' front pictures, written the way the
editor's test encoder (tests/support/pictureencoder.h) writes it, for
synthetic ROM images: shades in, the stream that the game (and Corvelle)
decodes back to them out.

A picture is a list of rows of shades 0 (white) to 3 (black), 8 × W pixels
wide and 8 × H high, 1 <= W, H <= 7. Mode 0, 1 or 2 says how the second
plane is stored; order 0 stores the low plane first, order 1 the high one.
"""


class BitWriter:
    def __init__(self):
        self.data = bytearray()
        self.count = 0

    def bit(self, value):
        if self.count % 8 == 0:
            self.data.append(0)
        if value:
            self.data[-1] |= 0x80 >> self.count % 8
        self.count += 1

    def number(self, value, bits):
        for i in range(bits - 1, -1, -1):
            self.bit(value >> i & 1)


def delta(plane):
    """Each pixel XOR its left neighbour, row by row: the decoder's running
    parity undoes it."""
    return [[bit ^ (row[x - 1] if x else 0) for x, bit in enumerate(row)] for row in plane]


def xor(a, b):
    return [[p ^ q for p, q in zip(ra, rb)] for ra, rb in zip(a, b)]


def zero_run(writer, n):
    """k ones and a zero, then n - 2^(k+1) + 1 in k + 1 bits."""
    k = 0
    while (4 << k) - 2 < n:
        k += 1
    for _ in range(k):
        writer.bit(1)
    writer.bit(0)
    writer.number(n - ((2 << k) - 1), k + 1)


def write_plane(writer, plane):
    """Pairs of pixels in columns two wide, top to bottom, left to right;
    alternating runs of zero pairs and packets of non-zero ones."""
    height, width = len(plane), len(plane[0])
    pairs = [plane[y][x] << 1 | plane[y][x + 1] for x in range(0, width, 2) for y in range(height)]
    writer.bit(pairs[0] != 0)
    i = 0
    while i < len(pairs):
        if pairs[i] == 0:
            end = i
            while end < len(pairs) and pairs[end] == 0:
                end += 1
            zero_run(writer, end - i)
            i = end
        else:
            while i < len(pairs) and pairs[i] != 0:
                writer.number(pairs[i], 2)
                i += 1
            if i < len(pairs):
                writer.number(0, 2)


def encode(picture, mode=2, order=0):
    height, width = len(picture), len(picture[0])
    assert width % 8 == 0 and height % 8 == 0 and 8 <= width <= 56 and 8 <= height <= 56
    low = [[shade & 1 for shade in row] for row in picture]
    high = [[shade >> 1 & 1 for shade in row] for row in picture]
    first, second = (low, high) if order == 0 else (high, low)
    if mode == 0:
        stored = delta(second)
    elif mode == 1:
        stored = xor(second, first)
    else:
        stored = delta(xor(second, first))
    writer = BitWriter()
    writer.number((width // 8) << 4 | height // 8, 8)
    writer.bit(order)
    write_plane(writer, delta(first))
    if mode == 0:
        writer.bit(0)
    else:
        writer.bit(1)
        writer.bit(mode == 2)
    write_plane(writer, stored)
    return bytes(writer.data)


if __name__ == "__main__":
    # The worked example: a 1×1-tile picture in mode 1.
    rows = ["00000000", "03333330", "03112230", "03100230", "03100230", "03221130", "03333330", "00000000"]
    print(encode([[int(c) for c in row] for row in rows], mode=1).hex(" ").upper())
