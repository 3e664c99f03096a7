// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"

#include "TfrmAbout.h"
#include "appinfo.h"
#include "desktop.h"
#include "game/locations.h"
#include "game/species.h"
#include "handlerguard.h"
#include "layout/partychange.h"
#include "levelspinbox.h"
#include "messages/errors.h"
#include "offsets/classentries.h"
#include "offsets/offsetsplaces.h"
#include "patch/patch.h"
#include "rom/backup.h"
#include "trainerindexmodel.h"
#include "ui_TfrmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QListView>
#include <QStatusBar>
#include <QStringListModel>

#include <algorithm>

namespace corvelle::ui {

namespace {
constexpr int clientWidth = 465;
constexpr int clientHeight = 381; // below the menu bar
constexpr int statusHeight = 23;
constexpr int panelTop = 2;
constexpr int panelWidths[3] = { 260, 130, 75 }; // the last: the room left for parties

// A party with a level for each member shows one member a row: its level
// field, then its species list. (A party that shares one level keeps the
// lists where the window's form puts them.)
constexpr int rowTop = 60;
constexpr int rowStep = 27;
constexpr int rowHeight = 23;
constexpr int memberLevelLeft = 16;
constexpr int memberLevelWidth = 62;
constexpr int memberSpeciesLeft = 84;
constexpr int memberSpeciesWidth = 159;

const QString warningCaption = QStringLiteral("Warning");
// Shown in the level field when a party has no one level to edit.
const QString noSharedLevel = QStringLiteral("\u2014");

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

TfrmMain::TfrmMain(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::TfrmMain>())
    , desktop_(desktop)
{
    // The controls use the window's font, set before they exist so that no
    // control lays itself out twice; the menu bar keeps the platform's, as
    // native menus do.
    setFont(calibri13());
    ui_->setupUi(this);
    ui_->MainMenu1->setFont(QApplication::font(ui_->MainMenu1));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    ui_->Image1->setPixmap(QPixmap(QStringLiteral(":/images/banner.png")));
    setMenuPictures();

    speciesLists_[0] = ui_->cmbpoke1;
    speciesLists_[1] = ui_->cmbpoke2;
    speciesLists_[2] = ui_->cmbpoke3;
    speciesLists_[3] = ui_->cmbpoke4;
    speciesLists_[4] = ui_->cmbpoke5;
    speciesLists_[5] = ui_->cmbpoke6;
    for (std::size_t k = 0; k < std::size(speciesLists_); ++k)
        sharedLevelPlaces_[k] = speciesLists_[k]->geometry();

    // The index list's popup must stay cheap for a class of very many
    // trainers: no stored items, no measuring of every row.
    indexModel_ = new TrainerIndexModel(ui_->cmbIndex);
    ui_->cmbIndex->setModel(indexModel_);
    ui_->cmbIndex->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto *view = qobject_cast<QListView *>(ui_->cmbIndex->view()))
        view->setUniformItemSizes(true);

    fillSpeciesLists();
    buildStatusBar();
    connectHandlers();

    move(491, 192);
    setFixedSize(clientWidth, ui_->MainMenu1->sizeHint().height() + clientHeight);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::setMenuPictures()
{
    // Named with their size, the pictures are read only when a menu first
    // shows them, not while the window starts.
    const std::pair<QAction *, const char *> pictures[] = {
        { ui_->mnuOpen, "open" },
        { ui_->mnuSave, "save" },
        { ui_->mnuQuit, "quit" },
        { ui_->mnuINI, "ini" },
        { ui_->mnuAbout, "help" },
    };
    for (const auto &[action, name] : pictures) {
        QIcon icon;
        icon.addFile(QStringLiteral(":/images/%1.png").arg(QLatin1String(name)), QSize(16, 16));
        action->setIcon(icon);
    }
}

void TfrmMain::fillSpeciesLists()
{
    // One model of the 152 names serves all six lists.
    QStringList names;
    for (const std::string_view name : species::speciesnames)
        names << QString::fromUtf8(name.data(), qsizetype(name.size()));
    auto *model = new QStringListModel(names, this);
    for (QComboBox *list : speciesLists_) {
        list->setModel(model);
        list->setCurrentIndex(-1);
    }
}

void TfrmMain::buildStatusBar()
{
    // Each panel has its own fixed width from the left edge, so the party's
    // offset and the game always stand in the same place; QStatusBar's
    // spaced layout would move them with their texts.
    QStatusBar *bar = ui_->StatusBar1;
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(statusHeight);
    const QString texts[3] = { noticeText(), QStringLiteral("No ROM Loaded"), QString() };
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, panelTop, panelWidths[i], statusHeight - panelTop);
        left += panelWidths[i];
        statusPanels_[i] = panel;
    }
}

