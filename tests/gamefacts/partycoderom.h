// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's party-reading routine and the battle's far call to it, as the
// English releases hold them (finding-data-in-code.md, rules R1 and R2),
// restated here so that a wrong pattern in Corvelle shows. Corvelle writes
// a party only where this code reads one, so every test image that is
// edited carries it.

#include <cstdint>
#include <vector>

namespace partycoderom {

struct Code {
    std::int32_t routine; // file offset
    std::int32_t caller; // file offset of the far call
    std::uint16_t table; // address in the routine's bank
    std::uint16_t linkState, partyCount, selector, trainerNumber, trainerClass, information;
    bool opponent; // the class from the current-opponent byte (sub $C9), else the class byte (dec a)
};

inline const Code red { 0x39C53, 0x3EF58, 0x5D3B, 0xD12B, 0xD89C, 0xD059, 0xD05D, 0xD031, 0x3566, true };
inline const Code yellow { 0x39BB6, 0xF6033, 0x5DD1, 0xD12A, 0xD89B, 0xD030, 0xD05C, 0xD030, 0x3563, false };

inline void putWord(std::vector<std::uint8_t> &bytes, std::uint16_t word)
{
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
}

// ld a,[link]; and a; ret nz; ld hl,count; xor a; ld [hli],a; dec a;
// ld [hl],a; ld a,[selector]; sub $C9 (or dec a); add a; ld hl,table; ld c,a;
// ld b,0; add hl,bc; ld a,[hli]; ld h,[hl]; ld l,a; ld a,[trainer number];
// ld b,a; then skip b - 1 records by their 0x00.
inline std::vector<std::uint8_t> routineBytes(const Code &code, std::uint16_t table)
{
    std::vector<std::uint8_t> bytes { 0xFA };
    putWord(bytes, code.linkState);
    bytes.insert(bytes.end(), { 0xA7, 0xC0, 0x21 });
    putWord(bytes, code.partyCount);
    bytes.insert(bytes.end(), { 0xAF, 0x22, 0x3D, 0x77, 0xFA });
    putWord(bytes, code.selector);
    if (code.opponent)
        bytes.insert(bytes.end(), { 0xD6, 0xC9 });
    else
        bytes.push_back(0x3D);
    bytes.insert(bytes.end(), { 0x87, 0x21 });
    putWord(bytes, table);
    bytes.insert(bytes.end(), { 0x4F, 0x06, 0x00, 0x09, 0x2A, 0x66, 0x6F, 0xFA });
    putWord(bytes, code.trainerNumber);
    bytes.insert(bytes.end(), { 0x47, 0x05, 0x28, 0x06, 0x2A, 0xA7, 0x20, 0xFC, 0x18, 0xF7 });
    return bytes;
}

// ld [class],a; call information; ld hl,routine; ld b,bank; call far.
inline std::vector<std::uint8_t> callerBytes(const Code &code)
{
    std::vector<std::uint8_t> bytes { 0xEA };
    putWord(bytes, code.trainerClass);
    bytes.push_back(0xCD);
    putWord(bytes, code.information);
    bytes.push_back(0x21);
    putWord(bytes, static_cast<std::uint16_t>(0x4000 + code.routine % 0x4000));
    bytes.insert(bytes.end(), { 0x06, static_cast<std::uint8_t>(code.routine / 0x4000), 0xCD, 0xD6, 0x35 });
    return bytes;
}

// Writes both into an image large enough to hold the caller, the routine
// reading `table` (the release's table unless given).
template <typename Bytes> void lay(Bytes &rom, const Code &code, std::uint16_t table = 0)
{
    const auto put = [&rom](std::int32_t at, const std::vector<std::uint8_t> &bytes) {
        for (std::size_t k = 0; k < bytes.size(); ++k)
            rom[at + static_cast<std::int32_t>(k)] = static_cast<char>(bytes[k]);
    };
    put(code.routine, routineBytes(code, table ? table : code.table));
    put(code.caller, callerBytes(code));
}

} // namespace partycoderom
