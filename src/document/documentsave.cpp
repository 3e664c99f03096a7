// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the document: every change checked as the save would refuse it,
// the image with every change made, written in place, to another file, or
// as a patch.
#include "document/document.h"

#include "layout/classlayout.h"

#include "messages/errors.h"
#include "messages/messages.h"
#include "patch/patchfile.h"
#include "rom/checksum.h"
#include "rom/savefile.h"

namespace corvelle {

namespace {

// Puts a newline between lines and none before the first: {"a", "b"} gives "a\nb", and no lines
// give "".
std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

std::vector<std::string> Document::refusals() const
{
    return refusals({ changed_.begin(), changed_.end() });
}

std::vector<std::string> Document::refusals(
    const std::vector<std::pair<TrainerKey, PartyEdit>> &parties) const
{
    std::vector<std::string> refused;
    for (const auto &[key, edit] : parties) {
        if (const std::optional<std::string> why = refusalOf(key, edit))
            refused.push_back(trainerName(key) + ": " + *why);
    }
    return refused;
}

// The checks run in order: a problem reading the ROM refuses every party, then bytes that may not
// be written, then checkChange. A refusal from checkChange becomes text; key.row must index
// classentry, since at() throws on any other row.
std::optional<std::string> Document::refusalOf(TrainerKey key, const PartyEdit &edit) const
{
    if (reads_.rom)
        return reads_.rom;
    if (const Trainer found = trainer(key); found.found && !found.view.notWritable.empty())
        return messages::partyNotWritable(found.view.notWritable);
    try {
        checkChange(image_,
            { trainer(key).party, edit, classes_.classes.classentry.at(static_cast<std::size_t>(key.row)) },
            sizes());
    } catch (const ERefusedEdit &refusal) {
        return refusal.what();
    }
    return std::nullopt;
}

EditedImage Document::editedImage() const
{
    // A problem reading the ROM blocks saving only once something has changed.
    if (reads_.rom && isModified())
        throw ERefusedEdit(*reads_.rom);
    // Every refused party is reported in one message, one line each.
    if (const std::vector<std::string> refused = refusals(); !refused.empty())
        throw ERefusedEdit(joined(refused));
    std::vector<PartyChange> parties;
    for (const auto &[key, edit] : changed_)
        parties.push_back(
            { trainer(key).party, edit, classes_.classes.classentry.at(static_cast<std::size_t>(key.row)) });
    EditedImage edited = corvelle::editedImage(
        image_, parties, sizes(), *release_, specialMovesChanged() ? &specialMoves_ : nullptr);
    // When any class has changed, every class from 1 to trainerClassCount is written, each from
    // classProperties.
    if (!classesChanged_.empty()) {
        std::vector<ClassProperties> classes;
        for (int id = 1; id <= trainerClassCount; ++id)
            classes.push_back(*classProperties(id));
        writeClasses(edited.image, classes, *release_);
    }
    // The checksum is kept after every write to the image.
    keepChecksum(image_, edited.image);
    return edited;
}

SaveResult Document::save(const SaveOptions &options)
{
    if (cutShort())
        throw ERefusedEdit(*cutShort());
    EditedImage edited = editedImage();
    SaveReport report = file_.save(edited.image, options);
    return adoptSaved(std::move(edited), std::move(report));
}

SaveResult Document::saveAs(const QString &path, const SaveOptions &options)
{
    if (cutShort())
        throw ERefusedEdit(*cutShort());
    // Saving as the open file is a plain save, so savedAs stays unset.
    if (file_.isFile(path))
        return save(options);
    // Refuses the target before any image is built.
    file_.checkSaveAsTarget(path);
    EditedImage edited = editedImage();
    SaveReport report = file_.saveAs(path, edited.image, options);
    SaveResult result = adoptSaved(std::move(edited), std::move(report));
    result.savedAs = path;
    return result;
}

// The counts and flags are taken before any state is reset. classesChanged_ is moved out and then
// cleared, since a moved-from map's contents are unspecified.
SaveResult Document::adoptSaved(EditedImage edited, SaveReport report)
{
    SaveResult result;
    result.report = std::move(report);
    const std::vector<TrainerKey> keys = changedTrainers();
    result.trainers = static_cast<int>(keys.size());
    result.relaidOut = edited.table.has_value();
    const bool specialWritten = specialMovesChanged();
    const bool wasModified = isModified();
    const std::map<int, ClassProperties> classesWritten = std::move(classesChanged_);
    classesChanged_.clear();
    image_ = std::move(edited.image);
    // The move tables and class tables are read again from the new image, because the old ones
    // describe the bytes just replaced.
    pictures_->clear(); // they were of the bytes replaced
    moves_ = std::make_unique<PartyBuildTables>(image_, *release_->moves);
    // The classes after a changed one have moved; a special-move table or a
    // class table moved shares the unused space.
    storedClasses_ = std::make_unique<ClassesRead>(readClasses(image_, *release_));
    // resolve runs only when a table may have moved.
    if (result.relaidOut || specialWritten || !classesWritten.empty())
        resolve();
    specialMoves_ = moves_->specialMoves();
    specialChanged_.clear();
    changed_.clear();
    history_.setClean();
    for (const auto &written : classesWritten)
        emit classPropertiesChanged(written.first);
    emit trainersChanged(keys);
    // modifiedChanged is sent only if the document had been modified, once every field is
    // consistent.
    if (wasModified)
        emit modifiedChanged(false);
    emit saved();
    return result;
}

// The patch takes patchSource's bytes to the edited image. Nothing is adopted, so the result still
// reports whether the document is modified.
PatchResult Document::exportPatch(const QString &target) const
{
    const std::optional<PatchFormat> format = patchFormatOfName(target);
    if (!format)
        throw ERefusedEdit(messages::patchNameRefused());
    const EditedImage shown = editedImage();
    const DocumentFile::PatchSource from = file_.patchSource();
    saveFile(target, makePatch(*format, from.bytes, shown.image.bytes()));
    return { from.path, from.asOpened, from.foreign, isModified() };
}

} // namespace corvelle
