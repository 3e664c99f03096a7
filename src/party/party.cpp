// SPDX-License-Identifier: GPL-3.0-or-later

#include "party/party.h"

#include "game/species.h"
#include "messages/errors.h"

#include <cstdio>

namespace corvelle {

namespace {

const std::string pokemon = "Pok\xC3\xA9mon";

// A stored record taken apart. `members` holds every member, however many;
// a per-member record with a level but no species after it is malformed.
struct Parsed {
    PartyKind kind = PartyKind::Simple;
    std::vector<PartyMember> members;
    bool malformed = false;
};

Parsed parse(const std::vector<std::uint8_t> &record)
{
    Parsed parsed;
    if (record.empty())
        return parsed;
    if (record[0] == perMemberMarker) {
        parsed.kind = PartyKind::PerMember;
        std::size_t k = 1;
        for (; k + 1 < record.size(); k += 2)
            parsed.members.push_back({ record[k], record[k + 1] });
        parsed.malformed = k < record.size();
        return parsed;
    }
    for (std::size_t k = 1; k < record.size(); ++k)
        parsed.members.push_back({ record[0], record[k] });
    return parsed;
}

std::string counted(std::size_t count, const std::string &what)
{
    return std::to_string(count) + " " + what;
}

// The length an edit gives the record, and whether it keeps the stored
// members of a simple record that shows none.
bool keepsStoredMembers(const std::vector<std::uint8_t> &stored, const Parsed &parsed, const PartyEdit &edit)
{
    const std::size_t count = parsed.members.size();
    return !stored.empty() && parsed.kind == PartyKind::Simple && edit.kind == PartyKind::Simple
        && (count < 1 || count > maxMembers) && edit.members.empty();
}

std::size_t editedLength(const std::vector<std::uint8_t> &stored, const Parsed &parsed, const PartyEdit &edit)
{
    if (stored.empty() || keepsStoredMembers(stored, parsed, edit))
        return stored.size();
    const std::size_t perMember = edit.kind == PartyKind::PerMember ? 2 : 1;
    return 1 + perMember * edit.members.size();
}

void refuse(const std::string &why)
{
    throw ERefusedEdit(why + ", so nothing was written.");
}

// A level the window cannot show (a ROM another tool made) stays as it is
// stored until someone changes it; a changed level must be one the game's
// parties hold. `stored` is -1 where nothing is stored at that place; `who`
// names the member, empty for the shared level.
std::uint8_t levelByte(int level, int stored, const std::string &who = {})
{
    if (stored > 0 && level == stored)
        return static_cast<std::uint8_t>(level);
    const std::string of = who.empty() ? std::string() : " for " + who;
    if (level == 0)
        refuse(
            "A level of 0" + of + " would end this party early and shift every later trainer of the class");
    if (level < minLevel || level > maxLevel)
        refuse("A level of " + std::to_string(level) + of + " is not one from " + std::to_string(minLevel)
            + " to " + std::to_string(maxLevel));
    return static_cast<std::uint8_t>(level);
}

std::uint8_t memberId(const MemberEdit &member, const Parsed &parsed, std::size_t k)
{
    const std::string which = pokemon + " " + std::to_string(k + 1);
    if (!member.position) {
        if (k >= parsed.members.size())
            refuse(which + " has no species");
        return parsed.members[k].id;
    }
    if (*member.position < 0 || *member.position >= species::count)
        refuse(which + " is not a known species");
    const std::uint8_t id = species::idOf(*member.position);
    if (id == 0x00)
        refuse("Missingno. as " + which
            + " would end this party early and shift every later trainer of the class");
    return id;
}

// "Geodude (Pokémon 1)": the member as the user sees it, and where.
std::string memberName(const MemberEdit &member, const Parsed &parsed, std::size_t k)
{
    std::string name;
    if (member.position && *member.position > 0 && *member.position < species::count)
        name = std::string(species::nameOf(*member.position));
    else if (!member.position && k < parsed.members.size())
        name = species::labelOf(parsed.members[k].id);
    const std::string which = pokemon + " " + std::to_string(k + 1);
    return name.empty() ? which : name + " (" + which + ")";
}

} // namespace

bool findParty(const RomImage &image, std::int32_t classOffset, Party &party)
{
    party.partyoffset = classOffset;
    party.partylen = 0;
    party.found = false;
    if (party.partyindex < 0)
        return false;
    std::int32_t record = 0;
    for (;;) {
        // 64-bit so that a class offset near INT32_MAX cannot overflow.
        const std::int64_t p = std::int64_t { party.partyoffset } + party.partylen;
        if (p < 0 || p >= image.size())
            return false;
        const std::uint8_t b = *image.byteAt(static_cast<std::int32_t>(p));
        if (b == 0x00) {
            if (record == party.partyindex)
                return party.found = true;
            party.partyoffset = static_cast<std::int32_t>(p + 1);
            party.partylen = 0;
            ++record;
            continue;
        }
        if (party.partylen < 7)
            party.partybuf[static_cast<std::size_t>(party.partylen)] = b;
        ++party.partylen;
    }
}

namespace {

// A found record lies inside the image with its terminator after it; a
// party left by a walk over another image may not.
bool recordInside(const RomImage &image, const Party &party)
{
    const std::int64_t end = std::int64_t { party.partyoffset } + party.partylen;
    return party.found && party.partyoffset >= 0 && party.partylen >= 0 && end < image.size()
        && image.byteAt(static_cast<std::int32_t>(end)) == 0x00;
}

} // namespace

std::vector<std::uint8_t> recordOf(const RomImage &image, const Party &party)
{
    std::vector<std::uint8_t> record;
    if (!recordInside(image, party))
        return record;
    const auto &bytes = image.bytes();
    const auto begin = bytes.begin() + party.partyoffset;
    record.assign(begin, begin + party.partylen);
    return record;
}

std::string offsetText(std::int32_t offset)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(offset));
    return buf;
}

