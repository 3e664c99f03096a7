// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"

#include "TfrmAbout.h"
#include "appinfo.h"
#include "balancemenus.h"
#include "banner.h"
#include "battlewindow.h"
#include "classdialog.h"
#include "desktop.h"
#include "document/partyclipboard.h"
#include "editkeys.h"
#include "exportflow.h"
#include "gamecheckview.h"
#include "handlerguard.h"
#include "mainwindowstate.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "overviewwindow.h"
#include "party/partyedits.h"
#include "partyeditor.h"
#include "partymovesview.h"
#include "partypictures.h"
#include "refusal.h"
#include "render/trainercard.h"
#include "rom/checksum.h"
#include "saveflow.h"
#include "statuspanels.h"
#include "trainerindexmodel.h"
#include "ui_TfrmMain.h"
#include "whenshown.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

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

const QString movesViewKey = QStringLiteral("view/movesAndStats");
const QString checkAfterSaveKey = QStringLiteral("check/afterSave");

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void setAction(QAction *action, const ActionState &state)
{
    action->setEnabled(state.enabled);
    if (!state.text.isEmpty())
        action->setText(state.text);
    action->setToolTip(state.toolTip);
    if (action->isCheckable())
        action->setChecked(state.checked);
}
} // namespace

TfrmMain::TfrmMain(Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , ui_(std::make_unique<Ui::TfrmMain>())
    , desktop_(desktop)
    , noRomStatus_(fromUtf8(messages::noRomLoaded()))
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
        std::array<QString, StatusPanels::count> { noticeText(), noRomStatus_, QString() });
    gameCheck_ = new GameCheckView(this, ui_->StatusBar1, checkPanelPlace, desktop_);
    connect(gameCheck_, &GameCheckView::goToTrainer, this, [this](TrainerKey key) {
        showTrainer(key);
        raise();
        activateWindow();
    });
    ui_->mnuCheckAfterSave->setChecked(QSettings().value(checkAfterSaveKey, true).toBool());
    attachBattleWindow(*this, ui_->mnuPreviewBattle);
    connectHandlers();
    new BalanceMenus(*this, *ui_->mnuView, *ui_->mnuTools);
    // Save's tooltip tells why a read-only ROM cannot be saved.
    ui_->mnuFile->setToolTipsVisible(true);
    // Quit stands apart from the exports by a line, not by an empty row.
    ui_->mnuBreak->setSeparator(true);
    showState();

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

void TfrmMain::mnuOpenClick()
{
    const QString path = desktop_.openFileName(this, fromUtf8(messages::openCaption(knownGames())),
        QStringLiteral("Gameboy ROMs (*.gb,*.gbc) (*.gb *.gbc)"));
    if (!path.isEmpty())
        openRom(path);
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
        refuse(desktop_, this, invalid, {});
    } catch (const EFileError &unreadable) {
        // Nothing was opened: what was open stays.
        refuse(desktop_, this, unreadable, document_ ? messages::previousStaysOpen() : std::string());
    }
    const OpenPolicy policy = opened->openPolicy(document_ != nullptr);
    if (policy.keep == OpenPolicy::Neither) {
        noRomStatus_ = fromUtf8(messages::offsetsInvalidStatus());
        showState();
    }
    if (policy.keep != OpenPolicy::Opened)
        refuse(desktop_, this, policy.warning);
    adopt(std::move(opened));
    if (!policy.warning.empty())
        refuse(desktop_, this, policy.warning);
    if (const std::optional<HeaderChecksum> header = refusedHeaderChecksum(document_->image()))
        warn(desktop_, this, messages::headerChecksumRefused(header->stored, header->computed));
    if (document_->readOnly())
        desktop_.information(this, QStringLiteral("Information"), fromUtf8(document_->readOnlyNotice()));
    if (const std::optional<std::string> &locked = document_->partiesLocked())
        warn(desktop_, this, *locked);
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
    connect(&d, &Document::modifiedChanged, this, [this] { showState(); });
    connect(&d.history(), &UndoStack::changed, this, [this] { showState(); });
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
    showState();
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
    noRomStatus_ = status;
    showPictures();
    showState();
    emit documentChanged(nullptr);
}

void TfrmMain::showState()
{
    const MainWindowState state = MainWindowState::of(document_.get(), shown_, noRomStatus_);
    setWindowTitle(state.title);
    setWindowModified(state.modified);
    for (int panel = 0; panel < StatusPanels::count; ++panel) {
        status_->setText(panel, state.panels[std::size_t(panel)].text);
        status_->setToolTip(panel, state.panels[std::size_t(panel)].toolTip);
    }
    ui_->cmbIndex->setToolTip(state.indexToolTip);
    ui_->mnuRoomLeft->setText(state.roomLeft);
    ui_->GroupBox1->setEnabled(state.editing);
    partyEditor_->setEnabled(state.partyShown);
    const std::pair<QAction *, const ActionState &> actions[] = {
        { ui_->mnuSave, state.save },
        { ui_->mnuSaveAs, state.saveAs },
        { ui_->mnuExportPatch, state.exportPatch },
        { ui_->mnuExportCard, state.exportCard },
        { ui_->mnuTrainers, state.trainers },
        { ui_->mnuCheckGame, state.checkGame },
        { ui_->mnuUndo, state.undo },
        { ui_->mnuRedo, state.redo },
        { ui_->mnuCopyParty, state.copyParty },
        { ui_->mnuPasteParty, state.pasteParty },
        { ui_->mnuAdd, state.add },
        { ui_->mnuRemove, state.remove },
        { ui_->mnuEachLevel, state.eachLevel },
        { ui_->mnuClass, state.trainerClass },
    };
    for (const auto &[action, shown] : actions)
        setAction(action, shown);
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
        showPictures();
    showState();
}

void TfrmMain::mnuSaveClick()
{
    if (document_ && ui_->mnuSave->isEnabled())
        saveFlow(this, desktop_, *document_, [this] { checkAfterSave(); });
}

void TfrmMain::mnuSaveAsClick()
{
    if (!document_ || !ui_->mnuSaveAs->isEnabled())
        return;
    saveAsFlow(this, desktop_, *document_, [this] { checkAfterSave(); });
    showState(); // the file it now is may be writable where the last was not
}

void TfrmMain::checkAfterSave()
{
    // In the background while the report is read: started once the report
    // shows, so that Save does not wait even for the start.
    if (ui_->mnuCheckAfterSave->isChecked()) {
        QTimer::singleShot(0, gameCheck_, [this, saved = document_.get()] {
            if (document_.get() == saved)
                gameCheck_->check(*saved, false);
        });
    }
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
        refuse(desktop_, this, refused, {});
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
    showPictures();
    showState();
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
        level = desktop_.askLevel(this, fromUtf8(messages::differentLevelsQuestion()),
            partyedits::sharedLevelOffered(trainer.edit));
        if (!level) {
            showState(); // the action, checked by the click, shows the party's kind again
            return;
        }
    }
    document_->setKind(shown_, PartyKind::Simple, level);
}

void TfrmMain::mnuExportPatchClick()
{
    if (document_ && ui_->mnuExportPatch->isEnabled())
        exportPatchFlow(this, desktop_, *document_);
}

void TfrmMain::mnuExportCardClick()
{
    if (partyShown() && ui_->mnuExportCard->isEnabled())
        exportCardFlow(this, desktop_, *document_, shown_);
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
        warn(desktop_, this, messages::noOpener(QDir::toNativeSeparators(file).toStdString()));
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

} // namespace corvelle::ui
