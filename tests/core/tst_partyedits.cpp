// SPDX-License-Identifier: GPL-3.0-or-later

// The edits a user makes to one party, as functions from party to party,
// and a party a front end names whole.
#include "messages/errors.h"
#include "party/partyedits.h"
#include "party/partyrequest.h"

#include <QTest>

#include <functional>

using namespace corvelle;
using Edit = std::function<std::optional<PartyEdit>(const PartyEdit &)>;

// These registrations let QTest::addColumn take PartyEdit, the Edit function type, the optional
// result, PartyRequest and PartyKind as data columns.
Q_DECLARE_METATYPE(corvelle::PartyEdit)
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(std::optional<corvelle::PartyEdit>)
Q_DECLARE_METATYPE(corvelle::PartyRequest)
Q_DECLARE_METATYPE(corvelle::PartyKind)

namespace {

PartyEdit simple(int level, std::vector<int> positions)
{
    // Members get level 0, which a shared-level party does not use; the shared level is the one
    // given.
    PartyEdit edit { PartyKind::Simple, level, {} };
    for (int position : positions)
        edit.members.push_back({ 0, position });
    return edit;
}

PartyEdit perMember(std::vector<std::pair<int, std::optional<int>>> members)
{
    // The shared level is 0, and each member carries its own level and an optional position, where
    // std::nullopt stands for an id of no species.
    PartyEdit edit { PartyKind::PerMember, 0, {} };
    for (const auto &[level, position] : members)
        edit.members.push_back({ level, position });
    return edit;
}

} // namespace

class TestPartyEdits : public QObject {
    Q_OBJECT
private slots:
    void edits_data()
    {
        QTest::addColumn<PartyEdit>("party");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<std::optional<PartyEdit>>("after");
        using namespace partyedits;
        const PartyEdit three = simple(12, { 74, 95, 74 });
        const PartyEdit mixed = perMember({ { 12, 74 }, { 14, 95 } });
        const PartyEdit six = perMember({ { 5, 1 }, { 5, 2 }, { 5, 3 }, { 5, 4 }, { 5, 5 }, { 5, 6 } });
        const PartyEdit unknownLast = perMember({ { 9, 74 }, { 11, std::nullopt } });
        const std::optional<PartyEdit> none;

        // Each Edit returns the changed party, or std::nullopt when the edit does not apply, so
        // after is std::nullopt in every refused row.
        QTest::newRow("shared level") << three << Edit([](auto &p) { return withLevel(p, 42); })
                                      << std::optional(simple(42, { 74, 95, 74 }));
        // withLevel applies only to a shared-level party.
        QTest::newRow("no shared level in a party with a level for each")
            << mixed << Edit([](auto &p) { return withLevel(p, 42); }) << none;
        // withMemberLevel accepts level 0 here; a level of 0 is refused only when it is written.
        QTest::newRow("member level") << mixed << Edit([](auto &p) { return withMemberLevel(p, 1, 0); })
                                      << std::optional(perMember({ { 12, 74 }, { 0, 95 } }));
        // withMemberLevel applies only to a per-member party, and only to an index below the
        // member count, so index 2 of two members is refused.
        QTest::newRow("member level of a simple party")
            << three << Edit([](auto &p) { return withMemberLevel(p, 0, 9); }) << none;
        QTest::newRow("member level past the last")
            << mixed << Edit([](auto &p) { return withMemberLevel(p, 2, 9); }) << none;
        // withSpecies sets the third member to position 151, while 152 lies past the catalogue and
        // index -1 names no member.
        QTest::newRow("species") << three << Edit([](auto &p) { return withSpecies(p, 2, 151); })
                                 << std::optional(simple(12, { 74, 95, 151 }));
        QTest::newRow("species past the catalogue")
            << three << Edit([](auto &p) { return withSpecies(p, 0, 152); }) << none;
        QTest::newRow("species of no member")
            << three << Edit([](auto &p) { return withSpecies(p, -1, 1); }) << none;
        // The added member copies the last member's level and position.
        QTest::newRow("added: a copy of the last")
            << mixed << Edit(withMemberAdded)
            << std::optional(perMember({ { 12, 74 }, { 14, 95 }, { 14, 95 } }));
        // When the last member has no species, the copy takes its level, 11, but position 1.
        QTest::newRow("added after an id of no species")
            << unknownLast << Edit(withMemberAdded)
            << std::optional(perMember({ { 9, 74 }, { 11, std::nullopt }, { 11, 1 } }));
        // A party of six takes no seventh member.
        QTest::newRow("no seventh") << six << Edit(withMemberAdded) << none;
        QTest::newRow("removed") << three << Edit(withLastMemberRemoved)
                                 << std::optional(simple(12, { 74, 95 }));
        // Removal stops at one member.
        QTest::newRow("never the only one") << simple(12, { 74 }) << Edit(withLastMemberRemoved) << none;
        // Switching to a level per member gives each member the shared level, 12.
        QTest::newRow("to a level for each")
            << three << Edit([](auto &p) { return withKind(p, PartyKind::PerMember, std::nullopt); })
            << std::optional(perMember({ { 12, 74 }, { 12, 95 }, { 12, 74 } }));
        // Switching to one level uses the given level if there is one, and otherwise the members'
        // common level: 20 and 20 give 20, while 12 and 14 are refused.
        QTest::newRow("to one level, given")
            << mixed << Edit([](auto &p) { return withKind(p, PartyKind::Simple, 13); })
            << std::optional(simple(13, { 74, 95 }));
        QTest::newRow("to one level, theirs") << perMember({ { 20, 74 }, { 20, 95 } }) << Edit([](auto &p) {
            return withKind(p, PartyKind::Simple, std::nullopt);
        }) << std::optional(simple(20, { 74, 95 }));
        QTest::newRow("to one level, theirs differ")
            << mixed << Edit([](auto &p) { return withKind(p, PartyKind::Simple, std::nullopt); }) << none;
        // Asking for the kind the party already has is refused.
        QTest::newRow("to the kind it is")
            << three << Edit([](auto &p) { return withKind(p, PartyKind::Simple, 5); }) << none;
    }

