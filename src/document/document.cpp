// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/document.h"

#include "game/locations.h"
#include "game/picturefacts.h"
#include "game/release.h"
#include "game/species.h"
#include "layout/classlayout.h"
#include "messages/classtexts.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "offsets/offsetsfile.h"
#include "party/partyedits.h"
#include "rom/romsize.h"

#include <QFileInfo>

#include <algorithm>

namespace corvelle {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The stored view with a change made: what the window shows of it.
PartyView overlaid(const PartyView &stored, const PartyEdit &edit)
{
    PartyView view = stored;
    view.kind = edit.kind;
    const bool emptyRecord = stored.kind == PartyKind::Simple && !stored.level;
    // Per-member records carry no common level, and a simple record stored without a level stays
    // without one even when the edit has one.
    view.level
        = edit.kind == PartyKind::Simple && !emptyRecord ? std::optional<int>(edit.level) : std::nullopt;
    // Returning here keeps the stored view's empty member list instead of rebuilding it.
    if (edit.members.empty() && stored.members.empty())
        return view; // a record shown without members takes only its level
    view.members.clear();
    // Rebuilt entirely from the edit, so added members appear and removed ones vanish. Levels come
    // from each member for per-member records and from the common level otherwise.
    for (std::size_t k = 0; k < edit.members.size(); ++k) {
        const MemberEdit &member = edit.members[k];
        PartyMember shown;
        shown.level = edit.kind == PartyKind::PerMember ? member.level : edit.level;
        // A member with no catalogue position keeps the byte stored at the same index. Past the
        // stored count it keeps PartyMember's default id.
        if (member.position)
            shown.id = species::idOf(*member.position);
        else if (k < stored.members.size())
            shown.id = stored.members[k].id;
        view.members.push_back(shown);
    }
    return view;
}

// Where the editor writes parties and special moves: a backup may differ
// from the ROM as opened there.
std::vector<ByteRange> writableRanges(const Release &release, const RomImage &image)
{
    // The trainer table area, the party records, the unused area, the special-move areas and the
    // class tables make up the writable ranges that DocumentFile is given.
    std::vector<Area> areas { release.tableArea(), release.records, release.unused };
    const std::vector<Area> special = specialMoveAreas(*release.moves);
    areas.insert(areas.end(), special.begin(), special.end());
    const std::vector<Area> classTables = classTableAreas(release, image);
    areas.insert(areas.end(), classTables.begin(), classTables.end());
    std::vector<ByteRange> writable;
    for (const Area &area : areas)
        writable.push_back({ area.begin, area.end });
    return writable;
}

} // namespace

PartyEdit editOf(const PartyView &view)
{
    PartyEdit edit;
    edit.kind = view.kind;
    // A view with no level gives level 0.
    edit.level = view.level.value_or(0);
    for (const PartyMember &member : view.members)
        edit.members.push_back(
            { view.kind == PartyKind::PerMember ? member.level : 0, species::positionOf(member.id) });
    return edit;
}

