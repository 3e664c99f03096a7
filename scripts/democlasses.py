# SPDX-License-Identifier: GPL-3.0-or-later
"""The trainer classes of the demo ROM as Pokemon Red lays them out: the
move-choice lists, the class names, the battle AI entries and the layer
routine pointers in bank 0x0E, the defeat-speech words and strings in bank
0x09, and the few bytes of code through which the game finds each table (an
`ld hl` and the instructions around it), at Red's addresses. The names are
the classes' names as the battle texts print them; the AI entries name the
routines' addresses but no routine is there. A made-up font (a 5x7 pixel
face drawn here) stands where the game loads its own, so that the window
can show a class's name as the battle screen would.
"""

# (name, AI routine address, uses, layers), class id 1 first.
CLASSES = [
    ("YOUNGSTER", 0x6693, 3, []), ("BUG CATCHER", 0x6693, 3, [1]), ("LASS", 0x6693, 3, [1]),
    ("SAILOR", 0x6693, 3, [1, 3]), ("JR.TRAINER\u2642", 0x6693, 3, [1]), ("JR.TRAINER\u2640", 0x6693, 3, [1]),
    ("POK\u00e9MANIAC", 0x6693, 3, [1, 2, 3]), ("SUPER NERD", 0x6693, 3, [1, 2]), ("HIKER", 0x6693, 3, [1]),
    ("BIKER", 0x6693, 3, [1]), ("BURGLAR", 0x6693, 3, [1, 3]), ("ENGINEER", 0x6693, 3, [1]),
    ("JUGGLER", 0x65E9, 3, [1, 2]), ("FISHERMAN", 0x6693, 3, [1, 3]), ("SWIMMER", 0x6693, 3, [1, 3]),
    ("CUE BALL", 0x6693, 3, []), ("GAMBLER", 0x6693, 3, [1]), ("BEAUTY", 0x6693, 3, [1, 3]),
    ("PSYCHIC", 0x6693, 3, [1, 2]), ("ROCKER", 0x6693, 3, [1, 3]), ("JUGGLER", 0x65E9, 3, [1]),
    ("TAMER", 0x6693, 3, [1]), ("BIRD KEEPER", 0x6693, 3, [1]), ("BLACKBELT", 0x65EF, 2, [1]),
    ("RIVAL1", 0x6693, 3, [1]), ("PROF.OAK", 0x6693, 3, [1, 3]), ("CHIEF", 0x6693, 1, [1, 2]),
    ("SCIENTIST", 0x6693, 3, [1, 2]), ("GIOVANNI", 0x65F5, 1, [1, 3]), ("ROCKET", 0x6693, 3, [1]),
    ("COOLTRAINER\u2642", 0x65FB, 2, [1, 3]), ("COOLTRAINER\u2640", 0x6601, 1, [1, 3]), ("BRUNO", 0x6670, 2, [1]),
    ("BROCK", 0x6614, 5, [1]), ("MISTY", 0x661C, 1, [1, 3]), ("LT.SURGE", 0x6622, 1, [1, 3]),
    ("ERIKA", 0x6628, 1, [1, 3]), ("KOGA", 0x6634, 2, [1, 3]), ("BLAINE", 0x663A, 2, [1, 3]),
    ("SABRINA", 0x6640, 1, [1, 3]), ("GENTLEMAN", 0x6693, 3, [1, 2]), ("RIVAL2", 0x664C, 1, [1, 3]),
    ("RIVAL3", 0x6658, 1, [1, 3]), ("LORELEI", 0x6664, 2, [1, 2, 3]), ("CHANNELER", 0x6693, 3, [1]),
    ("AGATHA", 0x6676, 2, [1]), ("LANCE", 0x6687, 1, [1, 3]),
]
# The classes whose defeat speech prints a string of its own, in order.
SPEECH_STRINGS = [1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 15, 18, 20, 21, 24, 26, 27, 28, 30, 31, 32]
TRAINER_NAME = 0xD04A  # the RAM the battle copies the name to

MOVE_CHOICE, NAMES, AI, LAYER_POINTERS, SPEECH = 0x3989B, 0x399FF, 0x3A55C, 0x397A3, 0x27E64
NAME_POINTERS = 0x375D
FONT = 0x11A80  # bank 0x04

