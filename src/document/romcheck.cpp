// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/romcheck.h"

#include "messages/messages.h"

#include "game/release.h"
#include "game/species.h"
#include "party/classwalk.h"
#include "party/party.h"
#include "rom/checksum.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace corvelle {

namespace {

// Offsets print as the window prints them: 32-bit, upper-case hex.
std::string hex(std::int64_t value, int digits = 1)
{
    // Sixteen characters hold "$", the up to eight hex digits of a 32-bit value, and the
    // terminator. The cast makes a negative value print as its 32-bit pattern. `digits` pads with
    // zeros: hex(0x3A, 4) gives "$003A", and hex(0x3A) gives "$3A".
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, static_cast<std::uint32_t>(value));
    return text;
}

std::string counted(std::int64_t count, const std::string &one, const std::string &many)
{
    // The count first, then the word that fits it: counted(1, "byte", "bytes") is "1 byte", and a
    // count of 0 takes the plural, "0 bytes".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

class Checker {
public:
    // Holds references to the document, its ROM image and the stream, so all three must outlive
    // the checker.
    Checker(const Document &document, std::ostream &out)
        : document_(document)
        , image_(document.image())
        , out_(out)
    {
    }

    int run()
    {
        // Each check writes its lines as it goes, so the output follows this order and the summary
        // comes last. Only lines written through `finding` add to the returned count; info lines
        // do not.
        checkVariant();
        // A note from the document that something was cut short counts as one finding.
        if (const std::optional<std::string> &cutShort = document_.cutShort())
            finding(*cutShort);
        // The classes are a release's: of a ROM of none, nothing can be said of them.
        if (!document_.gameName().empty())
            checkClasses();
        // The checksums are read whether or not a game was recognised.
        checkChecksum();
        summarize();
        return findings_;
    }

private:
    int classes() const { return document_.classCount(); }
    const std::string &name(int c) const { return document_.className(c); }
    std::int32_t number(int c) const { return document_.trainerNumber(c); }
    std::int32_t offset(int c) const { return document_.classOffset(c); }

    void finding(const std::string &text)
    {
        out_ << text << '\n';
        ++findings_;
    }
    void info(const std::string &text) { out_ << "info: " << text << '\n'; }

    void checkVariant()
    {
        // Only a ROM of no known game gets this finding. It names the byte read at
        // `variantOffset`, or says the image is too short to hold it.
        if (!document_.gameName().empty())
            return;
        const auto variant = image_.byteAt(variantOffset);
        finding(messages::noKnownGame(knownGames()) + ": "
            + (variant ? "byte 0x13C is " + hex(*variant, 2) : std::string("it has no byte 0x13C")) + ".");
    }

    void checkClasses()
    {
        checkTrainerTable();
        // Every class is walked before any class is compared with the next one. This puts all
        // record findings ahead of the back-to-back findings, and a class with no known end keeps
        // nullopt here.
        std::vector<std::optional<std::int32_t>> ends(static_cast<std::size_t>(classes()));
        for (int c = 0; c < classes(); ++c)
            ends[static_cast<std::size_t>(c)] = checkClass(c);
        for (int c = 0; c < classes(); ++c)
            checkBackToBack(c, ends[static_cast<std::size_t>(c)]);
    }

    void checkTrainerTable()
    {
        const TableCheck &table = document_.tableCheck();
        const ClassEntries &entries = document_.classEntries();
        // Without a table that checks, only the reason party sizes are fixed is told. The section
        // notes are skipped.
        if (!table.table) {
            info(messages::sizesFixedDetail(table.problem));
            return;
        }
        info("the trainer table at " + hex(entries.release->tableOffset) + " checks: "
            + counted(table.table->recordsLeft, "byte", "bytes") + " left in the party records, "
            + std::to_string(table.table->unusedLeft) + " in the bank's unused space.");
        // Each section's notes on the offset and the number are told wherever they are not empty.
        for (const SectionEntry &section : entries.sections) {
            if (!section.offsetNote.empty())
                info(section.offsetNote + ".");
            if (!section.numberNote.empty())
                info(section.numberNote + ".");
        }
        info(entries.sizeChanges ? std::string("party sizes can change.")
                                 : messages::sizesFixedDetail(entries.whyNoSizeChanges));
    }

    // The offset after the class's last terminator, when every record was found.
    std::optional<std::int32_t> checkClass(int c)
    {
        // `byteAt` gives nothing at an offset past the ROM's end. Such a class has no record to
        // walk and no end, so no back-to-back check follows for it.
        if (!image_.byteAt(offset(c))) {
            finding(name(c) + ": offset " + hex(offset(c)) + " lies outside the ROM (size "
                + hex(image_.size()) + ").");
            return std::nullopt;
        }
        // A number of 0 or less means no records. It is information, not a finding, and the
        // class's end stays unknown.
        if (number(c) <= 0) {
            info(name(c) + ": number is " + std::to_string(number(c)) + ", so the class has no trainer.");
            return std::nullopt;
        }
        int perMember = 0;
        // `walkClass` calls back once for each record it finds, and each party says whether it is
        // per-member or simple. The per-member tally is kept for this class so it can be told
        // below; the simple count goes straight into the total.
        const ClassWalk walk = walkClass(image_, offset(c), number(c), [&](const Party &party) {
            if (party.perMember()) {
                ++perMember;
                checkPerMember(c, party);
            } else {
                ++simple_;
                checkSimple(c, party);
            }
        });
        // Records found count toward the summary even when the walk stops short.
        trainers_ += walk.found;
        perMember_ += perMember;
        if (perMember > 0)
            info(name(c) + ": " + std::to_string(perMember) + " of "
                + counted(walk.found, "record", "records") + (perMember == 1 ? " has" : " have")
                + " a level per member.");
        // For example, a class numbered 5 whose walk found 3 records reports "only 3 of its 5
        // trainers lie inside the ROM". It then names the record after the last one found as the
        // one running past the end.
        if (!walk.complete) {
            finding(name(c) + ": only " + std::to_string(walk.found) + " of its "
                + counted(number(c), "trainer", "trainers") + (walk.found == 1 ? " lies" : " lie")
                + " inside the ROM; trainer " + indexText(walk.found) + " runs past its end.");
            return std::nullopt;
        }
        return walk.end;
    }

    std::string where(int c, const Party &party) const
    {
        return name(c) + " " + indexText(party.partyindex) + " at " + hex(party.partyoffset);
    }

    void checkSimple(int c, const Party &party)
    {
        // Byte 0 of `partybuf` is the shared level and the rest are species, so there are
        // `partylen` - 1 members. For example, `partylen` 4 gives 3 members, read from
        // `partybuf[1]` to `partybuf[3]`.
        const int count = party.partylen - 1;
        if (party.partylen == 0) {
            brokenRecord(c, party, "an empty record, with no level and no member.");
        } else if (count == 0) {
            brokenRecord(c, party, "a simple record with no member.");
        } else if (count > maxMembers) {
            brokenRecord(
                c, party, "a simple record with " + std::to_string(count) + " members, more than six.");
        } else {
            for (int k = 1; k <= count; ++k)
                checkSpecies(c, party, k, party.partybuf[static_cast<std::size_t>(k)]);
        }
    }

    void checkPerMember(int c, Party party)
    {
        const PartyView view = viewParty(image_, party);
        const std::size_t count = recordMembers(image_, party).size();
        // 0xFF, then pairs: a record of even length ends on a level.
        if (party.partylen % 2 == 0) {
            brokenRecord(c, party, "a per-member record whose last level has no species after it.");
        } else if (count == 0) {
            brokenRecord(c, party, "a per-member record with no member.");
        } else if (count > static_cast<std::size_t>(maxMembers)) {
            brokenRecord(
                c, party, "a per-member record with " + std::to_string(count) + " members, more than six.");
        }
        // Species are still checked in a broken record, for each member the view could build.
        for (std::size_t k = 0; k < view.members.size(); ++k)
            checkSpecies(c, party, static_cast<int>(k) + 1, view.members[k].id);
    }

    // A record that holds no party the game can build: where the class
    // ends then says nothing more of the offsets file.
    void brokenRecord(int c, const Party &party, const std::string &what)
    {
        finding(where(c, party) + ": " + what);
        broken_.insert(c);
    }

    void checkSpecies(int c, const Party &party, int member, std::uint8_t id)
    {
        // `positionOf` gives nothing for an id that no species has.
        if (!species::positionOf(id))
            finding(where(c, party) + ": member " + std::to_string(member) + " has species id " + hex(id, 2)
                + ", which no species has.");
    }

    void checkBackToBack(int c, std::optional<std::int32_t> end)
    {
        // An unknown end, or a class holding a broken record, says nothing about where the next
        // class should begin.
        if (!end || broken_.count(c) > 0)
            return;
        // Classes without trainers hold no record: the next one that has some follows.
        int next = c + 1;
        while (next < classes() && number(next) <= 0)
            ++next;
        // The last class with trainers has nothing after it. A next class that begins at or before
        // this one's start is not taken to follow it.
        if (next >= classes() || offset(next) <= offset(c))
            return;
        // For example, with an end at $1234, a next class at $1240 gives a gap of 12, reported as
        // 12 bytes before it. A next class at $1230 gives -4, reported as 4 bytes after it. Only a
        // positive gap can exceed the distance, so an overlap between classes in order is reported
        // at any size.
        const std::int64_t gap = std::int64_t { offset(next) } - *end;
        if (gap == 0 || gap > backToBackDistance)
            return;
        const std::string ending = name(c) + ": its " + counted(number(c), "trainer", "trainers")
            + (number(c) == 1 ? " ends" : " end") + " at " + hex(*end) + ", ";
        if (gap > 0)
            finding(ending + counted(gap, "byte", "bytes") + " before " + name(next) + " begins at "
                + hex(offset(next)) + ".");
        else
            finding(ending + counted(-gap, "byte", "bytes") + " after " + name(next) + " begins at "
                + hex(offset(next)) + ".");
    }

    void checkChecksum()
    {
        // A refused header checksum is a finding. A global checksum that does not match is only
        // information.
        if (const std::optional<HeaderChecksum> header = refusedHeaderChecksum(image_))
            finding(messages::headerChecksumRefused(header->stored, header->computed));
        const std::optional<std::uint16_t> stored = storedChecksum(image_);
        // Without a stored global checksum there is nothing to compare.
        if (!stored)
            return;
        const std::uint16_t actual = globalChecksum(image_);
        if (*stored != actual)
            info("the global checksum at 0x14E-0x14F reads " + hex(*stored, 4) + ", but the contents sum to "
                + hex(actual, 4) + " (the Game Boy does not check it; some emulators warn).");
    }

    void summarize()
    {
        // With findings, only their count is printed. The OK line, with its totals, appears only
        // when there are none.
        if (findings_ > 0) {
            out_ << findings_ << (findings_ == 1 ? " finding." : " findings.") << '\n';
            return;
        }
        out_ << "OK: " << document_.gameName() << ", " << counted(classes(), "class", "classes") << ", "
             << counted(trainers_, "trainer", "trainers") << " (" << simple_ << " simple, " << perMember_
             << " per-member).\n";
    }

    const Document &document_;
    const RomImage &image_;
    std::ostream &out_;
    int findings_ = 0;
    std::set<int> broken_; // classes with a record of no party
    // Totals across all classes, for the OK line.
    std::int64_t trainers_ = 0;
    std::int64_t simple_ = 0;
    std::int64_t perMember_ = 0;
};

} // namespace

int check(const Document &document, std::ostream &out)
{
    // Each call makes a new checker, so counts never carry over between documents.
    return Checker(document, out).run();
}

} // namespace corvelle
