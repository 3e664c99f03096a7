// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One emulated Game Boy (mGBA, loaded at first use) running a copy of a ROM
// image from memory: what the check with the game and the battle runner
// share. Used by one thread at a time.
namespace corvelle::check {

enum class GameBoyModel {
    plain, // the Game Boy (and the Super Game Boy's games, run without it)
    colour, // the Game Boy Color
};

// The model a cartridge's header asks for (byte 0x143): 0xC0 is a Game Boy
// Color game only, 0x80 one that uses the Color; anything else runs plain.
GameBoyModel modelOf(std::span<const std::uint8_t> rom);

// The Game Boy's buttons, as setKeys takes them.
namespace keys {
inline constexpr std::uint32_t a = 0x01;
inline constexpr std::uint32_t b = 0x02;
inline constexpr std::uint32_t select = 0x04;
inline constexpr std::uint32_t start = 0x08;
inline constexpr std::uint32_t right = 0x10;
inline constexpr std::uint32_t left = 0x20;
inline constexpr std::uint32_t up = 0x40;
inline constexpr std::uint32_t down = 0x80;
} // namespace keys

// `jr -2`: code that keeps the CPU where it is, found there between runs.
inline constexpr std::uint8_t jumpToSelf[] = { 0x18, 0xFE };

inline constexpr int screenWidth = 160;
inline constexpr int screenHeight = 144;

// 160 × 144 pixels, row by row, each 0xFFRRGGBB.
using ScreenPixels = std::vector<std::uint32_t>;

// Why a game never got going: told once, for the whole ROM.
enum class StartProblem {
    screenOff, // the screen stayed off
    crashed, // the CPU loops at rst $38, the game's crash
    outsideRom, // the CPU runs code from RAM
};

// The words for it, after "The game did not start in the emulator: ".
std::string startProblemText(StartProblem problem);

class GameBoy {
public:
    // Loads a copy of `rom` on the model its header asks for, with no boot
    // ROM and nothing read from the user's files, and powers on. Throws
    // EGameCheckUnavailable where mGBA's library cannot be loaded, and
    // EGameCheckRefused where mGBA takes no such cartridge.
    explicit GameBoy(std::vector<std::uint8_t> rom);
    ~GameBoy();
    GameBoy(const GameBoy &) = delete;
    GameBoy &operator=(const GameBoy &) = delete;

    GameBoyModel model() const { return model_; }

    // Time, in mGBA's units: a frame is unitsPerFrame of them.
    static constexpr std::uint64_t unitsPerFrame = 2 * 70224;
    std::uint64_t now() const;
    std::uint32_t frameCounter() const;

    // One frame: up to the next frame the screen shows, or a frame's time
    // for a game that keeps its screen off.
    void runFrame();
    // To the emulator's next event, a few hundred cycles on.
    void runLoop();
    // One instruction.
    void step();

    std::vector<std::uint8_t> snapshot() const;
    void restore(const std::vector<std::uint8_t> &state);

    // Through the bus, as the CPU sees it.
    std::uint8_t read(std::uint16_t address) const;
    void write(std::uint16_t address, std::uint8_t value);
    // Video RAM's first bank whatever the screen is drawing.
    std::uint8_t readVideo(std::uint16_t address) const;

    std::uint16_t pc() const;
    void setPc(std::uint16_t pc);
    std::uint16_t sp() const;
    void setSp(std::uint16_t sp);
    // af, bc, de, hl, sp and pc: all the CPU's state a call changes.
    std::array<std::uint16_t, 6> registers() const;
    void setRegisters(const std::array<std::uint16_t, 6> &registers);

    // Held from now on, until the next call.
    void setKeys(std::uint32_t keys);

    // The last frame drawn.
    ScreenPixels screen() const;

    // Calls `routine` with interrupts running as in the game until it
    // returns to `returnAddress` (where a `jr -2` is written): true once it
    // has, false when it has not within `limitFrames`, none when `cancel`
    // was set meanwhile.
    std::optional<bool> call(std::uint16_t routine, std::uint16_t returnAddress, int limitFrames,
        const std::atomic<bool> *cancel = nullptr);

    // Runs `frames` frames from power-on (cut short by `cancel`), then tells
    // whether the game got going: its screen on, its code in the ROM and no
    // crash, looked at over a few more frames.
    std::optional<StartProblem> boot(int frames, const std::atomic<bool> *cancel = nullptr);
    // Whether the game got going, looked at over a few more frames.
    std::optional<StartProblem> startProblem();

private:
    struct Core;
    std::unique_ptr<Core> core_;
    std::vector<std::uint8_t> rom_;
    GameBoyModel model_ = GameBoyModel::plain;
};

bool cancelled(const std::atomic<bool> *cancel);

} // namespace corvelle::check
