// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/gamechecker.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include "check/mgbalibrary.h"

#include <cstdlib>
#include <iterator>
#include <new>
#include <stdexcept>

namespace corvelle::check {

namespace {

constexpr int bootFrames = 1500;
// Calls take 1.6 to 12 frames in the games.
constexpr int hangFrames = 120;
// mGBA counts a plain Game Boy's time in half clock cycles.
constexpr std::uint64_t unitsPerFrame = 2 * 70224;
// `jr -2`, written at the return address: once the routine has returned, the
// CPU stays there, so it is found there between runs of the emulator.
constexpr std::uint8_t jumpToSelf[] = { 0x18, 0xFE };

[[noreturn]] void refuse()
{
    throw EGameCheckRefused(messages::gameCheckRefused(knownGames()));
}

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

bool cancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

} // namespace

// The emulated machine, booted, and its snapshot.
class GameChecker::Machine {
    const MgbaLibrary &mgba_ = mgbaLibrary(); // first: the members below need it

public:
    Machine(const std::vector<std::uint8_t> &rom, const std::atomic<bool> *cancel)
    {
        mCore *core = mgba_.coreCreate();
        if (!core)
            throw std::bad_alloc();
        if (!core->init(core)) {
            std::free(core);
            throw std::bad_alloc();
        }
        mgba_.initConfig(core, nullptr);
        owner_.reset(core);
        core_ = core;
        // A plain Game Boy whatever the header says (Yellow's names the
        // Color too), with no boot ROM and nothing read from the user's files.
        for (const char *model : { "gb.model", "sgb.model", "cgb.model", "cgb.hybridModel", "cgb.sgbModel" })
            mgba_.setConfig(&core->config, model, "DMG");
        core->opts.useBios = false;
        core->opts.skipBios = true;
        VFile *file = mgba_.memoryFile(rom.data(), rom.size());
        if (!file)
            throw std::bad_alloc();
        if (!core->loadROM(core, file)) {
            file->close(file);
            refuse();
        }
        core->reset(core);
        boot(cancel);
        snapshot_.resize(core->stateSize(core));
        core->saveState(core, snapshot_.data());
    }

    void restore()
    {
        if (!core_->loadState(core_, snapshot_.data()))
            throw std::runtime_error("mGBA refused its own snapshot");
    }

    void write(std::uint16_t address, std::uint8_t value) { core_->busWrite8(core_, address, value); }
    std::uint8_t read(std::uint16_t address)
    {
        return static_cast<std::uint8_t>(core_->busRead8(core_, address));
    }
    int readBigEndian(std::uint16_t address) { return read(address) << 8 | read(address + 1); }

    std::uint16_t reg(const char *name)
    {
        std::uint16_t value = 0;
        core_->readRegister(core_, name, &value);
        return value;
    }
    void setReg(const char *name, std::uint16_t value) { core_->writeRegister(core_, name, &value); }

    // Calls `routine` from the state as it is, interrupts running as in the
    // game, until it returns to `returnAddress`: true once it has, false for
    // a hang, none when cancelled.
    std::optional<bool> callUntilReturn(
        std::uint16_t routine, std::uint16_t returnAddress, const std::atomic<bool> *cancel)
    {
        write(returnAddress, jumpToSelf[0]);
        write(returnAddress + 1, jumpToSelf[1]);
        const std::uint16_t sp = reg("sp") - 2;
        write(sp, returnAddress & 0xFF);
        write(sp + 1, returnAddress >> 8);
        setReg("sp", sp);
        setReg("pc", routine);
        const std::uint64_t start = now();
        // Each run stops at the emulator's next event, a few hundred cycles on.
        while (reg("pc") != returnAddress) {
            if (cancelled(cancel))
                return std::nullopt;
            if (now() - start > hangFrames * unitsPerFrame)
                return false;
            core_->runLoop(core_);
        }
        return true;
    }

private:
    std::uint64_t now() const { return mgba_.globalTime(core_->timing); }

    // Until the frame counter has counted bootFrames, or that long has
    // passed for a game that keeps its screen off.
    void boot(const std::atomic<bool> *cancel)
    {
        const std::uint32_t firstFrame = core_->frameCounter(core_);
        const std::uint64_t start = now();
        while (!cancelled(cancel) && core_->frameCounter(core_) - firstFrame < bootFrames
            && now() - start < (bootFrames + 1) * unitsPerFrame)
            core_->runLoop(core_);
    }

    struct Deleter {
        void operator()(mCore *core) const
        {
            mgbaLibrary().deinitConfig(&core->config);
            core->deinit(core);
        }
    };

    std::unique_ptr<mCore, Deleter> owner_;
    mCore *core_ = nullptr;
    std::vector<std::uint8_t> snapshot_;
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
    machine.restore();
    machine.write(f.linkState, 0);
    machine.write(f.inBattle, 0);
    machine.write(f.gymEntry, trainer.gymEntry);
    machine.write(f.trainerClass, static_cast<std::uint8_t>(trainer.classId));
    machine.write(f.opponent, static_cast<std::uint8_t>(trainer.classId + opponentBase));
    machine.write(f.trainerNumber, static_cast<std::uint8_t>(trainer.index + 1));
    machine.write(f.rivalStarter, trainer.rivalStarter);
    machine.write(f.loadedBank, static_cast<std::uint8_t>(f.routineBank));
    machine.write(f.bankRegister, static_cast<std::uint8_t>(f.routineBank));
    const auto returned = machine.callUntilReturn(f.routine, f.returnAddress, cancel);
    if (!returned)
        return std::nullopt;

    CallResult result;
    result.trainer = trainer;
    if (!*returned) {
        result.outcome = CallOutcome::Hang;
        return result;
    }
    result.count = machine.read(f.partyCount);
    if (result.count < 1 || result.count > 6) {
        result.outcome = CallOutcome::CountOutside;
        return result;
    }
    for (int k = 0; k < result.count; ++k) {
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