std::unique_ptr<Document> Document::open(const QString &path, const OpenOptions &options)
{
    // Read before anything is made: a failed open leaves nothing behind.
    RomImage image = loadRom(path);
    const std::optional<RomRelease> release = releaseOf(image);
    // An unrecognised ROM is refused unless the caller asked to open any ROM, as a check does.
    if (!release && !options.anyRom)
        throw EInvalidRom(messages::invalidRom());

    std::unique_ptr<Document> document(new Document);
    Document &d = *document;
    d.image_ = std::move(image);
    // A ROM of no known game (for check) is read as Red and Blue are.
    d.release_ = release ? release->release : &redBlueRelease;
    d.gameName_ = release ? std::string(release->variant->gameName) : std::string();
    // Only a known release has a size to compare against, so only then can the ROM be found cut
    // short.
    d.file_ = DocumentFile(path, d.image_, d.gameName_,
        release ? cutShortOf(d.image_, release->release->romSize) : std::nullopt,
        writableRanges(*d.release_, d.image_));
    d.partyCode_ = findPartyCode(d.image_);

    const bool named = !options.offsetsFile.isEmpty();
    const OffsetsPlaces places = options.places ? *options.places : offsetsPlaces(*d.release_);
    // A named file is used as given; otherwise the release's search places are searched, and an
    // empty result means nothing was found.
    d.offsetsFile_ = named ? options.offsetsFile : findOffsetsFile(places);
    // The name the user knows the file by: as given, or as looked up.
    const std::string shownName = named ? utf8(options.offsetsFile) : std::string(d.release_->offsetsFile);
    try {
        d.fileClasses_ = d.offsetsFile_.isEmpty() ? ClassTable() : loadClassTable(d.offsetsFile_);
        // A non-empty class table means Loaded. A missing path, or a path that is not a file,
        // means Missing. An existing file yielding no classes means Empty. A thrown load error
        // means Invalid, with the table cleared.
        if (!d.fileClasses_.empty()) {
            d.offsetsState_ = OffsetsState::Loaded;
        } else if (d.offsetsFile_.isEmpty() || !QFileInfo(d.offsetsFile_).isFile()) {
            d.offsetsState_ = OffsetsState::Missing;
            std::vector<std::string> searched;
            // The searched folders are listed only when a search actually took place.
            if (!named) {
                for (const QString &folder : searchedFolders(places))
                    searched.push_back(utf8(folder));
            }
            d.offsetsProblem_ = messages::offsetsNotFound(shownName, searched, homepage());
        } else {
            d.offsetsState_ = OffsetsState::Empty;
            d.offsetsProblem_ = messages::offsetsEmpty(utf8(d.offsetsFile_));
        }
    } catch (const Exception &error) {
        d.fileClasses_ = ClassTable();
        d.offsetsState_ = OffsetsState::Invalid;
        d.offsetsProblem_ = messages::failure(error, {});
    }
    if (d.offsetsFile_.isEmpty())
        d.offsetsFile_ = places.working;
    // Must follow the offsets load, because resolve reads fileClasses_.
    d.resolve();
    // Every release has its pictures' facts; nothing is decoded yet.
    d.pictures_ = std::make_unique<PictureCache>(d.image_, *d.release_->pictures);
    d.moves_ = std::make_unique<PartyBuildTables>(d.image_, *d.release_->moves);
    // Taken from moves_, so it must come after moves_ is built.
    d.specialMoves_ = d.moves_->specialMoves();
    d.storedClasses_ = std::make_unique<ClassesRead>(readClasses(d.image_, *d.release_));
    return document;
}

OpenPolicy Document::openPolicy(bool anotherOpen) const
{
    // With offsets loaded there is nothing to report.
    if (offsetsState_ == OffsetsState::Loaded)
        return {};
    // A file the user must mend: the ROM open before stays open, with its changes.
    if (anotherOpen)
        return { OpenPolicy::Previous, messages::lines({ offsetsProblem_, messages::previousStaysOpen() }) };
    if (offsetsState_ == OffsetsState::Invalid)
        return { OpenPolicy::Neither, offsetsProblem_ };
    std::vector<std::string> text { offsetsProblem_ };
    if (offsetsState_ == OffsetsState::Empty)
        text.push_back(messages::offsetsMendAndReopen());
    return { OpenPolicy::Opened, messages::lines(text) };
}

void Document::resolve()
{
    // reads_ depends on classes_, so the two are always recomputed in this order.
    classes_ = classesForRom(image_, fileClasses_, *release_);
    reads_ = gameReadsOf(image_, *release_, partyCode_, classes_);
}

const std::string &Document::className(int row) const
{
    // at() throws for a row outside the class list; classOffset and trainerNumber behave the same
    // way.
    return classes_.classes.names.at(static_cast<std::size_t>(row));
}

std::int32_t Document::classOffset(int row) const
{
    return classes_.classes.classoffset.at(static_cast<std::size_t>(row));
}

std::int32_t Document::trainerNumber(int row) const
{
    return classes_.classes.classnumber.at(static_cast<std::size_t>(row));
}

void Document::withChange(Trainer &found) const
{
    // The edit and view come from the recorded change when there is one, otherwise from the stored
    // record. The changed flag also covers a trainer whose special moves alone changed.
    const PartyView stored = viewParty(image_, found.party);
    const auto change = changed_.find(found.key);
    const bool partyChanged = change != changed_.end();
    found.changed = partyChanged || specialChanged_.count(found.key) > 0;
    found.edit = partyChanged ? change->second : editOf(stored);
    found.view = partyChanged ? overlaid(stored, found.edit) : stored;
    // A non-empty lock for the class row marks the view not writable, which makes editable refuse
    // the trainer.
    if (const std::string lock = reads_.lockOf(found.key.row); !lock.empty())
        markNotWritable(found.view, found.party, lock);
}

