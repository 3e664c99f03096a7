// SPDX-License-Identifier: GPL-3.0-or-later

// hints ROM [--json]: where the parties break the game's own logic, a line
// each; exit 1 with any, so that scripts can gate on them.
#include "commandsupport.h"

#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "cli.h"
#include "messages/trainerindex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace corvelle::cli {

namespace {

// Passes the byte count along with the data, so the conversion takes exactly the string's bytes
// rather than reading up to a terminating zero.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A string_view need not end in a zero byte, so its size has to be passed for the conversion to
// stop at the view's end.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Writes one indented JSON object holding the ROM's path, the game's name, the summary line and a
// "hints" array. Each entry takes its class name from the row in the hint's key and its level and
// rule as names. The "member" key appears only for hints about a single member, so a reader must
// treat its absence as meaning the whole party.
void printJson(
    const Document &document, const std::vector<Hint> &hints, const std::string &summary, std::ostream &out)
{
    QJsonArray list;
    for (const Hint &hint : hints) {
        QJsonObject entry { { "class", fromUtf8(document.className(hint.key.row)) },
            { "index", QString::fromStdString(indexText(hint.key.index)) },
            { "level", fromView(levelName(hint.level)) }, { "rule", fromView(ruleName(hint.rule)) },
            { "text", fromUtf8(hint.text) } };
        // Members count from 1, as the window lists them.
        if (hint.member >= 0)
            entry.insert("member", hint.member + 1);
        list.append(entry);
    }
    const QJsonObject root { { "rom", document.path() }, { "game", fromUtf8(document.gameName()) },
        { "hints", list }, { "summary", fromUtf8(summary) } };
    out << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace

int runHints(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    const std::vector<Hint> hints = allHints(hintSceneOf(*document));
    // Every hint that is not a warning counts in the second figure: five hints with two warnings
    // give hintCount(2, 3).
    const auto warnings = std::size_t(std::count_if(
        hints.begin(), hints.end(), [](const Hint &h) { return h.level == HintLevel::Warning; }));
    const std::string summary = hinttexts::hintCount(warnings, hints.size() - warnings);
    if (line.has("json")) {
        printJson(*document, hints, summary, out);
    } else {
        // One tab-separated line per hint: trainer, member from 1 or "-" when the hint is about no
        // single member, level, rule and text. The summary comes last.
        for (const Hint &hint : hints)
            out << document->trainerName(hint.key) << '\t'
                << (hint.member >= 0 ? std::to_string(hint.member + 1) : "-") << '\t' << levelName(hint.level)
                << '\t' << ruleName(hint.rule) << '\t' << hint.text << '\n';
        out << summary << '\n';
    }
    // Any hint fails the run, even when none of them is a warning, so a script sees a non-zero
    // code whenever the text lists something.
    return hints.empty() ? exitOk : exitFailed;
}

} // namespace corvelle::cli
