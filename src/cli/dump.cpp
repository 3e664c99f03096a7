// SPDX-License-Identifier: GPL-3.0-or-later

#include "dump.h"

#include "document/trainerjson.h"
#include "game/species.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <ostream>

namespace corvelle::cli {

namespace {

// The trainers of a class that the ROM ends before: one row stands for them all.
struct Lost {
    int row = 0;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t offset = 0;
    std::string reason;
};

void forEachRow(const Document &document, const std::function<void(const Trainer &)> &found,
    const std::function<void(const Lost &)> &lost)
{
    for (int row = 0; row < document.classCount(); ++row) {
        const ClassWalk walk = document.walk(row, found);
        if (walk.complete)
            continue;
        const std::int32_t offset = document.classes().classes.classoffset[std::size_t(row)];
        lost({ row, walk.found, document.classes().classes.classnumber[std::size_t(row)] - 1,
            walk.lost.partyoffset,
            walk.found == 0 && !document.image().byteAt(offset)
                ? "the class offset lies outside the ROM"
                : "the ROM ends before this record's terminator" });
    }
}

std::string membersText(const PartyView &view)
{
    if (!view.note.empty())
        return "(" + view.note + ")";
    std::string text;
    for (const PartyMember &member : view.members) {
        if (!text.empty())
            text += ", ";
        text += species::labelOf(member.id);
        if (view.kind == PartyKind::PerMember)
            text += " Lv" + std::to_string(member.level);
    }
    return text.empty() ? "-" : text;
}

std::string indexes(const Lost &lost)
{
    return lost.last == lost.first ? indexText(lost.first)
                                   : indexText(lost.first) + "-" + indexText(lost.last);
}

std::string compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void dumpText(const Document &document, std::ostream &out)
{
    forEachRow(
        document,
        [&](const Trainer &trainer) {
            const PartyView &view = trainer.view;
            out << document.className(trainer.key.row) << '\t' << indexText(trainer.key.index) << "\t$"
                << offsetText(trainer.party.partyoffset) << '\t'
                << (view.kind == PartyKind::PerMember ? "per-member" : "simple") << '\t'
                << (view.level ? std::to_string(*view.level) : "-") << '\t' << membersText(view) << '\t'
                << document.location(trainer.key).value_or("-") << '\n';
        },
        [&](const Lost &lost) {
            out << document.className(lost.row) << '\t' << indexes(lost) << "\t$" << offsetText(lost.offset)
                << "\tno party: " << lost.reason << "\t-\t-\t-\n";
        });
}

void dumpJson(const Document &document, std::ostream &out)
{
    // Written a trainer at a time, so a huge class never sits in memory.
    QJsonObject head;
    head.insert("rom", document.path());
    head.insert("game", QString::fromStdString(document.gameName()));
    std::string opening = compact(head);
    opening.pop_back(); // the closing brace
    out << opening << ",\"trainers\":[";
    bool first = true;
    const auto line = [&](const QJsonObject &object) {
        out << (first ? "\n" : ",\n") << compact(object);
        first = false;
    };
    forEachRow(
        document, [&](const Trainer &trainer) { line(trainerJson(document, trainer, true)); },
        [&](const Lost &lost) {
            QJsonObject object;
            object.insert("class", QString::fromStdString(document.className(lost.row)));
            object.insert("index", QString::fromStdString(indexText(lost.first)));
            if (lost.last != lost.first)
                object.insert("lastIndex", QString::fromStdString(indexText(lost.last)));
            object.insert("offset", QLatin1Char('$') + QString::fromStdString(offsetText(lost.offset)));
            object.insert("reason", QString::fromStdString(lost.reason));
            line(object);
        });
    out << "\n]}\n";
}

} // namespace corvelle::cli
