// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/trainerjson.h"

#include "document/classjson.h"

#include "game/species.h"
#include "messages/bulkchanges.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "messages/trainerindex.h"
#include "party/partyrequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <ostream>
#include <set>

namespace corvelle {

namespace {

QString utf8(std::string_view text)
{
    // Converts from the pointer and the size, so a view that is not null-terminated converts
    // exactly.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString indexString(std::int64_t index)
{
    return QString::fromStdString(indexText(index));
}

// Every refusal throws `ERefusedEdit`. `applyTrainers` catches it for the one entry and goes on
// with the others.
[[noreturn]] void refuse(const std::string &why)
{
    throw ERefusedEdit(why);
}

int levelOf(const QJsonValue &value, const char *what)
{
    // Only a JSON number with no fraction passes: 42 and 42.0 both give 42, while 42.5 and "42"
    // are refused.
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        refuse(messages::entryWholeNumber(what));
    return value.toInt();
}

// Each member's special moves by slot, {"3":"Bide"}; null for none.
QJsonValue memberSpecial(const Document &document, const BuiltMember &member)
{
    // Slots are keyed from "1" and only slots holding a special move go in. A member with none
    // gives null, so the caller's array keeps one entry per member.
    QJsonObject bySlot;
    for (std::size_t s = 0; s < member.special.size(); ++s) {
        const MoveSlot &slot = member.special[s];
        if (!slot.special.empty())
            bySlot.insert(QString::number(s + 1), utf8(document.moveNames().labelOf(slot.move)));
    }
    return bySlot.isEmpty() ? QJsonValue() : QJsonValue(bySlot);
}

QJsonObject memberJson(const Document &document, const BuiltMember &member)
{
    QJsonObject object;
    object.insert("species", QString::fromStdString(species::labelOf(member.species)));
    object.insert("level", member.level);
    // Moves and stats are written only where the built member has them. A move id of 0 is an empty
    // slot and is left out, so the list can hold fewer than four names.
    if (member.moves) {
        QJsonArray moves;
        for (const MoveSlot &slot : *member.moves) {
            if (slot.move != 0)
                moves.append(utf8(document.moveNames().labelOf(slot.move)));
        }
        object.insert("moves", moves);
    }
    if (member.stats) {
        const Stats &stats = *member.stats;
        object.insert("stats",
            QJsonObject { { "hp", stats.hp }, { "attack", stats.attack }, { "defense", stats.defense },
                { "speed", stats.speed }, { "special", stats.special } });
    }
    if (const QJsonValue special = memberSpecial(document, member); !special.isNull())
        object.insert("special", special);
    return object;
}

} // namespace

namespace {

// Each slot of the trainer's party whose special move differs between the
// two tables, as the user reads it.
std::vector<std::string> specialSlotChanges(const Document &document, TrainerKey key, int members,
    const SpecialMoves &before, const SpecialMoves &after)
{
    // A slot without a special move shows as an empty name in the message.
    const auto name = [&](std::optional<std::uint8_t> move) {
        return move ? document.moveNames().labelOf(*move) : std::string();
    };
    std::vector<std::string> changedSlots;
    // Every slot of every member is read through `specialMoveIn` from both tables, so a slot
    // counts as changed only where this trainer's own view of it differs.
    for (int member = 0; member < members; ++member) {
        for (int slot = 0; slot < 4; ++slot) {
            const auto was = document.specialMoveIn(before, key, members, member, slot);
            const auto now = document.specialMoveIn(after, key, members, member, slot);
            if (was != now)
                changedSlots.push_back(
                    messages::specialSlotChange(slot + 1, member + 1, name(was), name(now)));
        }
    }
    return changedSlots;
}

} // namespace

SpecialMoves specialMovesOf(
    const Document &document, TrainerKey key, const QJsonValue &entry, int members, const SpecialMoves &from)
{
    if (!entry.isArray())
        refuse(messages::entrySpecialForm());
    const QJsonArray special = entry.toArray();
    // The array may hold fewer entries than the party has members. A missing entry asks, like
    // null, for no special move on that member.
    if (special.size() > members)
        refuse(messages::entrySpecialCount());
    // One row per member with four slots, all empty at first. A slot the text does not name is
    // asked to be empty.
    std::vector<std::array<std::optional<std::uint8_t>, 4>> asked(static_cast<std::size_t>(members));
    for (qsizetype k = 0; k < special.size(); ++k) {
        if (special[k].isNull())
            continue;
        const QJsonObject bySlot = special[k].toObject();
        // An entry that is neither null nor an object is refused. `bySlot` is only read after this
        // passes.
        if (!special[k].isObject())
            refuse(messages::entrySpecialForm());
        for (auto slot = bySlot.begin(); slot != bySlot.end(); ++slot) {
            bool number = false;
            const int s = slot.key().toInt(&number);
            // Slot keys must read as the numbers 1 to 4; "0", "5" or "first" are refused.
            if (!number || s < 1 || s > 4)
                refuse(messages::entrySpecialForm());
            const std::string name = slot.value().toString().toStdString();
            // Moves are looked up by the name the export writes. An unknown name is refused with
            // the member's number, counted from 1.
            const std::optional<std::uint8_t> id = document.moveNames().idOf(name);
            if (!id)
                refuse(messages::entryNoMove(int(k) + 1, name));
            asked[std::size_t(k)][std::size_t(s - 1)] = id;
        }
    }
    // The moves first, then the changedSlots left as learned: a gym's one move
    // goes to its new slot before its old one is asked to be empty.
    std::vector<SpecialMoveRequest> requests;
    for (const bool set : { true, false }) {
        for (int k = 0; k < members; ++k) {
            for (int s = 0; s < 4; ++s) {
                const std::optional<std::uint8_t> move = asked[std::size_t(k)][std::size_t(s)];
                // For example, a member asking Bide in slot 3 gives {0, 2, Bide} in the first
                // pass. The second pass then asks for its other three slots to be emptied.
                if (move.has_value() == set)
                    requests.push_back({ k, s, move });
            }
        }
    }
    return document.withSpecialMoves(from, key, members, requests);
}

PartyEdit partyEditOf(const QJsonObject &object, const PartyView &stored)
{
    // Matches a name of the form "Unknown ($" followed by two hex digits and ")", capturing the
    // digits.
    static const QRegularExpression unknown(QStringLiteral("^Unknown \\(\\$([0-9A-Fa-f]{2})\\)$"));
    PartyRequest request;
    const std::optional<PartyKind> kind = kindNamed(object.value("kind").toString().toStdString());
    if (!kind)
        refuse(messages::entryKindRefused());
    // A simple party takes one "level". A per-member party needs a "levels" array exactly as long
    // as "species".
    const bool perMember = kind == PartyKind::PerMember;
    request.kind = *kind;
    const QJsonArray names = object.value("species").toArray();
    const QJsonArray levels = object.value("levels").toArray();
    if (!perMember)
        request.level = levelOf(object.value("level"), "\"level\"");
    else if (levels.size() != names.size())
        refuse(messages::entryLevelsCount());
    else
        request.levels.emplace();
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (perMember)
            request.levels->push_back(levelOf(levels[k], "each of \"levels\""));
        const std::string name = names[k].toString().toStdString();
        std::optional<int> position;
        // Such a name is accepted only where the stored party has that very id at the same
        // position. Its position stays empty, so the request carries no species for it.
        if (const QRegularExpressionMatch match = unknown.match(names[k].toString()); match.hasMatch()) {
            // An id no species has can only keep its byte.
            const auto id = static_cast<std::uint8_t>(match.captured(1).toUInt(nullptr, 16));
            if (std::size_t(k) >= stored.members.size() || stored.members[std::size_t(k)].id != id)
                refuse(messages::entryKeepsUnknownId(int(k) + 1, name));
        } else if (!(position = species::positionOfName(name))) {
            // One name a member: "Rattata, Mew" is no species, not two.
            refuse(messages::entryNoSpecies(int(k) + 1, name));
        }
        // The position is empty for a kept unknown id. Otherwise it is the species named.
        request.species.push_back(position);
    }
    // The stored party's kind goes in alongside the request.
    return requestedEdit(request, stored.kind);
}

QJsonObject trainerJson(const Document &document, const Trainer &trainer, bool offset, TrainerJsonMoves moves)
{
    const PartyView &view = trainer.view;
    QJsonObject object;
    // The class name comes from the key's row and the index as its text. These are the two keys
    // that `applyTrainers` reads back to find the trainer.
    object.insert("class", utf8(document.className(trainer.key.row)));
    object.insert("index", indexString(trainer.key.index));
    if (const auto location = document.location(trainer.key))
        object.insert("location", utf8(*location));
    // The offset is written only when asked for. Copy, export and apply leave it out.
    if (offset)
        object.insert(
            "offset", QLatin1Char('$') + QString::fromStdString(offsetText(trainer.party.partyoffset)));
    object.insert("kind", utf8(kindName(view.kind)));
    QJsonArray levels;
    QJsonArray names;
    for (const PartyMember &member : view.members) {
        levels.append(member.level);
        names.append(QString::fromStdString(species::labelOf(member.id)));
    }
    // "level" is written only for a simple party that has one, and "levels" only for a per-member
    // party. "species" is always written.
    if (view.kind == PartyKind::Simple && view.level)
        object.insert("level", *view.level);
    if (view.kind == PartyKind::PerMember)
        object.insert("levels", levels);
    object.insert("species", names);
    if (!view.note.empty())
        object.insert("note", QString::fromStdString(view.note));
    // With no moves asked for, the party is not built at all.
    if (moves == TrainerJsonMoves::None)
        return object;
    const BuiltParty built = document.builtPartyOf(trainer);
    QJsonArray special;
    QJsonArray members;
    bool anySpecial = false;
    // `special` gets one entry per built member, null where the member has none. It is written
    // only when some member has one, so a party without any writes no "special", and a paste of it
    // leaves the target's special moves as they are.
    for (const BuiltMember &member : built.members) {
        special.append(memberSpecial(document, member));
        anySpecial = anySpecial || !special.last().isNull();
        members.append(memberJson(document, member));
    }
    if (anySpecial)
        object.insert("special", special);
    // Moves and stats per member are written only when asked for by `Members`.
    if (moves == TrainerJsonMoves::Members)
        object.insert("members", members);
    return object;
}

std::string jsonLine(const QJsonObject &object)
{
    // Compact output puts a whole object on one line, which both the copied party and the trainer
    // list rely on.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

std::string partyText(const QJsonObject &trainer)
{
    // For example, a simple party at level 12 of Pidgey and Rattata reads "Lv12 Pidgey, Rattata".
    // A per-member party labels each name with its own level through `memberLabel`, with no shared
    // prefix.
    const bool perMember = kindNamed(trainer.value("kind").toString().toStdString()) == PartyKind::PerMember;
    const QJsonArray names = trainer.value("species").toArray();
    const QJsonArray levels = trainer.value("levels").toArray();
    QStringList members;
    for (qsizetype k = 0; k < names.size(); ++k)
        members << (perMember
                ? utf8(messages::memberLabel(names[k].toString().toStdString(), levels[k].toInt()))
                : names[k].toString());
    const QString shared
        = perMember ? QString() : QStringLiteral("Lv%1 ").arg(trainer.value("level").toInt());
    return (shared + members.join(QStringLiteral(", "))).toStdString();
}

TrainerListWriter::TrainerListWriter(std::ostream &out, const QJsonObject &head)
    : out_(out)
{
    // The head is written compactly and its closing brace removed, so "trainers" goes inside the
    // same object. For example, {"game":"X"} becomes {"game":"X","trainers":[, and an empty head
    // becomes {"trainers":[.
    std::string opening = jsonLine(head);
    opening.pop_back(); // the closing brace
    out_ << opening << (head.isEmpty() ? "" : ",") << "\"trainers\":[";
}

void TrainerListWriter::add(const QJsonObject &trainer)
{
    // One trainer per line. Every line after the first starts with the comma that separates it
    // from the one before.
    out_ << (first_ ? "\n" : ",\n") << jsonLine(trainer);
    first_ = false;
}

void TrainerListWriter::finish()
{
    // Closes the array and the head's object. It is called once, after the last `add`; without it
    // the output is not whole JSON.
    out_ << "\n]}\n";
}

void writeTrainers(const Document &document, std::ostream &out)
{
    // "classes" is written only when `classesJson` gives some, and `applyTrainers` reads it only
    // where present.
    QJsonObject head { { "game", QString::fromStdString(document.gameName()) } };
    if (const QJsonArray classes = classesJson(document); !classes.isEmpty())
        head.insert("classes", classes);
    TrainerListWriter list(out, head);
    // Every trainer of every class row is written with special moves and without an offset, so the
    // file can be applied back unchanged.
    for (int row = 0; row < document.classCount(); ++row)
        document.walk(row, [&](const Trainer &trainer) {
            list.add(trainerJson(document, trainer, false, TrainerJsonMoves::Special));
        });
    list.finish();
}

Applied applyTrainers(Document &document, const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &error);
    // A parse error is reported with Qt's message and the byte offset at which parsing stopped.
    if (error.error != QJsonParseError::NoError)
        throw Exception(messages::notJson(error.errorString().toStdString(), error.offset));
    if (!parsed.isObject() || !parsed.object().value("trainers").isArray())
        throw Exception(messages::noTrainerList());

    Applied applied;
    // A working copy of the special move tables. Each entry's asked moves are applied on top of
    // the earlier ones, so later entries see what earlier ones asked.
    SpecialMoves specialMoves = document.specialMoves();
    std::optional<TrainerKey> specialShown;
    std::vector<std::pair<TrainerKey, PartyEdit>> parties;
    std::vector<std::string> whose;
    std::set<TrainerKey> seen;
    for (const QJsonValue &value : parsed.object().value("trainers").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString className = entry.value("class").toString();
        const QString indexWord = entry.value("index").toString();
        const std::string who = className.toStdString() + " " + indexWord.toStdString();
        try {
            // Each entry is refused on its own. Any exception below becomes a refusal naming
            // "class index", and the loop goes on, so the file's refusals are gathered together.
            const std::optional<std::int32_t> index = parseIndex(indexWord.toStdString());
            if (!index)
                refuse(messages::entryIndexRefused());
            // No such class or trainer, or no party: as every command says it.
            const TrainerKey key = document.requireParty(className.toStdString(), *index);
            // The same trainer listed twice is refused at its second entry, even if that entry
            // asks nothing.
            if (!seen.insert(key).second)
                refuse(messages::entryListedTwice());
            const Trainer trainer = document.trainer(key);
            const QJsonObject current = trainerJson(document, trainer, false, TrainerJsonMoves::Special);
            const QJsonValue askedSpecial = entry.value("special");
            const QJsonValue currentSpecial = current.value("special");
            // Only the party's own keys ask for a change: the location is the
            // game's, and other keys (dump's "offset" and "members", a note of
            // the user's) ask nothing.
            const auto partyOf = [](const QJsonObject &object) {
                QJsonObject party;
                for (const char *key : { "kind", "level", "levels", "species" }) {
                    if (object.contains(QLatin1String(key)))
                        party.insert(QLatin1String(key), object.value(QLatin1String(key)));
                }
                return party;
            };
            // The entry is compared as JSON against the trainer's current export. An entry left as
            // it was written by `writeTrainers` therefore asks no party change, whatever its other
            // keys say.
            bool partyAsked = partyOf(entry) != partyOf(current);
            PartyEdit edit = trainer.edit;
            if (partyAsked) {
                edit = partyEditOf(entry, trainer.view);
                // A species named in another letter case asks for the party it has.
                partyAsked = edit != trainer.edit;
            }
            bool specialAsked
                = !askedSpecial.isUndefined() && askedSpecial.toArray() != currentSpecial.toArray();
            if (!partyAsked && !specialAsked)
                continue;
            // The rules of saving, told here in the file's order.
            if (const std::optional<std::string> why
                = partyAsked ? document.refusalOf(key, edit) : std::nullopt)
                refuse(*why);
            std::vector<std::string> changedSlots;
            if (specialAsked) {
                // The size of the party as asked, so the special moves are laid out for the
                // members it will have.
                const int members = int(edit.members.size());
                SpecialMoves next = specialMovesOf(document, key, askedSpecial, members, specialMoves);
                // [null, null] asks what no special move at all is.
                changedSlots = specialSlotChanges(document, key, members, specialMoves, next);
                // Asking for special moves the tables already give is no change, even though the
                // JSON differs.
                specialAsked = next != specialMoves;
                if (specialAsked) {
                    specialMoves = std::move(next);
                    // Keeps the first trainer whose special moves changed, the one the history
                    // step is made on.
                    specialShown = specialShown.value_or(key);
                }
            }
            if (!partyAsked && !specialAsked)
                continue;
            if (partyAsked)
                parties.emplace_back(key, edit);
            // A party change is described from the current party's text and the entry's. A change
            // to special moves alone is described by the trainer's name.
            std::string change
                = partyAsked ? messages::partyChange(who, partyText(current), partyText(entry)) : who;
            whose.push_back(
                changedSlots.empty() ? change : messages::specialMovesChange(change, changedSlots));
        } catch (const std::exception &refused) {
            applied.refusals.push_back(messages::refusalOf(who, refused.what()));
        }
    }
    // The classes, where the file has them: refused with the trainers.
    const ClassesAsked classes = parsed.object().contains("classes")
        ? classesAsked(document, parsed.object().value("classes").toArray())
        : ClassesAsked();
    applied.refusals.insert(applied.refusals.end(), classes.refusals.begin(), classes.refusals.end());
    // Any refusal at all, from a trainer or a class, leaves the document untouched and `changes`
    // empty.
    if (!applied.refusals.empty())
        return applied;
    applied.changes = whose;
    applied.changes.insert(applied.changes.end(), classes.changes.begin(), classes.changes.end());
    // Room for the whole tables is checked once, after every entry. If it throws, nothing has been
    // changed yet.
    if (specialShown)
        document.checkSpecialMovesRoom(specialMoves);
    // Parties and special moves go in as one step of the history. The classes follow as a second
    // step.
    if (!parties.empty() || specialShown)
        document.changeParties(parties, messages::applyStep(whose.size()),
            specialShown ? std::optional(std::pair(*specialShown, specialMoves)) : std::nullopt);
    if (!classes.classes.empty())
        document.changeClasses(classes.classes, messages::applyStep(classes.changes.size()));
    return applied;
}

} // namespace corvelle
