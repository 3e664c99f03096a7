// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A 1 MiB Pokémon Red or Yellow image whose party block is laid out as the
// English release lays it out: the trainer pointer table, every class at
// its real offset with its real number of trainers, each class's records
// filling its span exactly up to the next class, Rival 1 mixing simple and
// per-member records, the special-move tables before the trainer table, and
// the bank's unused space all zeros. The parties are made up; what the game
// builds their Pokémon from lies where the release keeps it (movesrom.h),
// and so do the classes' names, money, AI and layers (classesrom.h).

#include "gamefacts/classesrom.h"
#include "gamefacts/movesrom.h"
#include "gamefacts/partycoderom.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace gamefacts {

struct ClassFact {
    const char *name;
    int number;
    std::int32_t offset;
    int firstPerMember; // trainers from this index on have a level per member
};

// A release's party block as the facts lay it out. The classes are in the
// game's pointer-table order; the two with no parties share the next
// class's offset.
struct Game {
    const char *name;
    const char *title; // at 0x134; its letter at 0x13C names the game
    QList<ClassFact> classes;
    // The pointer table: one little-endian bank-0x0E address per class, in
    // the order above; the party block follows it directly.
    std::int32_t tableOffset;
    std::int32_t blockBegin;
    std::int32_t blockEnd; // game code follows
    // Nothing reads these last bytes of bank 0x0E; they are all 0x00.
    std::int32_t unusedBegin;
    std::int32_t unusedEnd;
    // The special-move tables right before the pointer table: no layout
    // may touch them.
    std::int32_t movesBegin;
    // A 0x00 that ends other data just before the unused space, or -1.
    std::int32_t otherZero;
    // Where the release keeps what it builds the parties' Pokémon from.
    const movesrom::Places *moves;
    // The code that reads the parties, and its caller.
    const partycoderom::Code *code;
};

inline const Game red {
    "Red",
    "POKEMON RED",
    {
        { "Youngster", 13, 0x39D99, 13 },
        { "Bug Catcher", 14, 0x39DCE, 14 },
        { "Lass", 18, 0x39E0C, 18 },
        { "Sailor", 8, 0x39E58, 8 },
        { "Jr. Trainer (m)", 9, 0x39E78, 9 },
        { "Jr. Trainer (f)", 24, 0x39E9D, 24 },
        { "PokeManiac", 7, 0x39F09, 7 },
        { "Super Nerd", 12, 0x39F26, 12 },
        { "Hiker", 14, 0x39F5E, 14 },
        { "Biker", 15, 0x39F9C, 15 },
        { "Burglar", 9, 0x39FE4, 9 },
        { "Engineer", 3, 0x3A007, 3 },
        { "Juggler (unused)", 0, 0x3A013, 0 },
        { "Fisherman", 11, 0x3A013, 11 },
        { "Swimmer", 15, 0x3A049, 15 },
        { "Cue Ball", 9, 0x3A08D, 9 },
        { "Gambler", 7, 0x3A0B3, 7 },
        { "Beauty", 15, 0x3A0D1, 15 },
        { "Psychic", 4, 0x3A115, 4 },
        { "Rocker", 2, 0x3A127, 2 },
        { "Juggler", 8, 0x3A130, 8 },
        { "Tamer", 6, 0x3A151, 6 },
        { "Bird Keeper", 17, 0x3A16B, 17 },
        { "Blackbelt", 9, 0x3A1BE, 9 },
        { "Rival 1", 9, 0x3A1E4, 3 },
        { "Prof. Oak", 3, 0x3A21D, 0 },
        { "Chief", 0, 0x3A241, 0 },
        { "Scientist", 13, 0x3A241, 13 },
        { "Giovanni", 3, 0x3A27E, 0 },
        { "Rocket", 41, 0x3A29C, 41 },
        { "Cooltrainer (m)", 10, 0x3A35A, 10 },
        { "Cooltrainer (f)", 8, 0x3A385, 8 },
        { "Bruno", 1, 0x3A3A9, 0 },
        { "Brock", 1, 0x3A3B5, 0 },
        { "Misty", 1, 0x3A3BB, 0 },
        { "Lt. Surge", 1, 0x3A3C1, 0 },
        { "Erika", 1, 0x3A3C9, 0 },
        { "Koga", 1, 0x3A3D1, 0 },
        { "Blaine", 1, 0x3A3DB, 0 },
        { "Sabrina", 1, 0x3A3E5, 0 },
        { "Gentleman", 5, 0x3A3EF, 5 },
        { "Rival 2", 12, 0x3A401, 0 },
        { "Rival 3", 3, 0x3A491, 0 },
        { "Lorelei", 1, 0x3A4BB, 0 },
        { "Channeler", 24, 0x3A4C7, 24 },
        { "Agatha", 1, 0x3A516, 0 },
        { "Lance", 1, 0x3A522, 0 },
    },
    0x39D3B,
    0x39D99,
    0x3A52E,
    0x3BBE6,
    0x3C000,
    0x39D22,
    -1,
    &movesrom::red,
    &partycoderom::red,
};

