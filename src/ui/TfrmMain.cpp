// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"

#include "TfrmAbout.h"
#include "appinfo.h"
#include "classdialog.h"
#include "balancemenus.h"
#include "desktop.h"
#include "document/partyclipboard.h"
#include "document/reports.h"
#include "editkeys.h"
#include "gamecheckview.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "overviewwindow.h"
#include "partyeditor.h"
#include "partymovesview.h"
#include "partypictures.h"
#include "render/trainercard.h"
#include "rom/checksum.h"
#include "statuspanels.h"
#include "trainerindexmodel.h"
#include "ui_TfrmMain.h"
#include "whenshown.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QResource>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace corvelle::ui {

namespace {
constexpr int clientWidth = 465;
// Beside the form's controls, from the top to the pictures' bottom: the
// moves and stats of the party shown.
const QRect movesPlace(465, 4, 440, 454);
constexpr int movesClientWidth = 915;
// Below the menu bar: the form's controls, the party's pictures, the status bar.
constexpr int clientHeight = 491;
constexpr std::array<int, StatusPanels::count> panelWidths { 260, 130,
    75 }; // the last: the room left for parties
// After them, below the moves and stats: the check with the game.
const QRect checkPanelPlace(465, 2, 250, 21);

// Under the two groups, the whole width of the form: the trainer's picture
// and the six members' in one row. The party group has no room for them
// at any size a picture can be recognised at, without moving its controls.
const QRect picturesPlace(10, 356, 446, 102);
const QPoint picturesInGroup(10, 22);

const QString warningCaption = QStringLiteral("Warning");
const QString movesViewKey = QStringLiteral("view/movesAndStats");
const QString checkAfterSaveKey = QStringLiteral("check/afterSave");

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The banner is kept as raw pixels (a binary PPM) and taken as it is, with
// no image reader: it is in the first frame.
QPixmap bannerPixmap()
{
    const QByteArray bytes = QResource(QStringLiteral(":/images/banner.ppm")).uncompressedData();
    int width = 0;
    int height = 0;
    int header = 0;
    if (std::sscanf(bytes.constData(), "P6 %d %d 255%n", &width, &height, &header) != 2 || header <= 0
        || qsizetype(header) + 1 + qsizetype(width) * height * 3 > bytes.size())
        return QPixmap();
    const auto *pixels = reinterpret_cast<const uchar *>(bytes.constData() + header + 1);
    // Made a pixmap while the bytes are still there.
    return QPixmap::fromImage(QImage(pixels, width, height, width * 3, QImage::Format_RGB888));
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

    ui_->Image1->setPixmap(bannerPixmap());
    // The menus' pictures are seen only once a menu opens.
    whenShown(this, [this] { setMenuPictures(); });

    partyEditor_ = ui_->GroupBox2;
    setTabOrder(ui_->cmbIndex, partyEditor_->firstControl());

    // The index list's popup must stay cheap for a class of very many
    // trainers: no stored items, no measuring of every row.
    indexModel_ = new TrainerIndexModel(ui_->cmbIndex);
    ui_->cmbIndex->setModel(indexModel_);
    ui_->cmbIndex->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (auto *view = qobject_cast<QListView *>(ui_->cmbIndex->view()))
        view->setUniformItemSizes(true);

    buildPartyPictures();
    status_ = std::make_unique<StatusPanels>(ui_->StatusBar1, panelWidths,
        std::array<QString, StatusPanels::count> {
            noticeText(), QStringLiteral("No ROM Loaded"), QString() });
    gameCheck_ = new GameCheckView(this, ui_->StatusBar1, checkPanelPlace, desktop_);
    connect(gameCheck_, &GameCheckView::goToTrainer, this, [this](TrainerKey key) {
        showTrainer(key);
        raise();
        activateWindow();
    });
    ui_->mnuCheckAfterSave->setChecked(QSettings().value(checkAfterSaveKey, true).toBool());
    connectHandlers();
    new BalanceMenus(*this, *ui_->mnuView, *ui_->mnuTools);
    // Save's tooltip tells why a read-only ROM cannot be saved.
    ui_->mnuFile->setToolTipsVisible(true);
    // Quit stands apart from the exports by a line, not by an empty row.
    ui_->mnuBreak->setSeparator(true);
    showDocument();

    move(491, 192);
    ui_->mnuMovesView->setChecked(QSettings().value(movesViewKey, true).toBool());
    fitWidth();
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

void TfrmMain::fitWidth()
{
    const bool moves = ui_->mnuMovesView->isChecked();
    movesView_->setVisible(moves);
    setFixedSize(moves ? movesClientWidth : clientWidth, ui_->MainMenu1->sizeHint().height() + clientHeight);
    // Wider, the window must still stand whole on its screen.
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = frameGeometry();
        if (frame.right() > room.right() && frame.width() <= room.width())
            move(std::max(room.left(), room.right() + 1 - frame.width()), y());
    }
}

void TfrmMain::mnuMovesViewClick()
{
    QSettings().setValue(movesViewKey, ui_->mnuMovesView->isChecked());
    fitWidth();
}

void TfrmMain::buildPartyPictures()
{
    movesView_ = new PartyMovesView(ui_->centralwidget);
    movesView_->setGeometry(movesPlace);
    picturesGroup_ = new QGroupBox(fromUtf8(messages::picturesCaption()), ui_->centralwidget);
    picturesGroup_->setObjectName(QStringLiteral("GroupBox3"));
    picturesGroup_->setGeometry(picturesPlace);
    picturesGroup_->setEnabled(false);
    partyPictures_ = new PartyPictures(picturesGroup_);
    partyPictures_->setObjectName(QStringLiteral("imgParty"));
    partyPictures_->setGeometry(QRect(picturesInGroup, partyPictures_->sizeHint()));
}

void TfrmMain::connectHandlers()
{
    connect(ui_->mnuOpen, &QAction::triggered, this, guarded(this, &TfrmMain::mnuOpenClick));
    connect(ui_->mnuSave, &QAction::triggered, this, guarded(this, &TfrmMain::mnuSaveClick));
    connect(ui_->mnuSaveAs, &QAction::triggered, this, guarded(this, &TfrmMain::mnuSaveAsClick));
    connect(ui_->mnuQuit, &QAction::triggered, this, guarded(this, &TfrmMain::mnuQuitClick));
    connect(ui_->mnuUndo, &QAction::triggered, this, guarded(this, &TfrmMain::mnuUndoClick));
    connect(ui_->mnuRedo, &QAction::triggered, this, guarded(this, &TfrmMain::mnuRedoClick));
    connect(ui_->mnuCopyParty, &QAction::triggered, this, guarded(this, &TfrmMain::mnuCopyPartyClick));
    connect(ui_->mnuPasteParty, &QAction::triggered, this, guarded(this, &TfrmMain::mnuPastePartyClick));
    connect(ui_->mnuINI, &QAction::triggered, this, guarded(this, &TfrmMain::mnuINIClick));
    connect(ui_->mnuAbout, &QAction::triggered, this, guarded(this, &TfrmMain::mnuAboutClick));
    connect(ui_->mnuExportPatch, &QAction::triggered, this, guarded(this, &TfrmMain::mnuExportPatchClick));
    connect(ui_->mnuExportCard, &QAction::triggered, this, guarded(this, &TfrmMain::mnuExportCardClick));
    connect(ui_->mnuTrainers, &QAction::triggered, this, guarded(this, &TfrmMain::mnuTrainersClick));
    connect(ui_->mnuMovesView, &QAction::triggered, this, guarded(this, &TfrmMain::mnuMovesViewClick));
    connect(ui_->mnuCheckGame, &QAction::triggered, this, guarded(this, &TfrmMain::mnuCheckGameClick));
    connect(
        ui_->mnuCheckAfterSave, &QAction::triggered, this, guarded(this, &TfrmMain::mnuCheckAfterSaveClick));
    connect(ui_->mnuAdd, &QAction::triggered, this, guarded(this, &TfrmMain::mnuAddClick));
    connect(ui_->mnuRemove, &QAction::triggered, this, guarded(this, &TfrmMain::mnuRemoveClick));
    connect(ui_->mnuEachLevel, &QAction::triggered, this, guarded(this, &TfrmMain::mnuEachLevelClick));
    connect(ui_->mnuClass, &QAction::triggered, this, guarded(this, &TfrmMain::mnuClassClick));
    ui_->mnuUndo->setShortcut(QKeySequence::Undo);
    ui_->mnuRedo->setShortcuts(redoKeys());
    // A focused text field takes these keys first, for its own text.
    ui_->mnuCopyParty->setShortcut(QKeySequence::Copy);
    ui_->mnuPasteParty->setShortcut(QKeySequence::Paste);
    // Ctrl+Q beside the form's Alt+F4, as desktops quit.
    ui_->mnuQuit->setShortcuts({ ui_->mnuQuit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q) });
    // The party group's context menu: the Party menu's actions, where the party is.
    ui_->GroupBox2->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui_->GroupBox2->addActions({ ui_->mnuAdd, ui_->mnuRemove, ui_->mnuEachLevel });
    connect(
        ui_->lsttrainers, &ClickListWidget::userClicked, this, guarded(this, &TfrmMain::lsttrainersClick));
    // activated: only the user's pick, never a selection set by code.
    connect(ui_->cmbIndex, &QComboBox::activated, this, guarded(this, &TfrmMain::cmbIndexChange));
}

