// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/classfacts.h"

#include "game/trainerai.h"

#include <algorithm>
#include <array>

namespace corvelle {

namespace {

// These texts are shared by routines that act alike, in one table or both. Yellow's table takes
// most of its texts from redBlueRoutines by position, so redBlueRoutines[k] must stay the routine
// of the same name as yellowRoutines[k]; reordering one table alone would give Yellow's routines
// the wrong sentences.
constexpr std::string_view noItem = "Uses no item and never switches.";
constexpr std::string_view xAttackQuarter = "Uses an X Attack one turn in four.";
constexpr std::string_view xDefendQuarter = "Uses an X Defend one turn in four.";

// In the order the game keeps them; Red and Blue's behaviour.
constexpr std::array<AiRoutine, 19> redBlueRoutines { {
    { "JugglerAI", 0x65E9, 21,
        "Switches to its next Pokémon one turn in four, while two of its Pokémon can still fight.", false },
    { "BlackbeltAI", 0x65EF, 24, "Uses an X Attack one turn in eight.", true },
    { "GiovanniAI", 0x65F5, 29, "Uses a Guard Spec. one turn in four.", true },
    { "CooltrainerMAI", 0x65FB, 31, xAttackQuarter, true },
    { "CooltrainerFAI", 0x6601, 32,
        "Uses a Hyper Potion when its HP falls under a tenth; else switches when it falls under a fifth.",
        true },
    { "BrockAI", 0x6614, 34, "Uses a Full Heal whenever its Pokémon has a status.", true },
    { "MistyAI", 0x661C, 35, xDefendQuarter, true },
    { "LtSurgeAI", 0x6622, 36, "Uses an X Speed one turn in four.", true },
    { "ErikaAI", 0x6628, 37, "Uses a Super Potion when its HP falls under a tenth, one turn in two.", true },
    { "KogaAI", 0x6634, 38, xAttackQuarter, true },
    { "BlaineAI", 0x663A, 39, "Uses a Super Potion one turn in four, even at full HP.", true },
    { "SabrinaAI", 0x6640, 40, "Uses a Hyper Potion when its HP falls under a tenth, one turn in four.",
        true },
    { "Rival2AI", 0x664C, 42, "Uses a Potion when its HP falls under a fifth, one turn in eight.", true },
    { "Rival3AI", 0x6658, 43, "Uses a Full Restore when its HP falls under a fifth, one turn in eight.",
        true },
    { "LoreleiAI", 0x6664, 44, "Uses a Super Potion when its HP falls under a fifth, one turn in two.",
        true },
    { "BrunoAI", 0x6670, 33, xDefendQuarter, true },
    { "AgathaAI", 0x6676, 46,
        "Switches to its next Pokémon one turn in thirteen; else uses a Super Potion when its HP falls "
        "under a quarter, one turn in two.",
        true },
    { "LanceAI", 0x6687, 47, "Uses a Hyper Potion when its HP falls under a fifth, one turn in two.", true },
    { "GenericAI", 0x6693, 0, noItem, false },
} };

// Koga, Blaine and Sabrina act otherwise in Yellow.
constexpr std::array<AiRoutine, 19> yellowRoutines { {
    { "JugglerAI", 0x667F, 21, redBlueRoutines[0].does, false },
    { "BlackbeltAI", 0x6685, 24, redBlueRoutines[1].does, true },
    { "GiovanniAI", 0x668B, 29, redBlueRoutines[2].does, true },
    { "CooltrainerMAI", 0x6691, 31, xAttackQuarter, true },
    { "CooltrainerFAI", 0x6697, 32, redBlueRoutines[4].does, true },
    { "BrockAI", 0x66AA, 34, redBlueRoutines[5].does, true },
    { "MistyAI", 0x66B2, 35, xDefendQuarter, true },
    { "LtSurgeAI", 0x66B8, 36, redBlueRoutines[7].does, true },
    { "ErikaAI", 0x66BE, 37, redBlueRoutines[8].does, true },
    { "KogaAI", 0x66CA, 38, "Uses an X Attack one turn in eight.", true },
    { "BlaineAI", 0x66D0, 39, "Uses a Super Potion when its HP falls under a tenth, one turn in four.",
        true },
    { "SabrinaAI", 0x66DC, 40, xDefendQuarter, true },
    { "Rival2AI", 0x66E2, 42, redBlueRoutines[12].does, true },
    { "Rival3AI", 0x66EE, 43, redBlueRoutines[13].does, true },
    { "LoreleiAI", 0x66FA, 44, redBlueRoutines[14].does, true },
    { "BrunoAI", 0x6706, 33, xDefendQuarter, true },
    { "AgathaAI", 0x670C, 46, redBlueRoutines[16].does, true },
    { "LanceAI", 0x671D, 47, redBlueRoutines[17].does, true },
    { "GenericAI", 0x6729, 0, noItem, false },
} };

// The same in every release.
constexpr std::array<int, 21> speechOwners { 1, 2, 3, 5, 6, 7, 8, 11, 12, 13, 15, 18, 20, 21, 24, 26, 27, 28,
    30, 31, 32 };

} // namespace

// Position k holds class k + 1: rivalClasses' 25, 42 and 43 land on RIVAL1, RIVAL2 and RIVAL3 at
// positions 24, 41 and 42. JUGGLER appears twice, at positions 12 and 20, so a name alone does not
// tell the two classes apart; compare by position.
const std::array<std::string_view, 47> releaseClassNames { "YOUNGSTER", "BUG CATCHER", "LASS", "SAILOR",
    "JR.TRAINER♂", "JR.TRAINER♀", "POKéMANIAC", "SUPER NERD", "HIKER", "BIKER", "BURGLAR", "ENGINEER",
    "JUGGLER", "FISHERMAN", "SWIMMER", "CUE BALL", "GAMBLER", "BEAUTY", "PSYCHIC", "ROCKER", "JUGGLER",
    "TAMER", "BIRD KEEPER", "BLACKBELT", "RIVAL1", "PROF.OAK", "CHIEF", "SCIENTIST", "GIOVANNI", "ROCKET",
    "COOLTRAINER♂", "COOLTRAINER♀", "BRUNO", "BROCK", "MISTY", "LT.SURGE", "ERIKA", "KOGA", "BLAINE",
    "SABRINA", "GENTLEMAN", "RIVAL2", "RIVAL3", "LORELEI", "CHANNELER", "AGATHA", "LANCE" };

// The three home areas adjoin: moveChoiceHome ends where moneyHome begins, and moneyHome ends
// where namesHome begins, so moving one boundary means moving its neighbour's too. nameListIndex
// keeps its default of 6, and nameBank's bank is -1 because its pattern is looked for in every
// bank. The speechOwners list is shared with Yellow.
const ClassFacts redBlueClassFacts {
    .moveChoice = { 0x0E, "21 <table> FA 31 D0" },
    .moveChoiceHome = { 0x3989B, 0x39914 },
    .layerPointers = { 0x0E, "E5 21 <table> 3D 87 4F" },
    .money = { 0x00, "3E <bank:1> CD .. .. FA 31 D0 3D 21 <table> 01 05 00" },
    .moneyHome = { 0x39914, 0x399FF },
    .namePointers = { 0x00, "5F 30 01 14 21 <table> 19" },
    .nameBank = { -1, "3E 07 EA .. .. 3E <bank:1> EA .. .. CD .. .. 21 6D CD" },
    .namesHome = { 0x399FF, 0x39B87 },
    .ai = { 0x0E, "3D 4F 06 00 21 <table> 09 09 09" },
    .aiHome = { 0x3A55C, 0x3A5E9 },
    .speech = { 0x09, "21 <table> FA 31 D0" },
    .speechHome = { 0x27E64, 0x27F86 },
    .speechOwners = speechOwners,
    .routines = redBlueRoutines,
};

// Yellow's patterns for layerPointers, namePointers, nameBank and ai are byte for byte Red and
// Blue's. Its moveChoice, money and speech patterns each differ from them in one byte. Every home
// lies elsewhere, with the three adjoining areas again each ending where the next begins.
const ClassFacts yellowClassFacts {
    .moveChoice = { 0x0E, "21 <table> FA 30 D0" },
    .moveChoiceHome = { 0x3981E, 0x39893 },
    .layerPointers = { 0x0E, "E5 21 <table> 3D 87 4F" },
    .money = { 0x00, "3E <bank:1> CD .. .. FA 30 D0 3D 21 <table> 01 05 00" },
    .moneyHome = { 0x39893, 0x3997E },
    .namePointers = { 0x00, "5F 30 01 14 21 <table> 19" },
    .nameBank = { -1, "3E 07 EA .. .. 3E <bank:1> EA .. .. CD .. .. 21 6D CD" },
    .namesHome = { 0x3997E, 0x39B06 },
    .ai = { 0x0E, "3D 4F 06 00 21 <table> 09 09 09" },
    .aiHome = { 0x3A5F2, 0x3A67F },
    .speech = { 0x09, "21 <table> FA 30 D0" },
    .speechHome = { 0x27E19, 0x27F3B },
    .speechOwners = speechOwners,
    .routines = yellowRoutines,
};

// This searches the three rival ids one by one, so any other id yields false, 0 and ids past 47
// included. For example, 42 (RIVAL2) gives true and 41 (GENTLEMAN) gives false.
bool isRivalClass(int classId)
{
    return std::find(rivalClasses.begin(), rivalClasses.end(), classId) != rivalClasses.end();
}

} // namespace corvelle
