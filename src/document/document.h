// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/classchange.h"
#include "document/documentfile.h"
#include "document/edit.h"
#include "document/partychanges.h"
#include "document/trainerkey.h"
#include "document/undostack.h"
#include "game/partybuildtables.h"
#include "game/partycode.h"
#include "game/picturecache.h"
#include "game/specialmoverules.h"
#include "game/trainerclass.h"
#include "layout/gamereads.h"
#include "layout/partychange.h"
#include "offsets/classentries.h"
#include "offsets/offsetsplaces.h"
#include "party/classwalk.h"
#include "party/party.h"
#include "patch/patch.h"
#include "rom/romfile.h"
#include "rom/romimage.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One open ROM: its image and the file behind it (a DocumentFile), the
// classes of the offsets file as they apply to it, its trainer table, the
// changes not yet saved with their history, and whether anything is
// unsaved. Every rule of editing is decided here and below; the window and
// the command line only turn what the user does into these calls and show
// what they give back. Its definitions are in files by concern:
// documentedits.cpp the edits of parties and the history,
// documentspecialmoves.cpp the special moves, documentsave.cpp the save.
namespace corvelle {

enum class OffsetsState {
    Loaded, // the file gives at least one class
    Missing, // no file of that name in any place looked at
    Empty, // a file that lists no class (empty, garbled, binary)
    Invalid, // a file that cannot be read, or a value that is no number
};

struct OpenOptions {
    // Where the offsets file is looked up: the places of the ROM's release
    // unless given.
    std::optional<OffsetsPlaces> places;
    QString offsetsFile; // a file the user named, looked up nowhere else
    bool anyRom = false; // also a ROM of no release Corvelle knows (check tells about it)
};

// A special move asked for: a member's move slot (both counted from 0) and
// the move, or none to leave the slot as learned.
struct SpecialMoveRequest {
    int member = 0;
    int slot = 0;
    std::optional<std::uint8_t> move;
};

// A trainer as the document has it now.
struct Trainer {
    TrainerKey key;
    bool found = false; // a record at this index
    Party party; // the stored record, as last read or saved
    PartyView view; // what is shown: as stored, with the unsaved change
    PartyEdit edit; // the party now: as stored, or as changed
    bool changed = false; // holds an unsaved change
};

// What may be done now to a trainer's party. The window enables its
// controls from these, the command line refuses from them.
struct PartyActions {
    bool edit = false; // its levels and species
    bool add = false; // a member
    bool remove = false; // the last member
    bool changeKind = false; // between one shared level and a level for each
};

// What may be done now with the file behind the document.
struct FileActions {
    bool save = false; // in place
    bool saveAs = false; // to another file
    std::optional<std::string> whyNotSave; // "Permission denied", where save is off for a reason to tell
};

struct SaveResult {
    SaveReport report;
    QString savedAs; // the file saved to, where Save As chose another
    int trainers = 0; // whose changes were written
    bool relaidOut = false; // the parties were laid out anew
};

// What a window does with a ROM just opened, where it may hold another
// already: the offsets file's state decides.
struct OpenPolicy {
    enum Keep {
        Opened, // it takes the place of any ROM open
        Previous, // its offsets file must be mended: the ROM open before stays, with its changes
        Neither, // its offsets file cannot be read: nothing is shown
    };
    Keep keep = Opened;
    std::string warning; // what the user is told at once; empty for nothing
};

struct PatchResult {
    QString original; // this ROM's backup the patch was made against, or the file opened
    bool asOpened = false; // against the file as it was opened (its bytes then), for want of a backup
    std::vector<BackupFile> foreign; // files of the backup's names that hold another ROM, not taken
    bool unsavedIncluded = false; // it holds changes not saved yet
};

class Document : public QObject, private EditTarget {
    Q_OBJECT
public:
    // Reads the ROM at path and the offsets file for it. Throws EFOpenError
    // or EReadError when the ROM cannot be read, EInvalidRom for a ROM of no
    // release Corvelle knows (unless anyRom). An offsets file that gives no
    // class does not stop the open: the ROM is open without classes, and
    // offsetsState() says why.
    static std::unique_ptr<Document> open(const QString &path, const OpenOptions &options);