QString TfrmMain::statusText(int panel) const
{
    return status_->text(panel);
}

void TfrmMain::setStatusText(int panel, const QString &text)
{
    status_->setText(panel, text);
}

void TfrmMain::mnuOpenClick()
{
    const QString path = desktop_.openFileName(this, fromUtf8(messages::openCaption(knownGames())),
        QStringLiteral("Gameboy ROMs (*.gb,*.gbc) (*.gb *.gbc)"));
    if (!path.isEmpty())
        openRom(path);
}

void TfrmMain::refuse(const std::exception &error, const std::string &safety)
{
    desktop_.warning(this, warningCaption, fromUtf8(messages::failure(error, safety)));
    throw EAbort();
}

void TfrmMain::openRom(const QString &path)
{
    if (!mayCloseDocument())
        return;
    OpenOptions options;
    options.places = places_;
    std::unique_ptr<Document> opened;
    try {
        opened = Document::open(path, options);
    } catch (const EInvalidRom &invalid) {
        // Not a ROM to edit: the window is left with none.
        closeDocument(fromUtf8(messages::invalidRomStatus()));
        refuse(invalid, {});
    } catch (const EFileError &unreadable) {
        // Nothing was opened: what was open stays.
        refuse(unreadable, document_ ? messages::previousStaysOpen() : std::string());
    }
    if (opened->offsetsState() != OffsetsState::Loaded && document_) {
        // A file the user must mend: the ROM open before stays open, with its changes.
        desktop_.warning(this, warningCaption,
            fromUtf8(messages::lines({ opened->offsetsProblem(), messages::previousStaysOpen() })));
        throw EAbort();
    }
    if (opened->offsetsState() == OffsetsState::Invalid) {
        setStatusText(1, fromUtf8(messages::offsetsInvalidStatus()));
        desktop_.warning(this, warningCaption, fromUtf8(opened->offsetsProblem()));
        throw EAbort();
    }
    adopt(std::move(opened));
    const Document &document = *document_;
    if (document.offsetsState() != OffsetsState::Loaded) {
        std::vector<std::string> text { document.offsetsProblem() };
        if (document.offsetsState() == OffsetsState::Empty)
            text.push_back(messages::offsetsMendAndReopen());
        desktop_.warning(this, warningCaption, fromUtf8(messages::lines(text)));
        throw EAbort();
    }
    if (const std::optional<HeaderChecksum> header = refusedHeaderChecksum(document.image()))
        desktop_.warning(this, warningCaption,
            fromUtf8(messages::headerChecksumRefused(header->stored, header->computed)));
    if (document.readOnly())
        desktop_.information(this, QStringLiteral("Information"), fromUtf8(document.readOnlyNotice()));
    if (document.partiesLocked())
        desktop_.warning(this, warningCaption, fromUtf8(*document.partiesLocked()));
    ui_->lsttrainers->setCurrentRow(0);
    // Ready for the keyboard: the class list was disabled while the dialog was up.
    ui_->lsttrainers->setFocus();
    lsttrainersClick();
}