void TfrmMain::connectHandlers()
{
    connect(ui_->mnuOpen, &QAction::triggered, this, guarded(this, &TfrmMain::mnuOpenClick));
    connect(ui_->mnuSave, &QAction::triggered, this, guarded(this, &TfrmMain::mnuSaveClick));
    connect(ui_->mnuQuit, &QAction::triggered, this, guarded(this, &TfrmMain::mnuQuitClick));
    connect(ui_->mnuINI, &QAction::triggered, this, guarded(this, &TfrmMain::mnuINIClick));
    connect(ui_->mnuAbout, &QAction::triggered, this, guarded(this, &TfrmMain::mnuAboutClick));
    connect(ui_->mnuExportPatch, &QAction::triggered, this, guarded(this, &TfrmMain::mnuExportPatchClick));
    connect(ui_->mnuAdd, &QAction::triggered, this, guarded(this, &TfrmMain::mnuAddClick));
    connect(ui_->mnuRemove, &QAction::triggered, this, guarded(this, &TfrmMain::mnuRemoveClick));
    connect(ui_->mnuEachLevel, &QAction::triggered, this, guarded(this, &TfrmMain::mnuEachLevelClick));
    // The party group's context menu: the Party menu's actions, where the party is.
    ui_->GroupBox2->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui_->GroupBox2->addActions({ ui_->mnuAdd, ui_->mnuRemove, ui_->mnuEachLevel });
    connect(
        ui_->lsttrainers, &ClickListWidget::userClicked, this, guarded(this, &TfrmMain::lsttrainersClick));
    // activated: only the user's pick, never a selection set by code.
    connect(ui_->cmbIndex, &QComboBox::activated, this, guarded(this, &TfrmMain::cmbIndexChange));
    // The window's title marks a party changed and not saved.
    connect(ui_->txtlevel, &QSpinBox::valueChanged, this, &TfrmMain::updateModifiedMark);
    for (QComboBox *list : speciesLists_)
        connect(list, &QComboBox::currentIndexChanged, this, &TfrmMain::updateModifiedMark);
}

QString TfrmMain::statusText(int panel) const
{
    return statusPanels_[panel]->text();
}

void TfrmMain::setStatusText(int panel, const QString &text)
{
    statusPanels_[panel]->setText(text);
}

void TfrmMain::mnuOpenClick()
{
    const QString path = desktop_.openFileName(this, QStringLiteral("Open Pok\u00E9mon Red or Blue ROM"),
        QStringLiteral("Gameboy ROMs (*.gb,*.gbc) (*.gb *.gbc)"));
    if (!path.isEmpty())
        openRom(path);
}

