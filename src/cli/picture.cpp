// SPDX-License-Identifier: GPL-3.0-or-later

// picture ROM (SPECIES | --trainer CLASS) -o FILE.png, picture ROM --all
// -o DIR: the Pokémon and trainer pictures of a ROM, as 56×56 frames in
// four greys.
#include "commandsupport.h"

#include "cli.h"
#include "game/release.h"
#include "game/species.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "offsets/offsetsfile.h"
#include "render/pictureimage.h"

#include <QDir>

#include <cstdio>
#include <ostream>

namespace corvelle::cli {

namespace {

std::string numbered(int number, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, number);
    return text;
}

QString fileName(int number, int digits)
{
    return QString::fromStdString(numbered(number, digits)) + QStringLiteral(".png");
}

// "Pikachu (025)" and "Rocket (class 30)": how a failed picture is named.
std::string speciesWhat(int position)
{
    return std::string(species::nameOf(position)) + " (" + numbered(position, 3) + ")";
}

std::string classWhat(const Release &release, int classId)
{
    const ClassFact *fact = release.classFact(classId);
    return std::string(fact ? fact->name : std::string_view("Class")) + " (class " + std::to_string(classId)
        + ")";
}

// A species by its name in any letter case, or by its Pokédex number.
int speciesPosition(const CommandLine &line, const QString &text)
{
    bool number = false;
    const int dex = text.toInt(&number);
    if (number && dex >= 1 && dex < species::count)
        return dex;
    if (const std::optional<int> position = species::positionOfName(text.trimmed().toStdString()))
        return *position;
    throw line.usage("unknown species \"" + text.toStdString() + "\"");
}

// A class by its name in the game (as offsets.ini lookups match names), or
// by its number in the game's trainer table.
int classId(const CommandLine &line, const Release &release, const QString &text)
{
    bool number = false;
    const int id = text.toInt(&number);
    if (number && release.classFact(id))
        return id;
    const std::string name = text.trimmed().toStdString();
    for (int c = 1; c <= trainerClassCount; ++c) {
        if (namesMatch(release.classFact(c)->name, name))
            return c;
    }
    throw line.usage("unknown trainer class \"" + text.toStdString() + "\"");
}

void savePicture(const PictureRead &read, const std::string &what, const QString &path)
{
    if (!read.picture)
        throw Exception(messages::pictureFailed(what, read.problem));
    savePng(pictureImage(*read.picture, Palette::Greys), path);
}

// Every Pokémon by Pokédex number, every class by table order.
int allPictures(const Document &document, const QString &folder, std::ostream &err)
{
    const QString pokemon = QDir(folder).filePath(QStringLiteral("pokemon"));
    const QString trainers = QDir(folder).filePath(QStringLiteral("trainers"));
    for (const QString &path : { pokemon, trainers }) {
        if (!QDir().mkpath(path))
            throw EFCreateError(path.toStdString());
    }
    int failed = 0;
    const auto write = [&](const PictureRead &read, const std::string &what, const QString &path) {
        if (read.picture) {
            savePng(pictureImage(*read.picture, Palette::Greys), path);
            return;
        }
        err << messages::pictureFailed(what, read.problem) << '\n';
        ++failed;
    };
    for (int dex = 1; dex < species::count; ++dex)
        write(document.speciesPicture(species::idOf(dex)), speciesWhat(dex),
            QDir(pokemon).filePath(fileName(dex, 3)));
    for (int c = 1; c <= trainerClassCount; ++c)
        write(document.classPicture(c), classWhat(document.release(), c),
            QDir(trainers).filePath(fileName(c, 2)));
    if (failed > 0)
        err << messages::picturesNotDecoded(failed) << '\n';
    return failed > 0 ? exitFailed : exitOk;
}

} // namespace

int runPicture(const CommandLine &line, std::ostream &, std::ostream &err)
{
    // The pictures are the game's: no offsets file is needed to find them.
    OpenOptions options;
    options.offsetsFile = line.ini;
    const std::unique_ptr<Document> document = Document::open(line.operands.at(0), options);
    const QString output = *line.value("o");
    if (line.has("all"))
        return allPictures(*document, output, err);
    if (const std::optional<QString> trainer = line.value("trainer")) {
        const int id = classId(line, document->release(), *trainer);
        savePicture(document->classPicture(id), classWhat(document->release(), id), output);
        return exitOk;
    }
    const int position = speciesPosition(line, line.operands.at(1));
    savePicture(document->speciesPicture(species::idOf(position)), speciesWhat(position), output);
    return exitOk;
}

} // namespace corvelle::cli
