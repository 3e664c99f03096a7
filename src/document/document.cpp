// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/document.h"

#include "game/locations.h"
#include "game/picturefacts.h"
#include "game/release.h"
#include "game/species.h"
#include "layout/classlayout.h"
#include "layout/specialmovelayout.h"
#include "messages/classtexts.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "offsets/offsetsfile.h"
#include "party/partyedits.h"
#include "rom/backup.h"
#include "rom/checksum.h"
#include "rom/romsize.h"
#include "rom/savefile.h"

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
    view.level
        = edit.kind == PartyKind::Simple && !emptyRecord ? std::optional<int>(edit.level) : std::nullopt;
    if (edit.members.empty() && stored.members.empty())
        return view; // a record shown without members takes only its level
    view.members.clear();
    for (std::size_t k = 0; k < edit.members.size(); ++k) {
        const MemberEdit &member = edit.members[k];
        PartyMember shown;
        shown.level = edit.kind == PartyKind::PerMember ? member.level : edit.level;
        if (member.position)
            shown.id = species::idOf(*member.position);
        else if (k < stored.members.size())
            shown.id = stored.members[k].id;
        view.members.push_back(shown);
    }
    return view;
}

std::string speciesName(const PartyEdit &edit, const PartyView &view, std::size_t k)
{
    if (k < edit.members.size() && edit.members[k].position)
        return std::string(species::nameOf(*edit.members[k].position));
    return k < view.members.size() ? species::labelOf(view.members[k].id) : std::string();
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

PartyEdit editOf(const PartyView &view)
{
    PartyEdit edit;
    edit.kind = view.kind;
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
    if (!release && !options.anyRom)
        throw EInvalidRom(messages::invalidRom());

    std::unique_ptr<Document> document(new Document);
    Document &d = *document;
    d.image_ = std::move(image);
    d.file_ = romFileOf(path, d.image_);
    d.opened_ = path;
    // A ROM of no known game (for check) is read as Red and Blue are.
    d.release_ = release ? release->release : &redBlueRelease;
    d.gameName_ = release ? std::string(release->variant->gameName) : std::string();
    if (const std::optional<std::int64_t> claimed
        = release ? cutShortOf(d.image_, release->release->romSize) : std::nullopt) {
        d.cutShort_ = messages::romCutShort(utf8(path), d.gameName_, d.image_.size(), *claimed);
        d.cutShortReason_ = messages::cutShortReason(d.image_.size(), *claimed);
    }
    d.checkWritable();
    d.partyCode_ = findPartyCode(d.image_);

    const bool named = !options.offsetsFile.isEmpty();
    const OffsetsPlaces places = options.places ? *options.places : offsetsPlaces(*d.release_);
    d.offsetsFile_ = named ? options.offsetsFile : findOffsetsFile(places);
    // The name the user knows the file by: as given, or as looked up.
    const std::string shownName = named ? utf8(options.offsetsFile) : std::string(d.release_->offsetsFile);
    try {
        d.fileClasses_ = d.offsetsFile_.isEmpty() ? ClassTable() : loadClassTable(d.offsetsFile_);
        if (!d.fileClasses_.empty()) {
            d.offsetsState_ = OffsetsState::Loaded;
        } else if (d.offsetsFile_.isEmpty() || !QFileInfo(d.offsetsFile_).isFile()) {
            d.offsetsState_ = OffsetsState::Missing;
            std::vector<std::string> searched;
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
    d.resolve();
    // Every release has its pictures' facts; nothing is decoded yet.
    d.pictures_ = std::make_unique<PictureCache>(d.image_, *d.release_->pictures);
    d.moves_ = std::make_unique<MoveTables>(d.image_, *d.release_->moves);
    d.specialMoves_ = d.moves_->specialMoves();
    d.storedClasses_ = std::make_unique<ClassesRead>(readClasses(d.image_, *d.release_));
    return document;
}

void Document::resolve()
{
    classes_ = classesForRom(image_, fileClasses_, *release_);
    reads_ = gameReadsOf(image_, *release_, partyCode_, classes_);
}

void Document::checkWritable()
{
    readOnlyNotice_.clear();
    readOnly_ = whyNotWritable(file_.path);
    if (cutShort_) {
        readOnly_ = cutShortReason_;
        readOnlyNotice_ = messages::openedCutShort(*cutShort_);
    } else if (readOnly_ && folderLocked(file_.path)) {
        readOnlyNotice_ = messages::openedInReadOnlyFolder(
            utf8(QFileInfo(file_.path).absolutePath()), utf8(file_.path), *readOnly_);
        readOnly_ = messages::folderReadOnly(*readOnly_);
    } else if (readOnly_) {
        readOnlyNotice_ = messages::openedReadOnly(utf8(file_.path), *readOnly_);
    }
}

BackupCheck Document::backupCheck() const
{
    // Where the editor writes parties and special moves: a backup may
    // differ from the ROM as opened there.
    std::vector<Area> areas { release_->tableArea(), release_->records, release_->unused };
    const std::vector<Area> special = specialMoveAreas(*release_->moves);
    areas.insert(areas.end(), special.begin(), special.end());
    const std::vector<Area> classTables = classTableAreas(*release_, file_.untouched);
    areas.insert(areas.end(), classTables.begin(), classTables.end());
    std::vector<ByteRange> writable;
    for (const Area &area : areas)
        writable.push_back({ area.begin, area.end });
    return [untouched = file_.untouched, writable](const std::vector<std::uint8_t> &backup) {
        return isBackupOf(backup, untouched.bytes(), writable);
    };
}

const std::string &Document::className(int row) const
{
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
    const PartyView stored = viewParty(image_, found.party);
    const auto change = changed_.find(found.key);
    const bool partyChanged = change != changed_.end();
    found.changed = partyChanged || specialChanged_.count(found.key) > 0;
    found.edit = partyChanged ? change->second : editOf(stored);
    found.view = partyChanged ? overlaid(stored, found.edit) : stored;
    if (const std::string lock = reads_.lockOf(found.key.row); !lock.empty())
        markNotWritable(found.view, found.party, lock);
}

std::optional<int> Document::classRow(std::string_view name) const
{
    for (int row = 0; row < classCount(); ++row) {
        if (namesMatch(className(row), name))
            return row;
    }
    return std::nullopt;
}

TrainerKey Document::requireParty(std::string_view className, std::int32_t index) const
{
    const std::optional<int> row = classRow(className);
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
    const std::int64_t number = trainerNumber(row);
    const std::int64_t offset = classOffset(row);
    const std::int64_t room = image_.size() - std::max<std::int64_t>(offset, 0);
    if (number < 1)
        return 0;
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
    static const PictureRead none { std::nullopt, "the class is not one of the game's", 0, 0 };
    const std::optional<GameClass> trainerClass = gameClass(key.row);
    return trainerClass ? classPicture(trainerClass->classId, key.index) : none;
}

std::optional<ClassProperties> Document::classProperties(int classId) const
{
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
    if (!id || isRivalClass(*id) || !classProperties(*id))
        return className(row);
    const std::string name = classNameShown(*id);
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

std::string Document::specialMovesLocked(const Trainer &shown) const
{
    if (!shown.view.notWritable.empty())
        return shown.view.notWritable;
    // Yellow's list is rewritten only where the game keeps it or where a
    // layout moved it: other bytes may be anyone's.
    const auto *listFacts = std::get_if<TrainerMoveFacts>(&release_->moves->specialMoves);
    const auto list = listFacts ? trainerMoveListArea(image_, *listFacts) : std::nullopt;
    if (list && list->begin != listFacts->home.begin && !moveListInUnused(image_, *release_))
        return messages::moveListElsewhere(list->begin);
    return {};
}

SpecialMoveSlot Document::specialMoveSlot(TrainerKey key, int member, int slot) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        return { std::nullopt, false, false, noPartyRefusal, {} };
    const int members = static_cast<int>(shown.view.members.size());
    SpecialMoveSlot rule
        = corvelle::specialMoveSlot(specialMoves_, *release_->moves, ownerOf(shown), members, member, slot);
    if (std::string locked = specialMovesLocked(shown); !locked.empty() && (rule.set || rule.move)) {
        rule.set = false;
        rule.asLearned = !rule.move;
        rule.why = std::move(locked);
    }
    return rule;
}

SpecialMoves Document::withSpecialMove(const SpecialMoves &from, TrainerKey key, int members, int member,
    int slot, std::optional<std::uint8_t> move) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        throw ERefusedEdit(noPartyRefusal);
    if (move && !moveNames().nameOf(*move))
        throw ERefusedEdit(messages::notAMove(*move));
    SpecialMoves changed
        = corvelle::withSpecialMove(from, *release_->moves, ownerOf(shown), members, member, slot, move);
    if (const std::string locked = specialMovesLocked(shown); !locked.empty() && changed != from)
        throw ERefusedEdit(locked);
    return changed;
}

SpecialMoves Document::withSpecialMoves(const SpecialMoves &from, TrainerKey key, int members,
    const std::vector<SpecialMoveRequest> &requests) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        throw ERefusedEdit(noPartyRefusal);
    const PartyOwner owner = ownerOf(shown);
    const auto holds = [&](const SpecialMoves &moves, const SpecialMoveRequest &asked) {
        return corvelle::specialMoveSlot(moves, *release_->moves, owner, members, asked.member, asked.slot)
                   .move
            == asked.move;
    };
    std::vector<SpecialMoves> after; // the moves after each request
    SpecialMoves moves = from;
    for (const SpecialMoveRequest &asked : requests) {
        moves = withSpecialMove(moves, key, members, asked.member, asked.slot, asked.move);
        after.push_back(moves);
    }
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (holds(moves, requests[k]))
            continue;
        // The first later request after which this one no longer holds.
        std::size_t later = k + 1;
        while (later + 1 < requests.size() && holds(after[later], requests[k]))
            ++later;
        const auto text = [&](const SpecialMoveRequest &asked) {
            return messages::specialMoveAsked(asked.move ? moveNames().labelOf(*asked.move) : std::string(),
                asked.slot + 1, asked.member + 1);
        };
        throw ERefusedEdit(messages::specialMovesConflict(text(requests[k]), text(requests[later])));
    }
    return moves;
}