    const QString &path() const { return file_.path(); }
    const RomImage &image() const { return image_; } // as last read or saved
    const std::string &gameName() const { return gameName_; } // empty for a ROM of no known release
    const Release &release() const { return *release_; }
    // Why the file cannot be saved ("Permission denied"); none where it can.
    const std::optional<std::string> &readOnly() const { return file_.readOnly(); }
    // What the user is told of a read-only ROM when it is opened, in full:
    // what cannot be written (the file, its folder) or that it is cut short.
    const std::string &readOnlyNotice() const { return file_.readOnlyNotice(); }
    // That the file is shorter than the size its header gives the game,
    // in a sentence; none for a whole one. Such a ROM is never saved.
    const std::optional<std::string> &cutShort() const { return file_.cutShort(); }
    // Why none of its parties may be changed, in full, where the ROM's own
    // party code does not read them where Corvelle would write them; none
    // where it does. A class of the offsets file whose offset is not its
    // table entry's is locked on its own: its parties say why.
    const std::optional<std::string> &partiesLocked() const { return reads_.rom; }

    OffsetsState offsetsState() const { return offsetsState_; }
    const QString &offsetsFile() const { return offsetsFile_; } // read, or looked for
    const std::string &offsetsProblem() const { return offsetsProblem_; } // why no class, in a message
    // Whether this ROM, just opened, replaces one open before (anotherOpen)
    // or none, and what the user is told of its offsets file.
    OpenPolicy openPolicy(bool anotherOpen) const;

    int classCount() const { return classes_.classes.size(); }
    const std::string &className(int row) const;
    // Where the class's parties begin (the table's offset where its entry is
    // known), and how many trainers offsets.ini gives it (its `number`).
    std::int32_t classOffset(int row) const;
    std::int32_t trainerNumber(int row) const;
    // The game's trainer table as checked against the image, and which entry
    // of it each class is.
    const TableCheck &tableCheck() const { return classes_.table; }
    const ClassEntries &classEntries() const { return classes_.entries; }
    // The row of a class named as offsets.ini lookups match names (A-Z in
    // any case); none where there is no such class.
    std::optional<int> classRow(std::string_view name) const;
    // The trainer of the class named (as classRow matches names) at that
    // index, whose party can be shown: throws Exception saying why where
    // there is no such class or trainer, ERefusedEdit where no party is found.
    TrainerKey requireParty(std::string_view className, std::int32_t index) const;
    // The indices the class offers: its number, but never more than records
    // could fit between its offset and the image's end; a class with
    // trainers always offers 00, so an offset past the end shows no party.
    int trainerCount(int row) const;
    // The class as the release's game has it, where it is the game's own.
    std::optional<GameClass> gameClass(int row) const;
    // Where parties may change size, or why not.
    SizeChange sizes() const;

    // The pictures of the ROM's release, from the image as last read or
    // saved: each decoded when first asked for and kept, broken ones with
    // their reason. A species by the id parties store; a class by its
    // entry in the game's table (1 to 47), for the trainer at that index.
    const PictureRead &speciesPicture(std::uint8_t id) const;
    const PictureRead &classPicture(int classId, std::int32_t trainerIndex = 0) const;
    // The picture the game shows for the trainer; none, with a reason, for
    // a class that is not the game's.
    const PictureRead &trainerPicture(TrainerKey key) const;
    // What beating the trainer pays with its party as it is now, unsaved
    // changes included: the class's money per level × the level of its
    // last Pokémon. None for a class that is not the game's, a party with
    // no member, or money that the table does not hold as BCD.
    std::optional<int> prize(TrainerKey key) const;
    std::optional<int> prize(const Trainer &trainer) const; // of that party

    // The trainer's party as the game will build it for battle: the party
    // now, unsaved changes included, each member with its four moves and
    // five stats from the tables of the image as last read or saved, then
    // the special moves now (unsaved changes included). Empty where no
    // party is found.
    // Reads no byte of the image: the tables were read once.
    BuiltParty builtParty(TrainerKey key) const;
    // The same for a trainer already found (as walk() gives them).
    BuiltParty builtPartyOf(const Trainer &trainer) const;
    // What a species gets at a level, before any special move.
    BuiltMember builtMember(std::uint8_t species, int level) const;
    // What the game builds from, as read from the image as last read or
    // saved: every species' data and evolutions, the move table.
    const PartyBuildTables &partyBuildTables() const { return *moves_; }
    // The move names of the image (the carried ones where it has none),
    // for lists and for names typed on the command line.
    const MoveNames &moveNames() const;
    // The special moves now, unsaved changes included; and as the image
    // holds them.
    const SpecialMoves &specialMoves() const { return specialMoves_; }
    const SpecialMoves &storedSpecialMoves() const;