void TfrmMain::adopt(std::unique_ptr<Document> document)
{
    gameCheck_->clear();
    document_ = std::move(document);
    Document &d = *document_;
    connect(&d, &Document::trainersChanged, this,
        [this](const std::vector<TrainerKey> &keys) { markChanged(keys); });
    connect(&d, &Document::modifiedChanged, this, [this] { showDocument(); });
    connect(&d.history(), &UndoStack::changed, this, [this] { updateHistoryActions(); });
    // A renamed class is listed by its new name.
    connect(&d, &Document::classPropertiesChanged, this, [this] {
        for (int row = 0; row < ui_->lsttrainers->count() && row < document_->classCount(); ++row)
            ui_->lsttrainers->item(row)->setText(fromUtf8(document_->classListName(row)));
    });
    if (classDialog_)
        classDialog_->hide();
    partyEditor_->setDocument(&d);
    movesView_->setDocument(&d);
    shown_ = {};
    QStringList names;
    names.reserve(d.classCount());
    for (int row = 0; row < d.classCount(); ++row)
        names << fromUtf8(d.classListName(row));
    ui_->lsttrainers->clear();
    ui_->lsttrainers->addItems(names);
    indexModel_->setClass(nullptr, -1);
    showPictures();
    setStatusText(0, noticeText());
    setEditing(d.offsetsState() == OffsetsState::Loaded);
    showDocument();
    emit documentChanged(document_.get());
}