std::optional<std::uint8_t> Document::specialMoveIn(
    const SpecialMoves &moves, TrainerKey key, int members, int member, int slot) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        return std::nullopt;
    return corvelle::specialMoveSlot(moves, *release_->moves, ownerOf(shown), members, member, slot).move;
}

void Document::setSpecialMoves(TrainerKey key, const std::vector<SpecialMoveRequest> &requests)
{
    const int members = static_cast<int>(trainer(key).view.members.size());
    const SpecialMoves changed = withSpecialMoves(specialMoves_, key, members, requests);
    if (changed == specialMoves_)
        return;
    checkSpecialMovesRoom(changed);
    push(messages::specialMoveStep(trainerName(key)), {}, {}, std::make_pair(key, changed));
}

void Document::checkSpecialMovesRoom(const SpecialMoves &moves) const
{
    const auto *list = std::get_if<TrainerMoveList>(&moves);
    const auto *facts = std::get_if<TrainerMoveFacts>(&release_->moves->specialMoves);
    if (!list || !facts || static_cast<std::int32_t>(moveListBytes(*list).size()) <= facts->home.size())
        return;
    // The parties as they are now, less any change that saving would refuse.
    std::vector<PartyChange> parties;
    for (const auto &[key, edit] : changed_) {
        if (!refusalOf(key, edit))
            parties.push_back({ trainer(key).party, edit,
                classes_.classes.classentry.at(static_cast<std::size_t>(key.row)) });
    }
    try {
        corvelle::editedImage(image_, parties, sizes(), *release_, &moves);
    } catch (const ENoRoom &noRoom) {
        throw ERefusedEdit(messages::noRoomForSpecialMove(static_cast<long>(noRoom.missing())));
    }
}