# A 5x7 face for the letters the battle texts use; rows top first, 1 = ink.
GLYPHS = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "a": "00000 00000 01110 00001 01111 10001 01111", "f": "00110 01001 01000 11100 01000 01000 01000",
    "g": "00000 01111 10001 10001 01111 00001 01110", "h": "10000 10000 10110 11001 10001 10001 10001",
    "i": "00100 00000 01100 00100 00100 00100 01110", "n": "00000 00000 10110 11001 10001 10001 10001",
    "o": "00000 00000 01110 10001 10001 10001 01110", "s": "00000 00000 01110 10000 01110 00001 11110",
    "t": "01000 01000 11100 01000 01000 01001 00110", "w": "00000 00000 10001 10001 10101 10101 01010",
    "!": "00100 00100 00100 00100 00100 00000 00100", ".": "00000 00000 00000 00000 00000 01100 01100",
}


def game_byte(char):
    if "A" <= char <= "Z":
        return 0x80 + ord(char) - ord("A")
    if "a" <= char <= "z":
        return 0xA0 + ord(char) - ord("a")
    if "0" <= char <= "9":
        return 0xF6 + ord(char) - ord("0")
    return {" ": 0x7F, ".": 0xE8, "\u00e9": 0xBA, "\u2642": 0xEF, "\u2640": 0xF5, "!": 0xE7}[char]


def text(name):
    return bytes(game_byte(c) for c in name)


def address(offset):
    return (0x4000 + offset % 0x4000).to_bytes(2, "little")


def lay(rom, at, data):
    rom[at:at + len(data)] = data


def lay_font(rom):
    font = bytearray(0x400)
    for char, rows in GLYPHS.items():
        glyph = game_byte(char) - 0x80
        for y, row in enumerate(rows.split()):
            font[glyph * 8 + y] = int(row, 2) << 2
    lay(rom, FONT, font)
    # LoadFontTilePatterns: ld hl, FontGraphics; ld de, vFont; ld bc, $400; ld a, BANK
    lay(rom, 0x3686, b"\x21" + address(FONT) + bytes.fromhex("11 00 88 01 00 04 3E 04"))


def lay_classes(rom):
    lists = b"".join(bytes(layers) + b"\0" for _, _, _, layers in CLASSES)
    names = b"".join(text(name) + b"\x50" for name, _, _, _ in CLASSES)
    ai = b"".join(bytes([uses]) + routine.to_bytes(2, "little") for _, routine, uses, _ in CLASSES)
    lay(rom, MOVE_CHOICE, lists)
    lay(rom, NAMES, names)
    lay(rom, AI, ai)
    lay(rom, LAYER_POINTERS, b"".join(a.to_bytes(2, "little") for a in (0x57AB, 0x57E7, 0x5817, 0x5883)))
    # The code that finds each table.
    lay(rom, 0x39735, b"\x21" + address(MOVE_CHOICE) + bytes.fromhex("FA 31 D0"))
    lay(rom, 0x39750, bytes.fromhex("E5 21") + address(LAYER_POINTERS) + bytes.fromhex("3D 87 4F"))
    lay(rom, 0x356F, bytes.fromhex("3E 0E CD BC 35 FA 31 D0 3D 21 14 59 01 05 00"))
    lay(rom, NAME_POINTERS + 12, address(NAMES))
    lay(rom, 0x379C, bytes.fromhex("5F 30 01 14 21") + NAME_POINTERS.to_bytes(2, "little") + b"\x19")
    lay(rom, 0x13A76, bytes.fromhex("3E 07 EA B6 D0 3E 0E EA B7 D0 CD 6B 37 21 6D CD"))
    lay(rom, 0x3A53D, bytes.fromhex("3D 4F 06 00 21") + address(AI) + bytes.fromhex("09 09 09"))
    lay(rom, 0x27E4A, b"\x21" + address(SPEECH) + bytes.fromhex("FA 31 D0"))
    words = [TRAINER_NAME] * len(CLASSES)
    strings = b""
    at = SPEECH + 2 * len(CLASSES)
    for class_id in SPEECH_STRINGS:
        words[class_id - 1] = 0x4000 + (at + len(strings)) % 0x4000
        strings += text(CLASSES[class_id - 1][0]) + b"\x50"
    lay(rom, SPEECH, b"".join(w.to_bytes(2, "little") for w in words) + strings)
    lay_font(rom)