void TfrmMain::closeDocument(const QString &status)
{
    gameCheck_->clear();
    partyEditor_->setDocument(nullptr);
    movesView_->setDocument(nullptr);
    document_.reset();
    shown_ = {};
    ui_->lsttrainers->clear();
    indexModel_->setClass(nullptr, -1);
    showPictures();
    setEditing(false);
    showDocument();
    setStatusText(0, noticeText());
    setStatusText(1, status);
    emit documentChanged(nullptr);
}

void TfrmMain::showDocument()
{
    const Document *d = document_.get();
    const bool readOnly = d && d->readOnly();
    setWindowTitle(readOnly ? applicationTitle()
                + QStringLiteral(" (%1)[*]").arg(fromUtf8(messages::readOnlyStatus()).toLower())
                            : applicationTitle() + QStringLiteral("[*]"));
    setWindowModified(d && d->isModified());
    QString game = fromUtf8(messages::noRomLoaded());
    if (d) {
        switch (d->offsetsState()) {
        case OffsetsState::Loaded:
            game = d->isModified() ? fromUtf8(messages::unsavedCount(d->changedTrainers().size()))
                                   : fromUtf8(d->gameName());
            break;
        case OffsetsState::Missing:
            game = fromUtf8(messages::offsetsMissingStatus());
            break;
        case OffsetsState::Empty:
            game = fromUtf8(messages::offsetsEmptyStatus());
            break;
        case OffsetsState::Invalid:
            game = fromUtf8(messages::offsetsInvalidStatus());
            break;
        }
    }
    setStatusText(1, game);
    status_->setToolTip(1, d && d->isModified() ? fromUtf8(d->gameName()) : QString());
    const bool classes = d && d->offsetsState() == OffsetsState::Loaded;
    const FileActions file = d ? d->fileActions() : FileActions();
    ui_->mnuSave->setEnabled(file.save);
    ui_->mnuSave->setToolTip(
        file.whyNotSave ? fromUtf8(messages::readOnlyReason(*file.whyNotSave)) : QString());
    // Another file can be written, unless the ROM is cut short.
    ui_->mnuSaveAs->setEnabled(file.saveAs);
    ui_->mnuSaveAs->setToolTip(file.saveAs ? QString() : ui_->mnuSave->toolTip());
    ui_->mnuExportPatch->setEnabled(classes);
    ui_->mnuExportCard->setEnabled(classes && partyShown());
    ui_->mnuTrainers->setEnabled(classes);
    ui_->mnuCheckGame->setEnabled(classes);
    showRoomLeft();
    updateHistoryActions();
}

