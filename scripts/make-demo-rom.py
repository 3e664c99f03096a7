#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a synthetic 1 MiB ROM image laid out as Pokemon Red and Blue lay out
their trainer parties: the records of each class where offsets.ini says, a
level for each member where the game has one (the gym leaders, the Elite
Four, the rivals from their fourth battle on, ...), the trainer pointer table
in front of them and the bank's unused space empty. It holds no game code or
data: only a header byte that marks it as Red (or Blue), made-up parties,
made-up pictures (demopictures.py), made-up stats, learnsets and special
moves with the games' move names (demomoves.py), the few instructions by
whose shape Corvelle finds where the game reads its parties (the party
routine's start and the battle's far call to it), which it needs before it
writes any party, and the classes' names, battle AI entries and move-choice
layers with the instructions that lead to them and a made-up font
(democlasses.py).

Usage: make-demo-rom.py OUT.gb [offsets.ini] [--blue]
"""
import sys

from democlasses import lay_classes
from demomoves import lay_moves
from demopictures import lay_pictures

# A few species ids, as the ROM stores them: Pidgey, Rattata, Spearow, Ekans,
# Caterpie, Weedle, Oddish, Bellsprout, Geodude, Zubat, Machop, Abra, Onix,
# Staryu, Voltorb, Koffing.
SPECIES = [0x24, 0xA5, 0x05, 0x6C, 0x7B, 0x70, 0xB9, 0xBC, 0xA9, 0x6B, 0x6A, 0x94, 0x22, 0x1B, 0x06, 0x37]

# Classes whose parties have a level for each member, from that trainer index on.
PER_MEMBER_FROM = {
    "Rival 1": 3, "Prof. Oak": 0, "Giovanni": 0, "Bruno": 0, "Brock": 0, "Misty": 0, "Lt. Surge": 0,
    "Erika": 0, "Koga": 0, "Blaine": 0, "Sabrina": 0, "Rival 2": 0, "Rival 3": 0, "Lorelei": 0,
    "Agatha": 0, "Lance": 0,
}
TABLE = 0x39D3B  # 47 little-endian addresses, class id 1 first
CLASSES = 47
BANK = 0x38000   # bank 0x0E: address = 0x4000 + (offset - BANK)


def lay_party_code(rom):
    """The party routine's first instructions at 0E:5C53 (ld a,[link]; ...;
    the table indexed; the records skipped) and the battle's far call to it
    at 0F:6F58, as the facts of Red and Blue give their shape."""
    rom[0x39C53:0x39C53 + 41] = bytes.fromhex(
        "FA2BD1A7C0219CD8AF223D77FA59D0D6C987213B5D4F0600092A666FFA5DD04705" "28062AA720FC18F7")
    rom[0x3EF58:0x3EF58 + 12] = bytes.fromhex("EA31D0CD663521535C060ECD")


def read_classes(path):
    classes, name = [], None
    for line in open(path, encoding="latin-1").read().splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            name = line[1:-1]
            classes.append({"name": name})
        elif name and "=" in line and not line.startswith(";"):
            key, value = (s.strip() for s in line.split("=", 1))
            classes[-1][key.lower()] = int(value.replace("$", "0x"), 0)
    return classes


def record_sizes(count, first_per_member, span):
    """Sizes that fill span exactly: simple 3 to 8 bytes, per-member 4 to 14."""
    sizes = [3 if k < first_per_member else 4 for k in range(count)]
    spare = span - sum(sizes)
    grew = True
    while spare > 0 and grew:
        grew = False
        for k in range(count):
            step, most = (1, 8) if k < first_per_member else (2, 14)
            if spare >= step and sizes[k] + step <= most:
                sizes[k] += step
                spare -= step
                grew = True
    return sizes if spare == 0 else None


def records(cls, span, seed):
    first = PER_MEMBER_FROM.get(cls["name"], cls["number"])
    sizes = record_sizes(cls["number"], first, span)
    if sizes is None:
        return None
    out = bytearray()
    for k, size in enumerate(sizes):
        pick = lambda m: SPECIES[(seed + k + m) % len(SPECIES)]
        if k < first:
            out += bytes([5 + (seed * 7 + k * 3) % 40] + [pick(m) for m in range(size - 2)] + [0])
        else:
            out.append(0xFF)
            for m in range((size - 2) // 2):
                out += bytes([12 + (seed * 5 + k * 3 + m * 2) % 50, pick(m)])
            out.append(0)
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    out_path = args[0]
    ini = args[1] if len(args) > 1 else "offsets.ini"
    rom = bytearray(b"\xC9" * (1 << 20))  # filler without 0x00, like code
    rom[0x134:0x144] = b"POKEMON BLUE\0\0\0\0" if "--blue" in sys.argv else b"POKEMON RED\0\0\0\0\0"
    rom[0x3BBE6:0x3C000] = bytes(0x3C000 - 0x3BBE6)  # the bank's unused space
    classes = sorted(read_classes(ini), key=lambda c: c["offset"])
    for n, cls in enumerate(classes):
        end = classes[n + 1]["offset"] if n + 1 < len(classes) else 0x3A52E
        made = records(cls, end - cls["offset"], n) if cls["number"] > 0 else None
        if made:
            rom[cls["offset"]:cls["offset"] + len(made)] = made
    # The table: classes the file does not list (those without parties)
    # point where the next class begins.
    starts = {c["class"]: c["offset"] for c in classes if "class" in c}
    following = 0x3A52E
    for class_id in range(CLASSES, 0, -1):
        following = starts.get(class_id, following)
        address = 0x4000 + following - BANK
        rom[TABLE + 2 * (class_id - 1):TABLE + 2 * class_id] = address.to_bytes(2, "little")
    lay_pictures(rom)
    lay_moves(rom)
    lay_classes(rom)
    lay_party_code(rom)
    open(out_path, "wb").write(rom)


if __name__ == "__main__":
    main()