void Document::setSpecialMove(TrainerKey key, int member, int slot, std::optional<std::uint8_t> move)
{
    const Trainer shown = trainer(key);
    const int members = static_cast<int>(shown.view.members.size());
    const SpecialMoves changed = withSpecialMove(specialMoves_, key, members, member, slot, move);
    if (changed == specialMoves_)
        return;
    checkSpecialMovesRoom(changed);
    push(messages::specialMoveStep(trainerName(key)), {}, {}, std::make_pair(key, changed));
}

bool Document::specialMovesChanged() const
{
    return specialMoves_ != moves_->specialMoves();
}

std::vector<TrainerKey> Document::changedTrainers() const
{
    std::set<TrainerKey> keys = specialChanged_;
    for (const auto &change : changed_)
        keys.insert(change.first);
    std::vector<TrainerKey> ofClasses;
    for (const auto &change : classesChanged_)
        addTrainersOf(ofClasses, change.first, std::nullopt);
    keys.insert(ofClasses.begin(), ofClasses.end());
    return { keys.begin(), keys.end() };
}

void Document::addTrainersOf(
    std::vector<TrainerKey> &keys, int classId, std::optional<std::int32_t> index) const
{
    for (int row = 0; row < classCount(); ++row) {
        const std::optional<GameClass> trainerClass = gameClass(row);
        if (!trainerClass || trainerClass->classId != classId)
            continue;
        const std::int32_t number = classes_.classes.classnumber[std::size_t(row)];
        if (index) {
            if (*index < number)
                keys.push_back({ row, *index });
        } else {
            for (std::int32_t k = 0; k < number; ++k)
                keys.push_back({ row, k });
        }
    }
}

