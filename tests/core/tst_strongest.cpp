// SPDX-License-Identifier: GPL-3.0-or-later

// A party's strongest member: the highest total of its five stats, the
// first of equals, none named while any member's stats are unknown.
#include "overview/strongest.h"

#include <QTest>

using namespace corvelle;

namespace {

// The rows below print 0xA9 as Geodude, 0x22 as Onix, 0x24 as Pidgey and 0xA5 as Rattata, so these
// bytes are what names each member in the expected text.
constexpr std::uint8_t geodude = 0xA9;
constexpr std::uint8_t onix = 0x22;
constexpr std::uint8_t pidgey = 0x24;
constexpr std::uint8_t rattata = 0xA5;
// A member whose stats are missing carries this problem, and the "one member unknown" row expects
// strongestDetail to return the same string unchanged.
const std::string noDvs = "The trainers' DVs are not where the game's code keeps them ($F36E).";

BuiltMember member(std::uint8_t species, int level, std::optional<Stats> stats)
{
    BuiltMember built;
    built.species = species;
    built.level = level;
    built.stats = stats;
    // statsProblem is set only when stats are missing, so every member with known stats carries no
    // problem.
    if (!stats)
        built.statsProblem = noDvs;
    return built;
}

// The facts' worked example for Brock's Geodude, and Onix by the same formula.
const BuiltMember brocksGeodude = member(geodude, 12, Stats { 33, 26, 30, 11, 14 });
// Onix totals 36+20+52+26+15 = 149 and Geodude 33+26+30+11+14 = 114, so in Brock's party Onix is
// named.
const BuiltMember brocksOnix = member(onix, 14, Stats { 36, 20, 52, 26, 15 });

} // namespace

class TestStrongest : public QObject {
    Q_OBJECT
private slots:
    void strongest()
    {
        struct Case {
            const char *name;
            std::vector<BuiltMember> members;
            std::string text;
            std::string detail;
            // Where a member is named this is its total; the rows expect -1 when any stats are
            // unknown and -2 for an empty party, both below any real total.
            int sortKey;
        };
        // Pidgey at Lv16 totals 40+25+23+27+22 = 137, under Onix's 149 at Lv14, so the higher
        // level loses; Rattata and Pidgey both total 80, and Rattata, listed first, is named.
        const std::vector<Case> cases {
            { "Brock's party", { brocksGeodude, brocksOnix }, "Onix Lv14 (149)",
                "Onix Lv14: HP 36, Attack 20, Defense 52, Speed 26, Special 15: 149 in all", 149 },
            { "the total, not the level", { brocksOnix, member(pidgey, 16, Stats { 40, 25, 23, 27, 22 }) },
                "Onix Lv14 (149)",
                "Onix Lv14: HP 36, Attack 20, Defense 52, Speed 26, Special 15: 149 in all", 149 },
            { "of equal totals the first",
                { member(rattata, 10, Stats { 30, 20, 10, 10, 10 }),
                    member(pidgey, 10, Stats { 30, 10, 20, 10, 10 }) },
                "Rattata Lv10 (80)",
                "Rattata Lv10: HP 30, Attack 20, Defense 10, Speed 10, Special 10: 80 in all", 80 },
            { "one member unknown", { brocksOnix, member(geodude, 12, std::nullopt) }, "Stats unknown", noDvs,
                -1 },
            { "no member", {}, "", "", -2 },
        };
        for (const Case &c : cases) {
            // Each row builds a party from its own members alone, so no row depends on another.
            const Strongest strongest = strongestOf(BuiltParty { c.members });
            QVERIFY2(strongestText(strongest) == c.text, c.name);
            QVERIFY2(strongestDetail(strongest) == c.detail, c.name);
            QVERIFY2(strongestSortKey(strongest) == c.sortKey, c.name);
        }
    }
};

QTEST_GUILESS_MAIN(TestStrongest)
#include "tst_strongest.moc"
