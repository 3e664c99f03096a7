// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandsupport.h"

#include "command.h"

#include "cli.h"
#include "document/reports.h"
#include "document/trainerjson.h"
#include "game/species.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "messages/trainerindex.h"
#include "rom/backup.h"

#include <QRegularExpression>

#include <ostream>

namespace corvelle::cli {

// Operand 0 names the ROM, and the checks below run in a fixed order: the offsets, then a short
// ROM, then locked parties. Whichever fails first is the error the user sees.
std::unique_ptr<Document> openRom(const CommandLine &line, bool anyRom)
{
    OpenOptions options;
    options.offsetsFile = line.ini;
    options.anyRom = anyRom;
    std::unique_ptr<Document> document = Document::open(line.operands.at(0), options);
    // check tells what it can of a ROM of no known game or one cut short.
    const bool checked = anyRom && document->gameName().empty();
    // The offsets problem is waived only when anyRom is set and no game was recognised. A known
    // game with bad offsets still throws here, even with anyRom.
    if (document->offsetsState() != OffsetsState::Loaded && !checked)
        throw Exception(document->offsetsProblem());
    if (document->cutShort() && !anyRom)
        throw Exception(*document->cutShort());
    // A command that writes parties writes none where the game does not read them.
    if (line.command->editsParties && document->partiesLocked())
        throw ERefusedEdit(*document->partiesLocked());
    // The document is checked before any caller touches it. A party-editing command never gets a
    // document whose parties are locked.
    return document;
}

SaveResult saveDocument(Document &document, const CommandLine &line)
{
    // A file changed since it was read is refused: there is nobody to ask.
    SaveOptions options;
    // A backup is made unless --no-backup was given. Whether the save then goes ahead when the
    // backup fails is up to Document::save.
    options.backup = !line.has("no-backup");
    return document.save(options);
}

void printSaved(const SaveResult &result, std::ostream &out)
{
    out << savedReport(result) << '\n';
}

// Every refusal goes to err, one per line, and then the count line. It always returns exitFailed,
// so callers can return its result directly.
int refused(const std::vector<std::string> &refusals, std::ostream &err)
{
    for (const std::string &refusal : refusals)
        err << refusal << '\n';
    err << messages::refusalCount(refusals.size()) << '\n';
    return exitFailed;
}

int saveChanges(Document &document, const CommandLine &line,
    const std::vector<std::pair<TrainerKey, PartyEdit>> &parties, const std::string &text,
    const std::string &summary, std::ostream &out, std::ostream &err)
{
    // Refusals are gathered before anything changes, so a refused batch leaves the document
    // untouched and nothing is written.
    if (const std::vector<std::string> refusals = document.refusals(parties); !refusals.empty())
        return refused(refusals, err);
    const auto partyNow
        = [&](TrainerKey key) { return partyText(trainerJson(document, document.trainer(key))); };
    // before is filled in the same order as parties, so before[k] and parties[k] describe the same
    // trainer when the listing is printed below.
    std::vector<std::string> before;
    for (const auto &[key, edit] : parties)
        before.push_back(partyNow(key));
    // All edits go into one change of the document with the label text, so the whole batch is
    // saved or undone together.
    document.changeParties(parties, text);
    const bool dryRun = line.has("dry-run");
    SaveResult saved;
    try {
        // A dry run still builds the edited image. That step is where a layout that no longer fits
        // throws ERefusedEdit, so --dry-run reports the same refusals a real save would. The image
        // itself is discarded.
        if (dryRun)
            document.editedImage();
        else
            saved = saveDocument(document, line);
    } catch (const ERefusedEdit &refusal) {
        // A refusal caught here comes after changeParties, so the document holds the changes but
        // no file was written.
        return refused({ refusal.what() }, err);
    }
    // The listing is printed only once the save or image build has succeeded, so a refused batch
    // prints no before-and-after lines.
    for (std::size_t k = 0; k < parties.size(); ++k) {
        const TrainerKey key = parties[k].first;
        out << messages::partyChange(document.trainerName(key), before[k], partyNow(key)) << '\n';
    }
    out << summary << '\n';
    if (dryRun)
        out << messages::nothingWritten() << '\n';
    else
        printSaved(saved, out);
    return exitOk;
}

std::int32_t indexOperand(const CommandLine &line, qsizetype at)
{
    // parseIndex reads hex, so "0A" gives 10. Anything it cannot read becomes a usage error rather
    // than index 0.
    if (const std::optional<std::int32_t> index = parseIndex(line.operands.at(at).toStdString()))
        return *index;
    throw line.usage("INDEX must be a trainer index in hex, as the window lists it (00, 0A, 100)");
}

std::string builtMemberText(const Document &document, const BuiltMember &member)
{
    // The three parts are separated by tabs, matching the --moves lines that dump prints after a
    // leading tab.
    std::string text = species::labelOf(member.species) + " Lv" + std::to_string(member.level) + "\t";
    if (member.moves) {
        std::string moves;
        for (const MoveSlot &slot : *member.moves) {
            // Move 0 marks an empty slot and is skipped. The comma is added only between written
            // names, so [Tackle, 0, Bide] gives "Tackle, Bide".
            if (slot.move == 0)
                continue;
            moves += (moves.empty() ? "" : ", ") + (slot.special.empty() ? "" : messages::specialMoveMark())
                + document.moveNames().labelOf(slot.move);
        }
        text += moves;
    } else {
        // When the moves cannot be computed, the reason is shown first. Each special move is then
        // named by its slot: index s = 2 is given ordinal 3, i.e. the third slot.
        text += messages::movesUnknown() + ": " + member.movesProblem;
        // The special moves the game writes all the same.
        for (std::size_t s = 0; s < member.special.size(); ++s) {
            if (!member.special[s].special.empty())
                text += "; " + messages::specialMoveMark()
                    + document.moveNames().labelOf(member.special[s].move) + " in the "
                    + messages::ordinal(int(s) + 1) + " slot";
        }
    }
    text += "\t";
    if (const std::optional<Stats> &stats = member.stats) {
        text += "HP " + std::to_string(stats->hp) + " Atk " + std::to_string(stats->attack) + " Def "
            + std::to_string(stats->defense) + " Spd " + std::to_string(stats->speed) + " Spc "
            + std::to_string(stats->special);
    } else {
        text += messages::statsUnknown() + ": " + member.statsProblem;
    }
    return text;
}

int wholeNumber(const CommandLine &line, const QString &text, int least, int most, const std::string &what)
{
    // At most six digits and an optional sign fit in an int, so toInt cannot overflow. Text that
    // does not match, including empty text, becomes least - 1 and fails the range check below.
    // Example: "abc" with least 1 gives 0, which is a usage error; "1200" with most 10000 is
    // returned as is.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,6}$"));
    const int value = whole.match(text).hasMatch() ? text.toInt() : least - 1;
    if (value < least || value > most)
        throw line.usage(
            what + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return value;
}

} // namespace corvelle::cli