std::vector<TrainerKey> Document::setSpecialMoves(const SpecialMoves &moves)
{
    std::vector<TrainerKey> touched;
    for (const SpecialMovesOwner &owner : ownersChanged(specialMoves_, moves, *release_->moves))
        addTrainersOf(touched, owner.classId, owner.index);
    specialMoves_ = moves;
    std::vector<TrainerKey> changed;
    for (const SpecialMovesOwner &owner : ownersChanged(moves_->specialMoves(), moves, *release_->moves))
        addTrainersOf(changed, owner.classId, owner.index);
    specialChanged_ = { changed.begin(), changed.end() };
    return touched;
}

Trainer Document::trainer(TrainerKey key) const
{
    Trainer trainer;
    trainer.key = key;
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
        found.view = overlaid(viewParty(image_, found.party), asIf);
    }
    return found;
}

ClassWalk Document::walk(int row, const std::function<void(const Trainer &)> &visit) const
{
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
    const auto first = changed_.lower_bound(TrainerKey { row, 0 });
    const auto special = specialChanged_.lower_bound(TrainerKey { row, 0 });
    return (first != changed_.end() && first->first.row == row)
        || (special != specialChanged_.end() && special->row == row) || classOfRowChanged(row);
}

PartyEdit Document::current(TrainerKey key) const
{
    const auto change = changed_.find(key);
    return change != changed_.end() ? change->second : trainer(key).edit;
}

std::optional<Trainer> Document::editable(TrainerKey key) const
{
    Trainer found = trainer(key);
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
    can.save = classes && !readOnly_;
    can.saveAs = classes && !cutShort_; // a ROM cut short is never saved
    can.whyNotSave = readOnly_;
    return can;
}

std::vector<TrainerKey> Document::setCurrent(
    const std::vector<std::pair<TrainerKey, PartyEdit>> &parties, const SpecialMoves *specialMoves)
{
    const bool wasModified = isModified();
    std::vector<TrainerKey> keys;
    for (const auto &[key, edit] : parties) {
        changed_.erase(key); // so that trainer() gives the stored party
        if (trainer(key).edit != edit)
            changed_[key] = edit;
        keys.push_back(key);
    }
    if (specialMoves) {
        for (const TrainerKey &key : setSpecialMoves(*specialMoves)) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
    }
    emit trainersChanged(keys);
    if (wasModified != isModified())
        emit modifiedChanged(isModified());
    return keys;
}

void Document::push(std::string text, std::string mergeId,
    const std::vector<std::pair<TrainerKey, PartyEdit>> &parties,
    const std::optional<std::pair<TrainerKey, SpecialMoves>> &specialMoves)
{
    UndoStep step { std::move(text), {}, std::move(mergeId), std::nullopt, {} };
    std::vector<std::pair<TrainerKey, PartyEdit>> afters;
    for (const auto &[key, after] : parties) {
        PartyEdit before = current(key);
        if (before == after)
            continue;
        step.changes.push_back({ key, std::move(before), after });
        afters.emplace_back(key, after);
    }
    if (specialMoves && specialMoves->second != specialMoves_)
        step.special = SpecialMovesChange { specialMoves->first, specialMoves_, specialMoves->second };
    if (step.changes.empty() && !step.special)
        return;
    setCurrent(afters, step.special ? &step.special->after : nullptr);
    history_.push(std::move(step));
}

