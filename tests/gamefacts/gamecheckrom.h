// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A tiny Game Boy program laid out as the game's party check needs it, with
// the addresses of game-check.md restated here (not taken from the check's
// own table, so a wrong address there shows):
// - a cartridge header with the release's title, letter and bank controller;
// - a main loop that sets the RAM bytes a battle sets to junk (so one the
//   check forgets shows), enables the VBlank interrupt and halts;
// - a VBlank handler that maps another bank in and then the one named in
//   HRAM, as the game's does;
// - in bank 0x0E at the release's address, a "party-reading routine" that
//   begins with the release's bytes (`ld a, [link state]`), returns at once
//   in a link or wild battle, burns cycles, finds its record through a class
//   table and a trainer list by the class and trainer number in RAM, copies
//   it into the party area (count, species list, 44-byte members) and stamps
//   member 1's moves with what it read: a call counter (1 on every call from
//   the snapshot: register A at power-on, 0x01 on a plain Game Boy and 0x11
//   on a Color, plus one), the opponent, the gym entry and the rival's
//   starter.
// Every other bank is `jr -2` loops: code run in the wrong bank hangs.

#include "gamefacts/partycoderom.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace gamecheckrom {

struct Game {
    const char *title; // its letter at 0x13C names the game
    std::uint8_t colour; // 0x143
    std::uint8_t controller; // 0x147
    std::uint16_t routine;
    std::uint16_t linkState, inBattle, gymEntry, trainerClass, opponent, trainerNumber, rivalStarter;
    std::uint16_t partyCount;
    const partycoderom::Code *code; // the shape its routine begins with
};

inline const Game red { "POKEMON RED", 0x00, 0x13, 0x5C53, 0xD12B, 0xD057, 0xD05C, 0xD031, 0xD059, 0xD05D,
    0xD715, 0xD89C, &partycoderom::red };
inline const Game yellow { "POKEMON YELLOW", 0x80, 0x1B, 0x5BB6, 0xD12A, 0xD056, 0xD05B, 0xD030, 0xD058,
    0xD05C, 0xD714, 0xD89B, &partycoderom::yellow };

constexpr int partyBank = 0x0E;
constexpr int bankSize = 0x4000;
constexpr int memberSize = 44;
// As it lies in RAM: the count, six species and their 0xFF end, six members.
constexpr int recordSize = 8 + 6 * memberSize;
constexpr std::uint16_t hramBank = 0xFFB8;
constexpr std::uint16_t callCounter = 0xC100;
// Member 1's first move on every call from the snapshot: register A at
// power-on plus one, so it shows the model the header asked for.
inline std::uint8_t firstCall(const Game &game)
{
    return game.colour == 0x80 || game.colour == 0xC0 ? 0x12 : 0x02;
}

struct Member {
    std::uint8_t species = 0;
    std::uint8_t level = 0;
    std::array<std::uint8_t, 4> moves {};
    std::array<std::uint16_t, 5> stats {}; // max HP, Attack, Defense, Speed, Special
};

struct Record {
    std::vector<Member> members;
    int count = -1; // the count byte; -1: the number of members
};

struct Program {
    const Game *game = &red;
    int romSize = 0x40000;
    char letter = 0; // 0: the title's own
    std::array<std::uint8_t, 3> firstBytes {}; // all 0: `ld a, [link state]`
    bool loopsForever = false; // after its first instructions
    bool crashes = false; // main runs into rst $38 at once
    bool screenOff = false; // main turns the screen off before it halts
    std::uint16_t handlerBank = hramBank; // the HRAM byte the VBlank handler maps back
    bool interrupts = true; // false: main never enables them
    int startupFrames = 0; // how long main waits before it sets anything
    int burnLoops = 5000; // 28 cycles each; 2,508 make a frame
    bool stampsMoves = true; // false: the records as they are
    std::vector<Record> records;
    // Per class id from 1: the record of each trainer, by index.
    std::vector<std::vector<int>> classes;
};

class Builder {
public:
    explicit Builder(std::vector<std::uint8_t> &rom, int at)
        : rom_(rom)
        , at_(at)
    {
    }
    Builder &op(std::initializer_list<int> bytes)
    {
        for (const int b : bytes)
            rom_.at(at_++) = static_cast<std::uint8_t>(b);
        return *this;
    }
    Builder &op(int code, std::uint16_t word) { return op({ code, word & 0xFF, word >> 8 }); }
    Builder &loadA(std::uint16_t address) { return op(0xFA, address); }
    Builder &storeA(std::uint16_t address) { return op(0xEA, address); }
    int at() const { return at_; }

private:
    std::vector<std::uint8_t> &rom_;
    int at_;
};