void TfrmMain::showRoomLeft()
{
    QLabel *panel = status_->label(2);
    const Document *d = document_.get();
    if (!d || d->offsetsState() != OffsetsState::Loaded) {
        panel->clear();
        panel->setToolTip(QString());
        ui_->mnuRoomLeft->setText(fromUtf8(messages::noRomLoaded()));
        return;
    }
    if (d->readOnly()) {
        panel->setText(fromUtf8(messages::readOnlyStatus()));
        panel->setToolTip(fromUtf8(messages::readOnlyReason(*d->readOnly())));
        ui_->mnuRoomLeft->setText(panel->toolTip());
        return;
    }
    const SizeChange sizes = d->sizes();
    if (!sizes.table) {
        // A release in another language is told plainly: its parties are not where this one's are.
        panel->setText(
            fromUtf8(d->tableCheck().otherRelease ? messages::notEnglishStatus() : messages::sizesFixed()));
        panel->setToolTip(fromUtf8(messages::sizesFixedDetail(sizes.whyNot)));
        ui_->mnuRoomLeft->setText(panel->toolTip());
        return;
    }
    // "1941 + 1050" at most, which the panel holds; the tooltip says what they are.
    panel->setText(fromUtf8(messages::roomLeft(sizes.table->recordsLeft, sizes.table->unusedLeft)));
    panel->setToolTip(fromUtf8(messages::roomLeftDetail(sizes.table->recordsLeft, sizes.table->unusedLeft)));
    ui_->mnuRoomLeft->setText(panel->toolTip());
}

void TfrmMain::updateHistoryActions()
{
    const Document *d = document_.get();
    const bool undo = d && d->history().canUndo();
    const bool redo = d && d->history().canRedo();
    ui_->mnuUndo->setEnabled(undo);
    ui_->mnuRedo->setEnabled(redo);
    ui_->mnuUndo->setText(
        undo ? QStringLiteral("Undo ") + fromUtf8(d->history().undoText()) : QStringLiteral("Undo"));
    ui_->mnuRedo->setText(
        redo ? QStringLiteral("Redo ") + fromUtf8(d->history().redoText()) : QStringLiteral("Redo"));
}

void TfrmMain::markChanged(const std::vector<TrainerKey> &keys)
{
    // The lists mark what holds unsaved changes, without moving an item.
    for (int row = 0; row < ui_->lsttrainers->count(); ++row) {
        QListWidgetItem *item = ui_->lsttrainers->item(row);
        QFont font = item->font();
        const bool changed = document_ && document_->classChanged(row);
        if (font.bold() != changed) {
            font.setBold(changed);
            item->setFont(font);
        }
    }
    indexModel_->trainersChanged(keys);
    // The party editor follows the document by itself.
    if (std::find(keys.begin(), keys.end(), shown_) != keys.end())
        showTrainerState();
    showDocument();
}

void TfrmMain::mnuSaveClick()
{
    if (document_ && ui_->mnuSave->isEnabled())
        saveWith([this](const SaveOptions &options) { return document_->save(options); });
}

void TfrmMain::mnuSaveAsClick()
{
    if (!document_ || !ui_->mnuSaveAs->isEnabled())
        return;
    // Starts at the ROM's own name and folder, in the type it has.
    const QStringList filters { QStringLiteral("Game Boy ROMs (*.gb)"),
        QStringLiteral("Game Boy Color ROMs (*.gbc)") };
    int filter = document_->path().endsWith(QStringLiteral(".gbc"), Qt::CaseInsensitive) ? 1 : 0;
    const QString target = desktop_.saveFileNameWithFilter(
        this, fromUtf8(messages::saveAsCaption()), document_->path(), filters, filter);
    if (target.isEmpty())
        return;
    saveWith([this, target](const SaveOptions &options) { return document_->saveAs(target, options); });
    showDocument(); // the file it now is may be writable where the last was not
}

