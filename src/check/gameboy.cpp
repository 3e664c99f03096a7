// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/gameboy.h"

#include "check/mgbalibrary.h"
#include "game/release.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <mgba/internal/sm83/sm83.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace corvelle::check {

namespace {

// The header byte that says which model the cartridge asks for.
constexpr std::size_t cgbFlag = 0x143;
constexpr std::uint16_t lcdControl = 0xFF40;
// The rst $38 vector: with 0xFF stored there, the CPU calls itself there again and again.
constexpr std::uint16_t crashVector = 0x0038;
// Frames looked at after the boot, to tell a game that runs.
constexpr int startSamples = 16;

} // namespace

// A null pointer means no cancel; the flag is only polled between runs.
bool cancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

std::string startProblemText(StartProblem problem)
{
    switch (problem) {
    case StartProblem::screenOff:
        return messages::startScreenOff();
    case StartProblem::crashed:
        return messages::startCrashed();
    case StartProblem::outsideRom:
        return messages::startOutsideRom();
    }
    // Reached only for a value outside the enum's three.
    return {};
}

GameBoyModel modelOf(std::span<const std::uint8_t> rom)
{
    // A ROM too short to hold the header byte runs plain.
    if (rom.size() > cgbFlag && (rom[cgbFlag] == 0xC0 || rom[cgbFlag] == 0x80))
        return GameBoyModel::colour;
    return GameBoyModel::plain;
}

// The library's core and the video buffer it draws into; the destructor frees the config before
// the core's own deinit, and does nothing when construction stopped before the core was stored.
struct GameBoy::Core {
    const MgbaLibrary &mgba = mgbaLibrary();
    mCore *core = nullptr;
    std::vector<color_t> video;

    ~Core()
    {
        if (!core)
            return;
        mgba.deinitConfig(&core->config);
        core->deinit(core);
    }
    // mGBA's Game Boy CPU is the SM83, read directly for pc, sp and the register pairs.
    SM83Core &cpu() const { return *static_cast<SM83Core *>(core->cpu); }
};

GameBoy::GameBoy(std::vector<std::uint8_t> rom)
    : core_(std::make_unique<Core>())
    , rom_(std::move(rom))
    , model_(modelOf(rom_))
{
    const MgbaLibrary &mgba = core_->mgba;
    mCore *core = mgba.coreCreate();
    if (!core)
        throw std::bad_alloc();
    // Core does not own the core yet, so a failed init frees it here by hand.
    if (!core->init(core)) {
        std::free(core);
        throw std::bad_alloc();
    }
    mgba.initConfig(core, nullptr);
    core_->core = core;
    // mGBA takes the model from the key for the header's kind of cartridge:
    // a Color game's own, one that also runs plain (with or without the
    // Super Game Boy's flag), or a plain one (likewise).
    const auto set = [&](const char *key, const char *model) { mgba.setConfig(&core->config, key, model); };
    if (model_ == GameBoyModel::colour) {
        set("cgb.model", "CGB");
        set("cgb.hybridModel", "CGB");
        set("cgb.sgbModel", "CGB");
    } else {
        set("gb.model", "DMG");
        set("sgb.model", "DMG");
    }
    // No boot ROM is run: the core starts in the state a boot ROM would leave.
    core->opts.useBios = false;
    core->opts.skipBios = true;
    unsigned width = 0;
    unsigned height = 0;
    core->desiredVideoDimensions(core, &width, &height);
    // Rows are 256 pixels apart, the stride passed to setVideoBuffer, and there are at least 144
    // of them even if the core asks for fewer.
    core_->video.assign(std::size_t(256) * std::max(height, unsigned(screenHeight)), 0);
    core->setVideoBuffer(core, core_->video.data(), 256);
    // The library reads the cartridge from this copy for as long as it runs.
    VFile *file = mgba.memoryFile(rom_.data(), rom_.size());
    if (!file)
        throw std::bad_alloc();
    // The memory file is closed here; the core is torn down by Core's destructor as core_ unwinds
    // from the throw.
    if (!core->loadROM(core, file)) {
        file->close(file);
        throw EGameCheckRefused(messages::gameCheckRefused(knownGames()));
    }
    // Powers the Game Boy on with the cartridge in.
    core->reset(core);
}

GameBoy::~GameBoy() = default;

std::uint64_t GameBoy::now() const
{
    return core_->mgba.globalTime(core_->core->timing);
}

std::uint32_t GameBoy::frameCounter() const
{
    return core_->core->frameCounter(core_->core);
}

void GameBoy::runFrame()
{
    // Runs until the frame counter moves, or until a frame's time has passed when the screen is
    // off and no frame ends.
    const std::uint32_t frame = frameCounter();
    const std::uint64_t start = now();
    while (frameCounter() == frame && now() - start < unitsPerFrame)
        runLoop();
}

void GameBoy::runLoop()
{
    core_->core->runLoop(core_->core);
}

void GameBoy::step()
{
    core_->core->step(core_->core);
}

std::vector<std::uint8_t> GameBoy::snapshot() const
{
    mCore *core = core_->core;
    // The core gives the size of its own state, and the buffer is made that size.
    std::vector<std::uint8_t> state(core->stateSize(core));
    if (!core->saveState(core, state.data()))
        throw std::runtime_error("mGBA made no snapshot");
    return state;
}

