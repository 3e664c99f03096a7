// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/partyclipboard.h"

#include "document/trainerjson.h"
#include "messages/bulkchanges.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace corvelle {

QByteArray copiedParty(const Document &document, TrainerKey key)
{
    return QByteArray::fromStdString(jsonLine(trainerJson(document, document.trainer(key))));
}

void pasteParty(Document &document, TrainerKey target, const QByteArray &text)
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
    document.changeParties({ { target, edit } }, messages::pasteStep(document.trainerName(target)));
}

} // namespace corvelle