// The same classes; other counts, other offsets, and Rival 1 mixes formats
// from its second trainer on.
inline const Game yellow {
    "Yellow",
    "POKEMON YELLOW",
    {
        { "Youngster", 14, 0x39E2F, 14 },
        { "Bug Catcher", 15, 0x39E67, 15 },
        { "Lass", 19, 0x39EA9, 19 },
        { "Sailor", 8, 0x39EF8, 8 },
        { "Jr. Trainer (m)", 10, 0x39F17, 10 },
        { "Jr. Trainer (f)", 25, 0x39F3F, 25 },
        { "PokeManiac", 7, 0x39FAE, 7 },
        { "Super Nerd", 12, 0x39FCB, 12 },
        { "Hiker", 14, 0x3A003, 14 },
        { "Biker", 15, 0x3A041, 15 },
        { "Burglar", 9, 0x3A089, 9 },
        { "Engineer", 3, 0x3A0AC, 3 },
        { "Juggler (unused)", 0, 0x3A0B8, 0 },
        { "Fisherman", 11, 0x3A0B8, 11 },
        { "Swimmer", 15, 0x3A0EE, 15 },
        { "Cue Ball", 9, 0x3A132, 9 },
        { "Gambler", 7, 0x3A158, 7 },
        { "Beauty", 15, 0x3A176, 15 },
        { "Psychic", 4, 0x3A1BA, 4 },
        { "Rocker", 2, 0x3A1CC, 2 },
        { "Juggler", 8, 0x3A1D5, 8 },
        { "Tamer", 6, 0x3A1F6, 6 },
        { "Bird Keeper", 17, 0x3A210, 17 },
        { "Blackbelt", 9, 0x3A263, 9 },
        { "Rival 1", 3, 0x3A289, 1 },
        { "Prof. Oak", 3, 0x3A29C, 0 },
        { "Chief", 0, 0x3A2C0, 0 },
        { "Scientist", 13, 0x3A2C0, 13 },
        { "Giovanni", 3, 0x3A2FD, 0 },
        { "Rocket", 49, 0x3A31B, 49 },
        { "Cooltrainer (m)", 10, 0x3A3F9, 10 },
        { "Cooltrainer (f)", 8, 0x3A424, 8 },
        { "Bruno", 1, 0x3A448, 0 },
        { "Brock", 1, 0x3A454, 0 },
        { "Misty", 1, 0x3A45A, 0 },
        { "Lt. Surge", 1, 0x3A460, 0 },
        { "Erika", 1, 0x3A464, 0 },
        { "Koga", 1, 0x3A46C, 0 },
        { "Blaine", 1, 0x3A476, 0 },
        { "Sabrina", 1, 0x3A47E, 0 },
        { "Gentleman", 5, 0x3A486, 5 },
        { "Rival 2", 10, 0x3A499, 0 },
        { "Rival 3", 3, 0x3A515, 0 },
        { "Lorelei", 1, 0x3A53F, 0 },
        { "Channeler", 24, 0x3A54B, 24 },
        { "Agatha", 1, 0x3A59A, 0 },
        { "Lance", 1, 0x3A5A6, 0 },
    },
    0x39DD1,
    0x39E2F,
    0x3A5B2,
    0x3BBAB,
    0x3C000,
    0x39C6B,
    0x3BBAA,
    &movesrom::yellow,
    &partycoderom::yellow,
};

