// SPDX-License-Identifier: GPL-3.0-or-later

// dump ROM [--json] [--moves]: every trainer of every class with the party
// the window would show for it; with --moves, each member's moves and stats
// as the game builds them.
#include "commandsupport.h"

#include "cli.h"
#include "document/trainerjson.h"
#include "game/species.h"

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
        lost({ row, walk.found, document.trainerNumber(row) - 1, walk.lost.partyoffset, walk.whyLost });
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

// "$39D99". Appended, not added to a literal, which GCC 12 warns of
// without cause.
std::string offsetCell(std::int32_t offset)
{
    return std::string("$").append(offsetText(offset));
}

// dump's columns, in order: what each says of a trainer with a party, and
// of the trainers the ROM ends before ("-" where it gives nothing).
struct Column {
    std::string (*found)(const Document &document, const Trainer &trainer);
    std::string (*lost)(const Document &document, const Lost &lost) = nullptr;
};

const Column columns[] = {
    {
        [](const Document &d, const Trainer &t) { return d.className(t.key.row); },
        [](const Document &d, const Lost &l) { return d.className(l.row); },
    },
    {
        [](const Document &, const Trainer &t) { return indexText(t.key.index); },
        [](const Document &, const Lost &l) { return indexes(l); },
    },
    {
        [](const Document &, const Trainer &t) { return offsetCell(t.party.partyoffset); },
        [](const Document &, const Lost &l) { return offsetCell(l.offset); },
    },
    {
        [](const Document &, const Trainer &t) {
            return std::string(t.view.kind == PartyKind::PerMember ? "per-member" : "simple");
        },
        [](const Document &, const Lost &l) { return "no party: " + l.reason; },
    },
    { [](const Document &, const Trainer &t) {
        return t.view.level ? std::to_string(*t.view.level) : std::string("-");
    } },
    { [](const Document &, const Trainer &t) { return membersText(t.view); } },
    { [](const Document &d, const Trainer &t) { return std::string(d.location(t.key).value_or("-")); } },
};

void dumpText(const Document &document, bool moves, std::ostream &out)
{
    const auto line = [&](const auto &cell) {
        for (std::size_t k = 0; k < std::size(columns); ++k)
            out << (k == 0 ? "" : "\t") << cell(columns[k]);
        out << '\n';
    };
    forEachRow(
        document,
        [&](const Trainer &t) {
            line([&](const Column &c) { return c.found(document, t); });
            if (!moves)
                return;
            // Each member on a line of its own, below its trainer's.
            for (const BuiltMember &member : document.builtPartyOf(t).members)
                out << '\t' << builtMemberText(document, member) << '\n';
        },
        [&](const Lost &l) {
            line([&](const Column &c) { return c.lost ? c.lost(document, l) : std::string("-"); });
        });
}

// The same as JSON, in the form export writes, with each record's offset; a
// trainer without a party gives the reason.
void dumpJson(const Document &document, bool moves, std::ostream &out)
{
    TrainerListWriter list(out,
        QJsonObject { { "rom", document.path() }, { "game", QString::fromStdString(document.gameName()) } });
    forEachRow(
        document,
        [&](const Trainer &trainer) {
            list.add(trainerJson(
                document, trainer, true, moves ? TrainerJsonMoves::Members : TrainerJsonMoves::Special));
        },
        [&](const Lost &lost) {
            QJsonObject object;
            object.insert("class", QString::fromStdString(document.className(lost.row)));
            object.insert("index", QString::fromStdString(indexText(lost.first)));
            if (lost.last != lost.first)
                object.insert("lastIndex", QString::fromStdString(indexText(lost.last)));
            object.insert("offset", QLatin1Char('$') + QString::fromStdString(offsetText(lost.offset)));
            object.insert("reason", QString::fromStdString(lost.reason));
            list.add(object);
        });
    list.finish();
}

} // namespace

int runDump(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    if (line.has("json"))
        dumpJson(*document, line.has("moves"), out);
    else
        dumpText(*document, line.has("moves"), out);
    return exitOk;
}

} // namespace corvelle::cli