// Busy code for `frames` frames: de frames of bc loops of 28 cycles.
inline void busyFrames(Builder &b, int frames)
{
    if (frames <= 0)
        return;
    b.op(0x11, static_cast<std::uint16_t>(frames)).op(0x01, 2508);
    b.op({ 0x0B, 0x78, 0xB1, 0x20, 0xFB, 0x1B, 0x7A, 0xB3, 0x20, 0xF3 });
}

inline void putWord(std::vector<std::uint8_t> &rom, int at, std::uint16_t word)
{
    rom.at(at) = word & 0xFF;
    rom.at(at + 1) = word >> 8;
}

// A cartridge header with the game's title (its letter at 0x13C, or
// `letter`), colour flag and bank controller, and a jump to 0x150.
inline void writeHeader(std::vector<std::uint8_t> &rom, const Game &game, char letter = 0)
{
    Builder(rom, 0x100).op({ 0x00, 0xC3, 0x50, 0x01 }); // nop; jp 0x0150
    for (int k = 0; game.title[k]; ++k)
        rom[0x134 + k] = static_cast<std::uint8_t>(game.title[k]);
    if (letter)
        rom[0x13C] = static_cast<std::uint8_t>(letter);
    rom[0x143] = game.colour;
    rom[0x146] = 0x03;
    rom[0x147] = game.controller;
    int sizeCode = 0;
    while ((0x8000 << sizeCode) < static_cast<int>(rom.size()))
        ++sizeCode;
    rom[0x148] = static_cast<std::uint8_t>(sizeCode);
    rom[0x149] = 0x03;
    rom[0x14A] = 0x01;
    rom[0x14B] = 0x33;
}

// The bank-0x0E address of a file offset in bank 0x0E.
inline std::uint16_t address(int offset)
{
    return static_cast<std::uint16_t>(0x4000 + offset % bankSize);
}