    // What may be done with the special move of a member's move slot (both
    // counted from 0) of the party now: whether a move may be put there,
    // whether it may be left as learned, and why not (a sentence for a
    // tooltip). A party not found or read-only takes none.
    SpecialMoveSlot specialMoveSlot(TrainerKey key, int member, int slot) const;
    // Puts a special move into the slot, or, with none, leaves the slot as
    // learned: one step of the history ("Special Move of Brock 00"); a
    // change that changes nothing adds none. Throws ERefusedEdit with
    // specialMoveSlot's reason, for a move id that names no move, or where
    // no room is left for Yellow's table beside the parties.
    void setSpecialMove(TrainerKey key, int member, int slot, std::optional<std::uint8_t> move);
    // The special moves `from` with that change made to a trainer whose
    // party would have `members` members, as setSpecialMove checks it (room
    // aside). For changes of many trainers made in one step.
    SpecialMoves withSpecialMove(const SpecialMoves &from, TrainerKey key, int members, int member, int slot,
        std::optional<std::uint8_t> move) const;
    // Several changes of one trainer's special moves made in order, each
    // as withSpecialMove makes it (none: the slot as learned). Throws
    // ERefusedEdit naming both where a later one undoes an earlier one:
    // the same slot given twice, or a gym's one move put on two members.
    SpecialMoves withSpecialMoves(const SpecialMoves &from, TrainerKey key, int members,
        const std::vector<SpecialMoveRequest> &requests) const;
    // The special move the given tables put into a member's move slot (both
    // counted from 0) of the trainer's party of `members` members; none: as
    // learned.
    std::optional<std::uint8_t> specialMoveIn(
        const SpecialMoves &moves, TrainerKey key, int members, int member, int slot) const;
    // Those changes as one step of the history, checked as withSpecialMoves
    // checks them and for room as setSpecialMove does.
    void setSpecialMoves(TrainerKey key, const std::vector<SpecialMoveRequest> &requests);
    // Throws ERefusedEdit where Yellow's table, as given, leaves no room
    // beside the parties now.
    void checkSpecialMovesRoom(const SpecialMoves &moves) const;

    // The trainer classes as a whole, by the game's class id (1 to 47): the
    // tables as the image last read or saved holds them, found through the
    // game's code; and a class as it is now, unsaved changes included
    // (none where the tables are not found).
    const ClassesRead &storedClasses() const { return *storedClasses_; }
    std::optional<ClassProperties> classProperties(int classId) const;
    // The name the battle texts print for the class now ("BROCK"); for the
    // rival's classes, what the game prints instead (classnames.h).
    std::string classNameShown(int classId) const;
    // The class row's name for lists: the offsets file's, or, for a class
    // renamed in the ROM or by a change not saved, its new name first
    // ("GYM BOSS (Brock)").
    std::string classListName(int row) const;
    // The class's battle AI in a few words ("Brock's, 5 uses"); empty for a
    // class that is not the game's or tables not found.
    std::string aiSummaryOf(int row) const;
    // The game's class id of a class row; none for a class that is not the game's.
    std::optional<int> classIdOf(int row) const;
    // Changes of a class as a whole, each one step of the history ("Name
    // of Brock to GYM BOSS"); a change that changes nothing adds none. Kept
    // until save(), written there with every other change. Throws
    // ERefusedEdit with the game's rule a value breaks (the name's
    // characters and length, a multiplier past 9999, an AI routine of no
    // routine of this release, uses past 255, a layer outside 1 to 4), for
    // the rival's names, or where the class tables are not found.
    void setClassName(int classId, std::string_view typed);
    void setClassMultiplier(int classId, int multiplier);
    void setClassAi(int classId, const ClassAi &ai);
    void setClassLayers(int classId, const Layers &layers);
    // Classes changed at once, in one step (set-class, apply).
    void changeClasses(const std::map<int, ClassProperties> &classes, const std::string &text);
    // The classes changed and not saved, by class id, as they are now.
    const std::map<int, ClassProperties> &classChanges() const { return classesChanged_; }

    // The game's class named as classRow matches names: by the offsets
    // file's name, else the release's. Throws Exception where there is none.
    int requireGameClass(std::string_view name) const;
    // The class's name for lists: the offsets file's, else the release's ("Brock").
    std::string gameClassName(int classId) const;
    // Each trainer of the class with what beating it pays now, and those
    // that the multiplier (the class's now, where none) would make pay past
    // the game's limit, each in a sentence.
    std::vector<std::pair<TrainerKey, int>> classPrizes(int classId) const;
    std::vector<std::string> prizeWarnings(int classId, std::optional<int> multiplier = std::nullopt) const;