inline const QList<Game> games = { red, yellow };

// Red's, as most tests use them.
inline const QList<ClassFact> &classes = red.classes;
inline const std::int32_t tableOffset = red.tableOffset;
inline const std::int32_t blockBegin = red.blockBegin;
inline const std::int32_t blockEnd = red.blockEnd;
inline const std::int32_t unusedBegin = red.unusedBegin;
inline const std::int32_t unusedEnd = red.unusedEnd;
inline constexpr std::int32_t romSize = 0x100000;

inline std::int32_t offsetOfAddress(int address)
{
    return 0x38000 + (address - 0x4000);
}

inline int addressOfOffset(std::int32_t offset)
{
    return 0x4000 + offset % 0x4000;
}

struct Record {
    QString className;
    int index;
    std::int32_t offset;
    bool perMember;
    QList<int> levels; // one (simple) or one per member
    QList<std::uint8_t> ids; // species ids
};

struct Rom {
    QByteArray bytes;
    QList<Record> records; // in file order
};

// The Game Boy's global checksum: every byte but its own two, summed in 16 bits.
inline void fixChecksum(QByteArray &rom)
{
    std::uint16_t sum = 0;
    for (qsizetype i = 0; i < rom.size(); ++i) {
        if (i != 0x14E && i != 0x14F)
            sum = static_cast<std::uint16_t>(sum + static_cast<std::uint8_t>(rom[i]));
    }
    rom[0x14E] = static_cast<char>(sum >> 8);
    rom[0x14F] = static_cast<char>(sum & 0xFF);
}

// Record sizes that fill `span` bytes: a simple record is 3 to 8 bytes, a
// per-member one 4 to 14 in steps of two. Grown round-robin from the least.
inline QList<int> recordSizes(const ClassFact &fact, int span)
{
    QList<int> sizes;
    for (int k = 0; k < fact.number; ++k)
        sizes.append(k < fact.firstPerMember ? 3 : 4);
    int left = span;
    for (int size : sizes)
        left -= size;
    for (bool grew = true; left > 0 && grew;) {
        grew = false;
        for (int k = 0; k < fact.number; ++k) {
            const int step = k < fact.firstPerMember ? 1 : 2;
            const int most = k < fact.firstPerMember ? 8 : 14;
            if (left >= step && sizes[k] + step <= most) {
                sizes[k] += step;
                left -= step;
                grew = true;
            }
        }
    }
    return left == 0 ? sizes : QList<int>();
}

// The ids of catalogue positions 1 to 22 ("Bulbasaur" to "Fearow"), in turn.
inline std::uint8_t nextSpecies(int &turn)
{
    static const std::uint8_t ids[] = { 0x99, 0x09, 0x9A, 0xB0, 0xB2, 0xB4, 0xB1, 0xB3, 0x1C, 0x7B, 0x7C,
        0x7D, 0x70, 0x71, 0x72, 0x24, 0x96, 0x97, 0xA5, 0xA6, 0x05, 0x23 };
    return ids[turn++ % int(sizeof ids)];
}

// A record of `size` bytes, its terminator included: simple (3 to 8) or
// per-member (4 to 14, even). Levels and species come in turn.
inline Record makeRecord(
    const QString &className, int index, std::int32_t offset, bool perMember, int size, int &turn)
{
    Record record { className, index, offset, perMember, {}, {} };
    if (perMember) {
        for (int m = 0; m < (size - 2) / 2; ++m) {
            record.levels.append(10 + (turn % 50));
            record.ids.append(nextSpecies(turn));
        }
    } else {
        record.levels.append(5 + (turn % 45));
        for (int m = 0; m < size - 2; ++m)
            record.ids.append(nextSpecies(turn));
    }
    return record;
}