inline std::vector<std::uint8_t> build(const Program &program)
{
    const Game &game = *program.game;
    std::vector<std::uint8_t> rom(program.romSize, 0);
    // Every switchable bank: `jr -2` loops.
    for (int at = bankSize; at + 1 < program.romSize; at += 2) {
        rom[at] = 0x18;
        rom[at + 1] = 0xFE;
    }

    writeHeader(rom, game, program.letter);

    // Main: bank 1 in, junk in the battle's bytes, VBlank on, halt forever.
    Builder main(rom, 0x150);
    main.op({ 0x67, 0xF3 }).op(0x31, 0xDFFF); // ld h, a (A at power-on); di; ld sp, 0xDFFF
    if (program.crashes) {
        rom[0x38] = 0xFF; // rst $38, forever
        main.op({ 0xFF });
    }
    if (program.screenOff)
        main.op({ 0xAF, 0xE0, 0x40 }); // xor a; ldh [LCDC], a
    busyFrames(main, program.startupFrames);
    main.op({ 0x7C }).storeA(callCounter); // ld a, h
    main.op({ 0x3E, 0x01 }).storeA(0x2000).storeA(hramBank).storeA(program.handlerBank);
    main.storeA(game.linkState).storeA(game.inBattle);
    main.op({ 0x3E, 0x77 });
    for (const std::uint16_t junk :
        { game.trainerClass, game.opponent, game.trainerNumber, game.gymEntry, game.rivalStarter })
        main.storeA(junk);
    main.op({ 0x3E, 0xEE }).storeA(game.partyCount);
    main.op({ 0x3E, 0x01, 0xE0, 0xFF }); // IE = VBlank
    if (program.interrupts)
        main.op({ 0xFB }); // ei
    main.op({ 0x76, 0x00, 0x18, 0xFC }); // halt; nop; jr back to the halt

    // VBlank: another bank in, then the one named in HRAM.
    Builder(rom, 0x40).op(0xC3, 0x0200);
    Builder(rom, 0x200)
        .op({ 0xF5, 0x3E, 0x02 })
        .storeA(0x2000)
        .loadA(program.handlerBank)
        .storeA(0x2000)
        .op({ 0xF1, 0xD9 }); // pop af; reti

    if (program.romSize < (partyBank + 1) * bankSize)
        return rom;
    // Bank 0x0E: the class table, the trainer lists, the records.
    const int bank = partyBank * bankSize;
    const int classTable = bank;
    int lists = bank + 0x100;
    // Past the game's own trainer table, which the routine's first part reads.
    const int records = bank + 0x2100;
    for (std::size_t c = 0; c < program.classes.size(); ++c) {
        putWord(rom, classTable + 2 * static_cast<int>(c), address(lists));
        for (const int record : program.classes[c]) {
            putWord(rom, lists, address(records + record * recordSize));
            lists += 2;
        }
    }
    for (std::size_t r = 0; r < program.records.size(); ++r) {
        const Record &record = program.records[r];
        int at = records + static_cast<int>(r) * recordSize;
        rom.at(at) = static_cast<std::uint8_t>(record.count < 0 ? record.members.size() : record.count);
        for (std::size_t m = 0; m < 7; ++m)
            rom.at(at + 1 + m) = m < record.members.size() ? record.members[m].species : 0xFF;
        for (std::size_t m = 0; m < record.members.size(); ++m) {
            const Member &member = record.members[m];
            const int base = at + 8 + static_cast<int>(m) * memberSize;
            for (int k = 0; k < memberSize; ++k)
                rom.at(base + k) = static_cast<std::uint8_t>(0xA0 + k); // what the check does not read
            rom.at(base) = member.species;
            for (int k = 0; k < 4; ++k)
                rom.at(base + 8 + k) = member.moves[k];
            rom.at(base + 0x21) = member.level;
            for (int k = 0; k < 5; ++k) {
                rom.at(base + 0x22 + 2 * k) = member.stats[k] >> 8;
                rom.at(base + 0x23 + 2 * k) = member.stats[k] & 0xFF;
            }
        }
    }

    // The routine: the game's own first part, which finds the record
    // through the trainer table (every entry at a run of empty records)
    // and that the battle's code far-calls; or other first bytes.
    Builder routine(rom, bank + (game.routine - 0x4000));
    if (program.firstBytes == std::array<std::uint8_t, 3> {}) {
        const partycoderom::Code &code = *game.code;
        const int table = bank + (code.table - 0x4000);
        const int empty = bank + 0x3E00;
        std::fill_n(rom.begin() + empty, 0x100, 0x00);
        for (int k = 0; k < 47; ++k)
            putWord(rom, table + 2 * k, address(empty));
        for (const std::uint8_t b : partycoderom::routineBytes(code, code.table))
            routine.op({ b });
        const std::vector<std::uint8_t> caller = partycoderom::callerBytes(code);
        std::copy(caller.begin(), caller.end(), rom.begin() + 0x3EF58);
    } else {
        routine.op({ program.firstBytes[0], program.firstBytes[1], program.firstBytes[2] });
        routine.op({ 0xA7, 0xC0 }); // and a; ret nz
    }
    routine.loadA(game.inBattle).op({ 0xA7, 0xC0 });
    if (program.loopsForever)
        routine.op({ 0x18, 0xFE });
    if (program.burnLoops > 0) // ld bc, n; dec bc; ld a, b; or c; jr nz, back
        routine.op(0x01, static_cast<std::uint16_t>(program.burnLoops)).op({ 0x0B, 0x78, 0xB1, 0x20, 0xFB });
    // hl = the class's trainer list, then that trainer's record.
    routine.loadA(game.trainerClass).op({ 0x3D, 0x87, 0x5F, 0x16, 0x00 }); // dec a; add a; ld e, a; ld d, 0
    routine.op(0x21, address(classTable)).op({ 0x19, 0x2A, 0x66, 0x6F }); // ld hl; add hl, de; hl = [hl]
    routine.loadA(game.trainerNumber).op({ 0x3D, 0x87, 0x5F, 0x19, 0x2A, 0x66, 0x6F });
    // Copy recordSize bytes from hl to the party count.
    routine.op(0x11, game.partyCount).op(0x01, recordSize);
    routine.op({ 0x2A, 0x12, 0x13, 0x0B, 0x78, 0xB1, 0x20, 0xF8 });
    const std::uint16_t moves = game.partyCount + 8 + 8;
    if (!program.stampsMoves) {
        routine.op({ 0xC9 });
        return rom;
    }
    routine.op(0x21, callCounter).op({ 0x34, 0x7E }).storeA(moves); // inc [hl]; ld a, [hl]
    routine.loadA(game.opponent).storeA(moves + 1);
    routine.loadA(game.gymEntry).storeA(moves + 2);
    routine.loadA(game.rivalStarter).storeA(moves + 3);
    routine.op({ 0xC9 });
    return rom;
}

} // namespace gamecheckrom