void TfrmMain::openRom(const QString &path)
{
    if (!mayDropEdit())
        return;

    // Everything is read before anything changes: an open that fails with an
    // error leaves the loaded ROM, its table and the window as they were.
    RomImage image = loadRom(path);
    std::string gamename = gameNameOf(image);
    if (gamename.empty()) {
        desktop_.warning(this, warningCaption, fromUtf8(invalidRomText()));
        setStatusText(1, QStringLiteral("Invalid ROM"));
        setStatusText(0, noticeText());
        state_.romimage.reset();
        state_.rompath = path;
        state_.gamename.clear();
        clearClasses();
        indexModel_->setCount(0);
        clearParty();
        setEditing(false);
        throw EAbort();
    }

    RomClasses classes = classesForRom(
        image, loadClassTable(findOffsetsFile(state_.offsetsplaces)), *releaseOf(image)->release);
    state_.romfile = romFileOf(image);
    state_.romimage = std::move(image);
    state_.party.found = false; // the last party lay in the old image
    state_.rompath = path;
    state_.gamename = std::move(gamename);
    if (classes.classes.empty()) {
        desktop_.warning(
            this, warningCaption, fromUtf8(configNotFoundText(state_.offsetsplaces.working.toStdString())));
        setStatusText(1, QStringLiteral("INI File Missing"));
        setStatusText(0, noticeText());
        clearClasses();
        clearParty();
        setEditing(false);
        throw EAbort();
    }

    state_.classes = std::move(classes.classes);
    state_.trainertable = std::move(classes.table);
    state_.classentries = std::move(classes.entries);
    showRoomLeft();
    QStringList names;
    names.reserve(state_.classes.size());
    for (const std::string &name : state_.classes.names)
        names << fromUtf8(name);
    ui_->lsttrainers->clear();
    ui_->lsttrainers->addItems(names);
    setStatusText(1, fromUtf8(state_.gamename));
    setEditing(true);
    ui_->lsttrainers->setCurrentRow(0);
    // Ready for the keyboard: the class list was disabled while the dialog was up.
    ui_->lsttrainers->setFocus();
    lsttrainersClick();
}

void TfrmMain::mnuSaveClick()
{
    if (!state_.romimage || !state_.classentries.release)
        return;
    // The party shown: when Save is chosen on leaving it, the lists may
    // already name the next one.
    const int trainer = state_.party.partyindex;
    const int classRow = shownClassRow_;
    // The edit goes into a copy: the image changes only once the file holds it.
    EditedImage edited;
    try {
        edited = editedImage(*state_.romimage,
            { { state_.party, partyEdit(), state_.classes.classentry.at(std::size_t(shownClassRow_)) } },
            sizeChangeOf(state_.classentries, state_.trainertable), *state_.classentries.release);
    } catch (const ERefusedEdit &refused) {
        desktop_.warning(this, warningCaption, QString::fromUtf8(refused.what()));
        throw EAbort();
    }
    saveEdited(edited.image);
    state_.romimage = std::move(edited.image);
    if (edited.table) {
        // The classes after the changed one have moved: their offsets follow the new table.
        state_.trainertable = TableCheck { std::move(edited.table), {} };
        state_.classentries
            = resolveClassEntries(state_.classes, state_.trainertable, *state_.classentries.release);
        showRoomLeft();
    }
    shownEdit_ = partyEdit();
    updateModifiedMark();
    desktop_.information(
        this, QStringLiteral("Information"), QStringLiteral("Trainer Battle data saved successfully!"));

    ui_->lsttrainers->setCurrentRow(classRow);
    lsttrainersClick();
    ui_->cmbIndex->setCurrentIndex(trainer);
    state_.party.partyindex = trainer;
    readpoke();
}

void TfrmMain::saveEdited(const RomImage &edited)
{
    SaveOptions options;
    for (;;) {
        try {
            saveRomFile(edited, state_.rompath, state_.romfile, options);
            return;
        } catch (const EChangedOnDisk &changed) {
            if (!desktop_.askOverwrite(this,
                    QString::fromUtf8(changed.what()) + QStringLiteral("\nOverwrite it with this edit?")))
                throw EAbort();
            options.overwriteChanged = true;
        } catch (const EBackupError &backup) {
            desktop_.warning(this, warningCaption, QString::fromUtf8(backup.what()));
            throw EAbort();
        }
    }
}

void TfrmMain::showRoomLeft()
{
    QLabel *panel = statusPanels_[2];
    if (state_.classes.empty()) {
        panel->clear();
        panel->setToolTip(QString());
        ui_->mnuRoomLeft->setText(QStringLiteral("No ROM Loaded"));
        return;
    }
    if (!state_.classentries.sizeChanges) {
        panel->setText(QStringLiteral("Sizes fixed"));
        panel->setToolTip(QStringLiteral("Party sizes cannot change: %1.")
                              .arg(fromUtf8(state_.classentries.whyNoSizeChanges)));
        ui_->mnuRoomLeft->setText(panel->toolTip());
        return;
    }
    const TrainerTable &table = *state_.trainertable.table;
    // "1941 + 1050" at most, which the panel holds; the tooltip says what they are.
    panel->setText(QStringLiteral("%1 + %2").arg(table.recordsLeft).arg(table.unusedLeft));
    panel->setToolTip(
        QStringLiteral("Bytes left for parties: %1 in the party records, %2 in the bank's unused "
                       "space")
            .arg(table.recordsLeft)
            .arg(table.unusedLeft));
    ui_->mnuRoomLeft->setText(panel->toolTip());
}

