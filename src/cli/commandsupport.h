// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"
#include "document/document.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// What the commands' bodies share: opening the ROM named first, saving it,
// telling refusals, and reading numbers given on the command line.
namespace corvelle::cli {

// The ROM of the first operand with the classes of the offsets file the
// user named, or of the one the window would find for it. Throws Exception
// where the offsets file gives no class; anyRom: also a ROM of no game
// Corvelle knows.
std::unique_ptr<Document> openRom(const CommandLine &line, bool anyRom = false);

// Saves every change of the document, with a backup unless --no-backup,
// never over a file another program changed.
SaveResult saveDocument(Document &document, const CommandLine &line);
// That it was saved, and of a backup that is not this ROM's.
void printSaved(const SaveResult &result, std::ostream &out);

// Each refusal, then that nothing was written: the exit code.
int refused(const std::vector<std::string> &refusals, std::ostream &err);

// Many parties changed in one step of the document's history and saved in
// one save, or with --dry-run only made into the image (whether they fit
// is known then): each refusal, or each party before and after, the
// summary, and that nothing was written or what was saved. The exit code.
int saveChanges(Document &document, const CommandLine &line,
    const std::vector<std::pair<TrainerKey, PartyEdit>> &parties, const std::string &text,
    const std::string &summary, std::ostream &out, std::ostream &err);

// The trainer index operand at `at`, in hex; throws UsageError.
std::int32_t indexOperand(const CommandLine &line, qsizetype at);
// A member as the game builds it, tab-separated: "Onix Lv14", its moves
// ("Tackle, Screech, ★Bide", a special move starred, empty slots left out,
// or why they are unknown), its stats ("HP 36 Atk 20 Def 52 Spd 26 Spc 15").
std::string builtMemberText(const Document &document, const BuiltMember &member);

// A whole number from least to most; throws UsageError naming `what` and the range.
int wholeNumber(const CommandLine &line, const QString &text, int least, int most, const std::string &what);

} // namespace corvelle::cli