void TfrmMain::saveWith(const std::function<SaveResult(const SaveOptions &)> &save)
{
    SaveOptions options;
    SaveResult result;
    for (;;) {
        try {
            result = save(options);
            break;
        } catch (const EChangedOnDisk &changed) {
            if (!desktop_.askOverwrite(this, fromUtf8(messages::overwriteQuestion(changed.what()))))
                throw EAbort();
            options.overwriteChanged = true;
        } catch (const ERefusedEdit &refused) {
            refuse(refused, messages::changesKept());
        } catch (const EFileError &failed) {
            refuse(failed, messages::changesKept());
        }
    }
    // In the background while the report is read: started once the report
    // shows, so that Save does not wait even for the start.
    if (ui_->mnuCheckAfterSave->isChecked()) {
        QTimer::singleShot(0, gameCheck_, [this, saved = document_.get()] {
            if (document_.get() == saved)
                gameCheck_->check(*saved, false);
        });
    }
    desktop_.information(this, QStringLiteral("Information"), fromUtf8(savedReport(result)));
}

void TfrmMain::mnuUndoClick()
{
    if (!document_)
        return;
    const std::vector<TrainerKey> keys = document_->undo();
    // A change to a trainer not shown is shown as it is taken back.
    if (keys.size() == 1 && keys.front() != shown_)
        showTrainer(keys.front());
}

void TfrmMain::mnuRedoClick()
{
    if (!document_)
        return;
    const std::vector<TrainerKey> keys = document_->redo();
    if (keys.size() == 1 && keys.front() != shown_)
        showTrainer(keys.front());
}

void TfrmMain::mnuCopyPartyClick()
{
    if (partyShown())
        QGuiApplication::clipboard()->setText(QString::fromUtf8(copiedParty(*document_, shown_)));
}

void TfrmMain::mnuPastePartyClick()
{
    if (!document_ || !ui_->mnuPasteParty->isEnabled())
        return;
    try {
        if (const std::optional<std::string> leftBehind
            = pasteParty(*document_, shown_, QGuiApplication::clipboard()->text().toUtf8()))
            desktop_.information(this, QStringLiteral("Information"), fromUtf8(*leftBehind));
    } catch (const ERefusedEdit &refused) {
        refuse(refused, {});
    }
}

void TfrmMain::showTrainer(TrainerKey key)
{
    if (!document_ || key.row < 0 || key.row >= document_->classCount())
        return;
    ui_->lsttrainers->setCurrentRow(key.row);
    if (key.row != shown_.row || indexModel_->rowCount() != document_->trainerCount(key.row))
        indexModel_->setClass(document_.get(), key.row);
    ui_->cmbIndex->setCurrentIndex(key.index < indexModel_->rowCount() ? key.index : -1);
    shown_ = key;
    partyEditor_->showTrainer(key);
    movesView_->showTrainer(key);
    showTrainerState();
}

void TfrmMain::updatePartyActions()
{
    const std::optional<int> classId = document_ ? document_->classIdOf(shown_.row) : std::nullopt;
    ui_->mnuClass->setEnabled(classId && document_->classProperties(*classId));
    const PartyActions can = document_ ? document_->actions(shown_) : PartyActions();
    ui_->mnuAdd->setEnabled(can.add);
    ui_->mnuRemove->setEnabled(can.remove);
    ui_->mnuEachLevel->setEnabled(can.changeKind);
    ui_->mnuEachLevel->setChecked(
        can.changeKind && document_->trainer(shown_).edit.kind == PartyKind::PerMember);
    ui_->mnuCopyParty->setEnabled(partyShown());
    ui_->mnuPasteParty->setEnabled(can.edit);
    ui_->mnuExportCard->setEnabled(partyShown());
}

