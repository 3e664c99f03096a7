#pragma once

#include "romimage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One trainer's party record: level, species ids, then 0x00. The records of
// a class lie back to back from the class's offset; the game finds trainer k
// by counting terminators, and so do we.
namespace corvelle {

inline constexpr int maxMembers = 6;
// A level byte of 0xFF marks the game's other record kind: (level, species)
// pairs. Such records are found and shown but never written.
inline constexpr std::uint8_t perMemberMarker = 0xFF;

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
bool readpoke(const RomImage &image, std::int32_t classOffset, Party &party);

// A found party as the window shows it.
struct PartyView {
    std::string statusText; // "Trainer Battle Offset: $3A0"
    int level = 0; // partybuf byte 0
    bool perMember = false; // level per member; not editable
    std::vector<std::optional<int>> members; // catalogue positions, 1 to 6 of them
};

// Sets membercount and yields what the window shows.
PartyView loadstep2(Party &party);

std::string offsetText(std::int32_t offset); // upper-case hex, no leading zeros
// A trainer index as the index list shows it: "00", "0A", "FF", "100".
std::string indexText(std::int32_t index);

// One member of a record with a level per member.
struct PerMemberEntry {
    std::uint8_t level;
    std::uint8_t id;
};
// The (level, species) pairs of a per-member record, read from the image.
std::vector<PerMemberEntry> perMemberEntries(const RomImage &image, const Party &party);

// The edit to write: a level and, per member, a catalogue position or none
// (none keeps the stored byte).
struct PartyEdit {
    int level = 0;
    std::array<std::optional<int>, maxMembers> members {};
};

// Writes the level's low 8 bits and the members' ids over the found record,
// never outside it. Refuses, writing nothing, an edit that would store 0x00
// inside the record (it would end the record early and shift every later
// trainer of the class), a level byte of 0xFF (the per-member marker) and a
// record with a level per member.
// Throws ERefusedEdit.
void writeParty(RomImage &image, const Party &party, const PartyEdit &edit);

} // namespace corvelle