// The record's bytes as the game stores them, terminator excluded.
inline QByteArray bytesOf(const Record &record)
{
    QByteArray bytes;
    if (record.perMember) {
        bytes.append('\xFF');
        for (qsizetype m = 0; m < record.ids.size(); ++m)
            bytes.append(char(record.levels[m])).append(char(record.ids[m]));
    } else {
        bytes.append(char(record.levels[0]));
        for (const std::uint8_t id : record.ids)
            bytes.append(char(id));
    }
    return bytes;
}

// Record sizes, terminators included, that fill `bytes`: the first record
// simple (3 to 8 bytes), the others with a level per member (4 to 14 bytes,
// even), as even as can be. None when no such records fill it.
inline QList<int> sizesFilling(int trainers, int bytes)
{
    const int rest = 4 * (trainers - 1);
    const int most = 14 * (trainers - 1);
    for (int first = 3; first <= 8; ++first) {
        const int left = bytes - first - rest;
        if (left < 0 || left % 2 != 0 || bytes - first > most)
            continue;
        QList<int> sizes { first };
        for (int k = 1; k < trainers; ++k)
            sizes.append(4 + 2 * ((left / 2) / (trainers - 1) + (k <= (left / 2) % (trainers - 1) ? 1 : 0)));
        return sizes;
    }
    return {};
}

// New records, terminators excluded, for every trainer of the class with
// that table id (from 1), `bytes` in all with their terminators.
inline QList<QByteArray> recordsFilling(int classId, int bytes, int &turn, const Game &game = red)
{
    const ClassFact &fact = game.classes[classId - 1];
    const QList<int> sizes = sizesFilling(fact.number, bytes);
    if (sizes.isEmpty())
        qFatal("no records of %s fill %d bytes", fact.name, bytes);
    QList<QByteArray> records;
    for (int k = 0; k < fact.number; ++k)
        records.append(bytesOf(makeRecord(QLatin1String(fact.name), k, 0, k > 0, sizes[k], turn)));
    return records;
}

inline Rom build(const Game &game = red)
{
    Rom rom;
    // Code-like filler without terminators, so a walk past the block runs
    // on to the unused space (or, past bank 0x0E, to the image's end).
    rom.bytes = QByteArray(romSize, '\xC9');
    const QByteArray title(game.title);
    rom.bytes.replace(0x134, title.size(), title);
    const QList<ClassFact> &classes = game.classes;
    for (qsizetype c = 0; c < classes.size(); ++c) {
        const int address = addressOfOffset(classes[c].offset);
        rom.bytes[game.tableOffset + 2 * c] = char(address & 0xFF);
        rom.bytes[game.tableOffset + 2 * c + 1] = char(address >> 8);
    }
    movesrom::layMoves(rom.bytes, *game.moves);
    classesrom::layClasses(rom.bytes, classesrom::placesOf(game.moves->yellow));
    partycoderom::lay(rom.bytes, *game.code);
    rom.bytes.replace(game.unusedBegin, game.unusedEnd - game.unusedBegin,
        QByteArray(game.unusedEnd - game.unusedBegin, '\0'));
    if (game.otherZero >= 0)
        rom.bytes[game.otherZero] = '\0';
    int turn = 0;
    for (qsizetype c = 0; c < classes.size(); ++c) {
        const ClassFact &fact = classes[c];
        if (fact.number == 0)
            continue;
        const std::int32_t next = c + 1 < classes.size() ? classes[c + 1].offset : game.blockEnd;
        const QList<int> sizes = recordSizes(fact, next - fact.offset);
        if (sizes.isEmpty())
            qFatal("no record sizes fill %s", fact.name);
        std::int32_t at = fact.offset;
        for (int k = 0; k < fact.number; ++k) {
            const Record record
                = makeRecord(QString::fromLatin1(fact.name), k, at, k >= fact.firstPerMember, sizes[k], turn);
            const QByteArray bytes = bytesOf(record) + '\0';
            rom.bytes.replace(at, bytes.size(), bytes);
            rom.records.append(record);
            at += std::int32_t(bytes.size());
        }
    }
    fixChecksum(rom.bytes);
    return rom;
}

