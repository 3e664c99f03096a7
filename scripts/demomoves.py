# SPDX-License-Identifier: GPL-3.0-or-later
"""Made-up moves and stats for the synthetic demo ROM, laid out where Pokemon
Red and Blue keep theirs, so that the editor shows each member's moves and
stats in the README's screenshots: base stats and starting moves in the
demo species' base-stats entries, an evolutions-and-learnset record for
every internal id behind the pointer table (with the level evolutions of the
demo species, so that hints show), the move table's power and effect bytes,
the move-name list with the operands that lead to it, the trainer DVs, and
special-move tables of the release's kind. The move names and the evolution
levels are the games' (public facts; the names taken from the list the
editor carries); every stat, learnset, move power and special move here is
made up.
"""
import os
import re

from demopictures import DEX

BANK = 0x4000
DEX_TABLE = 0x41024      # internal id -> Pokedex number, written by demopictures
BASE_STATS = 0x383DE     # 28 bytes per Pokedex number
POINTERS = 0x3B05C       # one bank-0x0E address per internal id, records after
RECORDS_END = 0x3B9EC
NAMES = 0xB0000          # bank 0x2C
NAME_BANK_AT, NAME_ADDRESS_AT = 0x3065, 0x375F
DVS = (0xF36E, 0x3EB26)  # ld a, AD / ld b, SS where parties are built and loaded
LONE_MOVES, TEAM_MOVES = 0x39D22, 0x39D32
CARRIED = os.path.join(os.path.dirname(__file__), "..", "src", "game", "movenames.cpp")
SPECIES = os.path.join(os.path.dirname(__file__), "..", "src", "game", "species.cpp")
MOVE_TABLE = 0x38000     # 6 bytes a move from id 1: id, effect, power, type, accuracy, PP
# What each demo species becomes by level, and at which level, as in the games.
EVOLUTIONS = {"Pidgey": (18, "Pidgeotto"), "Rattata": (20, "Raticate"), "Spearow": (20, "Fearow"),
              "Ekans": (22, "Arbok"), "Caterpie": (7, "Metapod"), "Weedle": (7, "Kakuna"),
              "Oddish": (21, "Gloom"), "Bellsprout": (21, "Weepinbell"), "Geodude": (25, "Graveler"),
              "Zubat": (22, "Golbat"), "Machop": (28, "Machoke"), "Abra": (16, "Kadabra"),
              "Voltorb": (30, "Electrode"), "Koffing": (35, "Weezing")}


def move_names():
    """The editor's carried list of the games' 165 move names."""
    text = open(CARRIED, encoding="utf-8").read()
    block = text[text.index("carried {"):]
    block = block[:block.index("};")]
    names = re.findall(r'"([^"]*)"', block)
    if len(names) != 165:
        raise SystemExit("expected 165 move names in %s, found %d" % (CARRIED, len(names)))
    return names


def encoded(name):
    """The game's letters in capitals: A-Z 0x80.., space 0x7F, '-' 0xE3."""
    out = bytearray()
    for c in name.upper():
        out.append(0x7F if c == " " else 0xE3 if c == "-" else 0x80 + ord(c) - ord("A"))
    return bytes(out)


def species_ids():
    """The editor's catalogue: each species name's id byte."""
    text = open(SPECIES, encoding="utf-8").read()
    names = re.findall(r'"([^"]*)"', text[text.index("speciesnames = {"):])
    ids = re.findall(r"0x[0-9A-Fa-f]+", text[text.index("speciesids = {"):])
    return {name: int(value, 16) for name, value in zip(names, ids)}


def evolution_entries():
    """`01 level species` for each demo species that evolves, by id."""
    ids = species_ids()
    return {ids[name]: bytes([1, level, ids[into]]) for name, (level, into) in EVOLUTIONS.items()}


