// SPDX-License-Identifier: GPL-3.0-or-later

#include "dump.h"

#include "game/locations.h"
#include "game/species.h"
#include "party/classwalk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <optional>
#include <ostream>

namespace corvelle::cli {

namespace {

struct Member {
    std::optional<int> level; // per-member records only
    std::uint8_t id;
};

// What the window shows for one trainer, or why it shows nothing.
struct Row {
    const std::string *className = nullptr;
    std::int32_t index = 0;
    std::int32_t lastIndex = 0; // past index only for the trainers lost off the image's end
    std::int32_t offset = 0;
    bool found = false;
    std::string reason; // when not found
    bool perMember = false;
    std::optional<int> level; // a simple record's shared level
    std::vector<Member> members;
    std::string note; // why a found simple record shows no member
    std::optional<std::string_view> location; // where the player meets the trainer
};

Row foundRow(const RomImage &image, Party party)
{
    Row row;
    row.found = true;
    row.index = row.lastIndex = party.partyindex;
    row.offset = party.partyoffset;
    const PartyView view = viewParty(image, party);
    row.perMember = view.kind == PartyKind::PerMember;
    row.level = view.level;
    row.note = view.note;
    for (const PartyMember &member : view.members)
        row.members.push_back({ row.perMember ? std::optional<int>(member.level) : std::nullopt, member.id });
    return row;
}

void forEachRow(const RomImage &image, const RomClasses &rom, const std::function<void(const Row &)> &visit)
{
    const ClassTable &table = rom.classes;
    for (int c = 0; c < table.size(); ++c) {
        const std::optional<GameClass> classId = gameClassOf(rom.entries, c);
        const std::string &name = table.names[static_cast<std::size_t>(c)];
        const std::int32_t number = table.classnumber[static_cast<std::size_t>(c)];
        const std::int32_t offset = table.classoffset[static_cast<std::size_t>(c)];
        const ClassWalk walk = walkClass(image, offset, number, [&](const Party &party) {
            Row row = foundRow(image, party);
            row.className = &name;
            if (classId)
                row.location = trainerLocation(*classId, row.index);
            visit(row);
        });
        if (walk.complete)
            continue;
        // Every later trainer is lost with this one: one row stands for them all.
        Row row;
        row.className = &name;
        row.index = walk.found;
        row.lastIndex = number - 1;
        row.offset = walk.lost.partyoffset;
        row.reason = walk.found == 0 && image.byteAt(offset) == std::nullopt
            ? "the class offset lies outside the ROM"
            : "the ROM ends before this record's terminator";
        visit(row);
    }
}

std::string formatOf(const Row &row)
{
    if (!row.found)
        return "no party";
    return row.perMember ? "per-member" : "simple";
}

std::string indexesOf(const Row &row)
{
    if (row.lastIndex == row.index)
        return indexText(row.index);
    return indexText(row.index) + "-" + indexText(row.lastIndex);
}

std::string membersText(const Row &row)
{
    if (!row.note.empty())
        return "(" + row.note + ")";
    std::string text;
    for (const auto &member : row.members) {
        if (!text.empty())
            text += ", ";
        text += species::labelOf(member.id);
        if (member.level)
            text += " Lv" + std::to_string(*member.level);
    }
    return text.empty() ? "-" : text;
}

QJsonObject jsonOf(const Row &row)
{
    QJsonObject object;
    object.insert("class", QString::fromStdString(*row.className));
    object.insert("index", QString::fromStdString(indexText(row.index)));
    if (row.location)
        object.insert("location", QString::fromUtf8(row.location->data(), qsizetype(row.location->size())));
    if (row.lastIndex != row.index)
        object.insert("lastIndex", QString::fromStdString(indexText(row.lastIndex)));
    object.insert("offset", QLatin1Char('$') + QString::fromStdString(offsetText(row.offset)));
    object.insert("format", QString::fromStdString(formatOf(row)));
    if (!row.found) {
        object.insert("reason", QString::fromStdString(row.reason));
        return object;
    }
    if (row.level)
        object.insert("level", *row.level);
    if (!row.note.empty())
        object.insert("note", QString::fromStdString(row.note));
    QJsonArray members;
    for (const auto &member : row.members) {
        QJsonObject m;
        if (member.level)
            m.insert("level", *member.level);
        m.insert("species", QString::fromStdString(species::labelOf(member.id)));
        m.insert("id", member.id);
        members.append(m);
    }
    object.insert("members", members);
    return object;
}

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void dumpText(const RomImage &image, const RomClasses &rom, std::ostream &out)
{
    forEachRow(image, rom, [&](const Row &row) {
        std::string format = formatOf(row);
        if (!row.found)
            format += ": " + row.reason;
        out << *row.className << '\t' << indexesOf(row) << "\t$" << offsetText(row.offset) << '\t' << format
            << '\t' << (row.level ? std::to_string(*row.level) : "-") << '\t'
            << (row.found ? membersText(row) : "-") << '\t' << row.location.value_or("-") << '\n';
    });
}

void dumpJson(const RomImage &image, const RomClasses &rom, const QString &romPath, std::ostream &out)
{
    // Written a trainer at a time, so a huge class never sits in memory.
    QJsonObject head;
    head.insert("rom", romPath);
    head.insert("game", QString::fromStdString(gameNameOf(image)));
    std::string opening = compact(head);
    opening.pop_back(); // the closing brace
    out << opening << ",\"trainers\":[";
    bool first = true;
    forEachRow(image, rom, [&](const Row &row) {
        out << (first ? "\n" : ",\n") << compact(jsonOf(row));
        first = false;
    });
    out << "\n]}\n";
}

} // namespace corvelle::cli