// The class id of a class name: its place in the table, from 1. Both
// releases have the same classes.
inline int classIdOf(const QString &name)
{
    for (qsizetype c = 0; c < classes.size(); ++c) {
        if (name == QLatin1String(classes[c].name))
            return int(c) + 1;
    }
    return 0;
}

// A trainer's record as the game finds it, without the editor's code: the
// class's table entry, then one 0x00 per record skipped. Empty when the
// walk leaves the bank.
inline QByteArray gameWalk(const QByteArray &rom, int classId, int trainer, const Game &game = red)
{
    const int at = game.tableOffset + 2 * (classId - 1);
    const int address = std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8;
    qsizetype p = offsetOfAddress(address);
    for (int k = 0; k < trainer && p >= 0; ++k)
        p = rom.indexOf('\0', p) + 1;
    const qsizetype end = p > 0 ? rom.indexOf('\0', p) : -1;
    return end < 0 || end >= game.unusedEnd ? QByteArray() : rom.mid(p, end - p);
}

// The move slots the game's code overwrites in a trainer's party, read from
// the bytes as the facts say the code reads its special-move tables,
// without the editor's code: "member/slot move", both counted from 1, the
// move in hex, in member and slot order. The party is the one gameWalk
// finds; empty where it finds none.
inline QStringList gameSpecialMoves(const QByteArray &rom, int classId, int trainer, const Game &game = red)
{
    const QByteArray party = gameWalk(rom, classId, trainer, game);
    if (party.isEmpty())
        return {};
    const bool perMember = std::uint8_t(party[0]) == 0xFF;
    const int members = perMember ? int(party.size() - 1) / 2 : int(party.size() - 1);
    const auto byte = [&](qsizetype at) { return std::uint8_t(rom[at]); };
    const auto word = [&](qsizetype at) { return byte(at) | byte(at + 1) << 8; };
    QMap<QPair<int, int>, int> writes;
    if (game.moves->yellow) {
        // Entries of class, number, (member, slot, move)..., 0x00; 0xFF ends
        // the list; the first entry of the trainer counts.
        for (qsizetype p = offsetOfAddress(word(0x39C1A)); byte(p) != 0xFF;) {
            const bool match = byte(p) == classId && byte(p + 1) == trainer + 1;
            for (p += 2; byte(p) != 0x00; p += 3) {
                if (match)
                    writes[{ byte(p), byte(p + 1) }] = byte(p + 2);
            }
            ++p;
            if (match)
                break;
        }
    } else if (perMember) {
        // LoneMoves entry n serves the gym whose script picks it.
        const QList<QPair<int, int>> gyms
            = { { 34, 0 }, { 35, 0 }, { 36, 0 }, { 37, 0 }, { 38, 0 }, { 40, 0 }, { 39, 0 }, { 29, 2 } };
        const qsizetype gym = gyms.indexOf(QPair<int, int>(classId, trainer));
        qsizetype team = offsetOfAddress(word(0x39CD2));
        while (byte(team) != 0xFF && byte(team) != classId)
            team += 2;
        if (gym >= 0) {
            const qsizetype entry = offsetOfAddress(word(0x39CBA)) + 2 * gym;
            writes[{ byte(entry) + 1, 3 }] = byte(entry + 1);
        } else if (byte(team) != 0xFF) {
            writes[{ 5, 3 }] = byte(team + 1);
        } else if (classId == 0x2B) {
            writes[{ 1, 3 }] = byte(0x39CEA);
            const std::uint8_t starters[] = { 0xB1, 0x99, 0xB0 };
            if (trainer < 3) {
                const std::uint8_t starter = starters[trainer];
                writes[{ 6, 3 }] = starter == byte(0x39CF2) ? byte(0x39CF4)
                    : starter == byte(0x39CF8)              ? byte(0x39CFA)
                                                            : byte(0x39CFE);
            }
        }
    }
    QStringList moves;
    for (auto write = writes.begin(); write != writes.end(); ++write) {
        if (write.key().first <= members)
            moves << QStringLiteral("%1/%2 %3")
                         .arg(write.key().first)
                         .arg(write.key().second)
                         .arg(write.value(), 2, 16, QLatin1Char('0'))
                         .toUpper();
    }
    return moves;
}

} // namespace gamefacts