void TfrmMain::updatePartyActions()
{
    // Size and kind change a shown party of one to six members, where the
    // game's table lets the parties be laid out anew.
    const bool shown = state_.party.found && state_.view.notWritable.empty() && !state_.view.members.empty();
    const bool sizes = shown && state_.classentries.sizeChanges;
    ui_->mnuAdd->setEnabled(sizes && shownCount_ < maxMembers);
    ui_->mnuRemove->setEnabled(sizes && shownCount_ > 1);
    ui_->mnuEachLevel->setEnabled(sizes);
    ui_->mnuEachLevel->setChecked(shownKind_ == PartyKind::PerMember);
}

void TfrmMain::mnuAddClick()
{
    if (!ui_->mnuAdd->isEnabled())
        return;
    // The new member starts as the last one; the user picks its species.
    const std::size_t k = static_cast<std::size_t>(shownCount_);
    const int position = std::max(speciesLists_[k - 1]->currentIndex(), 1);
    const int level = shownKind_ == PartyKind::PerMember ? memberLevels_[k - 1]->value() : 0;
    ++shownCount_;
    showMember(k, level, position);
    speciesLists_[k]->setFocus();
    updatePartyActions();
    updateModifiedMark();
}

void TfrmMain::mnuRemoveClick()
{
    if (!ui_->mnuRemove->isEnabled())
        return;
    --shownCount_;
    blankMember(static_cast<std::size_t>(shownCount_));
    updatePartyActions();
    updateModifiedMark();
}

void TfrmMain::mnuEachLevelClick()
{
    if (!ui_->mnuEachLevel->isEnabled())
        return;
    const PartyEdit edit = partyEdit();
    if (edit.kind == PartyKind::Simple) {
        // Each member starts at the level they shared.
        showKind(PartyKind::PerMember);
        ui_->txtlevel->setSpecialValueText(noSharedLevel);
        ui_->txtlevel->setValue(ui_->txtlevel->minimum());
        ui_->txtlevel->setEnabled(false);
        for (std::size_t k = 0; k < std::size(speciesLists_); ++k) {
            if (k < edit.members.size())
                showMember(k, edit.level, speciesLists_[k]->currentIndex());
            else
                blankMember(k);
        }
    } else {
        // One level for all: theirs if they share it, else the user's choice.
        int level = edit.members.front().level;
        const bool same = std::all_of(edit.members.begin(), edit.members.end(),
            [&](const MemberEdit &member) { return member.level == level; });
        if (!same) {
            const std::optional<int> chosen = desktop_.askLevel(this,
                QStringLiteral("The Pok\u00E9mon have different levels. Which level will they share?"),
                std::max_element(edit.members.begin(), edit.members.end(),
                    [](const MemberEdit &a, const MemberEdit &b) { return a.level < b.level; })
                    ->level);
            if (!chosen) {
                updatePartyActions();
                return;
            }
            level = *chosen;
        }
        showKind(PartyKind::Simple);
        ui_->txtlevel->setSpecialValueText(QString());
        ui_->txtlevel->setValue(level);
        ui_->txtlevel->setEnabled(true);
    }
    updatePartyActions();
    updateModifiedMark();
}

