// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/trainerjson.h"

#include "game/species.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "messages/trainerindex.h"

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

QString indexString(std::int64_t index)
{
    return QString::fromStdString(indexText(index));
}

[[noreturn]] void refuse(const std::string &why)
{
    throw ERefusedEdit(why);
}

int levelOf(const QJsonValue &value, const char *what)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        refuse(messages::entryWholeNumber(what));
    return value.toInt();
}

} // namespace

PartyEdit partyEditOf(const QJsonObject &object, const PartyView &stored)
{
    static const QRegularExpression unknown(QStringLiteral("^Unknown \\(\\$([0-9A-Fa-f]{2})\\)$"));
    PartyEdit edit;
    const QString kind = object.value("kind").toString();
    if (kind != QLatin1String("simple") && kind != QLatin1String("per-member"))
        refuse(messages::entryKindRefused());
    edit.kind = kind == QLatin1String("simple") ? PartyKind::Simple : PartyKind::PerMember;
    const QJsonArray names = object.value("species").toArray();
    const QJsonArray levels = object.value("levels").toArray();
    if (edit.kind == PartyKind::Simple)
        edit.level = levelOf(object.value("level"), "\"level\"");
    else if (levels.size() != names.size())
        refuse(messages::entryLevelsCount());
    for (qsizetype k = 0; k < names.size(); ++k) {
        MemberEdit member;
        if (edit.kind == PartyKind::PerMember)
            member.level = levelOf(levels[k], "each of \"levels\"");
        const std::string name = names[k].toString().toStdString();
        if (const QRegularExpressionMatch match = unknown.match(names[k].toString()); match.hasMatch()) {
            // An id no species has can only keep its byte.
            const auto id = static_cast<std::uint8_t>(match.captured(1).toUInt(nullptr, 16));
            if (std::size_t(k) >= stored.members.size() || stored.members[std::size_t(k)].id != id)
                refuse(messages::entryKeepsUnknownId(int(k) + 1, name));
        } else if (const std::optional<int> position = species::positionOfName(name)) {
            member.position = position;
        } else {
            // One name a member: "Rattata, Mew" is no species, not two.
            refuse(messages::entryNoSpecies(int(k) + 1, name));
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
    object.insert("index", indexString(trainer.key.index));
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

std::string jsonLine(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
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

TrainerListWriter::TrainerListWriter(std::ostream &out, const QJsonObject &head)
    : out_(out)
{
    std::string opening = jsonLine(head);
    opening.pop_back(); // the closing brace
    out_ << opening << (head.isEmpty() ? "" : ",") << "\"trainers\":[";
}

void TrainerListWriter::add(const QJsonObject &trainer)
{
    out_ << (first_ ? "\n" : ",\n") << jsonLine(trainer);
    first_ = false;
}

void TrainerListWriter::finish()
{
    out_ << "\n]}\n";
}

void writeTrainers(const Document &document, std::ostream &out)
{
    TrainerListWriter list(out, QJsonObject { { "game", QString::fromStdString(document.gameName()) } });
    for (int row = 0; row < document.classCount(); ++row)
        document.walk(row, [&](const Trainer &trainer) { list.add(trainerJson(document, trainer)); });
    list.finish();
}

Applied applyTrainers(Document &document, const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(messages::notJson(error.errorString().toStdString(), error.offset));
    if (!parsed.isObject() || !parsed.object().value("trainers").isArray())
        throw Exception(messages::noTrainerList());

    Applied applied;
    std::vector<std::pair<TrainerKey, PartyEdit>> parties;
    std::vector<std::string> whose;
    std::set<TrainerKey> seen;
    for (const QJsonValue &value : parsed.object().value("trainers").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString className = entry.value("class").toString();
        const QString indexWord = entry.value("index").toString();
        const std::string who = className.toStdString() + " " + indexWord.toStdString();
        try {
            const std::optional<std::int32_t> index = parseIndex(indexWord.toStdString());
            if (!index)
                refuse(messages::entryIndexRefused());
            // No such class or trainer, or no party: as every command says it.
            const TrainerKey key = document.requireParty(className.toStdString(), *index);
            if (!seen.insert(key).second)
                refuse(messages::entryListedTwice());
            const Trainer trainer = document.trainer(key);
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
            whose.push_back(messages::partyChange(who, partyText(current), partyText(entry)));
        } catch (const std::exception &refused) {
            applied.refusals.push_back(messages::refusalOf(who, refused.what()));
        }
    }
    if (!applied.refusals.empty())
        return applied;
    applied.changes = whose;
    if (!parties.empty())
        document.changeParties(parties, messages::applyStep(parties.size()));
    return applied;
}

} // namespace corvelle