std::string noPartyText(std::int32_t index)
{
    return "No party found at trainer index " + indexText(index);
}

std::string teamCaption(PartyKind kind)
{
    return kind == PartyKind::Simple ? pokemon + " Team" : pokemon + " Team: a level for each";
}

PartyView viewParty(const RomImage &image, Party &party)
{
    PartyView view;
    party.membercount = party.partylen - 1;
    const Parsed parsed = parse(recordOf(image, party));
    view.kind = parsed.kind;
    const std::size_t count = parsed.members.size();
    if (party.partylen == 0)
        view.note = "empty record";
    else if (parsed.malformed)
        view.note = "a level without a species";
    else if (count == 0)
        view.note = "no member";
    else if (count > maxMembers)
        view.note = counted(count, "members") + ", more than six";
    else
        view.members = parsed.members;

    if (view.kind == PartyKind::Simple && party.partylen > 0)
        view.level = party.partybuf[0];
    // A simple record always has its level byte to write; a per-member one
    // is written member by member, so it needs one to six of them.
    view.statusText = "Trainer Battle Offset: $" + offsetText(party.partyoffset);
    if (view.kind == PartyKind::PerMember && view.members.empty()) {
        if (parsed.malformed)
            markNotWritable(view, party, "a level without a species");
        else if (count == 0)
            markNotWritable(view, party, "no " + pokemon);
        else
            markNotWritable(view, party, counted(count, pokemon));
    }
    return view;
}

std::vector<PartyMember> recordMembers(const RomImage &image, const Party &party)
{
    return parse(recordOf(image, party)).members;
}

void markNotWritable(PartyView &view, const Party &party, const std::string &why)
{
    if (!view.notWritable.empty())
        return;
    view.notWritable = why;
    view.statusText = "Read-only: " + why + " at $" + offsetText(party.partyoffset);
}

std::vector<std::uint8_t> editedRecord(const std::vector<std::uint8_t> &stored, const PartyEdit &edit)
{
    // A record of no bytes has no level byte: nothing to write.
    if (stored.empty())
        return stored;
    const Parsed parsed = parse(stored);
    if (keepsStoredMembers(stored, parsed, edit)) {
        std::vector<std::uint8_t> record = stored;
        record[0] = levelByte(edit.level, stored[0]);
        return record;
    }
    if (edit.members.empty())
        refuse("A party needs at least one " + pokemon);
    if (edit.members.size() > static_cast<std::size_t>(maxMembers))
        refuse("A party holds at most six " + pokemon);

    std::vector<std::uint8_t> record;
    const int storedShared = parsed.kind == PartyKind::Simple ? stored[0] : -1;
    record.push_back(edit.kind == PartyKind::Simple ? levelByte(edit.level, storedShared) : perMemberMarker);
    for (std::size_t k = 0; k < edit.members.size(); ++k) {
        if (edit.kind == PartyKind::PerMember) {
            const bool kept = parsed.kind == PartyKind::PerMember && k < parsed.members.size();
            record.push_back(levelByte(edit.members[k].level, kept ? parsed.members[k].level : -1,
                memberName(edit.members[k], parsed, k)));
        }
        record.push_back(memberId(edit.members[k], parsed, k));
    }
    return record;
}

bool fitsInPlace(const std::vector<std::uint8_t> &stored, const PartyEdit &edit)
{
    const Parsed parsed = parse(stored);
    return stored.empty()
        || (parsed.kind == edit.kind && editedLength(stored, parsed, edit) == stored.size());
}

void writeParty(RomImage &image, const Party &party, const PartyEdit &edit)
{
    if (!recordInside(image, party))
        throw ERefusedEdit(noPartyRefusal);
    const std::vector<std::uint8_t> stored = recordOf(image, party);
    if (!fitsInPlace(stored, edit)) {
        const Parsed parsed = parse(stored);
        if (parsed.kind == PartyKind::PerMember && edit.kind == PartyKind::Simple)
            refuse(
                "This trainer's party has a level for each " + pokemon + ", but one shared level was given");
        if (parsed.kind == PartyKind::Simple && edit.kind == PartyKind::PerMember)
            refuse("This trainer's party shares one level, but a level for each " + pokemon + " was given");
        refuse("This trainer's party has " + counted(parsed.members.size(), pokemon) + ", but "
            + std::to_string(edit.members.size()) + (edit.members.size() == 1 ? " was" : " were") + " given");
    }
    const std::vector<std::uint8_t> record = editedRecord(stored, edit);
    for (std::size_t k = 0; k < record.size(); ++k)
        image.setByte(party.partyoffset + static_cast<std::int32_t>(k), record[k]);
}

} // namespace corvelle