void Document::setParty(TrainerKey key, const PartyEdit &edit)
{
    if (editable(key))
        push(messages::partyStep(trainerName(key)), {}, { { key, edit } });
}

void Document::setLevel(TrainerKey key, int level)
{
    const std::optional<Trainer> shown = editable(key);
    // A record of no bytes has no level to change.
    if (!shown || !shown->view.level)
        return;
    if (const auto edit = partyedits::withLevel(shown->edit, level))
        push(messages::levelStep(trainerName(key), level),
            "level " + std::to_string(key.row) + " " + std::to_string(key.index), { { key, *edit } });
}

void Document::setMemberLevel(TrainerKey key, int member, int level)
{
    const std::optional<Trainer> shown = editable(key);
    const auto edit = shown ? partyedits::withMemberLevel(shown->edit, member, level) : std::nullopt;
    if (!edit)
        return;
    push(messages::memberLevelStep(
             trainerName(key), member + 1, speciesName(*edit, shown->view, std::size_t(member)), level),
        "level " + std::to_string(key.row) + " " + std::to_string(key.index) + " " + std::to_string(member),
        { { key, *edit } });
}

void Document::setSpecies(TrainerKey key, int member, int position)
{
    const std::optional<Trainer> shown = editable(key);
    const auto edit = shown ? partyedits::withSpecies(shown->edit, member, position) : std::nullopt;
    if (edit)
        push(messages::speciesStep(trainerName(key), member + 1, std::string(species::nameOf(position))), {},
            { { key, *edit } });
}

void Document::addMember(TrainerKey key)
{
    if (actions(key).add)
        push(messages::addStep(trainerName(key)), {},
            { { key, *partyedits::withMemberAdded(trainer(key).edit) } });
}

void Document::removeMember(TrainerKey key)
{
    if (actions(key).remove)
        push(messages::removeStep(trainerName(key)), {},
            { { key, *partyedits::withLastMemberRemoved(trainer(key).edit) } });
}

std::optional<int> Document::commonLevel(TrainerKey key) const
{
    return partyedits::commonLevel(current(key));
}

void Document::setKind(TrainerKey key, PartyKind kind, std::optional<int> sharedLevel)
{
    if (!actions(key).changeKind)
        return;
    const auto edit = partyedits::withKind(trainer(key).edit, kind, sharedLevel);
    if (!edit)
        return;
    push(kind == PartyKind::PerMember ? messages::perMemberStep(trainerName(key))
                                      : messages::sharedLevelStep(trainerName(key), edit->level),
        {}, { { key, *edit } });
}

void Document::changeParties(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties,
    const std::string &text, const std::optional<std::pair<TrainerKey, SpecialMoves>> &specialMoves)
{
    std::vector<std::pair<TrainerKey, PartyEdit>> editableOnes;
    for (const auto &party : parties) {
        if (editable(party.first))
            editableOnes.push_back(party);
    }
    push(text, {}, editableOnes, specialMoves);
}

std::vector<TrainerKey> Document::undo()
{
    return history_.canUndo() ? apply(history_.undo(), false) : std::vector<TrainerKey>();
}

std::vector<TrainerKey> Document::redo()
{
    return history_.canRedo() ? apply(history_.redo(), true) : std::vector<TrainerKey>();
}

