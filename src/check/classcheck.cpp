// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/classcheck.h"

#include "check/checkfacts.h"
#include "check/gameboy.h"
#include "game/codepattern.h"
#include "game/prize.h"
#include "game/release.h"
#include "messages/errors.h"

#include <array>

namespace corvelle::check {

namespace {

// Where each release keeps the routine and what it leaves (trainer-classes-data.md).
struct ClassCallFacts {
    const Release *release = nullptr;
    std::uint16_t routine = 0; // GetTrainerInformation, in bank 0
    const char *start = nullptr; // `call GetTrainerName; ld a, [wLinkState]`
    std::uint16_t trainerName = 0; // 13 bytes
    std::uint16_t baseMoney = 0; // 2 BCD bytes
};

// Before anything runs, each start pattern is matched against the image at that release's routine
// address.
const std::array<ClassCallFacts, 2> callFacts { {
    { &redBlueRelease, 0x3566, "CD .. .. FA 2B D1", 0xD04A, 0xD046 },
    { &yellowRelease, 0x3563, "CD .. .. FA 2A D1", 0xD049, 0xD045 },
} };

// Frames run from power-on before the snapshot that every class starts from.
constexpr int bootFrames = 1500;
// How long one call may run before it counts as hung.
constexpr int hangFrames = 120;
constexpr int nameBytes = 13;

} // namespace

std::vector<ClassByGame> classesByGame(const RomImage &image, const std::vector<int> &classIds)
{
    const std::optional<RomRelease> rom = releaseOf(image);
    // Both tables must know the release: CheckFacts gives the bytes written before the call and
    // the return slot, callFacts the routine and where its results land.
    const CheckFacts *facts = rom ? checkFactsOf(*rom->release) : nullptr;
    const ClassCallFacts *call = nullptr;
    for (const ClassCallFacts &known : callFacts) {
        if (rom && known.release == rom->release)
            call = &known;
    }
    if (!facts || !call)
        throw EGameCheckRefused("The check with the game knows no such release.");
    if (!CodePattern(call->start).matchAt(image, call->routine))
        throw EGameCheckRefused("This ROM's trainer-information code is not the release's own.");

    GameBoy gameBoy(image.bytes());
    // A boot problem refuses the whole image, not one class at a time.
    if (const auto problem = gameBoy.boot(bootFrames))
        throw EGameCheckRefused("The game did not start in the emulator: " + startProblemText(*problem));
    const std::vector<std::uint8_t> booted = gameBoy.snapshot();
    std::vector<ClassByGame> results;
    for (const int classId : classIds) {
        // Every class starts from the same booted state, so nothing one call leaves behind reaches
        // the next.
        gameBoy.restore(booted);
        // A nonzero link state makes the routine return at once; the loaded-bank byte and the bank
        // register are both set to 1, so an interrupt maps the same bank back in.
        gameBoy.write(facts->linkState, 0);
        gameBoy.write(facts->trainerClass, static_cast<std::uint8_t>(classId));
        gameBoy.write(facts->loadedBank, 1);
        gameBoy.write(facts->bankRegister, 1);
        ClassByGame result;
        result.classId = classId;
        // On a hang, returned stays false, the name stays empty and there is no multiplier.
        result.returned = gameBoy.call(call->routine, facts->returnAddress, hangFrames).value_or(false);
        if (result.returned) {
            // The name is copied up to its terminator, or all 13 bytes when none comes.
            for (int k = 0; k < nameBytes; ++k) {
                const std::uint8_t byte = gameBoy.read(static_cast<std::uint16_t>(call->trainerName + k));
                if (byte == nameEnd)
                    break;
                result.name.push_back(byte);
            }
            result.multiplier
                = multiplierOf(gameBoy.read(call->baseMoney), gameBoy.read(call->baseMoney + 1));
        }
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace corvelle::check
