// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The trainer classes as a whole, laid into a synthetic image where the
// English Red/Blue or Yellow keep them: the move-choice lists, the picture
// and money table, the class names and the AI table in bank 0x0E, the
// defeat-speech words and strings in bank 0x09, and the code that finds
// each one at the release's own addresses, byte for byte as the facts give
// it. The values are the facts' per-class table; the picture pointers are
// made up (another fixture's).

#include "gamefacts/movesrom.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace classesrom {

struct Places {
    bool yellow;
    char classByte; // the low byte of wTrainerClass: D031, D030
    std::int32_t moveChoice, moveChoiceCode;
    std::int32_t layerPointers, layerCode;
    std::array<int, 4> layerRoutines;
    std::int32_t money, moneyCode;
    std::int32_t names, namePointers, nameCode, nameBankCode;
    int getName;
    std::int32_t ai, aiCode;
    std::int32_t speech, speechCode;
    int trainerName; // wTrainerName
    std::int32_t unusedBegin; // bank 0x0E's free space, to its end
};

inline const Places red { false, '\x31', 0x3989B, 0x39735, 0x397A3, 0x39750,
    { 0x57AB, 0x57E7, 0x5817, 0x5883 }, 0x39914, 0x356F, 0x399FF, 0x375D, 0x379C, 0x13A76, 0x376B, 0x3A55C,
    0x3A53D, 0x27E64, 0x27E4A, 0xD04A, 0x3BBE6 };
inline const Places yellow { true, '\x30', 0x3981E, 0x396B8, 0x39726, 0x396D3,
    { 0x572E, 0x576A, 0x579A, 0x5806 }, 0x39893, 0x356C, 0x3997E, 0x3754, 0x3791, 0xF67C3, 0x3762, 0x3A5F2,
    0x3A5D0, 0x27E19, 0x27DFF, 0xD049, 0x3BBAB };

// The routines of section 4, in the order the game keeps them: Red/Blue's
// address, Yellow's.
struct Routine {
    const char *label;
    int redBlue;
    int yellow;
};

inline constexpr std::array<Routine, 19> routines { {
    { "JugglerAI", 0x65E9, 0x667F },
    { "BlackbeltAI", 0x65EF, 0x6685 },
    { "GiovanniAI", 0x65F5, 0x668B },
    { "CooltrainerMAI", 0x65FB, 0x6691 },
    { "CooltrainerFAI", 0x6601, 0x6697 },
    { "BrockAI", 0x6614, 0x66AA },
    { "MistyAI", 0x661C, 0x66B2 },
    { "LtSurgeAI", 0x6622, 0x66B8 },
    { "ErikaAI", 0x6628, 0x66BE },
    { "KogaAI", 0x6634, 0x66CA },
    { "BlaineAI", 0x663A, 0x66D0 },
    { "SabrinaAI", 0x6640, 0x66DC },
    { "Rival2AI", 0x664C, 0x66E2 },
    { "Rival3AI", 0x6658, 0x66EE },
    { "LoreleiAI", 0x6664, 0x66FA },
    { "BrunoAI", 0x6670, 0x6706 },
    { "AgathaAI", 0x6676, 0x670C },
    { "LanceAI", 0x6687, 0x671D },
    { "GenericAI", 0x6693, 0x6729 },
} };

inline int routineAddress(const Places &at, const char *label)
{
    for (const Routine &routine : routines) {
        if (QLatin1String(routine.label) == QLatin1String(label))
            return at.yellow ? routine.yellow : routine.redBlue;
    }
    qFatal("no routine %s", label);
}

// Section 6, a row a class: the name as the game writes it (in the
// fixture's letters: ♂ as '>', ♀ as '<', é as '~'), the money's six digits,
// the AI and its uses, the layers of Red/Blue and of Yellow.
struct ClassRow {
    const char *name;
    int money;
    const char *ai;
    int uses;
    const char *layersRedBlue;
    const char *layersYellow;
};

