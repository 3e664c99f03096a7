// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/classlayout.h"

#include "layout/trainertable.h"
#include "layout/unusedspace.h"
#include "messages/errors.h"

#include <algorithm>
#include <cstdio>

namespace corvelle {

namespace {

// Every refusal throws, so writeClasses stops at the first one it reaches.
void refuse(const std::string &why)
{
    throw ERefusedEdit(why + " Nothing was written.");
}

// Words are stored low byte first.
void putWord(RomImage &image, std::int32_t at, std::uint16_t word)
{
    image.setByte(at, static_cast<std::uint8_t>(word & 0xFF));
    image.setByte(at + 1, static_cast<std::uint8_t>(word >> 8));
}

// The area is half-open: end itself is not written.
void fill(RomImage &image, const Area &area, std::uint8_t value)
{
    for (std::int32_t at = area.begin; at < area.end; ++at)
        image.setByte(at, value);
}

// A table without pointers (names, layer lists), found through one word.
struct MovableTable {
    std::string what; // "the class names"
    // Gives the table's offset, the offset of the word that points to it, and whether it lies at
    // its home.
    FoundTable found;
    std::int32_t size = 0; // as it lies now
    Area home; // the release's
    std::uint8_t pad = 0; // what the rest of its home holds: an end the game never reaches
};

// The parties' end in the unused space; none where the space is not known
// to be free.
std::optional<std::int32_t> partiesEnd(const RomImage &image, const Release &release, std::string &why)
{
    // Without a checked trainer table it is not known where the parties stop, so nothing may move
    // into the unused space.
    const TableCheck check = checkTrainerTable(image, release);
    if (!check.table) {
        why = check.problem;
        return std::nullopt;
    }
    // The floor starts at the unused space's start; each party kept there raises it to that
    // party's end, so a party at offset 100 and 40 bytes long makes it at least 140.
    std::int32_t end = release.unused.begin;
    for (const ClassSpan &span : check.table->classes) {
        if (span.area == PartyArea::Unused && span.length > 0)
            end = std::max(end, span.offset + span.length);
    }
    return end;
}

// Writes the bytes where the table may take them and points its word there.
void place(RomImage &image, const MovableTable &table, const std::vector<std::uint8_t> &bytes,
    const Release &release, bool mayMove)
{
    const auto size = static_cast<std::int32_t>(bytes.size());
    const Area now { table.found.offset, table.found.offset + table.size };
    // The table counts as being in the unused space only when it starts inside it and ends by its
    // end.
    const bool inUnused = release.unused.contains(now.begin) && now.end <= release.unused.end;
    Area spot;
    // A table at home, or one moved out into the unused space, goes back home once it fits there
    // again.
    if (size <= table.home.size() && (table.found.atHome || inUnused)) {
        spot = { table.home.begin, table.home.end };
    } else if (!table.found.atHome && !inUnused && size <= table.size) {
        spot = now; // a hack's own place: only as far as it reaches now
    } else {
        // Anything larger moves into the unused space after the parties, clear of the other tables
        // there and not counting its own present spot.
        if (!mayMove)
            refuse("The " + table.what + " no longer fit where the game keeps them, and they cannot move to "
                + "the bank's unused space: this ROM keeps them in another bank.");
        std::string why;
        const auto floor = partiesEnd(image, release, why);
        if (!floor)
            refuse("The " + table.what + " no longer fit where the game keeps them, and the bank's unused "
                + "space cannot take them: " + why + ".");
        const std::vector<Area> others
            = without(tablesInUnused(image, release), inUnused ? std::optional<Area>(now) : std::nullopt);
        const auto free = spotInUnused(others, *floor, size, release);
        if (!free)
            refuse("The " + table.what + " need " + std::to_string(size)
                + " bytes, more than the bank's unused space has left beside the parties and the other "
                  "tables.");
        spot = *free;
    }
    // The old spot in the unused space is cleared before the new bytes go in, so where the two
    // overlap, the new bytes remain.
    if (inUnused)
        fill(image, now, 0x00);
    // The whole spot is written: a 90-byte list in a 100-byte home leaves its last 10 bytes as
    // pad.
    for (std::int32_t k = 0; k < spot.size(); ++k)
        image.setByte(spot.begin + k, k < size ? bytes[std::size_t(k)] : table.pad);
    // The game's word is pointed at the new spot last, through its address in the bank.
    putWord(image, table.found.operand, release.addressOf(spot.begin));
}

bool sameNames(const std::vector<ClassProperties> &a, const std::vector<ClassProperties> &b)
{
    // The four-iterator form also needs the lists to be of the same length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const ClassProperties &x, const ClassProperties &y) { return x.name == y.name; });
}

bool sameLayers(const std::vector<ClassProperties> &a, const std::vector<ClassProperties> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](const ClassProperties &x, const ClassProperties &y) { return x.layers == y.layers; });
}