void TfrmMain::mnuAddClick()
{
    if (!ui_->mnuAdd->isEnabled())
        return;
    document_->addMember(shown_);
    // The new member's species is the user's to pick.
    const auto k = static_cast<int>(document_->trainer(shown_).edit.members.size()) - 1;
    partyEditor_->speciesList(k)->setFocus();
}

void TfrmMain::mnuRemoveClick()
{
    if (ui_->mnuRemove->isEnabled())
        document_->removeMember(shown_);
}

void TfrmMain::mnuEachLevelClick()
{
    if (!ui_->mnuEachLevel->isEnabled())
        return;
    const Trainer trainer = document_->trainer(shown_);
    if (trainer.edit.kind == PartyKind::Simple) {
        document_->setKind(shown_, PartyKind::PerMember);
        return;
    }
    // One level for all: theirs if they share it, else the user's choice.
    std::optional<int> level = document_->commonLevel(shown_);
    if (!level) {
        int highest = 0;
        for (const MemberEdit &member : trainer.edit.members)
            highest = std::max(highest, member.level);
        level = desktop_.askLevel(this, fromUtf8(messages::differentLevelsQuestion()), highest);
        if (!level) {
            updatePartyActions();
            return;
        }
    }
    document_->setKind(shown_, PartyKind::Simple, level);
}

void TfrmMain::mnuExportPatchClick()
{
    if (!document_ || !ui_->mnuExportPatch->isEnabled())
        return;
    // The ROM as shown, against this ROM's backup or the file as it was opened.
    const QString target = desktop_.saveFileName(
        this, QStringLiteral("Export Patch"), QStringLiteral("BPS patches (*.bps);;IPS patches (*.ips)"));
    if (target.isEmpty())
        return;
    PatchResult result;
    try {
        result = document_->exportPatch(target);
    } catch (const ERefusedEdit &refused) {
        refuse(refused, messages::nothingWritten());
    } catch (const EPatchError &refused) {
        refuse(refused, messages::nothingWritten());
    } catch (const EFileError &failed) {
        refuse(failed, messages::nothingWritten());
    }
    desktop_.information(this, QStringLiteral("Information"), fromUtf8(patchReport(result, target)));
}

void TfrmMain::mnuExportCardClick()
{
    if (!partyShown() || !ui_->mnuExportCard->isEnabled())
        return;
    // The palette is the filter chosen: both write PNG.
    const QStringList filters { fromUtf8(messages::cardFilterGreys()),
        fromUtf8(messages::cardFilterGreen()) };
    int filter = 0;
    const std::string trainer = document_->trainerName(shown_);
    const QString target = desktop_.saveFileNameWithFilter(this, fromUtf8(messages::exportCardCaption()),
        fromUtf8(trainer) + QStringLiteral(".png"), filters, filter);
    if (target.isEmpty())
        return;
    const PartyCard card = partyCardOf(*document_, shown_, filter == 1 ? Palette::Green : Palette::Greys);
    try {
        savePng(drawPartyCard(card), target);
    } catch (const EFileError &failed) {
        refuse(failed, messages::nothingWritten());
    } catch (const ERefusedEdit &refused) {
        refuse(refused, {});
    }
    desktop_.information(this, QStringLiteral("Information"),
        fromUtf8(messages::cardWritten(trainer, QFileInfo(target).fileName().toStdString())));
}

void TfrmMain::mnuCheckGameClick()
{
    if (document_ && ui_->mnuCheckGame->isEnabled())
        gameCheck_->check(*document_, true);
}

void TfrmMain::mnuCheckAfterSaveClick()
{
    QSettings().setValue(checkAfterSaveKey, ui_->mnuCheckAfterSave->isChecked());
}

