// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/checkfacts.h"
#include "game/builtpokemon.h"
#include "rom/romimage.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The check with the game: the ROM's own party-reading routine, the one a
// trainer battle calls, run in an emulated Game Boy (mGBA) for each trainer,
// and the party it built read back. What the game builds is the truth an
// edit must match, whatever the editor believes of the game.
namespace corvelle::check {

// A trainer to build, as a battle names it. The caller decides each from the
// release's facts.
struct TrainerCall {
    int classId = 0; // 1 to 47: the class's entry in the game's trainer table
    int index = 0; // the editor's index, 0 to 254; the game counts from 1, in one byte
    std::uint8_t gymEntry = 0; // a gym leader's special-move entry (Red/Blue 1 to 8), else 0
    std::uint8_t rivalStarter = 0; // the species id of the rival's starter for the champion, else 0

    bool operator==(const TrainerCall &) const = default;
};

// One member as the game built it.
struct GameMember {
    std::uint8_t species = 0;
    int level = 0;
    MoveIds moves {};
    Stats stats;

    bool operator==(const GameMember &) const = default;
};

enum class CallOutcome {
    Built, // the routine returned with 1 to 6 members
    Hang, // it did not return within the hang limit (about 120 frames)
    CountOutside, // it returned with a party count outside 1 to 6
};

struct CallResult {
    TrainerCall trainer;
    CallOutcome outcome = CallOutcome::Built;
    int count = 0; // the party count the game left; 0 after a hang
    std::vector<GameMember> members; // built only
};

struct RunControl {
    // Set from any thread to stop: looked at between trainers and while the
    // game runs.
    const std::atomic<bool> *cancel = nullptr;
    // Called on the running thread after each trainer.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct RunResults {
    std::vector<CallResult> results; // one per trainer, in order, up to a cancel
    bool cancelled = false;
};

// One emulated Game Boy with the ROM booted; used by one thread at a time.
// mGBA's logging is silenced for the whole process on the first one.
class GameChecker {
public:
    // Loads a copy of the image on the model its header asks for, powers on
    // and runs about 1,500 frames (the game's start-up is long done), and
    // keeps a snapshot of the machine; a fraction of a second. Throws
    // EGameCheckRefused for an image of no known release, one too small for
    // the routine's bank, or one whose routine does not begin with the
    // release's bytes: its code is not the release's; EGameNotStarted for a
    // game that never got going (its screen off, crashed, or running RAM).
    // A cancel flag set during the start cuts it short: such a checker
    // is only good for a run that the same flag cancels.
    explicit GameChecker(const RomImage &image, const std::atomic<bool> *cancel = nullptr);
    ~GameChecker();
    GameChecker(const GameChecker &) = delete;
    GameChecker &operator=(const GameChecker &) = delete;

    const CheckFacts &facts() const { return *facts_; }

    // One trainer, from the snapshot: none when cancelled.
    std::optional<CallResult> call(const TrainerCall &trainer, const std::atomic<bool> *cancel = nullptr);
    // Every trainer in turn, each from the snapshot.
    RunResults run(std::span<const TrainerCall> trainers, const RunControl &control = {});

private:
    class Machine;
    const CheckFacts *facts_ = nullptr;
    std::unique_ptr<Machine> machine_;
};

} // namespace corvelle::check
