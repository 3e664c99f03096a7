// SPDX-License-Identifier: GPL-3.0-or-later

// verify ROM [--json]: every trainer's party built by the game's own code in
// an emulated Game Boy, beside what Corvelle reads; a line per difference.
#include "commandsupport.h"

#include "check/gamecheck.h"
#include "cli.h"
#include "messages/trainerindex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace corvelle::cli {

namespace {

// Any outcome not listed gives an empty string.
QString outcomeName(check::CallOutcome outcome)
{
    switch (outcome) {
    case check::CallOutcome::Built:
        return QStringLiteral("built");
    case check::CallOutcome::Hang:
        return QStringLiteral("hang");
    case check::CallOutcome::CountOutside:
        return QStringLiteral("countOutside");
    }
    return {};
}

// Writes one object per trainer, holding its differences and what could not be compared, under a
// root that carries the counts and the summary.
void printJson(const Document &document, const check::CheckReport &report, std::ostream &out)
{
    QJsonArray trainers;
    for (const check::TrainerVerdict &verdict : report.trainers) {
        QJsonArray differences;
        for (const check::PartyDifference &difference : verdict.differences) {
            differences.append(QJsonObject { { "editorSays", QString::fromStdString(difference.editorSays) },
                { "gameBuilt", QString::fromStdString(difference.gameBuilt) } });
        }
        // What Corvelle could not compute, so not compared: "moves", "stats".
        QJsonArray notCompared;
        if (verdict.notCompared.moves)
            notCompared.append(QStringLiteral("moves"));
        if (verdict.notCompared.stats)
            notCompared.append(QStringLiteral("stats"));
        QJsonObject result {
            { "class", QString::fromStdString(document.className(verdict.key.row)) },
            { "index", QString::fromStdString(indexText(verdict.key.index)) },
            { "outcome", outcomeName(verdict.outcome) },
            { "agrees", verdict.agrees() },
            { "differences", differences },
            { "notCompared", notCompared },
        };
        // The reason is present only when something was not compared.
        if (verdict.notCompared.any())
            result.insert(QStringLiteral("notComparedWhy"), QString::fromStdString(verdict.notCompared.why));
        trainers.append(result);
    }
    const QJsonObject root {
        { "rom", document.path() },
        { "game", QString::fromStdString(document.gameName()) },
        { "trainers", static_cast<qint64>(report.total) },
        { "agree", static_cast<qint64>(report.agreeing()) },
        { "inPart", static_cast<qint64>(report.inPart()) },
        { "summary", QString::fromStdString(report.summary()) },
        { "results", trainers },
    };
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace

// Plans a check over the document and runs it, then prints either JSON or one text line per
// difference and per trainer compared in part.
int runVerify(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    const check::CheckReport report = check::runCheck(check::planCheck(*document));
    if (line.has("json")) {
        printJson(*document, report, out);
    } else {
        for (const check::TrainerVerdict &verdict : report.trainers) {
            for (const check::PartyDifference &difference : verdict.differences)
                out << difference.sentence() << '\n';
            // A trainer compared only in part gets a line saying what was left out.
            if (verdict.inPart())
                out << verdict.notCompared.sentence(verdict.trainer) << '\n';
        }
        out << report.summary() << '\n';
    }
    // A trainer compared in part is not known to agree.
    return report.agreeing() == report.total ? exitOk : exitFailed;
}

} // namespace corvelle::cli