// What a write of classes may change: the tables where they lie before and
// after, the words that lead to them, the unused space.
std::vector<Area> writableAreas(const ClassesRead &before, const ClassesRead &after, const Release &release)
{
    // Allowed areas come from both the read before and the read after the write, so a table that
    // moved is covered at both places.
    std::vector<Area> areas { release.unused };
    for (const ClassesRead *read : { &before, &after }) {
        const ClassTables &tables = *read->tables;
        areas.push_back({ tables.money.offset, tables.money.offset + 5 * trainerClassCount });
        areas.push_back({ tables.ai.offset, tables.ai.offset + 3 * trainerClassCount });
        areas.push_back({ tables.speech.offset, tables.speech.offset + 2 * trainerClassCount });
        areas.push_back({ tables.names.offset, tables.names.offset + read->namesSize });
        areas.push_back({ tables.moveChoice.offset, tables.moveChoice.offset + read->layersSize });
        for (const FoundTable &table : { tables.names, tables.moveChoice })
            areas.push_back({ table.operand, table.operand + 2 });
    }
    areas.push_back(release.classFacts->namesHome);
    areas.push_back(release.classFacts->moveChoiceHome);
    return areas;
}

bool sameOutside(const RomImage &before, const RomImage &after, const std::vector<Area> &changed)
{
    if (before.size() != after.size())
        return false;
    // Areas are cut to the image, so ones running off it or starting before 0 mark only bytes that
    // exist.
    std::vector<bool> mayChange(std::size_t(before.size()));
    for (const Area &area : changed) {
        for (std::int32_t at = std::max(0, area.begin); at < std::min(area.end, before.size()); ++at)
            mayChange[std::size_t(at)] = true;
    }
    const auto &a = before.bytes();
    const auto &b = after.bytes();
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k] != b[k] && !mayChange[k])
            return false;
    }
    return true;
}

std::optional<NameBytes> speechNameAt(const RomImage &image, const ClassTables &tables, std::uint16_t address)
{
    const auto offset = offsetInBank(tables.speech.offset / Release::bankSize, address);
    if (!offset)
        return std::nullopt;
    NameBytes name;
    // Bytes are taken up to the name's end byte or the image's end, with no limit on length.
    for (std::int32_t at = *offset; at < image.size() && image.byteAt(at) != nameEnd; ++at)
        name.push_back(*image.byteAt(at));
    return name;
}

} // namespace

std::optional<std::string> classRefusal(
    const ClassProperties &properties, const std::vector<std::uint16_t> &aiRoutines)
{
    // Checks run in order and the first failure is the reason; layersRefusal's answer, none
    // included, is the last.
    if (properties.name.empty() || properties.name.size() > std::size_t(maxClassNameLength))
        return "A class name has 1 to " + std::to_string(maxClassNameLength) + " characters.";
    for (const std::uint8_t byte : properties.name) {
        if (!letterOf(byte))
            return std::string("A class name holds only characters the game prints.");
    }
    if (!properties.multiplier)
        return std::string("The prize money is not a number the game reads (BCD digits).");
    if (const auto refused = multiplierRefusal(*properties.multiplier))
        return refused;
    if (const auto refused = aiRefusal(properties.ai, aiRoutines))
        return refused;
    return layersRefusal(properties.layers);
}

