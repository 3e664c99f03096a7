// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/battlerunner.h"

#include "check/battlescreen.h"
#include "game/gametext.h"
#include "messages/errors.h"
#include "messages/messages.h"

namespace corvelle::check {

namespace {

// The games reach the bedroom at frames 3,016 (Red) and 3,100 (Yellow).
constexpr int introFrames = 20000;
// By then the game's start-up is long done (as the check's boot).
constexpr int startFrames = 1500;
// The add-Pokémon routine takes a few frames; waiting for a nickname it
// would never return.
constexpr int addFrames = 120;
// The games' battles wait first at +390 to +403 frames and reach the menu
// by +772; a step between two screens past this is a stall.
constexpr int stallFrames = 900;
// The text is copied to the screen a third a frame: all there after these.
constexpr int captureFrames = 6;
// A held for this long is one press, seen by the next poll.
constexpr int pressFrames = 3;
constexpr std::uint8_t nameEnd = 0x50;
constexpr std::uint8_t fastText = 1;
constexpr std::uint8_t lostBattle = 0xFF; // the in-battle byte after a loss
constexpr std::uint8_t lostResult = 1;

[[noreturn]] void notReached(const std::string &why)
{
    throw EBattleNotReached(messages::battleNotReached(why));
}

const BattleFacts &factsFor(const RomImage &image)
{
    const auto rom = releaseOf(image);
    const BattleFacts *facts = rom ? battleFactsOf(*rom->release) : nullptr;
    if (!facts)
        throw EGameCheckRefused(messages::gameCheckRefused(knownGames()));
    return *facts;
}

// The file offset of a banked address.
std::size_t offsetOf(const BankedAddress &at)
{
    return std::size_t(at.bank) * Release::bankSize + (at.address - (at.bank ? Release::windowBegin : 0));
}

std::uint64_t frames(int count)
{
    return std::uint64_t(count) * GameBoy::unitsPerFrame;
}

// "BLUE", the name the intro's first choice gives the rival in each game.
constexpr std::uint8_t rivalName[] = { 0x81, 0x8B, 0x94, 0x84, nameEnd };

} // namespace

BattleRunner::BattleRunner(const RomImage &image, const std::atomic<bool> *cancel)
    : facts_(&factsFor(image))
    , image_(image.bytes())
{
    // The intro is pressed through on a copy whose overworld loop begins
    // with `jr -2`: once there the CPU stays, so a frame's end finds it. The
    // state is then carried over to the image as it is.
    std::vector<std::uint8_t> trapped = image_;
    if (trapped.size() < std::size_t(facts_->overworldLoop) + 2)
        throw EGameCheckRefused(messages::gameCheckRefused(knownGames()));
    trapped[facts_->overworldLoop] = jumpToSelf[0];
    trapped[facts_->overworldLoop + 1u] = jumpToSelf[1];
    GameBoy intro(std::move(trapped));
    // Every frame: Down on a list of four names whose cursor is on NEW NAME
    // (the first default name is then taken), A otherwise; held 2 frames of 4.
    bool reached = false;
    for (int frame = 0; frame < introFrames && !reached; ++frame) {
        if (cancelled(cancel))
            return;
        // A game that never got going is told at once, not after the limit.
        if (frame == startFrames) {
            if (const auto problem = intro.startProblem())
                notReached(startProblemText(*problem));
        }
        const bool newName = intro.read(facts_->maxMenuItem) == 3 && intro.read(facts_->currentMenuItem) == 0;
        intro.setKeys(frame % 4 < 2 ? (newName ? keys::down : keys::a) : 0);
        intro.runFrame();
        reached = intro.pc() == facts_->overworldLoop;
    }
    if (!reached)
        notReached(messages::introNotFinished(introFrames));
    intro.setKeys(0);
    gameBoy_ = std::make_unique<GameBoy>(image_);
    gameBoy_->restore(intro.snapshot());
    bedroom_ = gameBoy_->snapshot();
}

BattleRunner::~BattleRunner() = default;

void BattleRunner::addParty(const std::vector<PlayerMember> &party)
{
    if (party.empty())
        throw ERefusedEdit(messages::battlePartyEmpty());
    if (party.size() > 6)
        throw ERefusedEdit(messages::battlePartyTooLarge());
    const BattleFacts &f = *facts_;
    GameBoy &gb = *gameBoy_;
    const auto registers = gb.registers();
    const std::uint8_t saved[] = { gb.read(f.returnAddress), gb.read(f.returnAddress + 1) };
    gb.write(f.partyCount, 0);
    gb.write(f.partyCount + 1, 0xFF);
    for (std::size_t k = 0; k < party.size(); ++k) {
        gb.write(f.curPartySpecies, party[k].species);
        gb.write(f.curEnemyLevel, static_cast<std::uint8_t>(party[k].level));
        // The player's party, and no "give a nickname?" box.
        gb.write(f.monDataLocation, 0x10);
        if (gb.call(f.addPartyMon, f.returnAddress, addFrames) != true)
            notReached(messages::playerPartyNotBuilt());
        gb.setRegisters(registers);
        // The nickname the box would have given: the species' name.
        const std::size_t name
            = offsetOf(f.monsterNames) + std::size_t(party[k].species - 1) * monsterNameSize;
        const auto nick = static_cast<std::uint16_t>(f.partyMonNicks + k * nameSize);
        for (int c = 0; c < monsterNameSize; ++c)
            gb.write(nick + c, name + c < image_.size() ? image_[name + c] : nameEnd);
        gb.write(nick + monsterNameSize, nameEnd);
    }
    gb.write(f.returnAddress, saved[0]);
    gb.write(f.returnAddress + 1, saved[1]);
}

void BattleRunner::restoreAndAsk(const BattleSetup &setup)
{
    const BattleFacts &f = *facts_;
    GameBoy &gb = *gameBoy_;
    gb.restore(bedroom_);
    gb.setKeys(0);
    addParty(setup.party);
    gb.write(f.options, static_cast<std::uint8_t>((gb.read(f.options) & ~7) | fastText));
    for (std::size_t c = 0; c < std::size(rivalName); ++c)
        gb.write(static_cast<std::uint16_t>(f.rivalName + c), rivalName[c]);
    gb.write(f.linkState, 0);
    gb.write(f.gymEntry, setup.trainer.gymEntry);
    if (setup.trainer.rivalStarter)
        gb.write(f.rivalStarter, setup.trainer.rivalStarter);
    gb.write(f.trainerNumber, static_cast<std::uint8_t>(setup.trainer.index + 1));
    // The overworld loop looks at this every pass and starts the battle.
    gb.write(f.curOpponent, static_cast<std::uint8_t>(setup.trainer.classId + opponentBase));
    inBattle_ = false;
    lost_ = false;
    outcome_.reset();
}

std::optional<std::vector<BattleScreen>> BattleRunner::preview(
    const BattleSetup &setup, const std::atomic<bool> *cancel)
{
    if (!gameBoy_) // the boot was cancelled
        return std::nullopt;
    const BattleFacts &f = *facts_;
    GameBoy &gb = *gameBoy_;
    restoreAndAsk(setup);
    const std::uint64_t start = gb.now();
    std::uint64_t lastEvent = start;
    bool waiting = false; // for the capture of `pending`
    ScreenEvent pending = ScreenEvent::text;
    std::uint64_t captureAt = 0;
    std::uint64_t releaseAt = 0;
    bool menuShown = false;
    std::vector<BattleScreen> screens;
    const auto inBank
        = [&](const BankedAddress &at) { return gb.pc() == at.address && gb.read(f.loadedBank) == at.bank; };
    for (std::uint32_t steps = 0;; ++steps) {
        const std::uint64_t now = gb.now();
        if ((steps & 0xFF) == 0 && cancelled(cancel))
            return std::nullopt;
        if (now - lastEvent > frames(stallFrames))
            notReached(messages::battleStalled(stallFrames));
        if (releaseAt && now >= releaseAt) {
            gb.setKeys(0);
            releaseAt = 0;
        }
        if (waiting && now >= captureAt) {
            BattleScreen screen { pending, static_cast<int>((now - start) / GameBoy::unitsPerFrame),
                gb.screen(), textBoxText(textBoxTiles(gb)) };
            // The first screen tells a battle drawn from one left white.
            if (screens.empty() && textBoxBlank(screen.pixels))
                notReached(messages::battleScreenBlank());
            screens.push_back(std::move(screen));
            if (pending == ScreenEvent::menu)
                return screens;
            if (pending == ScreenEvent::text) {
                gb.setKeys(keys::a);
                releaseAt = now + frames(pressFrames);
            }
            waiting = false;
            lastEvent = now;
        }
        gb.step();
        // The menu is marked even while a screen waits for its capture: the
        // menu's routine then loops until that capture is done.
        if (inBank(f.displayBattleMenu))
            menuShown = true;
        if (waiting)
            continue;
        std::optional<ScreenEvent> event;
        if (gb.pc() == f.waitForText)
            event = ScreenEvent::text;
        else if (inBank(f.afterSendOut))
            event = ScreenEvent::sendOut;
        else if (menuShown && gb.pc() == f.handleMenuInput)
            event = ScreenEvent::menu;
        if (event) {
            waiting = true;
            pending = *event;
            captureAt = gb.now() + frames(captureFrames);
        }
    }
}

void BattleRunner::start(const BattleSetup &setup)
{
    restoreAndAsk(setup);
}

void BattleRunner::runFrame(std::uint32_t keys)
{
    GameBoy &gb = *gameBoy_;
    gb.setKeys(keys);
    gb.runFrame();
    const BattleFacts &f = *facts_;
    const std::uint8_t inBattle = gb.read(f.inBattle);
    // A lost battle is marked before the game heals the party and takes the
    // player home: Red's in-battle byte, Yellow's battle result.
    lost_ = lost_ || (inBattle_ && (inBattle == lostBattle || gb.read(f.battleResult) == lostResult));
    if (inBattle != 0) {
        inBattle_ = true;
        return;
    }
    if (!inBattle_ || outcome_)
        return;
    BattleOutcome outcome;
    outcome.won = !lost_;
    if (outcome.won) {
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t bcd = gb.read(static_cast<std::uint16_t>(f.amountMoneyWon + k));
            outcome.prize = outcome.prize * 100 + (bcd >> 4) * 10 + (bcd & 0x0F);
        }
    }
    for (int c = 0; c < nameSize; ++c) {
        const std::uint8_t byte = gb.read(static_cast<std::uint16_t>(f.playerName + c));
        const auto letter = letterOf(byte);
        if (byte == nameEnd || !letter)
            break;
        outcome.player += *letter;
    }
    outcome_ = outcome;
}

ScreenPixels BattleRunner::screen() const
{
    return gameBoy_->screen();
}

} // namespace corvelle::check
