// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainerfile.h"

#include "game/locations.h"
#include "game/species.h"
#include "layout/partychange.h"
#include "messages/errors.h"
#include "party/classwalk.h"
#include "setparty.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <ostream>
#include <set>

namespace corvelle::cli {

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Any kind other than Simple is named "per-member".
const char *kindName(PartyKind kind)
{
    return kind == PartyKind::Simple ? "simple" : "per-member";
}

// What an export says of one trainer; apply compares the file's entry with
// it to find the trainers that changed.
QJsonObject trainerObject(const RomClasses &rom, int row, const PartyView &view, std::int32_t index)
{
    QJsonObject object;
    object.insert("class", utf8(rom.classes.names[static_cast<std::size_t>(row)]));
    object.insert("index", QString::fromStdString(indexText(index)));
    // "location" appears only when the row maps to a game class and that trainer has a known
    // location. Otherwise the key is absent.
    if (const auto gameClass = gameClassOf(rom.entries, row)) {
        if (const auto location = trainerLocation(*gameClass, index))
            object.insert("location", utf8(*location));
    }
    object.insert("kind", QString::fromLatin1(kindName(view.kind)));
    QJsonArray levels;
    QJsonArray names;
    for (const PartyMember &member : view.members) {
        levels.append(member.level);
        names.append(QString::fromStdString(species::labelOf(member.id)));
    }
    // A simple party writes "level" and a per-member party writes "levels", so the object's keys
    // depend on its kind. editOf reads the same keys.
    if (view.kind == PartyKind::Simple && view.level)
        object.insert("level", *view.level);
    if (view.kind == PartyKind::PerMember)
        object.insert("levels", levels);
    object.insert("species", names);
    if (!view.note.empty())
        object.insert("note", QString::fromStdString(view.note));
    return object;
}

// Compact form puts each trainer on one line of the export.
std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// "Lv11 Rattata, Ekans" or "Geodude Lv12, Onix Lv14".
std::string partyText(const QJsonObject &object)
{
    // A simple party reads its "level" key and a per-member party reads its "levels" key; a
    // missing value gives 0. For example, a simple party at level 11 with Rattata and Ekans gives
    // "Lv11 Rattata, Ekans".
    const bool perMember = object.value("kind").toString() == QLatin1String("per-member");
    const QJsonArray names = object.value("species").toArray();
    const QJsonArray levels = object.value("levels").toArray();
    QStringList members;
    for (qsizetype k = 0; k < names.size(); ++k)
        members << names[k].toString()
                + (perMember ? QStringLiteral(" Lv%1").arg(levels[k].toInt()) : QString());
    const QString shared = perMember ? QString() : QStringLiteral("Lv%1 ").arg(object.value("level").toInt());
    return (shared + members.join(QStringLiteral(", "))).toStdString();
}

// Compares names case-insensitively and returns the first match, or -1 when no class has the name.
int findRow(const ClassTable &table, const QString &name)
{
    for (int c = 0; c < table.size(); ++c) {
        if (utf8(table.names[static_cast<std::size_t>(c)]).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Throws ERefusedEdit, which the per-trainer catch in applyTrainers turns into a listed refusal.
void refuse(const std::string &why)
{
    throw ERefusedEdit(why);
}

// Refuses anything that is not a JSON number, such as the string "12". It also refuses a number
// whose integer reading differs from it, such as 12.5.
int levelOf(const QJsonValue &value, const char *what)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        refuse(std::string(what) + " must be a whole number, so nothing was written.");
    return value.toInt();
}

// The edit a file's entry asks for, of the party as it stands.
PartyEdit editOf(const QJsonObject &object, const PartyView &stored)
{
    // Matches labels of the form "Unknown ($hh)", which stand for an id with no species.
    static const QRegularExpression unknown(QStringLiteral("^Unknown \\(\\$([0-9A-Fa-f]{2})\\)$"));
    PartyEdit edit;
    const QString kind = object.value("kind").toString();
    if (kind != QLatin1String("simple") && kind != QLatin1String("per-member"))
        refuse("\"kind\" must be \"simple\" or \"per-member\", so nothing was written.");
    edit.kind = kind == QLatin1String("simple") ? PartyKind::Simple : PartyKind::PerMember;
    const QJsonArray names = object.value("species").toArray();
    const QJsonArray levels = object.value("levels").toArray();
    // A simple party must have a whole-number "level". A per-member party must give as many levels
    // as species.
    if (edit.kind == PartyKind::Simple)
        edit.level = levelOf(object.value("level"), "\"level\"");
    else if (levels.size() != names.size())
        refuse("\"levels\" must give one level for each species, so nothing was written.");
    for (qsizetype k = 0; k < names.size(); ++k) {
        MemberEdit member;
        if (edit.kind == PartyKind::PerMember)
            member.level = levelOf(levels[k], "each of \"levels\"");
        const std::string name = names[k].toString().toStdString();
        // An unknown id is accepted only where the stored party holds that same id in the same
        // slot. Its position is left at the default, so the member keeps its byte.
        if (const QRegularExpressionMatch match = unknown.match(names[k].toString()); match.hasMatch()) {
            // An id no species has can only keep its byte.
            const auto id = static_cast<std::uint8_t>(match.captured(1).toUInt(nullptr, 16));
            if (std::size_t(k) >= stored.members.size() || stored.members[std::size_t(k)].id != id)
                refuse("Pok\xC3\xA9mon " + std::to_string(k + 1) + " is " + name
                    + ", which no species has and which only stays where it was, so nothing was written.");
        } else {
            // A name goes through parseSpecies on its own and yields one position. An unknown name
            // throws UsageError, which the caller catches as std::exception.
            const std::vector<int> position = parseSpecies(names[k].toString());
            member.position = position.front();
        }
        edit.members.push_back(member);
    }
    return edit;
}

} // namespace

// Writes the head object compactly and drops its closing brace, so the trainers array can be
// appended to it. The result is one JSON object with one trainer per line, written as it is
// walked.
void exportTrainers(const RomImage &image, const RomClasses &rom, std::ostream &out)
{
    QJsonObject head;
    head.insert("game", QString::fromStdString(gameNameOf(image)));
    std::string opening = compact(head);
    opening.pop_back(); // the closing brace
    out << opening << ",\"trainers\":[";
    bool first = true;
    for (int c = 0; c < rom.classes.size(); ++c) {
        walkClass(image, rom.classes.classoffset[std::size_t(c)], rom.classes.classnumber[std::size_t(c)],
            [&](const Party &found) {
                Party party = found;
                const PartyView view = viewParty(image, party);
                // Every trainer after the first is preceded by a comma, which keeps the array
                // valid.
                out << (first ? "\n" : ",\n") << compact(trainerObject(rom, c, view, party.partyindex));
                first = false;
            });
    }
    out << "\n]}\n";
}

// Each trainer is checked and compared on its own, and every refusal is collected. The image is
// edited only if nothing was refused and at least one trainer changed.
Applied applyTrainers(const RomImage &image, const RomClasses &rom, const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception("The file is not a trainer export: " + error.errorString().toStdString() + " at byte "
            + std::to_string(error.offset) + ".");
    // Throws only for a file that is not an export at all; problems with single trainers are
    // listed instead.
    if (!document.isObject() || !document.object().value("trainers").isArray())
        throw Exception("The file is not a trainer export: it holds no \"trainers\" list.");

    // The result's image starts as the input, so every early return leaves it unchanged.
    Applied applied { {}, {}, image };
    std::vector<PartyChange> changes;
    // Keyed by row and index, so a trainer listed twice is refused even when both entries are
    // identical.
    std::set<std::pair<int, std::int32_t>> seen;
    for (const QJsonValue &value : document.object().value("trainers").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString className = entry.value("class").toString();
        const QString indexWord = entry.value("index").toString();
        const std::string who = className.toStdString() + " " + indexWord.toStdString() + ": ";
        // Any exception from one trainer becomes a refusal for that trainer, and the loop goes on,
        // so all refusals are reported at once.
        try {
            const int row = findRow(rom.classes, className);
            if (row < 0)
                refuse("there is no such class in the offsets file.");
            const std::int32_t index = parseIndex(indexWord);
            if (index >= rom.classes.classnumber[std::size_t(row)])
                refuse("the class has no such trainer.");
            if (!seen.insert({ row, index }).second)
                refuse("the file lists this trainer more than once.");
            Party party;
            party.partyindex = index;
            if (!findParty(image, rom.classes.classoffset[std::size_t(row)], party))
                refuse(noPartyRefusal);
            const PartyView stored = viewParty(image, party);
            // The stored location replaces the file's, or is removed when there is none, so an
            // edited location never counts as a change.
            QJsonObject asked = entry;
            const QJsonObject current = trainerObject(rom, row, stored, index);
            asked.insert("location", current.value("location")); // not the ROM's to change
            if (current.value("location").isUndefined())
                asked.remove("location");
            // The whole object is compared. Any other difference, such as "1" written for "01" or
            // an extra key, makes the entry go through as an edit.
            if (asked == current)
                continue;
            const PartyEdit edit = editOf(entry, stored);
            // The record is edited on trial only so that the writer's refusals are named for this
            // trainer. The result is discarded.
            editedRecord(recordOf(image, party), edit); // the writer's refusals, per trainer
            changes.push_back({ party, edit, rom.classes.classentry.at(std::size_t(row)) });
            applied.changes.push_back(who + partyText(current) + " -> " + partyText(entry));
        } catch (const std::exception &refused) {
            applied.refusals.push_back(who + refused.what());
        }
    }
    // Any refusal, or no change at all, returns the image untouched.
    if (!applied.refusals.empty() || changes.empty())
        return applied;
    // The edit of the whole image can still refuse, for example with ENoRoom. The changes list is
    // then cleared, so nothing is reported as made.
    try {
        applied.image
            = editedImage(image, changes, sizeChangeOf(rom.entries, rom.table), *rom.entries.release).image;
    } catch (const Exception &refused) {
        applied.refusals.push_back(refused.what());
        applied.changes.clear();
    }
    return applied;
}

} // namespace corvelle::cli