void writeClasses(RomImage &image, const std::vector<ClassProperties> &classes, const Release &release)
{
    // The ROM is read again so that only classes that differ from what it holds are checked and
    // written.
    const ClassesRead stored = readClasses(image, release);
    if (!stored.tables)
        refuse("The class tables cannot be written: " + stored.problem + ".");
    if (classes.size() != stored.classes.size())
        refuse("Every class is written at once.");
    const ClassTables &tables = *stored.tables;
    const ClassFacts &facts = *release.classFacts;
    // A copy taken before any write: the speech strings are read from it, and the last check
    // compares against it.
    const RomImage before = image;
    // The trainer table is checked afterwards only where it was checkable before.
    const bool tableChecked = checkTrainerTable(image, release).table.has_value();
    for (std::size_t c = 0; c < classes.size(); ++c) {
        // An unchanged class is not checked, so an entry already outside the rules may stay as it
        // is.
        if (classes[c] == stored.classes[c])
            continue;
        if (const auto refused = classRefusal(classes[c], stored.aiRoutines))
            refuse(std::string(release.classFact(int(c) + 1)->name) + ": " + *refused);
    }

    for (std::size_t c = 0; c < classes.size(); ++c) {
        const ClassProperties &want = classes[c];
        const ClassProperties &was = stored.classes[c];
        const auto id = static_cast<std::int32_t>(c);
        if (want.multiplier != was.multiplier) {
            const auto bytes = multiplierBytes(*want.multiplier);
            // The multiplier's two bytes go at 2 and 3 of the entry, and byte 4 is set to 0x00.
            const std::int32_t money = tables.money.offset + 5 * id + 2;
            image.setByte(money, bytes[0]);
            image.setByte(money + 1, bytes[1]);
            image.setByte(money + 2, 0x00);
        }
        if (want.ai != was.ai) {
            const std::int32_t entry = tables.ai.offset + 3 * id;
            image.setByte(entry, static_cast<std::uint8_t>(want.ai.uses));
            putWord(image, entry + 1, want.ai.address);
        }
        // The defeat speech of a renamed class says the name the battle
        // chose, or its own string where that spells the new name (a name
        // given back).
        if (want.name != was.name) {
            // The class's own string is looked up in the image as it was before any write.
            const auto own = ownSpeechString(before, stored, facts, id + 1);
            const auto ownName = own ? speechNameAt(before, tables, *own) : std::nullopt;
            // A missing string or name is not equal to any wanted name, so this branch needs both.
            if (ownName == want.name) {
                putWord(image, tables.speech.offset + 2 * id, *own);
            } else if (stored.speechWords[c] < 0x8000) {
                if (!stored.chosenName)
                    refuse("No defeat speech of this ROM prints the name a battle chose, so "
                        + std::string(release.classFact(id + 1)->name) + "'s cannot be made to.");
                putWord(image, tables.speech.offset + 2 * id, *stored.chosenName);
            }
        }
    }
    if (!sameNames(classes, stored.classes)) {
        std::vector<NameBytes> names;
        for (const ClassProperties &properties : classes)
            names.push_back(properties.name);
        // The names may move into the unused space only where they lie in the release's bank.
        place(image, { "class names", tables.names, stored.namesSize, facts.namesHome, nameEnd },
            nameListBytes(names), release, tables.namesBank == release.bank);
    }
    if (!sameLayers(classes, stored.classes)) {
        std::vector<Layers> lists;
        for (const ClassProperties &properties : classes)
            lists.push_back(properties.layers);
        place(image,
            { "move-choice layers", tables.moveChoice, stored.layersSize, facts.moveChoiceHome, 0x00 },
            layerListBytes(lists), release, true);
    }

    // Read back as the game reads: through its code, name by name.
    const ClassesRead written = readClasses(image, release);
    // Each renamed class must print either the chosen name or its new name through its word.
    bool asAsked = written.tables && written.classes == classes;
    for (std::size_t c = 0; asAsked && c < classes.size(); ++c) {
        if (classes[c].name != stored.classes[c].name)
            asAsked = written.speechWords[c] == stored.chosenName
                || speechName(image, written, int(c) + 1) == classes[c].name;
    }
    if (asAsked && tableChecked)
        asAsked = checkTrainerTable(image, release).table.has_value();
    // No byte may differ outside the tables, words and spaces the write was allowed.
    if (asAsked)
        asAsked = sameOutside(before, image, writableAreas(stored, written, release));
    // The image already holds the new bytes when this refusal is thrown.
    if (!asAsked)
        refuse("The classes did not read back as they were written.");
}

std::vector<Area> classTableAreas(const Release &release, const RomImage &image)
{
    if (!release.classFacts)
        return {};
    const ClassFacts &facts = *release.classFacts;
    // The homes are always listed; the words leading to the names and the layers are added only
    // where the tables are found.
    std::vector<Area> areas { facts.moveChoiceHome, facts.moneyHome, facts.namesHome, facts.aiHome,
        facts.speechHome };
    if (const ClassTablesRead found = findClassTables(image, release); found.tables) {
        for (const FoundTable &table : { found.tables->names, found.tables->moveChoice })
            areas.push_back({ table.operand, table.operand + 2 });
    }
    return areas;
}

} // namespace corvelle