void GameBoy::restore(const std::vector<std::uint8_t> &state)
{
    if (!core_->core->loadState(core_->core, state.data()))
        throw std::runtime_error("mGBA refused its own snapshot");
}

std::uint8_t GameBoy::read(std::uint16_t address) const
{
    return static_cast<std::uint8_t>(core_->core->busRead8(core_->core, address));
}

void GameBoy::write(std::uint16_t address, std::uint8_t value)
{
    core_->core->busWrite8(core_->core, address, value);
}

std::uint8_t GameBoy::readVideo(std::uint16_t address) const
{
    return static_cast<std::uint8_t>(core_->core->rawRead8(core_->core, address, 0));
}

std::uint16_t GameBoy::pc() const
{
    return core_->cpu().pc;
}

void GameBoy::setPc(std::uint16_t pc)
{
    // Through the core, which also refetches the instruction there.
    core_->core->writeRegister(core_->core, "pc", &pc);
}

std::uint16_t GameBoy::sp() const
{
    return core_->cpu().sp;
}

void GameBoy::setSp(std::uint16_t sp)
{
    core_->core->writeRegister(core_->core, "sp", &sp);
}

std::array<std::uint16_t, 6> GameBoy::registers() const
{
    const SM83Core &cpu = core_->cpu();
    return { cpu.af, cpu.bc, cpu.de, cpu.hl, cpu.sp, cpu.pc };
}

// The registers are written in the order that registers() returns them in, with pc last, so its
// output can be passed back unchanged.
void GameBoy::setRegisters(const std::array<std::uint16_t, 6> &registers)
{
    const char *names[] = { "af", "bc", "de", "hl", "sp", "pc" };
    for (std::size_t k = 0; k < registers.size(); ++k) {
        std::uint16_t value = registers[k];
        core_->core->writeRegister(core_->core, names[k], &value);
    }
}

void GameBoy::setKeys(std::uint32_t keys)
{
    core_->core->setKeys(core_->core, keys);
}

ScreenPixels GameBoy::screen() const
{
    ScreenPixels pixels(std::size_t(screenWidth) * screenHeight);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            // mGBA's colours hold red in the low byte.
            const std::uint32_t c = core_->video[std::size_t(y) * 256 + std::size_t(x)];
            // Red and blue are swapped and alpha set to full: a core value of 0x00332211 becomes
            // 0xFF112233.
            pixels[std::size_t(y) * screenWidth + std::size_t(x)]
                = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        }
    }
    return pixels;
}

std::optional<bool> GameBoy::call(
    std::uint16_t routine, std::uint16_t returnAddress, int limitFrames, const std::atomic<bool> *cancel)
{
    // Once the routine's ret lands on the jr -2, the CPU spins there, so pc keeps reading as
    // returnAddress however long each run lasts.
    write(returnAddress, jumpToSelf[0]);
    write(returnAddress + 1, jumpToSelf[1]);
    // The return address is pushed as a call instruction would push it: two below sp, low byte
    // first.
    const auto stack = static_cast<std::uint16_t>(sp() - 2);
    write(stack, returnAddress & 0xFF);
    write(stack + 1, returnAddress >> 8);
    setSp(stack);
    setPc(routine);
    const std::uint64_t start = now();
    // Each run stops at the emulator's next event, a few hundred cycles on.
    while (pc() != returnAddress) {
        if (cancelled(cancel))
            return std::nullopt;
        // Emulated time bounds the wait, not frames, so a routine that turns the screen off still
        // times out.
        if (now() - start > std::uint64_t(limitFrames) * unitsPerFrame)
            return false;
        runLoop();
    }
    return true;
}

std::optional<StartProblem> GameBoy::boot(int frames, const std::atomic<bool> *cancel)
{
    const std::uint64_t start = now();
    // A cancel stops the boot between frames and gives none instead of a verdict.
    while (!cancelled(cancel) && now() - start < std::uint64_t(frames) * unitsPerFrame)
        runFrame();
    if (cancelled(cancel))
        return std::nullopt;
    return startProblem();
}

std::optional<StartProblem> GameBoy::startProblem()
{
    int crashed = 0;
    int screenOff = 0;
    int inRam = 0;
    // Over 16 frames, pc and the LCD's on bit (control bit 7) are sampled once a frame.
    for (int k = 0; k < startSamples; ++k) {
        runFrame();
        const std::uint16_t at = pc();
        // A pc of 0x38 or 0x39, with 0xFF at 0x38, is the rst $38 loop.
        if ((at & 0xFFFE) == crashVector && read(crashVector) == 0xFF)
            ++crashed;
        else if (at >= 0x8000 && at < 0xFF80) // HRAM holds the games' sprite copy routine
            ++inRam;
        if (!(read(lcdControl) & 0x80))
            ++screenOff;
    }
    // A problem counts only when all 16 samples show it: 15 crashed samples out of 16 is no
    // problem. A crash is checked before screen-off, and screen-off before running from RAM.
    if (crashed == startSamples)
        return StartProblem::crashed;
    if (screenOff == startSamples)
        return StartProblem::screenOff;
    if (inRam == startSamples)
        return StartProblem::outsideRom;
    return std::nullopt;
}

} // namespace corvelle::check