inline const QList<ClassRow> &classRows()
{
    static const QList<ClassRow> rows {
        { "YOUNGSTER", 1500, "GenericAI", 3, "", "" },
        { "BUG CATCHER", 1000, "GenericAI", 3, "1", "1" },
        { "LASS", 1500, "GenericAI", 3, "1", "1" },
        { "SAILOR", 3000, "GenericAI", 3, "13", "13" },
        { "JR.TRAINER>", 2000, "GenericAI", 3, "1", "1" },
        { "JR.TRAINER<", 2000, "GenericAI", 3, "1", "1" },
        { "POK~MANIAC", 5000, "GenericAI", 3, "123", "123" },
        { "SUPER NERD", 2500, "GenericAI", 3, "12", "12" },
        { "HIKER", 3500, "GenericAI", 3, "1", "1" },
        { "BIKER", 2000, "GenericAI", 3, "1", "1" },
        { "BURGLAR", 9000, "GenericAI", 3, "13", "13" },
        { "ENGINEER", 5000, "GenericAI", 3, "1", "1" },
        { "JUGGLER", 3500, "JugglerAI", 3, "12", "12" },
        { "FISHERMAN", 3500, "GenericAI", 3, "13", "13" },
        { "SWIMMER", 500, "GenericAI", 3, "13", "13" },
        { "CUE BALL", 2500, "GenericAI", 3, "", "" },
        { "GAMBLER", 7000, "GenericAI", 3, "1", "1" },
        { "BEAUTY", 7000, "GenericAI", 3, "13", "13" },
        { "PSYCHIC", 1000, "GenericAI", 3, "12", "12" },
        { "ROCKER", 2500, "GenericAI", 3, "13", "1" },
        { "JUGGLER", 3500, "JugglerAI", 3, "1", "1" },
        { "TAMER", 4000, "GenericAI", 3, "1", "1" },
        { "BIRD KEEPER", 2500, "GenericAI", 3, "1", "1" },
        { "BLACKBELT", 2500, "BlackbeltAI", 2, "1", "1" },
        { "RIVAL1", 3500, "GenericAI", 3, "1", "1" },
        { "PROF.OAK", 9900, "GenericAI", 3, "13", "13" },
        { "CHIEF", 3000, "GenericAI", 1, "12", "12" },
        { "SCIENTIST", 5000, "GenericAI", 3, "12", "12" },
        { "GIOVANNI", 9900, "GiovanniAI", 1, "13", "13" },
        { "ROCKET", 3000, "GenericAI", 3, "1", "1" },
        { "COOLTRAINER>", 3500, "CooltrainerMAI", 2, "13", "13" },
        { "COOLTRAINER<", 3500, "CooltrainerFAI", 1, "13", "13" },
        { "BRUNO", 9900, "BrunoAI", 2, "1", "1" },
        { "BROCK", 9900, "BrockAI", 5, "1", "1" },
        { "MISTY", 9900, "MistyAI", 1, "13", "13" },
        { "LT.SURGE", 9900, "LtSurgeAI", 1, "13", "1" },
        { "ERIKA", 9900, "ErikaAI", 1, "13", "13" },
        { "KOGA", 9900, "KogaAI", 2, "13", "13" },
        { "BLAINE", 9900, "BlaineAI", 2, "13", "1" },
        { "SABRINA", 9900, "SabrinaAI", 1, "13", "1" },
        { "GENTLEMAN", 7000, "GenericAI", 3, "12", "12" },
        { "RIVAL2", 6500, "Rival2AI", 1, "13", "13" },
        { "RIVAL3", 9900, "Rival3AI", 1, "13", "13" },
        { "LORELEI", 9900, "LoreleiAI", 2, "123", "123" },
        { "CHANNELER", 3000, "GenericAI", 3, "1", "1" },
        { "AGATHA", 9900, "AgathaAI", 2, "1", "1" },
        { "LANCE", 9900, "LanceAI", 1, "13", "13" },
    };
    return rows;
}

// The classes whose defeat speech prints a string of its own, in the order
// the strings follow the words.
inline constexpr std::array<int, 21> speechStrings { 1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 15, 18, 20, 21, 24, 26,
    27, 28, 30, 31, 32 };

inline QByteArray gameText(const char *name)
{
    QByteArray bytes;
    for (const char *c = name; *c; ++c) {
        if (*c == '>')
            bytes.append('\xEF');
        else if (*c == '<')
            bytes.append('\xF5');
        else if (*c == '~')
            bytes.append('\xBA');
        else if (*c == '.')
            bytes.append('\xE8');
        else if (*c >= '0' && *c <= '9')
            bytes.append(char(0xF6 + (*c - '0')));
        else
            bytes.append(movesrom::encodedName(std::string_view(c, 1)));
    }
    return bytes;
}

inline int bcdByte(int twoDigits)
{
    return twoDigits / 10 << 4 | twoDigits % 10;
}