void TfrmMain::mnuExportPatchClick()
{
    if (!state_.romimage)
        return;
    // Against the untouched ROM kept as the backup, or an original the user names.
    QString original = backupPathOf(state_.rompath);
    if (!QFileInfo(original).isFile()) {
        original = desktop_.readFileName(this, QStringLiteral("Choose the Original ROM"),
            QStringLiteral("Gameboy ROMs (*.gb *.gbc);;All files (*)"));
        if (original.isEmpty())
            return;
    }
    const QString target = desktop_.saveFileName(
        this, QStringLiteral("Export Patch"), QStringLiteral("BPS patches (*.bps);;IPS patches (*.ips)"));
    if (target.isEmpty())
        return;
    const std::optional<PatchFormat> format = patchFormatOfName(target);
    if (!format) {
        desktop_.warning(
            this, warningCaption, QStringLiteral("Name the patch with .bps or .ips at its end."));
        throw EAbort();
    }
    std::vector<std::uint8_t> patch;
    try {
        patch = makePatch(*format, loadRom(original).bytes(), state_.romimage->bytes());
    } catch (const EPatchError &refused) {
        desktop_.warning(this, warningCaption, QString::fromUtf8(refused.what()));
        throw EAbort();
    }
    saveRom(RomImage(std::move(patch)), target);
    QString text = QStringLiteral("The patch from %1 was written to %2.")
                       .arg(QFileInfo(original).fileName(), QFileInfo(target).fileName());
    if (isModified())
        text += QStringLiteral("\nIt holds the ROM as last saved, without the changes not saved yet.");
    desktop_.information(this, QStringLiteral("Information"), text);
}

void TfrmMain::mnuQuitClick()
{
    close();
}

void TfrmMain::mnuINIClick()
{
    // An installed sample is copied to the user's folder first, so that it can be saved.
    desktop_.openLocalFile(QDir::current().absoluteFilePath(editableOffsetsFile(state_.offsetsplaces)));
}

void TfrmMain::mnuAboutClick()
{
    // Made when first asked for: nothing of it is needed to start.
    if (!frmAbout_)
        frmAbout_ = new TfrmAbout(desktop_, this);
    frmAbout_->exec();
}

void TfrmMain::lsttrainersClick()
{
    const int classRow = ui_->lsttrainers->currentRow();
    if (classRow < 0 || classRow >= state_.classes.size())
        return;
    // The class already shown at its trainer 00: an edit there stays.
    if (isModified() && classRow == shownClassRow_ && state_.party.partyindex == 0)
        return;
    if (!mayDropEditOr([this] { ui_->lsttrainers->setCurrentRow(shownClassRow_); }))
        return;
    ui_->lsttrainers->setCurrentRow(classRow); // a save on the way re-selected the party saved
    state_.party.partybuf.fill(0);
    const int count = trainerCount(classRow);
    indexModel_->setCount(count, gameClassOf(state_.classentries, classRow));
    ui_->cmbIndex->setCurrentIndex(count > 0 ? 0 : -1);
    state_.party.partyindex = 0;
    readpoke();
}

void TfrmMain::cmbIndexChange()
{
    const int index = ui_->cmbIndex->currentIndex();
    // The trainer already shown: an edit of it stays.
    if (isModified() && index == state_.party.partyindex)
        return;
    if (!mayDropEditOr([this] { ui_->cmbIndex->setCurrentIndex(state_.party.partyindex); }))
        return;
    ui_->cmbIndex->setCurrentIndex(index); // a save on the way re-selected the party saved
    state_.party.partyindex = index;
    readpoke();
}

bool TfrmMain::isModified() const
{
    return state_.party.found && partyEdit() != shownEdit_;
}

void TfrmMain::updateModifiedMark()
{
    setWindowModified(isModified());
}

