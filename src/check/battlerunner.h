// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/battlefacts.h"
#include "check/gameboy.h"
#include "check/gamechecker.h"
#include "rom/romimage.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A trainer battle played by the game's own code in the emulated Game Boy,
// from the ROM image as given (unsaved changes included): the intro pressed
// through once to the player's bedroom and kept as a snapshot; then, per
// battle, the player's party added by the game's own routine, the bytes the
// battle's map script would set, and the overworld starts the battle.
namespace corvelle::check {

struct PlayerMember {
    std::uint8_t species = 0; // the internal id
    int level = 5;

    bool operator==(const PlayerMember &) const = default;
};

struct BattleSetup {
    TrainerCall trainer; // which trainer, and the bytes its battle's script sets
    std::vector<PlayerMember> party; // 1 to 6
};

// What the preview stopped for.
enum class ScreenEvent {
    text, // a text box waits for A
    sendOut, // the trainer sent out a Pokémon ("X sent out Y!" does not wait)
    menu, // the battle menu: the preview ends here
};

struct BattleScreen {
    ScreenEvent event = ScreenEvent::text;
    int frame = 0; // frames after the battle was asked for
    ScreenPixels pixels;
    std::string text; // the text box, read from the tile map
};

struct BattleOutcome {
    bool won = false;
    long prize = 0; // the money the game pays for a win
    std::string player; // the player's name in the game: "RED"
};

class BattleRunner {
public:
    // Loads a copy of the image and presses through the title screen and the
    // intro until the overworld runs; keeps that state. About a second on
    // the games. Throws EGameCheckRefused for a ROM of no release it knows,
    // EGameCheckUnavailable without mGBA's library, EBattleNotReached when
    // the intro never reaches the overworld; when cancelled, the runner is
    // good for nothing but a cancelled preview.
    explicit BattleRunner(const RomImage &image, const std::atomic<bool> *cancel = nullptr);
    ~BattleRunner();
    BattleRunner(const BattleRunner &) = delete;
    BattleRunner &operator=(const BattleRunner &) = delete;

    const BattleFacts &facts() const { return *facts_; }
    // The image the runner plays, byte for byte.
    const std::vector<std::uint8_t> &image() const { return image_; }

    // From the kept state: each screen the game waits on, up to the battle
    // menu. None when cancelled. Throws EBattleNotReached when the battle
    // screen stays blank or nothing happens for too long.
    std::optional<std::vector<BattleScreen>> preview(
        const BattleSetup &setup, const std::atomic<bool> *cancel = nullptr);

    // Playing: from the kept state, the battle asked for; then a frame at a
    // time with the keys the player holds.
    void start(const BattleSetup &setup);
    void runFrame(std::uint32_t keys);
    ScreenPixels screen() const;
    // Once the battle is over (the game is back in the overworld).
    const std::optional<BattleOutcome> &outcome() const { return outcome_; }

private:
    void restoreAndAsk(const BattleSetup &setup);
    void addParty(const std::vector<PlayerMember> &party);

    const BattleFacts *facts_ = nullptr;
    std::vector<std::uint8_t> image_;
    std::unique_ptr<GameBoy> gameBoy_;
    std::vector<std::uint8_t> bedroom_;
    bool inBattle_ = false;
    bool lost_ = false;
    std::optional<BattleOutcome> outcome_;
};

} // namespace corvelle::check
