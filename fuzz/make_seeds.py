#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus under fuzz/corpus/: the kinds of fixtures the tests
use, small and synthetic. Run it again after changing a fixture here."""
import pathlib
import struct
import sys
import zlib

here = pathlib.Path(__file__).resolve().parent
corpus = here / "corpus"


def write(target, name, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))


# Integer texts: every base and prefix, the range edges, the error forms.
texts = {
    "dec": "31", "dollar": "$1F", "0x": "0x1F", "0X": "0X1F", "x": "x1F", "X": "X1f",
    "bin": "%101", "oct": "&17", "neg": "-5", "pos": "+5", "blanks": " \t42",
    "hex-no-prefix": "1F", "lone-dollar": "$", "lone-0x": "0x", "lone-minus": "-",
    "minus-blank": "- 5", "point": "12.0", "max": "2147483647", "min": "-2147483648",
    "over": "2147483648", "under": "-2147483649", "all-ones": "$FFFFFFFF",
    "neg-all-ones": "-$FFFFFFFF", "hex-over": "$100000000", "neg-hex": "-$1",
    "bin-32": "%" + "1" * 32, "bin-33": "%1" + "0" * 32, "oct-max": "&37777777777",
    "oct-over": "&40000000000", "nul": "12\0abc", "empty": "", "sign-after-prefix": "$-1",
    "two-signs": "--5", "len-255": "0" * 254 + "7", "len-256": "0" * 255 + "7",
    "zeros-hex": "$000000000000FF",
}
for name, text in texts.items():
    write("strtoint", name, text)

# Offsets files: the shipped one and the reading rules' corner cases.
write("offsetsfile", "shipped.ini", (here.parent / "offsets.ini").read_bytes())
classes = "[Youngster]\nnumber=13\noffset=$39D99\n[Bug Catcher]\nnumber=14\noffset=$39DCE\n"
write("offsetsfile", "lf.ini", classes)
write("offsetsfile", "crlf.ini", classes.replace("\n", "\r\n"))
write("offsetsfile", "cr.ini", classes.replace("\n", "\r"))
write("offsetsfile", "lfcr.ini", classes.replace("\n", "\n\r"))
write("offsetsfile", "no-last-eol.ini", classes.rstrip("\n"))
write("offsetsfile", "bom.ini", "\xef\xbb\xbf" + classes)
write("offsetsfile", "quoted.ini", "[A]\nnumber=\"12\"\noffset=' $10'\n[B]\nnumber=\"12 \"\noffset=\"5\n")
write("offsetsfile", "case.ini", "[Lass]\nNumber=1\nOFFSET=2\n[LASS]\nnumber=3\noffset=4\nextra=5\n")
write("offsetsfile", "hidden.ini", "[;Hidden]\nnumber=1\noffset=2\n[]\nnumber=1\n[ Spaced ]\nnumber=1\noffset=2\n")
write("offsetsfile", "before-header.ini", "number=1\noffset=2\n; remark\n[A]\n;number=9\nnumber=1\noffset=2\n")
write("offsetsfile", "remark.ini", "[A]\nnumber=5 ; five\noffset=a=b;c\n")
write("offsetsfile", "utf8.ini", "[Pok\xc3\xa9maniac]\nnumber=7\noffset=$10\n[Bad\xff\xfe]\nnumber=1\noffset=1\n")
write("offsetsfile", "nul.ini", "[A]\nnumber=1\0junk\noffset=\0\n")

# Party inputs: a 21-byte header, then the image.
def party(mode, offset, index, level, members, image, partylen=0, level_byte=0, found=0):
    codes = bytes(0xFF if m is None else m + 32 for m in members)
    header = struct.pack("<BihH", mode, offset, index, level & 0xFFFF) + codes
    header += struct.pack("<IBB", partylen, level_byte, found)
    assert len(header) == 21
    return header + bytes(image)

two = [0x05, 0x99, 0x09, 0x00, 0x0A, 0x9A, 0x00]
six = [0x20, 0x99, 0x09, 0x9A, 0xB0, 0xB2, 0xB4, 0x00]
rom = bytearray(400)
rom[0x13C] = ord("R")
rom[0x150:0x150 + len(two)] = two
write("party", "two-records-0", party(0, 0x10, 0, 7, [1, 2, None, None, None, None], [0] * 16 + two))
write("party", "two-records-1", party(0, 0x10, 1, 12, [3, None, None, None, None, None], [0] * 16 + two))
write("party", "past-the-end", party(0, 0x10, 2, 5, [1] * 6, [0] * 16 + two))
write("party", "level-only", party(0, 0, 0, 9, [None] * 6, [0x09, 0x00]))
write("party", "empty-record", party(0, 0, 0, 9, [None] * 6, [0x00, 0x05, 0x99, 0x00]))
write("party", "nine-bytes", party(0, 0, 1, 30, [1] * 6, [0x0A] + [0x99] * 8 + [0x00] + two))
write("party", "six-members", party(0, 0, 0, 100, [151, 150, 1, 2, 3, 4], six))
write("party", "per-member", party(0, 0, 0, 50, [1] * 6, [0xFF, 0x05, 0x99, 0x07, 0x09, 0x00]))
write("party", "missingno", party(0, 0, 0, 5, [0, None, None, None, None, None], two))
write("party", "unterminated", party(0, 4, 0, 5, [1, 2, None, None, None, None], [0, 0, 0, 0, 5, 0x99, 9]))
write("party", "negative", party(0, -1, -1, 5, [1] * 6, two))
write("party", "near-offset", party(1, 0x7FFFFFFF, 0, 256, [None] * 6, two))
write("party", "rom", party(0, 0x150, 0, 300, [10, 20, None, None, None, None], rom))
write("party", "stale", party(2, 0x10, 0, 8, [1] * 6, two, partylen=9, level_byte=5, found=1))

# Patch inputs: a mode byte, the ROM's size (2 bytes, little-endian), the
# ROM, then a patch to apply (mode bit 0 clear) or an edited file (set).

def patch_input(mode, rom, rest):
    return struct.pack("<BH", mode, len(rom)) + bytes(rom) + bytes(rest)


def bps(body, source, target):
    patch = b"BPS1" + body + struct.pack("<II", zlib.crc32(source), zlib.crc32(target))
    return patch + struct.pack("<I", zlib.crc32(patch))


small = bytes(range(1, 17))
write("patch", "ips-records", patch_input(0, small,
      b"PATCH" + bytes.fromhex("000002 0002 AABB 000008 0000 0004 CC 000012 0001 DD") + b"EOF"))
write("patch", "ips-truncate", patch_input(0, small, b"PATCH" + bytes.fromhex("000000 0001 EE") + b"EOF\x00\x00\x04"))
# All four BPS actions, metadata and a two-byte number; see tst_patch.
tail = b"0123456789" * 13
body = bytes.fromhex("88 11 80 83") + b"m=1" + bytes.fromhex("88 85") + b"XY" \
    + bytes.fromhex("8B 88 86 8C 86 8F 8B 8F 05 83") + tail
write("patch", "bps-actions", patch_input(0, b"abcdefgh", bps(body, b"abcdefgh", b"abcXYYYYghbcabc" + tail)))
write("patch", "bps-fix-checksums", patch_input(8, b"abcdefgh", bps(bytes.fromhex("88 83 80 8B 80"), b"", b"")))
write("patch", "round-trip", patch_input(1, small * 4, small[:7] + b"\xff" * 20 + small))
write("patch", "round-trip-xor", patch_input(3, small * 4, b"\0" * 10 + b"\x5a" * 12 + b"\0" * 30 + b"\x01" * 20))

# Picture inputs: a kind byte (0 a stream, 1 tables, 2 a picture to encode),
# then what fuzz_picture.cpp describes.
sys.path.insert(0, str(here.parent / "scripts"))
from pictureencoder import encode  # noqa: E402

worked = bytes.fromhex("11 05 55 25 62 61 88 7F 50 99 F5 93 AE 66")
two_by_one = bytes.fromhex("21 A1 AB 06 16 08 58 50 61 61 48 49 91 99 19 26 46 70 D5 8C 2C 28 30 B0 42 C2 "
                           "90 90 C8 C9 32 33 23 22")
ring = [[3 if 9 <= (x - 20) ** 2 / 16 + (y - 20) ** 2 / 16 <= 16 else (x + y) % 3 and 1 for x in range(40)]
        for y in range(40)]
write("picture", "worked-example", b"\0" + worked)
write("picture", "over-long-runs", b"\0" + worked[:8] + b"\x51" + worked[9:13] + b"\x6a")
write("picture", "two-by-one", b"\0" + two_by_one)
write("picture", "prefix-16", b"\0" + bytes.fromhex("11 3F FF C0 00"))
write("picture", "bad-dimensions", b"\0" + bytes.fromhex("08") + worked[1:])
for mode in range(3):
    write("picture", "ring-mode-%d" % mode, b"\0" + encode(ring, mode=mode, order=mode % 2))
write("picture", "round-trip", b"\2" + bytes([0x75, 2, 1, 0, 77]) + bytes(range(0, 256, 3)))
write("picture", "round-trip-white", b"\2" + bytes([0x11, 0, 0, 9, 1]))


def tables_input():
    """Two banks of a 0x400-byte pattern: dex order at 0, base stats at 0x100,
    the trainer table at 0x200, one 5×5 picture at 0x300 (pointer 0x4300)."""
    plain = [[shade if shade == 3 else 0 for shade in row] for row in ring]
    stream = encode(plain, mode=1)
    assert len(stream) <= 0x100
    fill = bytearray(0x400)
    for k in range(190):
        fill[k] = k % 12
    for n in range(8):
        entry = 0x100 + 28 * n
        fill[entry:entry + 28] = bytes([n + 1] + [0] * 9 + [0x55, 0x00, 0x43]) + bytes(15)
    for c in range(47):
        fill[0x200 + 5 * c:0x205 + 5 * c] = bytes([0x00, 0x43, 0x00, 0x15 if c else 0x1A, 0x00])
    fill[0x300:0x300 + len(stream)] = stream
    header = struct.pack("<HBBHHHBHHB", 0x4000, 0xFF, 3, 0, 0x100, 0x200, 8, 0x100, 0x4300, 2)
    header += struct.pack("<HBHBHB", 0x4300, 0x55, 0x4300, 0x77, 0x7FFE, 0x55)
    assert len(header) == 25
    return b"\1" + header + bytes(fill)


write("picture", "tables", tables_input())

# Moves inputs: a 20-byte header (the game with the party's class id, the
# place the bytes go and where from it, six species and levels, the
# trainer), then bytes laid over the tables from there.
def moves(yellow, class_id, place, at, members, owner, rest=b""):
    pairs = [b for member in members for b in member] + [0, 0] * (6 - len(members))
    header = struct.pack("<BBH", (class_id << 1) | yellow, place, at) + bytes(pairs) + bytes([owner, 0, 0, 0])
    assert len(header) == 20
    return header + bytes(rest)


brock_party = [(0xA9, 12), (0x22, 14)]
write("moves", "red-brock", moves(0, 34, 0, 0, brock_party, 0x80))
write("moves", "yellow-brock", moves(1, 34, 0, 0, brock_party, 0x80))
write("moves", "red-rival", moves(0, 43, 0, 0, [(0x97, 61), (0x15, 100), (0x28, 255)] * 2, 0x81))
# Geodude's record (its pointer's target, 0x8A0 past the pointers) cut off,
# then running on without its 0x00.
write("moves", "red-geodude-record", moves(0, 0, 0, 0x8A0, [(0xA9, 40)], 0, bytes.fromhex("01 19 27 00 0B 6F 10")))
write("moves", "red-geodude-no-end", moves(0, 0, 0, 0x8A0, [(0xA9, 100)], 0, b"\x01" * 64))
write("moves", "red-pointer-out", moves(0, 0, 0, 2 * 0xA8, [(0xA9, 12)], 0, bytes.fromhex("00 40")))
write("moves", "red-base-stats", moves(0, 0, 1, 28 * 73, [(0xA9, 255)], 0, bytes([74, 255, 255, 255, 255, 255])))
write("moves", "red-dvs", moves(0, 0, 3, 0, [(0xA9, 12)], 0, bytes.fromhex("3E FF 06 00")))
write("moves", "red-mew", moves(0, 0, 4, 0, [(0x15, 50)], 0, bytes(range(28))))
write("moves", "yellow-dex", moves(1, 0, 2, 0xA8, [(0xA9, 12)], 0, bytes([0, 200])))

# Special-move inputs: flags (bit 0 Yellow, bit 1 tables overwritten, then a
# length and the bytes), then changes of six bytes: kind (0 a move, 1 as
# learned, 2 insert a party, 3 remove one), class id, index, count (bit 7: a
# level for each), member << 4 | slot, move.
def change(kind, class_id, index, members, member, slot, move=0, per_member=True):
    return bytes([kind, class_id, index, members | (0x80 if per_member else 0), member << 4 | slot, move])


write("specialmoves", "red-brock-earthquake", b"\0" + change(0, 34, 0, 2, 1, 2, 0x59))
write("specialmoves", "red-brock-to-first", b"\0" + change(0, 34, 0, 2, 0, 2, 0x75) + change(1, 34, 0, 2, 1, 2))
write("specialmoves", "red-lance", b"\0" + change(0, 47, 0, 5, 4, 2, 0x3F) + change(0, 47, 0, 5, 3, 2, 0x3F))
write("specialmoves", "red-champion", b"\0" + change(0, 43, 0, 6, 0, 2, 0x61) + change(0, 43, 1, 6, 5, 2, 0x4C))
write("specialmoves", "red-simple-party", b"\0" + change(0, 34, 0, 2, 1, 2, 0x59, per_member=False))
write("specialmoves", "yellow-misty", b"\1" + change(0, 35, 0, 2, 1, 3, 0x39) + change(1, 35, 0, 2, 1, 1))
write("specialmoves", "yellow-grows", b"\1" + b"".join(change(0, 1, k, 3, k % 3, k % 4, 0x10 + k) for k in range(40)))
write("specialmoves", "yellow-shift", b"\1" + change(0, 43, 0, 6, 0, 0, 0x55) + change(2, 43, 0, 6, 0, 0)
      + change(3, 43, 2, 6, 0, 0) + change(3, 35, 0, 2, 0, 0))
write("specialmoves", "yellow-outside", b"\1" + change(0, 34, 0, 2, 6, 4, 0x59) + change(0, 0, 0, 2, 0, 0, 0x59))
write("specialmoves", "red-tables-cut", b"\2" + bytes([3, 0x01, 0x75, 0xFF]) + change(0, 34, 0, 2, 0, 2, 0x59))
write("specialmoves", "yellow-list-cut", b"\3" + bytes([2, 0x02, 0x00]) + change(0, 2, 0, 2, 0, 0, 0x59))

# Apply inputs: a byte (bit 0 Yellow), then a trainer file.
def apply_input(yellow, *trainers):
    return bytes([yellow]) + ('{"trainers":[' + ",\n".join(trainers) + "]}").encode()


brock = ('{"class":"Brock","index":"00","kind":"per-member","levels":[12,14],"species":["Geodude","Onix"],'
         '"special":[null,{"3":"Earthquake"}]}')
write("apply", "red-brock", apply_input(0, brock))
write("apply", "yellow-brock", apply_input(1, brock))
write("apply", "red-lance-and-rival", apply_input(0,
      '{"class":"Lance","index":"00","kind":"per-member","levels":[58,56,56,60,62],'
      '"species":["Gyarados","Dragonair","Dragonair","Aerodactyl","Dragonite"],'
      '"special":[null,null,null,null,{"3":"Hyper Beam"}]}',
      '{"class":"Rival 3","index":"00","kind":"per-member","levels":[61,59,61,61,63,65],'
      '"species":["Pidgeot","Alakazam","Rhydon","Arcanine","Exeggutor","Blastoise"],'
      '"special":[{"3":"Sky Attack"},null,null,null,null,{"3":"Blizzard"}]}'))
write("apply", "yellow-simple-special", apply_input(1,
      '{"class":"Youngster","index":"00","kind":"simple","level":11,"species":["Rattata","Ekans"],'
      '"special":[{"1":"Tackle","4":"Surf"},{"2":"Fissure"}]}'))
write("apply", "refused", apply_input(0,
      '{"class":"Brock","index":"00","kind":"per-member","levels":[12],"species":["Geodude","Onix"]}',
      '{"class":"Brock","index":"00","kind":"simple","level":0,"species":["Mew"],"special":[{"9":"Bide"}]}'))
write("apply", "sizes", apply_input(1,
      '{"class":"Lass","index":"01","kind":"per-member","levels":[9,9,9,9,9,9],'
      '"species":["Pidgey","Pidgey","Pidgey","Pidgey","Pidgey","Pidgey"],"special":[null,null,null,null,null,{"4":"Fly"}]}'))
