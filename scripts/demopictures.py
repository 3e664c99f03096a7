# SPDX-License-Identifier: GPL-3.0-or-later
"""Made-up front pictures for the synthetic demo ROM, laid where the English
releases keep theirs, so that the editor shows pictures in the README's
screenshots without any game data: a few creature shapes for the species the
demo parties use, a figure for each trainer class, and the tables that lead
to them (dex order, base stats dimensions and pointers, the trainer picture
table with made-up prize money). Every picture is drawn here from circles and
polygons and compressed by pictureencoder.py.
"""
import math

from pictureencoder import encode

BANK = 0x4000

# Where each release keeps the tables, and its fixed trainer picture range.
RELEASES = {
    "red-blue": {"dex_order": 0x41024, "base_stats": 0x383DE, "trainer_table": 0x39914},
    "yellow": {"dex_order": 0x410B1, "base_stats": 0x383DE, "trainer_table": 0x39893},
}
TRAINER_BANK = 0x13

# The Pokédex number of each species id the demo parties use.
DEX = {0x24: 16, 0xA5: 19, 0x05: 21, 0x6C: 23, 0x7B: 10, 0x70: 13, 0xB9: 43, 0xBC: 69,
       0xA9: 74, 0x6B: 41, 0x6A: 66, 0x94: 63, 0x22: 95, 0x1B: 120, 0x06: 100, 0x37: 109}


def bank_of(species_id):
    """The games' bank rule for front pictures (Mew and the fossils aside)."""
    for below, bank in ((0x1F, 0x09), (0x4A, 0x0A), (0x74, 0x0B), (0x99, 0x0C)):
        if species_id < below:
            return bank
    return 0x0D


def canvas(tiles):
    return [[0] * (8 * tiles) for _ in range(8 * tiles)]


def creature(species_id):
    """A round, pointed or lobed body with an outline, a lighter belly and
    two eyes, 5 to 7 tiles square."""
    tiles = 5 + species_id % 3
    pic = canvas(tiles)
    size = 8 * tiles
    cx, cy = size / 2, size * 0.56
    radius = size * 0.4
    lobes = (0, 3, 4, 5, 6)[species_id % 5]
    for y in range(size):
        for x in range(size):
            dx, dy = (x - cx) / radius, (y - cy) / radius
            reach = 1 + (0.22 * math.cos(lobes * math.atan2(dy, dx) - math.pi / 2) if lobes else 0)
            d = math.hypot(dx, dy) / reach
            if d <= 1:
                inner = math.hypot(dx, dy - 0.35) < 0.45
                pic[y][x] = 3 if d > 0.88 else (1 if inner else 2)
    for ex in (-0.3, 0.3):
        for y in range(int(cy - radius * 0.35), int(cy - radius * 0.35) + 4):
            for x in range(int(cx + ex * radius) - 1, int(cx + ex * radius) + 2):
                pic[y][x] = 3
        pic[int(cy - radius * 0.35)][int(cx + ex * radius)] = 0
    return pic


def figure(class_id):
    """A trainer from the waist up, 7×7 tiles: head, hair or a cap, a
    shirt with a stripe, shaded by the class."""
    pic = canvas(7)
    hat = class_id % 3
    shirt = 1 + class_id % 2
    for y in range(56):
        for x in range(56):
            head = math.hypot(x - 28, y - 18) / 11
            body = y >= 31 and abs(x - 28) <= 12 + (y - 31) * 0.6
            if head <= 1:
                top = y < 15
                hair = hat == 0 and top
                cap = hat == 1 and (top or (y < 17 and x > 28))
                pic[y][x] = 3 if head > 0.9 or hair else (2 if cap else 0)
            elif hat == 1 and 14 <= y <= 16 and 28 <= x <= 44:
                pic[y][x] = 2  # the cap's peak
            elif hat == 2 and abs(x - 28) <= 14 and 10 <= y <= 34 and head <= 1.35:
                pic[y][x] = 3  # long hair
            elif body:
                edge = abs(x - 28) > 10 + (y - 31) * 0.6 or y == 31
                stripe = 40 <= y <= 43
                pic[y][x] = 3 if edge else (3 - shirt if stripe else shirt)
    for ex in (24, 32):
        for y in (18, 19):
            pic[y][ex] = 3
    return pic


def shared_picture(class_id):
    """Both Jugglers share a picture; the Chief shows the Scientist's."""
    return {13: 21, 27: 28}.get(class_id, class_id)


class Banks:
    """First free room in each bank, from its start."""

    def __init__(self):
        self.next = {}

    def place(self, bank, size):
        at = self.next.get(bank, BANK)
        if at + size > 2 * BANK:
            raise SystemExit("bank 0x%02X is full" % bank)
        self.next[bank] = at + size
        return at


def lay_pictures(rom, release="red-blue"):
    """Writes the pictures of the demo species and of every trainer class, and
    the tables that lead to them, into the bytearray `rom` (1 MiB)."""
    places = RELEASES[release]
    banks = Banks()
    rom[places["dex_order"]:places["dex_order"] + 190] = bytes(190)
    for species_id, dex in sorted(DEX.items()):
        stream = encode(creature(species_id), mode=species_id % 3, order=species_id // 3 % 2)
        bank = bank_of(species_id)
        pointer = banks.place(bank, len(stream))
        at = bank * BANK + pointer - BANK
        rom[at:at + len(stream)] = stream
        rom[places["dex_order"] + species_id - 1] = dex
        entry = places["base_stats"] + 28 * (dex - 1)
        rom[entry:entry + 28] = bytes([dex] + [40] * 9 + [stream[0] >> 4 | (stream[0] & 0x0F) << 4]
                                      + list(pointer.to_bytes(2, "little")) + [0] * 15)
    pointers = {}
    for class_id in range(1, 48):
        owner = shared_picture(class_id)
        if owner not in pointers:
            stream = encode(figure(owner), mode=owner % 3, order=owner // 3 % 2)
            pointers[owner] = banks.place(TRAINER_BANK, len(stream))
            at = TRAINER_BANK * BANK + pointers[owner] - BANK
            rom[at:at + len(stream)] = stream
        per_level = 10 + class_id * 7 % 90  # made up, as BCD: 00 XX 00
        entry = places["trainer_table"] + 5 * (class_id - 1)
        rom[entry:entry + 5] = pointers[owner].to_bytes(2, "little") + bytes(
            [0, per_level // 10 << 4 | per_level % 10, 0])
