// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "messages/trainerindex.h"
#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One trainer's party record. The records of a class lie back to back from
// the class's offset; the game finds trainer k by counting the 0x00 that ends
// each record, and so do we. Two kinds of record:
//   simple:     level, species id of each member, 0x00
//   per-member: 0xFF, then (level, species id) for each member, 0x00
namespace corvelle {

inline constexpr int maxMembers = 6;
// The levels the game's parties hold; a 0 would end a record.
inline constexpr int minLevel = 1;
inline constexpr int maxLevel = 100;
// The highest level a record's byte holds: one another tool stored above 100
// is shown, and built, as it is.
inline constexpr int maxStoredLevel = 0xFF;
inline constexpr std::uint8_t perMemberMarker = 0xFF;

enum class PartyKind { Simple, PerMember };

// The current party: what the last walk found.
struct Party {
    std::int32_t partyindex = 0;
    std::int32_t partyoffset = 0;
    std::int32_t partylen = 0; // bytes before the terminator
    std::int32_t membercount = 0; // partylen - 1, set only when found
    std::array<std::uint8_t, 7> partybuf {};
    bool found = false; // the last walk ended on its record's terminator

    bool perMember() const { return partylen > 0 && partybuf[0] == perMemberMarker; }
};

// Walks from classOffset to record partyindex. True when found; false when
// the index is negative or the image ends first. Never reads outside the
// image and never changes it.
bool findParty(const RomImage &image, std::int32_t classOffset, Party &party);

// The found record's bytes, terminator excluded.
std::vector<std::uint8_t> recordOf(const RomImage &image, const Party &party);

struct PartyMember {
    int level = 0; // the member's own level, or the shared one
    std::uint8_t id = 0; // the species id as stored
};

// A found party as the window and the command line show it. Decided here
// only: the shells show it and add nothing.
struct PartyView {
    std::string statusText; // "Trainer Battle Offset: $3A0", or why it cannot be saved
    PartyKind kind = PartyKind::Simple;
    std::optional<int> level; // the shared level; none for a per-member or empty record
    std::vector<PartyMember> members; // one to six; none for any other count
    std::string notWritable; // a few words on why Save cannot write it; empty when it can
    std::string note; // why a found record shows no member, for listings
};

// Sets membercount and yields what is shown of the found party.
PartyView viewParty(const RomImage &image, Party &party);
// Every member the found record holds, however many: more than six where
// the view shows none.
std::vector<PartyMember> recordMembers(const RomImage &image, const Party &party);
// Makes the shown party one that Save cannot write, for that reason (a few
// words), where it was not already.
void markNotWritable(PartyView &view, const Party &party, const std::string &why);

std::string offsetText(std::int32_t offset); // upper-case hex, no leading zeros
// What is shown where the walk found no party.
std::string noPartyText(std::int32_t index);
// The caption of the party group for each kind.
std::string teamCaption(PartyKind kind);

// One member of an edit: its species as a catalogue position, or none to
// keep the stored byte (an id that no species has). `level` counts only in a
// per-member edit.
struct MemberEdit {
    int level = 0;
    std::optional<int> position;

    bool operator==(const MemberEdit &) const = default;
};

struct PartyEdit {
    PartyKind kind = PartyKind::Simple;
    int level = 0; // the shared level of a simple edit
    std::vector<MemberEdit> members;

    bool operator==(const PartyEdit &) const = default;
};

// The record the edit makes of a stored record, terminator excluded. A
// member beyond the stored ones must name its species. Refuses what would
// make the game read another party than the one edited: a level or species
// byte of 0x00 (it would end the record early and shift every later trainer
// of the class), a shared level of 0xFF (the per-member marker), a member
// level above 100, no member or more than six. A stored simple record of no
// member or more than six keeps its members and takes only the level; an
// empty one stays empty. Throws ERefusedEdit.
std::vector<std::uint8_t> editedRecord(const std::vector<std::uint8_t> &stored, const PartyEdit &edit);

// True when the edit keeps the record's kind and length, so that it can be
// written in place.
bool fitsInPlace(const std::vector<std::uint8_t> &stored, const PartyEdit &edit);

// Why an edit of a trainer whose party was not found writes nothing.
inline constexpr const char *noPartyRefusal
    = "No party was found at this trainer index, so nothing was written.";

// Writes the edit over the found record in place: only its level and species
// bytes change, never a byte outside it. Refuses, writing nothing, what
// editedRecord refuses, no party, and an edit of another size or kind.
// Throws ERefusedEdit.
void writeParty(RomImage &image, const Party &party, const PartyEdit &edit);

} // namespace corvelle