    Trainer trainer(TrainerKey key) const;
    // The trainer as it would be with that party (a preview), where it has one.
    Trainer trainer(TrainerKey key, const PartyEdit &asIf) const;
    // Every trainer of a class that has a party, in index order, in one pass
    // over the image; what the walk found (where a record runs off the image).
    ClassWalk walk(int row, const std::function<void(const Trainer &)> &visit) const;
    std::string trainerName(TrainerKey key) const; // "Lass 02"
    std::optional<std::string_view> location(TrainerKey key) const;
    // The badges the player usually holds on meeting the trainer.
    std::optional<int> stage(TrainerKey key) const;

    // Changes. Each is one step of the history, with a text that says what
    // it did; a change that changes nothing adds no step. Changes are kept
    // until save() and checked there: a level of 0 is held, and refused when
    // saving, as the user may still be typing. Changes of a trainer without
    // a party, or with a read-only one, are ignored.
    void setParty(TrainerKey key, const PartyEdit &edit);
    void setLevel(TrainerKey key, int level); // the shared level
    void setMemberLevel(TrainerKey key, int member, int level);
    void setSpecies(TrainerKey key, int member, int position);
    void addMember(TrainerKey key); // a copy of the last one
    void removeMember(TrainerKey key);
    // To a level for each member (each starts at the shared level), or to
    // one shared level (sharedLevel, or theirs when they all have one).
    void setKind(TrainerKey key, PartyKind kind, std::optional<int> sharedLevel = std::nullopt);
    // The level a per-member party's members share; none when they differ.
    std::optional<int> commonLevel(TrainerKey key) const;
    // Many trainers in one step (apply, bulk changes), and the special
    // moves with them where given (as withSpecialMove makes them; key is the
    // trainer the step is shown with).
    void changeParties(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties, const std::string &text,
        const std::optional<std::pair<TrainerKey, SpecialMoves>> &specialMoves = std::nullopt);
    // What may be done to the trainer's party now: edits to a party found
    // and writable; its size and kind where it holds one to six members and
    // sizes can change. A ROM that cannot be written takes edits too: they
    // leave by Save As or Export Patch.
    PartyActions actions(TrainerKey key) const;
    FileActions fileActions() const;

    bool isModified() const { return !changed_.empty() || specialMovesChanged() || !classesChanged_.empty(); }
    // The parties changed and not saved.
    const std::map<TrainerKey, PartyEdit> &changes() const { return changed_; }
    bool specialMovesChanged() const;
    // Every trainer with an unsaved change: of its party, or of the special
    // moves it gets (a class's shared move counts for each of its trainers).
    std::vector<TrainerKey> changedTrainers() const;
    // Whether the trainer is one of them.
    bool isChanged(TrainerKey key) const
    {
        return changed_.count(key) > 0 || specialChanged_.count(key) > 0 || classOfRowChanged(key.row);
    }
    bool classChanged(int row) const;

    const UndoStack &history() const { return history_; }
    // Takes back the last step, or does again the last one taken back; the
    // trainers it touched.
    std::vector<TrainerKey> undo();
    std::vector<TrainerKey> redo();

    // Every change, each refused as the save would refuse it, named by its
    // trainer ("Lass 02: A level of 0 ..."); empty when all can be written.
    std::vector<std::string> refusals() const;
    // The same for changes not made yet.
    std::vector<std::string> refusals(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties) const;
    // Why saving would refuse this party, unnamed; none where it would not.
    std::optional<std::string> refusalOf(TrainerKey key, const PartyEdit &edit) const;
    // The image with every change made: in place, or laid out anew. Throws
    // ERefusedEdit with every refusal, or ENoRoom.
    EditedImage editedImage() const;
    // Writes every change in one save (see saveRomFile for the file's rules).
    // Throws what editedImage and saveRomFile throw; on any of them nothing
    // was written and every change is still here.
    SaveResult save(const SaveOptions &options = {});
    // Writes the ROM with every change to another file, which the document
    // then follows as if it had been opened: its name, whether it can be
    // written, its backup (the untouched ROM, kept beside it as by Save)
    // and the outside changes noticed. The same file is saved in place.
    // Throws what save throws, and ERefusedEdit for this ROM's own backup or
    // a ROM cut short.
    SaveResult saveAs(const QString &path, const SaveOptions &options = {});

