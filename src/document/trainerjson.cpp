// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/trainerjson.h"

#include "game/species.h"
#include "messages/errors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <ostream>
#include <set>

namespace corvelle {

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const char *kindName(PartyKind kind)
{
    return kind == PartyKind::Simple ? "simple" : "per-member";
}

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

[[noreturn]] void refuse(const std::string &why)
{
    throw ERefusedEdit(why);
}

int levelOf(const QJsonValue &value, const char *what)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        refuse(std::string(what) + " must be a whole number, so nothing was written.");
    return value.toInt();
}

// A trainer index as the window lists it ("0A"); none for anything else.
std::optional<std::int32_t> indexOf(const QString &text)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    bool ok = hexDigits.match(text).hasMatch();
    const std::int32_t index = ok ? static_cast<std::int32_t>(text.toUInt(&ok, 16)) : -1;
    return ok && index >= 0 ? std::optional<std::int32_t>(index) : std::nullopt;
}

} // namespace

PartyEdit partyEditOf(const QJsonObject &object, const PartyView &stored)
{
    static const QRegularExpression unknown(QStringLiteral("^Unknown \\(\\$([0-9A-Fa-f]{2})\\)$"));
    PartyEdit edit;
    const QString kind = object.value("kind").toString();
    if (kind != QLatin1String("simple") && kind != QLatin1String("per-member"))
        refuse("\"kind\" must be \"simple\" or \"per-member\", so nothing was written.");
    edit.kind = kind == QLatin1String("simple") ? PartyKind::Simple : PartyKind::PerMember;
    const QJsonArray names = object.value("species").toArray();
    const QJsonArray levels = object.value("levels").toArray();
    if (edit.kind == PartyKind::Simple)
        edit.level = levelOf(object.value("level"), "\"level\"");
    else if (levels.size() != names.size())
        refuse("\"levels\" must give one level for each species, so nothing was written.");
    for (qsizetype k = 0; k < names.size(); ++k) {
        MemberEdit member;
        if (edit.kind == PartyKind::PerMember)
            member.level = levelOf(levels[k], "each of \"levels\"");
        const std::string name = names[k].toString().toStdString();
        if (const QRegularExpressionMatch match = unknown.match(names[k].toString()); match.hasMatch()) {
            // An id no species has can only keep its byte.
            const auto id = static_cast<std::uint8_t>(match.captured(1).toUInt(nullptr, 16));
            if (std::size_t(k) >= stored.members.size() || stored.members[std::size_t(k)].id != id)
                refuse("Pok\xC3\xA9mon " + std::to_string(k + 1) + " is " + name
                    + ", which no species has and which only stays where it was, so nothing was written.");
        } else if (const std::optional<int> position = species::positionOfName(name)) {
            member.position = position;
        } else {
            // One name a member: "Rattata, Mew" is no species, not two.
            refuse("\"" + name + "\" (Pok\xC3\xA9mon " + std::to_string(k + 1)
                + ") is not the name of a species, so nothing was written.");
        }
        edit.members.push_back(member);
    }
    return edit;
}

QJsonObject trainerJson(const Document &document, const Trainer &trainer, bool offset)
{
    const PartyView &view = trainer.view;
    QJsonObject object;
    object.insert("class", utf8(document.className(trainer.key.row)));
    object.insert("index", QString::fromStdString(indexText(trainer.key.index)));
    if (const auto location = document.location(trainer.key))
        object.insert("location", utf8(*location));
    if (offset)
        object.insert(
            "offset", QLatin1Char('$') + QString::fromStdString(offsetText(trainer.party.partyoffset)));
    object.insert("kind", QString::fromLatin1(kindName(view.kind)));
    QJsonArray levels;
    QJsonArray names;
    for (const PartyMember &member : view.members) {
        levels.append(member.level);
        names.append(QString::fromStdString(species::labelOf(member.id)));
    }
    if (view.kind == PartyKind::Simple && view.level)
        object.insert("level", *view.level);
    if (view.kind == PartyKind::PerMember)
        object.insert("levels", levels);
    object.insert("species", names);
    if (!view.note.empty())
        object.insert("note", QString::fromStdString(view.note));
    return object;
}

