// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small Red image that both Corvelle and the check can read: the tiny
// Game Boy program of gamecheckrom.h, the release's species tables, move
// names, DVs and special moves where the release keeps them (movesrom.h),
// and, in bank 0x0E's free bytes, four trainers in the game's own record
// format with an offsets file that names them (Giovanni 00 to 02, Brock
// 00). The program's records are what Corvelle reads of them, moves and
// stats included, unless a test changes them: so the game "builds" each
// party as Corvelle reads it.

#include "check/gamecheck.h"
#include "core/romfixture.h"
#include "document/document.h"
#include "gamefacts/gamecheckrom.h"
#include "gamefacts/movesrom.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace checkedrom {

inline constexpr int brock = 34;
inline constexpr int giovanni = 29;
inline constexpr std::int32_t recordsAt = 0x3B000;

inline QByteArray offsetsFile()
{
    return "[Giovanni]\nnumber=3\noffset=$3B000\nclass=29\n\n[Brock]\nnumber=1\noffset=$3B00C\nclass=34\n";
}

// Giovanni 00 (one level), 01 (a level each), 02 (one level); Brock 00.
inline const QByteArray partyRecords = QByteArray("\x19\x99\x00"
                                                  "\xFF\x1A\x99\x1B\xA5\x00"
                                                  "\x1C\x24\x00"
                                                  "\xFF\x0C\x22\x0E\xA9\x00",
    18);

// The program, as large as the tables beside it need.
inline gamecheckrom::Program program()
{
    gamecheckrom::Program program;
    program.romSize = 0x100000;
    return program;
}

inline QByteArray imageOf(const gamecheckrom::Program &program)
{
    const std::vector<std::uint8_t> bytes = gamecheckrom::build(program);
    QByteArray rom(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    movesrom::layMoves(rom, movesrom::red);
    rom.replace(recordsAt, partyRecords.size(), partyRecords);
    // The game's trainer table names the two classes where Corvelle reads them.
    const std::int32_t table = 0x39D3B;
    for (const auto &[classId, at] :
        { std::pair { giovanni, recordsAt }, std::pair { brock, recordsAt + 12 } }) {
        rom[table + 2 * (classId - 1)] = static_cast<char>(at & 0xFF);
        rom[table + 2 * (classId - 1) + 1] = static_cast<char>(0x40 | (at >> 8 & 0x3F));
    }
    return rom;
}

// The program whose records are the parties as `document` reads them, for
// Giovanni's and Brock's class ids; `change` may alter it before it is built.
inline gamecheckrom::Program programFor(const corvelle::Document &document)
{
    gamecheckrom::Program program = checkedrom::program();
    program.stampsMoves = false;
    program.classes.resize(brock);
    for (const corvelle::check::PlannedTrainer &trainer : corvelle::check::planCheck(document).trainers) {
        gamecheckrom::Record record;
        for (const corvelle::check::EditorMember &member : trainer.editor.members) {
            gamecheckrom::Member built { member.species, static_cast<std::uint8_t>(member.level) };
            if (member.moves)
                built.moves = *member.moves;
            if (member.stats) {
                const corvelle::Stats &s = *member.stats;
                built.stats = { static_cast<std::uint16_t>(s.hp), static_cast<std::uint16_t>(s.attack),
                    static_cast<std::uint16_t>(s.defense), static_cast<std::uint16_t>(s.speed),
                    static_cast<std::uint16_t>(s.special) };
            }
            record.members.push_back(built);
        }
        program.classes[static_cast<std::size_t>(trainer.call.classId - 1)].push_back(
            static_cast<int>(program.records.size()));
        program.records.push_back(record);
    }
    return program;
}

// Breaks what Corvelle computes moves or stats from, after the program's
// records were made: the species's learnset pointer points outside its
// bank; the trainer DVs' operands are not the code the facts give.
inline void breakLearnset(QByteArray &rom, std::uint8_t species)
{
    movesrom::putWord(rom, movesrom::red.pointers + 2 * (species - 1), 0x3000);
}
inline void breakDvs(QByteArray &rom)
{
    for (const std::int32_t at : movesrom::red.dvs)
        rom.replace(at, 4, QByteArray(4, '\0'));
}

// Writes the ROM and its offsets file into `dir` (rom.gb, rom.ini): a ROM
// whose game agrees with Corvelle, after `change` altered the program and
// `after` the image made of it.
inline bool writeRom(const QString &dir, const std::function<void(gamecheckrom::Program &)> &change = {},
    const std::function<void(QByteArray &)> &after = {})
{
    const QString rom = dir + QStringLiteral("/rom.gb");
    const QString ini = dir + QStringLiteral("/rom.ini");
    if (!fixture::writeFile(ini, offsetsFile()) || !fixture::writeFile(rom, imageOf(program())))
        return false;
    corvelle::OpenOptions options;
    options.offsetsFile = ini;
    const auto document = corvelle::Document::open(rom, options);
    gamecheckrom::Program program = programFor(*document);
    if (change)
        change(program);
    QByteArray image = imageOf(program);
    if (after)
        after(image);
    return fixture::writeFile(rom, image);
}

} // namespace checkedrom