std::vector<TrainerKey> Document::apply(const UndoStep &step, bool forward)
{
    std::vector<std::pair<TrainerKey, PartyEdit>> parties;
    for (const TrainerChange &change : step.changes)
        parties.emplace_back(change.key, forward ? change.after : change.before);
    const SpecialMoves *special = nullptr;
    if (step.special)
        special = forward ? &step.special->after : &step.special->before;
    std::vector<TrainerKey> keys
        = parties.empty() && !special ? std::vector<TrainerKey>() : setCurrent(parties, special);
    if (!step.classes.empty()) {
        std::vector<std::pair<int, ClassProperties>> classes;
        for (const ClassChange &change : step.classes)
            classes.emplace_back(change.classId, forward ? change.after : change.before);
        for (const TrainerKey &key : setClasses(classes)) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(key);
        }
    }
    // The trainer the step was made on comes first: it is the one shown.
    if (step.special && step.changes.empty()) {
        std::erase(keys, step.special->key);
        keys.insert(keys.begin(), step.special->key);
    }
    return keys;
}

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
    if (reads_.rom && isModified())
        throw ERefusedEdit(*reads_.rom);
    if (const std::vector<std::string> refused = refusals(); !refused.empty())
        throw ERefusedEdit(joined(refused));
    std::vector<PartyChange> parties;
    for (const auto &[key, edit] : changed_)
        parties.push_back(
            { trainer(key).party, edit, classes_.classes.classentry.at(static_cast<std::size_t>(key.row)) });
    EditedImage edited = corvelle::editedImage(
        image_, parties, sizes(), *release_, specialMovesChanged() ? &specialMoves_ : nullptr);
    if (!classesChanged_.empty()) {
        std::vector<ClassProperties> classes;
        for (int id = 1; id <= trainerClassCount; ++id)
            classes.push_back(*classProperties(id));
        writeClasses(edited.image, classes, *release_);
    }
    keepChecksum(image_, edited.image);
    return edited;
}

SaveResult Document::save(const SaveOptions &options)
{
    if (cutShort_)
        throw ERefusedEdit(*cutShort_);
    EditedImage edited = editedImage();
    SaveOptions asked = options;
    asked.checkBackup = backupCheck();
    SaveReport report = saveRomFile(edited.image, file_, asked);
    return adoptSaved(std::move(edited), std::move(report));
}

SaveResult Document::saveAs(const QString &path, const SaveOptions &options)
{
    if (cutShort_)
        throw ERefusedEdit(*cutShort_);
    if (sameFile(path, file_.path))
        return save(options);
    if (const QString own = backupPath(); !own.isEmpty() && sameFile(path, own))
        throw ERefusedEdit(messages::saveAsOwnBackup(utf8(own)));
    EditedImage edited = editedImage();
    SaveOptions asked = options;
    asked.checkBackup = backupCheck();
    SaveReport report = saveRomFileAs(edited.image, file_, path, asked);
    SaveResult result = adoptSaved(std::move(edited), std::move(report));
    result.savedAs = path;
    return result;
}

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
    pictures_->clear(); // they were of the bytes replaced
    moves_ = std::make_unique<MoveTables>(image_, *release_->moves);
    // The classes after a changed one have moved; a special-move table
    // moved shares the unused space.
    storedClasses_ = std::make_unique<ClassesRead>(readClasses(image_, *release_));
    if (result.relaidOut || specialWritten || !classesWritten.empty())
        resolve();
    checkWritable();
    specialMoves_ = moves_->specialMoves();
    specialChanged_.clear();
    changed_.clear();
    history_.setClean();
    for (const auto &written : classesWritten)
        emit classPropertiesChanged(written.first);
    emit trainersChanged(keys);
    if (wasModified)
        emit modifiedChanged(false);
    emit saved();
    return result;
}

QString Document::backupPath() const
{
    const std::optional<BackupFile> own = findBackup(file_.path, backupCheck()).own;
    return own ? own->path : QString();
}

PatchResult Document::exportPatch(const QString &target) const
{
    const std::optional<PatchFormat> format = patchFormatOfName(target);
    if (!format)
        throw ERefusedEdit(messages::patchNameRefused());
    const EditedImage shown = editedImage();
    const BackupSearch backup = findBackup(file_.path, backupCheck());
    PatchResult result;
    std::vector<std::uint8_t> from;
    if (backup.own) {
        result.original = backup.own->path;
        from = loadRom(result.original).bytes();
    } else {
        result.original = opened_;
        result.asOpened = true;
        from = file_.untouched.bytes();
        result.foreign = backup.foreign;
    }
    saveFile(target, makePatch(*format, from, shown.image.bytes()));
    result.unsavedIncluded = isModified();
    return result;
}

} // namespace corvelle