def made_up_species(species_id):
    """Stats between 35 and 124, one to three starting moves, and six level
    moves from level 8 to about 50."""
    seed = species_id * 37
    stats = [35 + (seed + 17 * k) % 90 for k in range(5)]
    starting = [1 + (seed + 41 * k) % 0xA4 for k in range(1 + species_id % 3)]
    learnset, level = [], 4 + species_id % 5
    for k in range(6):
        level += 4 + (seed + k) % 5
        learnset.append((level, 1 + (seed * 3 + 29 * k) % 0xA4))
    return stats, starting + [0] * (4 - len(starting)), learnset


def lay_moves(rom):
    """Writes the tables into the bytearray `rom` (1 MiB) whose dex-order
    table and base-stats entries lay_pictures has written."""
    records = bytearray()
    evolutions = evolution_entries()
    for species_id in range(1, 191):
        address = BANK + (POINTERS + 2 * 190 + len(records)) % BANK
        rom[POINTERS + 2 * (species_id - 1):POINTERS + 2 * species_id] = address.to_bytes(2, "little")
        if species_id not in DEX:
            records += b"\0\0"
            continue
        stats, starting, learnset = made_up_species(species_id)
        entry = BASE_STATS + 28 * (DEX[species_id] - 1)
        rom[entry + 1:entry + 6] = bytes(stats)
        rom[entry + 15:entry + 19] = bytes(starting)
        records += evolutions.get(species_id, b"") + b"\0" + b"".join(bytes(pair) for pair in learnset) + b"\0"
    if POINTERS + 2 * 190 + len(records) > RECORDS_END:
        raise SystemExit("the learnsets do not fit")
    rom[POINTERS + 2 * 190:POINTERS + 2 * 190 + len(records)] = records

    # Every fifth move does no damage (power 0, an effect that lowers a stat).
    for move in range(1, 166):
        at = MOVE_TABLE + 6 * (move - 1)
        power = 0 if move % 5 == 0 else 20 + move * 7 % 100
        rom[at:at + 6] = bytes([move, 0x12 if power == 0 else 0x00, power, 0, 0xFF, 20])

    names = b"".join(encoded(name) + b"\x50" for name in move_names())
    rom[NAMES:NAMES + BANK] = names + bytes(BANK - len(names))
    rom[NAME_BANK_AT] = NAMES // BANK
    rom[NAME_ADDRESS_AT:NAME_ADDRESS_AT + 2] = (BANK + NAMES % BANK).to_bytes(2, "little")
    for at in DVS:
        rom[at:at + 4] = bytes([0x3E, 0x98, 0x06, 0x88])

    # Special moves, made up: the 2nd Pokemon of each gym leader, the 5th of
    # each Elite Four member, the champion's 1st and 6th, all in move slot 3.
    lone = [(1, 0x22), (1, 0x3D), (1, 0x55), (1, 0x4B), (1, 0x5C), (1, 0x5E), (1, 0x35), (1, 0x59)]
    rom[LONE_MOVES:LONE_MOVES + 16] = b"".join(bytes(entry) for entry in lone)
    rom[TEAM_MOVES:TEAM_MOVES + 9] = bytes([0x2C, 0x3A, 0x21, 0x46, 0x2E, 0x7A, 0x2F, 0x3F, 0xFF])
    rom[0x39CB9:0x39CBC] = bytes([0x21]) + (BANK + LONE_MOVES % BANK).to_bytes(2, "little")
    rom[0x39CD1:0x39CD4] = bytes([0x21]) + (BANK + TEAM_MOVES % BANK).to_bytes(2, "little")
    # ld a, first move; cp starter, ld b, move; cp starter, ld b, move; ld b, move.
    rom[0x39CE9:0x39CEB] = bytes([0x3E, 0x13])
    rom[0x39CF1:0x39CF5] = bytes([0xFE, 0x99, 0x06, 0x4C])
    rom[0x39CF7:0x39CFB] = bytes([0xFE, 0xB0, 0x06, 0x35])
    rom[0x39CFD:0x39CFF] = bytes([0x06, 0x38])