    // A patch from the original (this ROM's backup when there is one, else
    // the ROM as it was opened) to the ROM as shown, unsaved changes
    // included, written to target in the format its name gives. Throws
    // ERefusedEdit for a name of neither format or a change save would
    // refuse, EPatchError, and what reading and writing files throw.
    PatchResult exportPatch(const QString &target) const;
    // This ROM's backup, where there is one: a file of a backup's name that
    // holds this ROM as it was before its parties were changed.
    QString backupPath() const { return file_.backupPath(); }

    // Runs the edit as the next step of the history, where it changes
    // anything. Each kind of change is an Edit of its own, made by a
    // function of its own (those above make the parties' and the special
    // moves') and run here.
    void run(std::unique_ptr<Edit> edit);

signals:
    void modifiedChanged(bool modified);
    // A class as a whole is another now (a change, an undo, a save).
    void classPropertiesChanged(int classId);
    // Trainers whose party now is another (a change, an undo, a save).
    void trainersChanged(const std::vector<corvelle::TrainerKey> &keys);
    void saved();

private:
    Document() = default;
    bool classOfRowChanged(int row) const;
    // The step that gives the classes those properties, from theirs now.
    std::unique_ptr<Edit> classesStep(std::string text, const Classes &classes,
        std::optional<ClassChange::TypedField> typed = std::nullopt) const;
    ClassProperties requireClass(int classId) const;
    PartyEdit current(TrainerKey key) const;
    // The found trainer's view and party now, from its stored record and change.
    void withChange(Trainer &found) const;
    // The step that makes these the parties now; typed: steps of the same
    // field typed in a row join.
    std::unique_ptr<Edit> partiesStep(std::string text, const Parties &parties,
        std::optional<PartyChanges::TypedLevel> typed = std::nullopt) const;
    // The step that makes these the special moves now, made on `key`.
    std::unique_ptr<Edit> specialMovesStep(std::string text, TrainerKey key, const SpecialMoves &after) const;
    // Applies a step, forward or back, and tells what changed.
    std::vector<TrainerKey> applyStep(const Edit &edit, bool forward);
    // What steps change (EditTarget): each trainer's party now (the stored
    // one drops the change); the special moves now, and the trainers whose
    // special moves that changes.
    std::vector<TrainerKey> setPartiesNow(const Parties &parties) override;
    std::vector<TrainerKey> setSpecialMovesNow(const SpecialMoves &moves) override;
    std::vector<TrainerKey> setClassesNow(const Classes &classes) override;
    // The trainers of the game's class id: that one, or all where none.
    void addTrainersOf(std::vector<TrainerKey> &keys, int classId, std::optional<std::int32_t> index) const;
    PartyOwner ownerOf(const Trainer &trainer) const;
    // Why the trainer's special moves cannot change, whatever the game's
    // rules: a read-only party, a table where Corvelle does not write.
    std::string specialMovesLocked(const Trainer &trainer) const;
    std::optional<Trainer> editable(TrainerKey key) const;
    void resolve(); // classes_ from the image
    // Takes the image written as the one the document holds; every change is saved.
    SaveResult adoptSaved(EditedImage edited, SaveReport report);

    RomImage image_;
    DocumentFile file_;
    const Release *release_ = nullptr;
    std::string gameName_;
    OffsetsState offsetsState_ = OffsetsState::Missing;
    QString offsetsFile_;
    std::string offsetsProblem_;
    ClassTable fileClasses_; // as offsets.ini gives them
    RomClasses classes_; // as they apply to the image
    PartyCodeSearch partyCode_; // of image_: what the game's code reads parties from
    GameReads reads_; // whether each class's parties lie where that code reads them
    std::map<TrainerKey, PartyEdit> changed_;
    UndoStack history_;
    // Of image_: asking for a picture fills it, whatever else is const.
    std::unique_ptr<PictureCache> pictures_;
    // Of image_: read at open and after each save.
    std::unique_ptr<PartyBuildTables> moves_;
    SpecialMoves specialMoves_; // now
    std::set<TrainerKey> specialChanged_; // whose special moves differ from the stored ones
    // Of image_: read at open and after each save.
    std::unique_ptr<ClassesRead> storedClasses_;
    std::map<int, ClassProperties> classesChanged_; // by class id: as they are now, where not as stored
};

// The party as stored, as an edit that changes nothing.
PartyEdit editOf(const PartyView &view);

} // namespace corvelle
