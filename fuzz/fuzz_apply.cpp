// SPDX-License-Identifier: GPL-3.0-or-later

// apply's reading of a trainer file, special moves included, on random
// text: the document of a synthetic Red or Yellow ROM (tests/gamefacts with
// the shipped offsets files) takes the file all or nothing. A file that is
// no trainer list is refused as such; refusals leave the document as it
// was; changes are one step, which undo takes back whole; what was applied
// is what the document then holds, so the same file applied again changes
// nothing; and the image made of it either is refused or reads back the
// game's way (editedImage's own check).
//
// Input: a byte whose bit 0 picks Yellow, then the file.

#include "finding.h"

#include "document/document.h"
#include "document/trainerjson.h"
#include "gamefacts/gamefactsrom.h"
#include "messages/errors.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("apply", what);
}

std::unique_ptr<Document> openGame(const QTemporaryDir &dir, const gamefacts::Game &game, const char *offsets)
{
    const QString path = dir.filePath(QString::fromLatin1(game.name) + ".gb");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gamefacts::build(game).bytes) < 0)
        fail("the ROM could not be written");
    file.close();
    OpenOptions options;
    options.offsetsFile = QStringLiteral(CORVELLE_SOURCE_DIR "/") + QLatin1String(offsets);
    std::unique_ptr<Document> document = Document::open(path, options);
    if (document->classCount() == 0)
        fail("the offsets file gives no class");
    return document;
}

Document &documentOf(bool yellow)
{
    static QTemporaryDir dir;
    static const std::unique_ptr<Document> red = openGame(dir, gamefacts::red, "offsets.ini");
    static const std::unique_ptr<Document> yellowDocument
        = openGame(dir, gamefacts::yellow, "offsets-yellow.ini");
    return yellow ? *yellowDocument : *red;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    Document &document = documentOf(data[0] & 1);
    const QByteArray json(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const std::size_t steps = document.history().index();

    Applied applied;
    try {
        applied = applyTrainers(document, json);
    } catch (const Exception &) {
        if (document.isModified() || document.history().index() != steps)
            fail("a file that is no trainer list changed the document");
        return 0;
    }
    if (!applied.refusals.empty()) {
        if (document.isModified() || document.history().index() != steps)
            fail("a refused file changed the document");
        return 0;
    }
    if (!document.isModified()) {
        if (!applied.changes.empty())
            fail("changes were told, but the document did not change");
        if (document.history().index() != steps)
            fail("a file that changed nothing took a step");
        return 0;
    }
    if (applied.changes.empty())
        fail("the document changed, but no change was told");
    if (document.history().index() != steps + 1)
        fail("the changes took other than one step");

    const Applied again = applyTrainers(document, json);
    if (!again.changes.empty() || !again.refusals.empty())
        fail("the same file applied again changed something");
    try {
        (void)document.editedImage();
    } catch (const ERefusedEdit &) {
        // Parties that do not fit together, or a table with no room: refused as a save would.
    }

    document.undo();
    if (document.isModified() || document.specialMoves() != document.storedSpecialMoves())
        fail("undo did not take the changes back");
    return 0;
}
