// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/gamechecker.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include "check/gameboy.h"

#include <iterator>

namespace corvelle::check {

namespace {

// The frames run after power-on before the snapshot is taken; every call starts from that state.
constexpr int bootFrames = 1500;
// Calls take 1.6 to 12 frames in the games.
constexpr int hangFrames = 120;

[[noreturn]] void refuse()
{
    throw EGameCheckRefused(messages::gameCheckRefused(knownGames()));
}

// Refuses when the release is unknown, when it has no check facts, when the image ends before the
// routine's bank does, or when any byte at the routine's start differs from the release's. For
// example, with routineBank 3 the image must hold at least four whole banks.
const CheckFacts &factsFor(const RomImage &image)
{
    const auto rom = releaseOf(image);
    const CheckFacts *facts = rom ? checkFactsOf(*rom->release) : nullptr;
    if (!facts || image.size() < (facts->routineBank + 1) * Release::bankSize)
        refuse();
    const std::int32_t start = routineOffset(*facts);
    for (std::size_t k = 0; k < facts->routineStart.size(); ++k) {
        if (image.byteAt(start + static_cast<std::int32_t>(k)) != facts->routineStart[k])
            refuse();
    }
    return *facts;
}

} // namespace

// The emulated machine, booted, and its snapshot.
class GameChecker::Machine {
public:
    // A failed boot throws EGameNotStarted. The snapshot taken straight after the boot is the
    // state every call restores.
    Machine(const std::vector<std::uint8_t> &rom, const std::atomic<bool> *cancel)
        : gameBoy(rom)
    {
        if (const auto problem = gameBoy.boot(bootFrames, cancel))
            throw EGameNotStarted(messages::gameDidNotStart(startProblemText(*problem)));
        snapshot = gameBoy.snapshot();
    }

    void restore() { gameBoy.restore(snapshot); }
    void write(std::uint16_t address, std::uint8_t value) { gameBoy.write(address, value); }
    std::uint8_t read(std::uint16_t address) { return gameBoy.read(address); }
    int readBigEndian(std::uint16_t address) { return read(address) << 8 | read(address + 1); }

    GameBoy gameBoy;
    std::vector<std::uint8_t> snapshot;
};

GameChecker::GameChecker(const RomImage &image, const std::atomic<bool> *cancel)
    : facts_(&factsFor(image))
    , machine_(std::make_unique<Machine>(image.bytes(), cancel))
{
}

GameChecker::~GameChecker() = default;

std::optional<CallResult> GameChecker::call(const TrainerCall &trainer, const std::atomic<bool> *cancel)
{
    const CheckFacts &f = *facts_;
    Machine &machine = *machine_;
    // Restoring first means each trainer starts from the same booted state, with nothing left over
    // from the previous call.
    machine.restore();
    machine.write(f.linkState, 0);
    machine.write(f.inBattle, 0);
    machine.write(f.gymEntry, trainer.gymEntry);
    machine.write(f.trainerClass, static_cast<std::uint8_t>(trainer.classId));
    // The opponent byte is the class id shifted by opponentBase.
    machine.write(f.opponent, static_cast<std::uint8_t>(trainer.classId + opponentBase));
    // The trainer number counts from 1, so editor index 0 is written as 1.
    machine.write(f.trainerNumber, static_cast<std::uint8_t>(trainer.index + 1));
    machine.write(f.rivalStarter, trainer.rivalStarter);
    // The routine's bank goes both into the game's loaded-bank variable and into the bank
    // register, so the routine is mapped when it is called.
    machine.write(f.loadedBank, static_cast<std::uint8_t>(f.routineBank));
    machine.write(f.bankRegister, static_cast<std::uint8_t>(f.routineBank));
    const auto returned = machine.gameBoy.call(f.routine, f.returnAddress, hangFrames, cancel);
    // An empty result means the call was cancelled. A false result means the routine did not
    // return within hangFrames.
    if (!returned)
        return std::nullopt;

    CallResult result;
    result.trainer = trainer;
    if (!*returned) {
        result.outcome = CallOutcome::Hang;
        return result;
    }
    result.count = machine.read(f.partyCount);
    // With a count outside 1 to 6, no member bytes are read and members stays empty.
    if (result.count < 1 || result.count > 6) {
        result.outcome = CallOutcome::CountOutside;
        return result;
    }
    for (int k = 0; k < result.count; ++k) {
        // Members sit at firstMember in slots of member.size bytes. Each stat is two bytes, high
        // byte first, in the order hp, attack, defense, speed, special.
        const auto at = static_cast<std::uint16_t>(f.firstMember + k * f.member.size);
        GameMember member;
        member.species = machine.read(at + f.member.species);
        member.level = machine.read(at + f.member.level);
        for (std::size_t m = 0; m < member.moves.size(); ++m)
            member.moves[m] = machine.read(at + f.member.moves + m);
        int *const stats[] = { &member.stats.hp, &member.stats.attack, &member.stats.defense,
            &member.stats.speed, &member.stats.special };
        for (std::size_t s = 0; s < std::size(stats); ++s)
            *stats[s] = machine.readBigEndian(at + f.member.stats + 2 * s);
        result.members.push_back(member);
    }
    return result;
}

RunResults GameChecker::run(std::span<const TrainerCall> trainers, const RunControl &control)
{
    RunResults run;
    for (const TrainerCall &trainer : trainers) {
        // The cancel flag is checked before each trainer and is also passed into the call. Either
        // way, a missing result ends the run marked cancelled, and the results gathered so far are
        // kept.
        auto result = cancelled(control.cancel) ? std::nullopt : call(trainer, control.cancel);
        if (!result) {
            run.cancelled = true;
            break;
        }
        run.results.push_back(std::move(*result));
        if (control.progress)
            control.progress(run.results.size(), trainers.size());
    }
    return run;
}

} // namespace corvelle::check