bool TfrmMain::mayDropEdit()
{
    if (!isModified())
        return true;
    const QString trainer = ui_->lsttrainers->item(shownClassRow_)->text() + QLatin1Char(' ')
        + QString::fromStdString(indexText(state_.party.partyindex));
    switch (desktop_.askUnsavedChanges(
        this, QStringLiteral("Save the changes to the party of %1?").arg(trainer))) {
    case UnsavedAnswer::Save:
        mnuSaveClick(); // a refused or failed save throws: nothing is dropped
        return true;
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

bool TfrmMain::mayDropEditOr(const std::function<void()> &stay)
{
    bool go = false;
    try {
        go = mayDropEdit();
    } catch (...) {
        stay();
        throw;
    }
    if (!go)
        stay();
    return go;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The error display is reached as from any handler; the window stays.
    bool go = false;
    guarded([&] { go = mayDropEdit(); })();
    if (go)
        event->accept();
    else
        event->ignore();
}

// classnumber, but never more indices than records can fit between the
// class's offset and the end of the image: each takes at least one byte.
// A class with trainers always offers 00, so that an offset past the end
// shows as "No party found" rather than as a class without trainers.
int TfrmMain::trainerCount(int classRow) const
{
    const std::int64_t number = state_.classes.classnumber[std::size_t(classRow)];
    const std::int64_t offset = state_.classes.classoffset[std::size_t(classRow)];
    const std::int64_t room
        = state_.romimage ? state_.romimage->size() - std::max<std::int64_t>(offset, 0) : 0;
    if (number < 1)
        return 0;
    return static_cast<int>(std::max<std::int64_t>(1, std::min(number, room)));
}

void TfrmMain::readpoke()
{
    const int classRow = ui_->lsttrainers->currentRow();
    shownClassRow_ = classRow;
    state_.party.found = false;
    if (state_.romimage && classRow >= 0 && classRow < state_.classes.size()
        && findParty(*state_.romimage, state_.classes.classoffset[std::size_t(classRow)], state_.party))
        loadstep2();
    else
        showNoParty();
}

void TfrmMain::loadstep2()
{
    state_.view = viewParty(*state_.romimage, state_.party);
    const PartyView &view = state_.view;
    setStatusText(0, fromUtf8(view.statusText));
    showLocation();
    ui_->GroupBox2->setEnabled(true);
    ui_->mnuSave->setEnabled(view.notWritable.empty());
    // A record of no bytes has no level; a per-member one has no shared one.
    ui_->txtlevel->setSpecialValueText(view.level ? QString() : noSharedLevel);
    ui_->txtlevel->setValue(view.level.value_or(ui_->txtlevel->minimum()));
    ui_->txtlevel->setEnabled(view.level.has_value());
    showKind(view.kind);
    loadpoke(view.members);
    shownEdit_ = partyEdit();
    updateModifiedMark();
    updatePartyActions();
}

void TfrmMain::loadpoke(const std::vector<PartyMember> &members)
{
    shownCount_ = static_cast<int>(members.size());
    for (std::size_t k = 0; k < std::size(speciesLists_); ++k) {
        if (k < members.size())
            showMember(k, members[k].level, members[k].id);
        else
            blankMember(k);
    }
}

void TfrmMain::showMember(std::size_t k, int level, std::uint8_t id)
{
    // An id no species has keeps its byte on save; the list names it.
    const std::optional<int> position = species::positionOf(id);
    showMember(k, level, position.value_or(-1));
    speciesLists_[k]->setPlaceholderText(position ? QString() : fromUtf8(species::labelOf(id)));
}

void TfrmMain::showMember(std::size_t k, int level, int position)
{
    QComboBox *list = speciesLists_[k];
    list->setEnabled(true);
    // A member without a position keeps its placeholder: "Unknown ($1F)".
    if (position >= 0)
        list->setPlaceholderText(QString());
    list->setCurrentIndex(position);
    if (shownKind_ == PartyKind::PerMember) {
        memberLevels_[k]->setEnabled(true);
        memberLevels_[k]->setSpecialValueText(QString());
        memberLevels_[k]->setValue(level);
    }
}

void TfrmMain::blankMember(std::size_t k)
{
    QComboBox *list = speciesLists_[k];
    list->setEnabled(false);
    // Placeholder first: clearing it on a blank list selects item 0.
    list->setPlaceholderText(QString());
    list->setCurrentIndex(-1);
    if (memberLevels_[k]) {
        // A blank row has no level to show.
        memberLevels_[k]->setEnabled(false);
        memberLevels_[k]->setSpecialValueText(QStringLiteral(" "));
        memberLevels_[k]->setValue(memberLevels_[k]->minimum());
    }
}

void TfrmMain::showKind(PartyKind kind)
{
    shownKind_ = kind;
    const bool perMember = kind == PartyKind::PerMember;
    if (perMember && !memberLevels_[0])
        makeMemberLevels();
    ui_->GroupBox2->setTitle(fromUtf8(teamCaption(kind)));
    for (std::size_t k = 0; k < std::size(speciesLists_); ++k) {
        const int top = rowTop + static_cast<int>(k) * rowStep;
        speciesLists_[k]->setGeometry(
            perMember ? QRect(memberSpeciesLeft, top, memberSpeciesWidth, rowHeight) : sharedLevelPlaces_[k]);
        if (memberLevels_[k])
            memberLevels_[k]->setVisible(perMember);
    }
}

// Made when the first party with a level for each member is shown: most
// sessions never need them, and the window starts without them.
void TfrmMain::makeMemberLevels()
{
    QWidget *previous = ui_->txtlevel;
    for (std::size_t k = 0; k < std::size(memberLevels_); ++k) {
        auto *level = new LevelSpinBox(ui_->GroupBox2);
        level->setObjectName(QStringLiteral("txtlevel%1").arg(k + 1));
        level->setRange(0, maxLevel);
        level->setPrefix(QStringLiteral("Lv "));
        level->setToolTip(QStringLiteral("Level of Pok\u00E9mon %1").arg(k + 1));
        level->setGeometry(
            memberLevelLeft, rowTop + static_cast<int>(k) * rowStep, memberLevelWidth, rowHeight);
        memberLevels_[k] = level;
        connect(level, &QSpinBox::valueChanged, this, &TfrmMain::updateModifiedMark);
        // Each member's level, then its species.
        setTabOrder(previous, level);
        setTabOrder(level, speciesLists_[k]);
        previous = speciesLists_[k];
    }
}

void TfrmMain::showLocation()
{
    const std::optional<GameClass> gameClass
        = state_.party.found ? gameClassOf(state_.classentries, shownClassRow_) : std::nullopt;
    const auto location = gameClass ? trainerLocation(*gameClass, state_.party.partyindex) : std::nullopt;
    const QString text
        = location ? QString::fromUtf8(location->data(), qsizetype(location->size())) : QString();
    ui_->lblLocation->setText(text.isEmpty() ? QString() : QStringLiteral("Location: ") + text);
    ui_->cmbIndex->setToolTip(text);
}

void TfrmMain::showNoParty()
{
    clearParty();
    showLocation();
    ui_->GroupBox2->setEnabled(false);
    ui_->mnuSave->setEnabled(false);
    setStatusText(0, fromUtf8(noPartyText(state_.party.partyindex)));
    updateModifiedMark();
    updatePartyActions();
}

void TfrmMain::clearParty()
{
    showKind(PartyKind::Simple);
    ui_->txtlevel->setSpecialValueText(QString());
    ui_->txtlevel->setValue(0);
    ui_->txtlevel->setEnabled(true);
    for (QComboBox *list : speciesLists_) {
        list->setPlaceholderText(QString());
        list->setCurrentIndex(-1);
    }
    shownCount_ = 0;
}

PartyEdit TfrmMain::partyEdit() const
{
    PartyEdit edit;
    edit.kind = shownKind_;
    edit.level = ui_->txtlevel->value();
    for (std::size_t k = 0; k < static_cast<std::size_t>(shownCount_); ++k) {
        MemberEdit member;
        if (shownKind_ == PartyKind::PerMember)
            member.level = memberLevels_[k]->value();
        if (const int position = speciesLists_[k]->currentIndex(); position >= 0)
            member.position = position;
        edit.members.push_back(member);
    }
    return edit;
}

void TfrmMain::setEditing(bool on)
{
    ui_->GroupBox1->setEnabled(on);
    ui_->GroupBox2->setEnabled(on);
    ui_->mnuSave->setEnabled(on);
    ui_->mnuExportPatch->setEnabled(on);
}

void TfrmMain::clearClasses()
{
    state_.classes = ClassTable();
    state_.trainertable = TableCheck();
    state_.classentries = ClassEntries();
    showRoomLeft();
    state_.party.found = false;
    ui_->lsttrainers->clear();
}

} // namespace corvelle::ui
