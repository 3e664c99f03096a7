#!/usr/bin/env python3
"""Writes a synthetic 1 MiB ROM image whose trainer parties lie where the
shipped offsets.ini says, for screenshots and trying the editor out. It holds
no game code or data: only a header byte that marks it as Red (or Blue) and
made-up parties.

Usage: make-demo-rom.py OUT.gb [offsets.ini] [--blue]
"""
import re
import sys

# A few species ids, as the ROM stores them: Pidgey, Rattata, Spearow, Ekans,
# Caterpie, Weedle, Oddish, Bellsprout, Geodude, Zubat, Machop, Abra.
SPECIES = [0x24, 0xA5, 0x05, 0x6C, 0x7B, 0x70, 0xB9, 0xBC, 0xA9, 0x6B, 0x6A, 0x94]


def read_classes(path):
    classes, name = [], None
    for line in open(path, encoding="latin-1").read().splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            name = line[1:-1]
            classes.append({"name": name})
        elif name and "=" in line and not line.startswith(";"):
            key, value = (s.strip() for s in line.split("=", 1))
            value = int(value.replace("$", "0x"), 0)
            classes[-1][key.lower()] = value
    return classes


def simple_records(count, span, seed):
    """count simple records that fill span bytes exactly (3 to 8 bytes each)."""
    sizes = [3] * count
    spare = span - 3 * count
    i = 0
    while spare > 0:
        if sizes[i % count] < 8:
            sizes[i % count] += 1
            spare -= 1
        i += 1
    out = bytearray()
    for k, size in enumerate(sizes):
        level = 5 + (seed * 7 + k * 3) % 40
        members = [SPECIES[(seed + k + m) % len(SPECIES)] for m in range(size - 2)]
        out += bytes([level] + members + [0])
    return out


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    out_path = args[0]
    ini = args[1] if len(args) > 1 else "offsets.ini"
    rom = bytearray(1 << 20)
    rom[0x134:0x144] = b"POKEMON BLUE\0\0\0\0" if "--blue" in sys.argv else b"POKEMON RED\0\0\0\0\0"
    classes = sorted(read_classes(ini), key=lambda c: c["offset"])
    for n, cls in enumerate(classes):
        end = classes[n + 1]["offset"] if n + 1 < len(classes) else cls["offset"] + 8 * cls["number"]
        span = end - cls["offset"]
        if cls["number"] <= 0 or span < 3 * cls["number"]:
            continue
        records = simple_records(cls["number"], min(span, 8 * cls["number"]), n)
        rom[cls["offset"]:cls["offset"] + len(records)] = records
    open(out_path, "wb").write(rom)


if __name__ == "__main__":
    main()