std::optional<int> Document::classRow(std::string_view name) const
{
    for (int row = 0; row < classCount(); ++row) {
        // The first row whose name matches wins.
        if (namesMatch(className(row), name))
            return row;
    }
    return std::nullopt;
}

TrainerKey Document::requireParty(std::string_view className, std::int32_t index) const
{
    const std::optional<int> row = classRow(className);
    // Unknown classes and indexes outside 0 to number - 1 throw Exception; a valid index without a
    // party throws ERefusedEdit.
    if (!row)
        throw Exception(messages::noSuchClass(std::string(className)));
    const std::int32_t number = trainerNumber(*row);
    if (index < 0 || index >= number)
        throw Exception(messages::noSuchTrainer(this->className(*row), number, index));
    const TrainerKey key { *row, index };
    if (!trainer(key).found)
        throw ERefusedEdit(noPartyRefusal);
    return key;
}

int Document::trainerCount(int row) const
{
    if (row < 0 || row >= classCount())
        return 0;
    // 64-bit arithmetic keeps offset and size subtraction from overflowing.
    const std::int64_t number = trainerNumber(row);
    const std::int64_t offset = classOffset(row);
    const std::int64_t room = image_.size() - std::max<std::int64_t>(offset, 0);
    if (number < 1)
        return 0;
    // Clamped to the bytes left after the offset, with a floor of 1. For example, number 10 with
    // room 4 gives 4; an offset at or past the end (room 0 or less) gives 1; and a number below 1
    // gives 0.
    return static_cast<int>(std::max<std::int64_t>(1, std::min(number, room)));
}

std::optional<GameClass> Document::gameClass(int row) const
{
    return gameClassOf(classes_.entries, row);
}

SizeChange Document::sizes() const
{
    return sizeChangeOf(classes_.entries, classes_.table);
}

const PictureRead &Document::speciesPicture(std::uint8_t id) const
{
    return pictures_->species(id);
}

const PictureRead &Document::classPicture(int classId, std::int32_t trainerIndex) const
{
    return pictures_->trainer(classId, trainerIndex);
}

const PictureRead &Document::trainerPicture(TrainerKey key) const
{
    // Returned by reference, so the fallback for rows that are not game classes is a static.
    static const PictureRead none { std::nullopt, "the class is not one of the game's", 0, 0 };
    const std::optional<GameClass> trainerClass = gameClass(key.row);
    return trainerClass ? classPicture(trainerClass->classId, key.index) : none;
}

std::optional<ClassProperties> Document::classProperties(int classId) const
{
    // Recorded class changes take precedence over the stored tables; ids outside the stored range
    // give none.
    if (classId < 1 || classId > static_cast<int>(storedClasses_->classes.size()))
        return std::nullopt;
    if (const auto change = classesChanged_.find(classId); change != classesChanged_.end())
        return change->second;
    return storedClasses_->classes[std::size_t(classId - 1)];
}

std::string Document::classNameShown(int classId) const
{
    if (isRivalClass(classId))
        return rivalNameShown();
    const std::optional<ClassProperties> properties = classProperties(classId);
    return properties ? decodeText(properties->name) : std::string();
}

std::string Document::classListName(int row) const
{
    const std::optional<int> id = classIdOf(row);
    // Rows with no game class, the rival's classes and classes without properties keep the row
    // name.
    if (!id || isRivalClass(*id) || !classProperties(*id))
        return className(row);
    const std::string name = classNameShown(*id);
    // A name still equal to the release's own name is not shown as renamed.
    if (name == releaseClassNames[std::size_t(*id - 1)])
        return className(row);
    return messages::renamedClass(name, className(row));
}

std::string Document::aiSummaryOf(int row) const
{
    const std::optional<int> id = classIdOf(row);
    const std::optional<ClassProperties> properties = id ? classProperties(*id) : std::nullopt;
    return properties ? messages::aiSummary(*release_, properties->ai) : std::string();
}

std::optional<int> Document::classIdOf(int row) const
{
    const std::optional<GameClass> found = gameClass(row);
    return found ? std::optional<int>(found->classId) : std::nullopt;
}

int Document::requireGameClass(std::string_view name) const
{
    // The document's class rows are checked first, then the release's class facts by id. The fact
    // lookup dereferences classFact for every id from 1 to trainerClassCount.
    if (const std::optional<int> row = classRow(name); row && classIdOf(*row))
        return *classIdOf(*row);
    for (int id = 1; id <= trainerClassCount; ++id) {
        if (namesMatch(std::string(release_->classFact(id)->name), name))
            return id;
    }
    throw Exception(messages::noSuchClass(std::string(name)));
}