    void edits()
    {
        QFETCH(PartyEdit, party);
        QFETCH(Edit, edit);
        QFETCH(std::optional<PartyEdit>, after);
        // == on the optionals holds when both are empty or both hold equal parties.
        QVERIFY(edit(party) == after);
    }

    void commonLevel()
    {
        // A shared-level party gives its level, a per-member party gives a level only when all
        // members agree, and a party with no members gives none.
        QCOMPARE(partyedits::commonLevel(simple(12, { 1 })), 12);
        QCOMPARE(partyedits::commonLevel(perMember({ { 7, 1 }, { 7, 2 } })), 7);
        QCOMPARE(partyedits::commonLevel(perMember({ { 7, 1 }, { 8, 2 } })), std::nullopt);
        QCOMPARE(partyedits::commonLevel(perMember({})), std::nullopt);
    }

    // Offered when the members are to share one level: theirs, or the highest.
    void sharedLevelOffered()
    {
        QCOMPARE(partyedits::sharedLevelOffered(simple(12, { 1 })), 12);
        // Levels 7, 9 and 8 have no common value, so the highest, 9, is offered.
        QCOMPARE(partyedits::sharedLevelOffered(perMember({ { 7, 1 }, { 9, 2 }, { 8, 3 } })), 9);
    }

    // A party named whole (set's options, a trainer file's entry), in the
    // form of a stored party's own edit; none: refused.
    void requested_data()
    {
        QTest::addColumn<PartyRequest>("request");
        QTest::addColumn<PartyKind>("current");
        QTest::addColumn<std::optional<PartyEdit>>("edit");
        const auto simpleKind = PartyKind::Simple;
        const auto perMemberKind = PartyKind::PerMember;
        // A request with no kind takes the current one, so level 12 with positions 74 and 95
        // becomes a shared-level edit.
        QTest::newRow("one level, the party's kind")
            << PartyRequest { {}, 12, {}, { 74, 95 } } << simpleKind << std::optional(simple(12, { 74, 95 }));
        // For a per-member party, the request's single level 9 goes to each member.
        QTest::newRow("one level for each of a per-member party") << PartyRequest { {}, 9, {},
            { 74, 95 } } << perMemberKind << std::optional(perMember({ { 9, 74 }, { 9, 95 } }));
        // A requested kind overrides the current one, and levels 12 and 14 are taken in order.
        QTest::newRow("a level for each") << PartyRequest { perMemberKind, 0, std::vector { 12, 14 },
            { 74, 95 } } << simpleKind << std::optional(perMember({ { 12, 74 }, { 14, 95 } }));
        QTest::newRow("to one shared level") << PartyRequest { simpleKind, 20, {}, { 74 } } << perMemberKind
                                             << std::optional(simple(20, { 74 }));
        // A std::nullopt position passes through unchanged.
        QTest::newRow("an id of no species kept")
            << PartyRequest { {}, 0, std::vector { 9, 11 }, { 74, std::nullopt } } << perMemberKind
            << std::optional(perMember({ { 9, 74 }, { 11, std::nullopt } }));
        // Per-member levels are refused when the resulting kind shares one level, whether that
        // kind is the current one or was requested.
        QTest::newRow("levels for a shared party")
            << PartyRequest { {}, 0, std::vector { 12 }, { 74 } } << simpleKind << std::optional<PartyEdit>();
        QTest::newRow("levels, and made to share one") << PartyRequest { simpleKind, 0, std::vector { 12 },
            { 74 } } << perMemberKind << std::optional<PartyEdit>();
    }
    void requested()
    {
        QFETCH(PartyRequest, request);
        QFETCH(PartyKind, current);
        QFETCH(std::optional<PartyEdit>, edit);
        // Rows with an edit compare the result, and rows without one expect requestedEdit to throw
        // ERefusedEdit.
        if (edit) {
            QVERIFY(requestedEdit(request, current) == *edit);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(ERefusedEdit, requestedEdit(request, current));
    }
};

QTEST_GUILESS_MAIN(TestPartyEdits)
#include "tst_partyedits.moc"