std::string partyText(const QJsonObject &trainer)
{
    const bool perMember = trainer.value("kind").toString() == QLatin1String("per-member");
    const QJsonArray names = trainer.value("species").toArray();
    const QJsonArray levels = trainer.value("levels").toArray();
    QStringList members;
    for (qsizetype k = 0; k < names.size(); ++k)
        members << names[k].toString()
                + (perMember ? QStringLiteral(" Lv%1").arg(levels[k].toInt()) : QString());
    const QString shared
        = perMember ? QString() : QStringLiteral("Lv%1 ").arg(trainer.value("level").toInt());
    return (shared + members.join(QStringLiteral(", "))).toStdString();
}

void writeTrainers(const Document &document, std::ostream &out, const QJsonObject &head)
{
    // Written a trainer at a time, so a huge class never sits in memory.
    QJsonObject opening = head;
    opening.insert("game", QString::fromStdString(document.gameName()));
    std::string text = compact(opening);
    text.pop_back(); // the closing brace
    out << text << ",\"trainers\":[";
    bool first = true;
    for (int row = 0; row < document.classCount(); ++row) {
        document.walk(row, [&](const Trainer &trainer) {
            out << (first ? "\n" : ",\n") << compact(trainerJson(document, trainer));
            first = false;
        });
    }
    out << "\n]}\n";
}

Applied applyTrainers(Document &document, const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception("The file is not a trainer export: " + error.errorString().toStdString() + " at byte "
            + std::to_string(error.offset) + ".");
    if (!parsed.isObject() || !parsed.object().value("trainers").isArray())
        throw Exception("The file is not a trainer export: it holds no \"trainers\" list.");

    Applied applied;
    std::vector<std::pair<TrainerKey, PartyEdit>> parties;
    std::vector<std::string> whose;
    std::set<TrainerKey> seen;
    for (const QJsonValue &value : parsed.object().value("trainers").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString className = entry.value("class").toString();
        const QString indexWord = entry.value("index").toString();
        const std::string who = className.toStdString() + " " + indexWord.toStdString() + ": ";
        try {
            const std::optional<int> row = document.classRow(className.toStdString());
            if (!row)
                refuse("there is no such class in the offsets file.");
            const std::optional<std::int32_t> index = indexOf(indexWord);
            if (!index)
                refuse("\"index\" must be a trainer index in hex, as the window lists it (00, 0A, 100).");
            const TrainerKey key { *row, *index };
            if (*index >= document.classes().classes.classnumber[std::size_t(*row)])
                refuse("the class has no such trainer.");
            if (!seen.insert(key).second)
                refuse("the file lists this trainer more than once.");
            const Trainer trainer = document.trainer(key);
            if (!trainer.found)
                refuse(noPartyRefusal);
            QJsonObject asked = entry;
            const QJsonObject current = trainerJson(document, trainer);
            // Where the player meets a trainer is the game's, not the file's to change.
            if (current.contains("location"))
                asked.insert("location", current.value("location"));
            else
                asked.remove("location");
            if (asked == current)
                continue;
            const PartyEdit edit = partyEditOf(entry, trainer.view);
            // The rules of saving, told here in the file's order.
            if (const std::optional<std::string> why = document.refusalOf(key, edit))
                refuse(*why);
            parties.emplace_back(key, edit);
            whose.push_back(who + partyText(current) + " -> " + partyText(entry));
        } catch (const std::exception &refused) {
            applied.refusals.push_back(who + refused.what());
        }
    }
    if (!applied.refusals.empty())
        return applied;
    applied.changes = whose;
    if (!parties.empty())
        document.changeParties(parties,
            "Apply " + std::to_string(parties.size()) + (parties.size() == 1 ? " trainer" : " trainers"));
    return applied;
}

} // namespace corvelle