std::string Document::gameClassName(int classId) const
{
    // A row's name takes precedence over the release fact; the result is empty when neither
    // exists.
    for (int row = 0; row < classCount(); ++row) {
        if (classIdOf(row) == classId)
            return className(row);
    }
    const ClassFact *fact = release_->classFact(classId);
    return fact ? std::string(fact->name) : std::string();
}

std::vector<std::pair<TrainerKey, int>> Document::classPrizes(int classId) const
{
    std::vector<std::pair<TrainerKey, int>> prizes;
    for (int row = 0; row < classCount(); ++row) {
        if (classIdOf(row) != classId)
            continue;
        // Visits every found party in each row mapped to the class, changes included.
        walk(row, [&](const Trainer &shown) {
            if (const std::optional<int> paid = prize(shown))
                prizes.emplace_back(shown.key, *paid);
        });
    }
    return prizes;
}

std::vector<std::string> Document::prizeWarnings(int classId, std::optional<int> multiplier) const
{
    const std::optional<ClassProperties> now = classProperties(classId);
    // Without a multiplier given, the class's current one is checked. A class with neither yields
    // no warnings.
    if (!multiplier)
        multiplier = now ? now->multiplier : std::nullopt;
    std::vector<std::string> warnings;
    if (!multiplier)
        return warnings;
    for (int row = 0; row < classCount(); ++row) {
        if (classIdOf(row) != classId)
            continue;
        walk(row, [&](const Trainer &shown) {
            if (shown.view.members.empty())
                return;
            // The last member's level decides the prize, so this is the one level checked.
            const int level = shown.view.members.back().level;
            if (prizeFor(*multiplier, level) > maxPrize)
                warnings.push_back(prizeOverflow(trainerName(shown.key), *multiplier, level));
        });
    }
    return warnings;
}

std::optional<int> Document::prize(TrainerKey key) const
{
    return prize(trainer(key));
}

std::optional<int> Document::prize(const Trainer &shown) const
{
    const std::optional<GameClass> trainerClass = gameClass(shown.key.row);
    if (!trainerClass || !shown.found || shown.view.members.empty())
        return std::nullopt;
    const int lastLevel = shown.view.members.back().level;
    // With class properties known, the prize comes from the current (possibly edited) multiplier,
    // and a class without one pays nothing shown. Only when properties are missing is the prize
    // read from the image.
    if (const std::optional<ClassProperties> properties = classProperties(trainerClass->classId))
        return properties->multiplier ? std::optional<int>(prizeFor(*properties->multiplier, lastLevel))
                                      : std::nullopt;
    return prizeMoney(image_, *release_->pictures, trainerClass->classId, lastLevel);
}

BuiltParty Document::builtParty(TrainerKey key) const
{
    return builtPartyOf(trainer(key));
}

PartyOwner Document::ownerOf(const Trainer &trainer) const
{
    const std::optional<GameClass> trainerClass = gameClass(trainer.key.row);
    return { trainerClass ? trainerClass->classId : 0, trainer.key.index,
        trainer.view.kind == PartyKind::PerMember, className(trainer.key.row), trainerName(trainer.key) };
}

BuiltParty Document::builtPartyOf(const Trainer &trainer) const
{
    // A party that was not found builds to an empty result.
    if (!trainer.found)
        return {};
    std::vector<SpeciesAtLevel> members;
    members.reserve(trainer.view.members.size());
    for (const PartyMember &member : trainer.view.members)
        members.push_back({ member.id, member.level });
    return moves_->party(members, ownerOf(trainer), specialMoves_);
}

BuiltMember Document::builtMember(std::uint8_t species, int level) const
{
    return moves_->member(species, level);
}

const MoveNames &Document::moveNames() const
{
    return moves_->names();
}

const SpecialMoves &Document::storedSpecialMoves() const
{
    return moves_->specialMoves();
}

