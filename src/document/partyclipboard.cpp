// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/partyclipboard.h"

#include "document/trainerjson.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvelle {

QByteArray copiedParty(const Document &document, TrainerKey key)
{
    return QByteArray::fromStdString(
        jsonLine(trainerJson(document, document.trainer(key), false, TrainerJsonMoves::Special)));
}

std::optional<std::string> pasteParty(Document &document, TrainerKey target, const QByteArray &text)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(text.trimmed());
    QJsonObject party = parsed.object();
    // A whole export of one trainer pastes as that trainer.
    if (const QJsonArray trainers = party.value("trainers").toArray(); trainers.size() == 1)
        party = trainers.first().toObject();
    if (!party.contains("kind") || !party.value("species").isArray())
        throw ERefusedEdit(messages::noPartyToPaste());
    const Trainer trainer = document.trainer(target);
    if (!document.actions(target).edit)
        throw ERefusedEdit(messages::cannotPasteHere(document.trainerName(target)));
    const PartyEdit edit = partyEditOf(party, trainer.view);
    if (const std::optional<std::string> why = document.refusalOf(target, edit))
        throw ERefusedEdit(messages::refusalOf(document.trainerName(target), *why));
    // Its special moves go with it where the game's tables can give them to
    // the target, as apply gives them; a party copied without any leaves the
    // target's as they are.
    std::optional<std::pair<TrainerKey, SpecialMoves>> special;
    std::optional<std::string> leftBehind;
    if (const QJsonValue asked = party.value("special"); !asked.isUndefined()) {
        try {
            SpecialMoves moves
                = specialMovesOf(document, target, asked, int(edit.members.size()), document.specialMoves());
            document.checkSpecialMovesRoom(moves);
            special.emplace(target, std::move(moves));
        } catch (const ERefusedEdit &refused) {
            leftBehind = messages::specialMovesLeftBehind(document.trainerName(target), refused.what());
        }
    }
    document.changeParties({ { target, edit } }, messages::pasteStep(document.trainerName(target)), special);
    return leftBehind;
}

} // namespace corvelle