inline void lay(QByteArray &rom, std::int32_t at, const QByteArray &bytes)
{
    rom.replace(at, bytes.size(), bytes);
}

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The lists, names, money and AI entries of the rows given, and the code.
inline void layClasses(QByteArray &rom, const Places &at, const QList<ClassRow> &rows = classRows())
{
    using movesrom::putWord;
    const QByteArray cls = QByteArray(1, at.classByte) + '\xD0';
    const auto address = [](std::int32_t offset) { return movesrom::addressOf(offset); };

    QByteArray lists;
    QByteArray money;
    QByteArray names;
    QByteArray ai;
    for (const ClassRow &row : rows) {
        for (const char *layer = at.yellow ? row.layersYellow : row.layersRedBlue; *layer; ++layer)
            lists.append(char(*layer - '0'));
        lists.append('\0');
        const int multiplier = row.money / 100;
        money.append(char(0x00)).append(char(0x60)); // a picture pointer: made up
        money.append(char(bcdByte(multiplier / 100))).append(char(bcdByte(multiplier % 100))).append('\0');
        names.append(gameText(row.name)).append('\x50');
        const int routine = routineAddress(at, row.ai);
        ai.append(char(row.uses)).append(char(routine & 0xFF)).append(char(routine >> 8));
    }
    lay(rom, at.moveChoice, lists);
    lay(rom, at.money, money);
    lay(rom, at.names, names);
    lay(rom, at.ai, ai);
    for (int k = 0; k < 4; ++k)
        putWord(rom, at.layerPointers + 2 * k, at.layerRoutines[std::size_t(k)]);

    lay(rom, at.moveChoiceCode,
        QByteArray(1, '\x21') + char(address(at.moveChoice) & 0xFF) + char(address(at.moveChoice) >> 8)
            + '\xFA' + cls);
    lay(rom, at.layerCode,
        hex("E5 21") + char(address(at.layerPointers) & 0xFF) + char(address(at.layerPointers) >> 8)
            + hex("3D 87 4F"));
    lay(rom, at.moneyCode,
        hex("3E 0E CD BC 35 FA") + cls + '\x3D' + '\x21' + char(address(at.money) & 0xFF)
            + char(address(at.money) >> 8) + hex("01 05 00"));
    putWord(rom, at.namePointers + 12, address(at.names));
    lay(rom, at.nameCode,
        hex("5F 30 01 14 21") + char(at.namePointers & 0xFF) + char(at.namePointers >> 8) + '\x19');
    lay(rom, at.nameBankCode,
        hex("3E 07 EA B6 D0 3E 0E EA B7 D0 CD") + char(at.getName & 0xFF) + char(at.getName >> 8)
            + hex("21 6D CD"));
    lay(rom, at.aiCode,
        hex("3D 4F 06 00 21") + char(address(at.ai) & 0xFF) + char(address(at.ai) >> 8) + hex("09 09 09"));
    lay(rom, at.speechCode,
        QByteArray(1, '\x21') + char(address(at.speech) & 0xFF) + char(address(at.speech) >> 8) + '\xFA'
            + cls);

    // The words, then the strings of the classes that have their own.
    std::int32_t string = at.speech + 2 * 47;
    for (int id = 1; id <= 47; ++id)
        putWord(rom, at.speech + 2 * (id - 1), at.trainerName);
    for (const int id : speechStrings) {
        putWord(rom, at.speech + 2 * (id - 1), address(string));
        const QByteArray text = gameText(rows[id - 1].name) + '\x50';
        lay(rom, string, text);
        string += std::int32_t(text.size());
    }
}

inline const Places &placesOf(bool yellow)
{
    return yellow ? classesrom::yellow : classesrom::red;
}

// A made-up font where the game's code loads its own (bank 0x04, 0x400
// bytes, one bit a pixel): each glyph's rows are its character byte.
inline void layFont(QByteArray &rom, std::int32_t font, std::int32_t loaderCode)
{
    for (int glyph = 0; glyph < 0x80; ++glyph)
        rom.replace(font + 8 * glyph, 8, QByteArray(8, char(0x80 + glyph)));
    rom.replace(loaderCode, 11,
        QByteArray(1, '\x21') + char(movesrom::addressOf(font) & 0xFF) + char(movesrom::addressOf(font) >> 8)
            + QByteArray::fromHex("11 00 88 01 00 04 3E") + char(font / 0x4000));
}

// The game's walks of the tables, as its code makes them.

inline int word(const QByteArray &rom, std::int32_t at)
{
    return std::uint8_t(rom[at]) | std::uint8_t(rom[at + 1]) << 8;
}

inline std::int32_t inBank(int bank, int address)
{
    return bank * 0x4000 + (address - 0x4000);
}

// GetName and GetTrainerName_: the 7th list, N - 1 ends passed, 13 bytes.
inline QByteArray gameName(const QByteArray &rom, const classesrom::Places &at, int classId)
{
    std::int32_t from = inBank(0x0E, word(rom, at.namePointers + 12));
    for (int passed = 0; passed < classId - 1; ++from)
        passed += rom[from] == '\x50' ? 1 : 0;
    const QByteArray copied = rom.mid(from, 13);
    return copied.left(copied.indexOf('\x50'));
}

// AIEnemyTrainerChooseMoves: N - 1 zeros skipped from the operand's address.
inline QByteArray gameLayers(const QByteArray &rom, const classesrom::Places &at, int classId)
{
    std::int32_t from = inBank(0x0E, word(rom, at.moveChoiceCode + 1));
    for (int passed = 0; passed < classId - 1; ++from)
        passed += rom[from] == '\0' ? 1 : 0;
    return rom.mid(from, rom.indexOf('\0', from) - from);
}

inline int gameMultiplier(const QByteArray &rom, const classesrom::Places &at, int classId)
{
    const std::int32_t money = at.money + 5 * (classId - 1) + 2;
    const auto digits = [](char byte) { return (std::uint8_t(byte) >> 4) * 10 + (byte & 0x0F); };
    return digits(rom[money]) * 100 + digits(rom[money + 1]);
}

// SaveTrainerName: the word, and what it leads to.
inline int speechWord(const QByteArray &rom, const classesrom::Places &at, int classId)
{
    return word(rom, at.speech + 2 * (classId - 1));
}

} // namespace classesrom