std::vector<TrainerKey> Document::changedTrainers() const
{
    // The set removes duplicates and sorts the keys, so a trainer changed in several ways is
    // listed once.
    std::set<TrainerKey> keys = specialChanged_;
    for (const auto &change : changed_)
        keys.insert(change.first);
    std::vector<TrainerKey> ofClasses;
    // Every trainer of a changed class counts as changed, because its prize or AI may differ.
    for (const auto &change : classesChanged_)
        addTrainersOf(ofClasses, change.first, std::nullopt);
    keys.insert(ofClasses.begin(), ofClasses.end());
    return { keys.begin(), keys.end() };
}

Trainer Document::trainer(TrainerKey key) const
{
    Trainer trainer;
    trainer.key = key;
    // A key outside the classes, or with a negative index, returns not found without reading the
    // image.
    if (key.row < 0 || key.row >= classCount() || key.index < 0)
        return trainer;
    trainer.party.partyindex = key.index;
    trainer.found = findParty(image_, classOffset(key.row), trainer.party);
    if (!trainer.found)
        return trainer;
    withChange(trainer);
    return trainer;
}

Trainer Document::trainer(TrainerKey key, const PartyEdit &asIf) const
{
    Trainer found = trainer(key);
    if (found.found) {
        found.edit = asIf;
        // The view overlays asIf on the stored record, not on any recorded change. The changed
        // flag still reflects the recorded state.
        found.view = overlaid(viewParty(image_, found.party), asIf);
    }
    return found;
}

ClassWalk Document::walk(int row, const std::function<void(const Trainer &)> &visit) const
{
    // Each party walkClass finds is presented as a found Trainer with its recorded change
    // overlaid.
    return walkClass(image_, classOffset(row), trainerNumber(row), [&](const Party &party) {
        Trainer found;
        found.key = { row, party.partyindex };
        found.found = true;
        found.party = party;
        withChange(found);
        visit(found);
    });
}

std::string Document::trainerName(TrainerKey key) const
{
    return messages::trainerName(className(key.row), key.index);
}

std::optional<std::string_view> Document::location(TrainerKey key) const
{
    const std::optional<GameClass> trainerClass = gameClass(key.row);
    return trainerClass ? trainerLocation(*trainerClass, key.index) : std::nullopt;
}

std::optional<int> Document::stage(TrainerKey key) const
{
    const std::optional<GameClass> trainerClass = gameClass(key.row);
    return trainerClass ? trainerStage(*trainerClass, key.index) : std::nullopt;
}

bool Document::classChanged(int row) const
{
    // With keys ordered by row first, the first key at or after (row, 0) belongs to this row
    // whenever any key does.
    const auto first = changed_.lower_bound(TrainerKey { row, 0 });
    const auto special = specialChanged_.lower_bound(TrainerKey { row, 0 });
    return (first != changed_.end() && first->first.row == row)
        || (special != specialChanged_.end() && special->row == row) || classOfRowChanged(row);
}

PartyEdit Document::current(TrainerKey key) const
{
    const auto change = changed_.find(key);
    // The recorded edit when there is one, otherwise the edit derived from the stored record.
    return change != changed_.end() ? change->second : trainer(key).edit;
}

std::optional<Trainer> Document::editable(TrainerKey key) const
{
    Trainer found = trainer(key);
    // A trainer that was not found, or one marked not writable, cannot be edited.
    if (!found.found || !found.view.notWritable.empty())
        return std::nullopt;
    return found;
}

PartyActions Document::actions(TrainerKey key) const
{
    const std::optional<Trainer> shown = editable(key);
    if (!shown)
        return {};
    PartyActions can;
    can.edit = true;
    // Resizing needs a shown member list and a trainer table to lay parties out anew. Adding or
    // removing also needs partyedits to accept the result.
    const bool sizes = !shown->view.members.empty() && this->sizes().table != nullptr;
    can.add = sizes && partyedits::withMemberAdded(shown->edit).has_value();
    can.remove = sizes && partyedits::withLastMemberRemoved(shown->edit).has_value();
    can.changeKind = sizes;
    return can;
}

FileActions Document::fileActions() const
{
    FileActions can;
    const bool classes = offsetsState_ == OffsetsState::Loaded;
    // Saving in place needs loaded offsets and a writable file. Save As also needs loaded offsets
    // but refuses a ROM cut short.
    can.save = classes && !readOnly();
    can.saveAs = classes && !cutShort(); // a ROM cut short is never saved
    can.whyNotSave = readOnly();
    return can;
}

std::optional<int> Document::commonLevel(TrainerKey key) const
{
    // Taken from the current edit, so a recorded change is reflected.
    return partyedits::commonLevel(current(key));
}

} // namespace corvelle