void TfrmMain::mnuTrainersClick()
{
    if (!document_ || !ui_->mnuTrainers->isEnabled())
        return;
    // Made when first asked for, beside this window; then it follows the document.
    if (!overview_) {
        overview_ = std::make_unique<OverviewWindow>(
            *this, QList<QAction *> { ui_->mnuSave, ui_->mnuUndo, ui_->mnuRedo });
        connect(this, &TfrmMain::documentChanged, overview_.get(), &OverviewWindow::setDocument);
        overview_->setDocument(document_.get());
        overview_->placeBeside(*this);
    }
    overview_->show();
    overview_->raise();
    overview_->activateWindow();
}

void TfrmMain::mnuQuitClick()
{
    close();
}

void TfrmMain::mnuINIClick()
{
    // An installed sample is copied to the user's folder first, so that it can be saved.
    // The file of the release open, or of Red and Blue before any is.
    const Release &release = document_ ? document_->release() : redBlueRelease;
    const QString file = QDir::current().absoluteFilePath(
        editableOffsetsFile(places_ ? *places_ : corvelle::offsetsPlaces(release)));
    if (!desktop_.openLocalFile(file))
        desktop_.warning(
            this, warningCaption, fromUtf8(messages::noOpener(QDir::toNativeSeparators(file).toStdString())));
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
    const int row = ui_->lsttrainers->currentRow();
    if (!document_ || row < 0 || row >= document_->classCount())
        return;
    indexModel_->setClass(document_.get(), row);
    showTrainer({ row, 0 });
}

void TfrmMain::cmbIndexChange()
{
    const int index = ui_->cmbIndex->currentIndex();
    if (document_ && index >= 0)
        showTrainer({ shown_.row, index });
}

bool TfrmMain::mayCloseDocument()
{
    if (!document_ || !document_->isModified())
        return true;
    std::vector<std::string> names;
    for (const TrainerKey key : document_->changedTrainers())
        names.push_back(document_->trainerName(key));
    const FileActions file = document_->fileActions();
    const bool saveAs = !file.save && file.saveAs;
    switch (desktop_.askUnsavedChanges(this, fromUtf8(messages::unsavedQuestion(names)), saveAs)) {
    case UnsavedAnswer::Save:
        // A refused or failed save throws, a cancelled Save As writes
        // nothing: either way the window stays with the changes.
        if (saveAs)
            mnuSaveAsClick();
        else
            mnuSaveClick();
        return !document_->isModified();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // The error display is reached as from any handler; the window stays.
    bool go = false;
    guarded([&] { go = mayCloseDocument(); })();
    if (go)
        event->accept();
    else
        event->ignore();
}

void TfrmMain::showTrainerState()
{
    const Trainer trainer = document_ ? document_->trainer(shown_) : Trainer();
    if (trainer.found)
        setStatusText(0, fromUtf8(trainer.view.statusText));
    else if (document_ && shown_.row >= 0)
        setStatusText(0, fromUtf8(noPartyText(shown_.index)));
    const auto location = trainer.found ? document_->location(shown_) : std::nullopt;
    ui_->cmbIndex->setToolTip(
        location ? QString::fromUtf8(location->data(), qsizetype(location->size())) : QString());
    showPictures();
    updatePartyActions();
    if (classDialog_ && classDialog_->isVisible())
        classDialog_->showTrainer(document_.get(), shown_);
}

void TfrmMain::mnuClassClick()
{
    if (!classDialog_)
        classDialog_ = new ClassDialog(this);
    classDialog_->showTrainer(document_.get(), shown_);
    classDialog_->show();
    classDialog_->raise();
    classDialog_->activateWindow();
}

void TfrmMain::showPictures()
{
    const bool shown = partyShown();
    partyPictures_->setCard(shown ? partyCardOf(*document_, shown_) : PartyCard());
    // Greyed with nothing to show, as the party group is.
    picturesGroup_->setEnabled(shown);
}

bool TfrmMain::partyShown() const
{
    return document_ && document_->trainer(shown_).found;
}

void TfrmMain::setEditing(bool on)
{
    ui_->GroupBox1->setEnabled(on);
    partyEditor_->setEnabled(on);
}

} // namespace corvelle::ui
