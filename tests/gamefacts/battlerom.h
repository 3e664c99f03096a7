// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A tiny Game Boy program that takes the path of a trainer battle as the
// battle runner drives it, at Red's addresses (battle-preview.md, restated
// here so that a wrong one in the runner's table shows):
// - an intro that shows a list of four names with its cursor on NEW NAME,
//   waits a number of frames, then for Down, then for A, and jumps to the
//   overworld loop (00:03FF);
// - an overworld loop that waits a frame and starts the battle once the
//   current opponent (D059) is not 0;
// - an add-Pokémon routine (00:3927) that counts the party (D163);
// - a battle that draws its text box into the background: the party count,
//   the trainer number (digits) and the class (its letter, A for class 1),
//   the letters' tiles black; then waits for A in a text routine whose loop
//   begins after its entry (00:3865), then returns from a call at
//   0F:4144 (so that the CPU is at 0F:4147, "sent out"), calls the battle
//   menu (0F:4EB3), which jumps to the menu loop (00:3ABE); a menu that
//   takes A returns to the battle's end, which pays the prize (D079) and
//   goes back to the overworld, the in-battle byte (D057) 0 again.

#include "gamefacts/gamecheckrom.h"

#include <cstdint>
#include <vector>

namespace battlerom {

using gamecheckrom::Builder;

struct Program {
    int introFrames = 30; // before the name list takes Down
    bool introNeedsStart = false; // waits for Start, which the button script never presses
    bool crashes = false; // runs into rst $38 at once
    bool blank = false; // the letters' tiles left white
    bool stalls = false; // the battle never waits
    bool partyHangs = false; // the add-Pokémon routine never returns
    bool ends = false; // the menu takes A, then the battle ends and the overworld goes on
    // Frames of busy code, as the game's would run: in the intro before the
    // name list, in the battle before its text and before its menu.
    int introBusyFrames = 0;
    int battleBusyFrames = 0;
    bool faints = false; // ... lost: the in-battle byte 0xFF for a frame first
};

inline std::vector<std::uint8_t> build(const Program &program)
{
    std::vector<std::uint8_t> rom(0x40000, 0);
    gamecheckrom::writeHeader(rom, gamecheckrom::red);
    rom[0x40] = 0xD9; // VBlank: reti

    // Waits for a key: halt; select the pad or the buttons; loop while the bit is 1.
    const auto waitKey = [](Builder &b, int select, int bit) {
        const int loop = b.at();
        b.op({ 0x76, 0x00, 0x3E, select, 0xE0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xCB, 0x47 | bit << 3 });
        b.op({ 0x20, (loop - (b.at() + 2)) & 0xFF });
    };

    const auto busy = gamecheckrom::busyFrames;

    Builder main(rom, 0x150);
    if (program.crashes) {
        rom[0x38] = 0xFF; // rst $38, forever
        main.op({ 0xFF });
    }
    main.op({ 0xF3 }).op(0x31, 0xDFFF).op({ 0x3E, 0x01, 0xE0, 0xFF, 0xAF }); // di; sp; IE = VBlank; a = 0
    main.storeA(0xD059).storeA(0xD163).storeA(0xD057).op({ 0xFB }); // no opponent, no party; ei
    main.op({ 0x3E, 0x03 }).storeA(0xCC28).op({ 0xAF }).storeA(0xCC26); // a list of 4, on NEW NAME
    main.op(0x11, static_cast<std::uint16_t>(program.introFrames));
    const int wait = main.at();
    main.op({ 0x76, 0x00, 0x1B, 0x7A, 0xB3, 0x20, (wait - (main.at() + 7)) & 0xFF });
    busy(main, program.introBusyFrames);
    if (program.introNeedsStart)
        waitKey(main, 0x10, 3);
    waitKey(main, 0x20, 3); // Down
    main.op({ 0x3E, 0x01 }).storeA(0xCC26);
    waitKey(main, 0x10, 0); // A
    main.op(0xC3, 0x03FF);

    Builder(rom, 0x380).op({ 0x76, 0x00, 0xC9 }); // a frame: halt; nop; ret
    Builder(rom, 0x3FF).op(0xCD, 0x0380).loadA(0xD059).op({ 0xA7, 0x28, 0xF7 }).op(0xC3, 0x0500);

    Builder add(rom, 0x3927);
    if (program.partyHangs)
        add.op({ 0x18, 0xFE });
    add.op(0x21, 0xD163).op({ 0x34, 0xC9 });

    Builder text(rom, 0x3865);
    text.op({ 0x00 });
    waitKey(text, 0x10, 0);
    const int held = text.at(); // then until A is let go
    text.op({ 0x76, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xCB, 0x47, 0x28, (held - (text.at() + 10)) & 0xFF, 0xC9 });

    Builder menu(rom, 0x3ABE);
    if (program.ends) {
        waitKey(menu, 0x10, 0);
        menu.op({ 0xC9 });
    } else {
        menu.op({ 0x76, 0x00, 0x18, 0xFC });
    }

    // The battle: in battle; the screen off in VBlank; the letters' tiles.
    Builder battle(rom, 0x500);
    battle.op({ 0x3E, 0x02 }).storeA(0xD057);
    battle.op({ 0x76, 0x00, 0xAF, 0xE0, 0x40 }).op(0x21, 0x8800).op(0x01, 0x0800);
    const int fill = battle.at();
    battle.op({ 0x3E, program.blank ? 0x00 : 0xFF, 0x22, 0x0B, 0x78, 0xB1, 0x20 });
    battle.op({ (fill - (battle.at() + 1)) & 0xFF });
    // Row 14 of the map: count, number, class.
    battle.loadA(0xD163).op({ 0xC6, 0xF6 }).storeA(0x99C1);
    battle.loadA(0xD05D).op({ 0xC6, 0xF6 }).storeA(0x99C3);
    battle.loadA(0xD059).op({ 0xC6, 0xB7 }).storeA(0x99C5);
    battle.op({ 0x3E, 0x91, 0xE0, 0x40 });
    if (program.stalls)
        battle.op({ 0x18, 0xFE });
    busy(battle, program.battleBusyFrames);
    battle.op(0xCD, 0x3865);
    busy(battle, program.battleBusyFrames);
    battle.op({ 0x3E, 0x0F, 0xE0, 0xB8 }).storeA(0x2000).op(0xC3, 0x4144);

    // After the menu, the end: the prize, then back to the overworld.
    Builder end(rom, 0x600);
    if (program.faints)
        end.op({ 0x3E, 0xFF }).storeA(0xD057).op({ 0x76, 0x00, 0x76, 0x00 });
    end.op({ 0x3E, 0x00 }).storeA(0xD079).op({ 0x3E, 0x13 }).storeA(0xD07A);
    end.op({ 0x3E, 0x86 }).storeA(0xD07B);
    end.op({ 0xAF }).storeA(0xD057).storeA(0xD059).op(0xC3, 0x03FF);

    // Bank 0x0F.
    const int bank = 0x0F * 0x4000 - 0x4000;
    Builder(rom, bank + 0x4144).op(0xCD, 0x4200).op(0xCD, 0x4EB3).op(0xC3, 0x0600);
    rom[bank + 0x4200] = 0xC9;
    Builder(rom, bank + 0x4EB3).op(0xC3, 0x3ABE);
    return rom;
}

} // namespace battlerom
