// SPDX-License-Identifier: GPL-3.0-or-later

#include "battlewindow.h"

#include "TfrmMain.h"
#include "battlescreenview.h"
#include "desktop.h"
#include "document/document.h"
#include "game/species.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "party/party.h"
#include "render/pictureimage.h"
#include "render/screenimage.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvelle::ui {

namespace {

// Settings keys: the last party, in partyText's form, and the screen scale from 1 to 4.
constexpr auto partyKey = "battle/party";
constexpr auto scaleKey = "battle/scale";
// The speed at which tick runs the game; fastSpeed multiplies it, and mostFramesATick caps the
// backlog, so a stalled event loop does not come back to a long burst of frames.
constexpr double framesPerSecond = 59.73;
constexpr double fastSpeed = 4; // with Tab held
constexpr int mostFramesATick = 30;

QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

QImage imageOf(const check::ScreenPixels &pixels)
{
    return screenImage(pixels, check::screenWidth, check::screenHeight);
}

// "25:20,16:12": Pokédex numbers and levels.
QString partyText(const std::vector<check::PlayerMember> &party)
{
    // A member whose species has no Pokédex position is left out.
    QStringList members;
    for (const check::PlayerMember &member : party) {
        if (const auto position = species::positionOf(member.species))
            members << QStringLiteral("%1:%2").arg(*position).arg(member.level);
    }
    return members.join(QLatin1Char(','));
}

std::vector<check::PlayerMember> partyFromText(const QString &saved)
{
    std::vector<check::PlayerMember> party;
    // Entries that are not position:level, with position from 1 up to below species::count and
    // level from minLevel to maxLevel, are dropped, and at most six are kept. toInt gives 0 for
    // text, so "25:20,abc,16:12" gives two members.
    for (const QString &member : saved.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = member.split(QLatin1Char(':'));
        const int position = parts.size() == 2 ? parts[0].toInt() : 0;
        const int level = parts.size() == 2 ? parts[1].toInt() : 0;
        if (position >= 1 && position < species::count && level >= minLevel && level <= maxLevel
            && party.size() < 6)
            party.push_back({ species::idOf(position), level });
    }
    return party;
}

} // namespace

BattleWindow::BattleWindow(Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , desktop_(desktop)
{
    // With WA_QuitOnClose off, this window being open does not keep the application running once
    // the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);

    // The player's party: six slots of species and level.
    auto *party = new QGridLayout;
    party->addWidget(new QLabel(text(messages::playerParty())), 0, 0);
    // Three slots per row, each a species and a level: slot 4 goes in row 1, columns 3 and 4.
    for (int k = 0; k < 6; ++k) {
        auto *species = new QComboBox;
        // Item 0 has no data, so currentData().toInt() is 0 and chosenParty skips it. Positions
        // are then added in order, so item k holds position k, which setParty relies on when it
        // calls setCurrentIndex(position).
        species->addItem(QString::fromUtf8("\xE2\x80\x94")); // none
        for (int position = 1; position < species::count; ++position)
            species->addItem(QString::fromUtf8(species::nameOf(position).data(),
                                 static_cast<qsizetype>(species::nameOf(position).size())),
                position);
        auto *level = new QSpinBox;
        level->setRange(minLevel, maxLevel);
        species_[std::size_t(k)] = species;
        levels_[std::size_t(k)] = level;
        party->addWidget(species, k / 3, 1 + (k % 3) * 2);
        party->addWidget(level, k / 3, 2 + (k % 3) * 2);
    }
    layout->addLayout(party);

    auto *buttons = new QHBoxLayout;
    previewButton_ = new QPushButton(text(messages::showBattleStart()));
    playButton_ = new QPushButton(text(messages::playBattle()));
    saveButton_ = new QPushButton(text(messages::saveScreen()));
    scale_ = new QComboBox;
    for (int k = 1; k <= 4; ++k)
        scale_->addItem(QString::fromUtf8("%1\xC3\x97").arg(k), k);
    for (QPushButton *button : { previewButton_, playButton_, saveButton_ }) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(new QLabel(text(messages::screenScale())));
    buttons->addWidget(scale_);
    layout->addLayout(buttons);

    status_ = new QLabel;
    status_->setWordWrap(true);
    layout->addWidget(status_);
    // Shown when the trainers changed since the battle began.
    offer_ = new QWidget;
    auto *offer = new QHBoxLayout(offer_);
    offer->setContentsMargins(0, 0, 0, 0);
    offer->addWidget(new QLabel(text(messages::battleRomChanged())));
    auto *restart = new QPushButton(text(messages::restartBattle()));
    restart->setAutoDefault(false);
    offer->addWidget(restart);
    offer->addStretch();
    offer_->hide();
    layout->addWidget(offer_);

    view_ = new BattleScreenView;
    layout->addWidget(view_, 0, Qt::AlignHCenter);
    text_ = new QLabel;
    text_->setAlignment(Qt::AlignHCenter);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text_);
    strip_ = new QListWidget;
    strip_->setViewMode(QListView::IconMode);
    strip_->setFlow(QListView::LeftToRight);
    strip_->setWrapping(false);
    strip_->setMovement(QListView::Static);
    strip_->setIconSize(QSize(check::screenWidth, check::screenHeight));
    // Tall enough for one screen icon plus two lines of text and some margin.
    strip_->setFixedHeight(check::screenHeight + 2 * fontMetrics().height() + 16);
    layout->addWidget(strip_);
    auto *keys = new QLabel(text(messages::battleKeys()));
    keys->setAlignment(Qt::AlignHCenter);
    layout->addWidget(keys);

    timer_ = new QTimer(this);
    // Every 5 ms; tick runs frames by the elapsed clock, not by the number of timeouts, so the
    // interval sets only how often the screen can change.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(5);
    connect(timer_, &QTimer::timeout, this, &BattleWindow::tick);
    connect(previewButton_, &QPushButton::clicked, this, &BattleWindow::preview);
    connect(playButton_, &QPushButton::clicked, this, &BattleWindow::play);
    // Restart does again what the window last did: plays when playing_ holds a plan, and previews
    // otherwise.
    connect(restart, &QPushButton::clicked, this, [this] {
        offer_->hide();
        if (playing_)
            play();
        else
            preview();
    });
    connect(saveButton_, &QPushButton::clicked, this, &BattleWindow::saveScreen);
    connect(&run_, &BattleRun::finished, this, &BattleWindow::runFinishedHere);
    connect(strip_, &QListWidget::currentRowChanged, this, &BattleWindow::showScreen);
    // Each scale chosen is saved. The saved scale is clamped to 1 to 4 and picks index scale minus
    // 1 (a saved 7 gives index 3). Scale 1 is index 0, already current, so it emits nothing; this
    // is why setScale is also called directly.
    connect(scale_, &QComboBox::currentIndexChanged, this, [this] {
        view_->setScale(scale_->currentData().toInt());
        QSettings().setValue(scaleKey, view_->scale());
    });
    scale_->setCurrentIndex(std::clamp(QSettings().value(scaleKey, 3).toInt(), 1, 4) - 1);
    view_->setScale(scale_->currentData().toInt());
    saveButton_->setEnabled(false);
}

BattleWindow::~BattleWindow() = default;

void BattleWindow::setDocument(Document *document)
{
    // The old document's connections go, so only the current document's edits and saves offer a
    // restart.
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    // Play stops and any background run is cancelled before the switch. With no document the
    // window hides.
    stopPlaying();
    run_.cancel();
    document_ = document;
    if (!document) {
        hide();
        return;
    }
    // Either an edit of the trainers or a save shows the restart offer.
    connect(document, &Document::trainersChanged, this, &BattleWindow::offerRestart);
    connect(document, &Document::saved, this, &BattleWindow::offerRestart);
}

void BattleWindow::showTrainer(TrainerKey key)
{
    // A negative row means no trainer is chosen, and nothing happens.
    if (!document_ || key.row < 0)
        return;
    key_ = key;
    setWindowTitle(text(messages::previewBattleTitle(document_->trainerName(key))));
    // The last party used, else one made for this trainer.
    std::vector<check::PlayerMember> party = partyFromText(QSettings().value(partyKey).toString());
    if (party.empty())
        party = check::defaultParty(*document_, key);
    setParty(party);
    // Placed only when it appears, so a window the user has moved stays where it is.
    if (!isVisible())
        placeBeside(parentWidget());
    show();
    raise();
    activateWindow();
    // Each trainer shown starts a preview at once.
    preview();
}

bool BattleWindow::playing() const
{
    // True while the frame timer runs, not merely while playing_ holds a plan.
    return timer_->isActive();
}

QString BattleWindow::statusText() const
{
    return status_->text();
}

void BattleWindow::setParty(const std::vector<check::PlayerMember> &party)
{
    for (std::size_t k = 0; k < species_.size(); ++k) {
        // Slots past the party's end get none and level 5; a species with no position also shows
        // none.
        const auto position = k < party.size() ? species::positionOf(party[k].species) : std::nullopt;
        species_[k]->setCurrentIndex(position ? *position : 0);
        levels_[k]->setValue(k < party.size() ? party[k].level : 5);
    }
}

std::vector<check::PlayerMember> BattleWindow::chosenParty() const
{
    std::vector<check::PlayerMember> party;
    for (std::size_t k = 0; k < species_.size(); ++k) {
        const int position = species_[k]->currentData().toInt();
        if (position > 0)
            party.push_back({ species::idOf(position), levels_[k]->value() });
    }
    return party;
}

// Refuses an empty party and shows any Exception from planning as a warning, returning none. The
// party is saved to the settings only once planning succeeds.
std::optional<check::BattlePlan> BattleWindow::plan()
{
    if (!document_)
        return std::nullopt;
    const std::vector<check::PlayerMember> party = chosenParty();
    try {
        if (party.empty())
            throw ERefusedEdit(messages::battlePartyEmpty());
        check::BattlePlan planned = check::planBattle(*document_, key_, party);
        QSettings().setValue(partyKey, partyText(party));
        return planned;
    } catch (const Exception &refused) {
        desktop_.warning(this, windowTitle(), text(messages::failure(refused, std::string())));
        return std::nullopt;
    }
}

void BattleWindow::preview()
{
    std::optional<check::BattlePlan> planned = plan();
    if (!planned)
        return;
    // Clearing playing_ makes Restart preview, and with playAfterRun_ false the end of the run
    // fills the strip instead of starting play.
    stopPlaying();
    playing_.reset();
    offer_->hide();
    playAfterRun_ = false;
    setStatus(text(messages::previewRunning()));
    run_.start(std::move(*planned), true);
}

void BattleWindow::play()
{
    std::optional<check::BattlePlan> planned = plan();
    if (!planned)
        return;
    stopPlaying();
    offer_->hide();
    // A runner kept from an earlier run on the same image bytes starts the battle at once.
    // Otherwise the image is booted in the background and runFinishedHere starts play; playing_
    // keeps the plan for startPlaying, so the run gets a copy.
    const bool booted = run_.runner() && run_.runner()->image() == planned->image.bytes();
    playing_ = std::move(planned);
    if (booted) {
        startPlaying();
        return;
    }
    // This image's intro first, in the background.
    playAfterRun_ = true;
    setStatus(text(messages::battleBooting()));
    run_.start(*playing_, false);
}

void BattleWindow::startPlaying()
{
    // Does nothing without a booted runner and a plan. If starting fails, the error is shown as a
    // problem and the timer never starts.
    check::BattleRunner *runner = run_.runner();
    if (!runner || !playing_)
        return;
    try {
        runner->start(playing_->setup);
    } catch (const Exception &failed) {
        setStatus(text(messages::failure(failed, std::string())), true);
        return;
    }
    playButton_->setText(text(messages::restartBattle()));
    setStatus(text(messages::battlePlaying()));
    strip_->clearSelection();
    text_->clear();
    // The backlog is emptied and the clock restarted, so time spent before play counts for no
    // frames.
    framesDue_ = 0;
    clock_.start();
    timer_->start();
    view_->setFocus();
}

void BattleWindow::stopPlaying()
{
    timer_->stop();
}

void BattleWindow::tick()
{
    // The runner is gone, for instance taken by a new run, so play stops.
    check::BattleRunner *runner = run_.runner();
    if (!runner) {
        stopPlaying();
        return;
    }
    // The frames owed add up from the elapsed time: a 5 ms tick adds 0.005 × 59.73, about 0.30
    // frames, so roughly every fourth tick runs one; with Tab held it adds about 1.19.
    const double seconds = double(clock_.restart()) / 1000;
    framesDue_ = std::min<double>(
        framesDue_ + seconds * framesPerSecond * (view_->fast() ? fastSpeed : 1), mostFramesATick);
    if (framesDue_ < 1)
        return;
    // Stops as soon as the battle has an outcome; a fraction of a frame left over carries on to
    // the next tick.
    while (framesDue_ >= 1 && !runner->outcome()) {
        runner->runFrame(view_->keys());
        framesDue_ -= 1;
    }
    view_->setScreen(imageOf(runner->screen()));
    saveButton_->setEnabled(true);
    // An outcome ends play and says who won, and with a win the prize.
    if (const auto &outcome = runner->outcome()) {
        stopPlaying();
        const std::string trainer = playing_ ? playing_->trainer : std::string();
        setStatus(text(outcome->won ? messages::battleWon(outcome->player, trainer, outcome->prize)
                                    : messages::battleLost(outcome->player, trainer)));
    }
}

void BattleWindow::runFinishedHere()
{
    // A failed run is shown in red, and any play that was waiting on it is dropped.
    if (!run_.failure().isEmpty()) {
        setStatus(run_.failure(), true);
        playAfterRun_ = false;
        emit runFinished();
        return;
    }
    // The boot that play waited for is done, so play starts.
    if (playAfterRun_) {
        playAfterRun_ = false;
        startPlaying();
        emit runFinished();
        return;
    }
    // A finished preview: the strip is filled with its screens, and selecting row 0 makes
    // currentRowChanged show the first one.
    setStatus(QString());
    playButton_->setText(text(messages::playBattle()));
    strip_->clear();
    const auto &screens = run_.screens();
    for (const check::BattleScreen &screen : screens) {
        const QString said = screen.text.empty() ? text(messages::previewNoText()) : text(screen.text);
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(imageOf(screen.pixels))),
            fontMetrics().elidedText(said, Qt::ElideRight, check::screenWidth));
        item->setToolTip(said);
        strip_->addItem(item);
    }
    if (!screens.empty())
        strip_->setCurrentRow(0);
    emit runFinished();
}

void BattleWindow::showScreen(int row)
{
    const auto &screens = run_.screens();
    // Ignored during play, so the live screen is not replaced, and for rows out of range, such as
    // -1 after the strip is cleared.
    if (row < 0 || std::size_t(row) >= screens.size() || playing())
        return;
    const check::BattleScreen &screen = screens[std::size_t(row)];
    view_->setScreen(imageOf(screen.pixels));
    text_->setText(text(messages::previewScreen(row + 1, static_cast<int>(screens.size())))
        + QStringLiteral(": ") + (screen.text.empty() ? text(messages::previewNoText()) : text(screen.text)));
    saveButton_->setEnabled(true);
}

void BattleWindow::saveScreen()
{
    if (view_->screen().isNull())
        return;
    // The dialog offers PNG only; its suggested name is the window title.
    int filter = 0;
    const QString name = windowTitle() + QStringLiteral(".png");
    const QString target = desktop_.saveFileNameWithFilter(
        this, text(messages::saveScreen()), name, { QStringLiteral("PNG (*.png)") }, filter);
    if (target.isEmpty())
        return;
    try {
        // The Game Boy's own pixels, 160 × 144.
        savePng(view_->screen(), target);
    } catch (const EFileError &failed) {
        desktop_.warning(this, windowTitle(), text(messages::failure(failed, messages::nothingWritten())));
    }
}

void BattleWindow::offerRestart()
{
    // Edits made while the window is hidden offer nothing.
    if (isVisible())
        offer_->show();
}

void BattleWindow::placeBeside(const QWidget *window)
{
    if (!window)
        return;
    // Beside the main window where the screen has room, else over its right.
    const QRect beside = window->frameGeometry();
    // Nine pixels right of the main window's frame, then clamped so that the window's sizeHint
    // fits the available screen. On a 1920-wide screen with an 800-wide window, a main window
    // ending at x 1500 gives 1509, clamped to 1120. The max keeps the bounds in order when the
    // window is bigger than the screen.
    QPoint at(beside.right() + 9, beside.top());
    if (const QScreen *screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        const QSize size = sizeHint();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    move(at);
}

void BattleWindow::setStatus(const QString &said, bool problem)
{
    status_->setText(said);
    // Problems are written in red; other messages in the normal colour.
    status_->setStyleSheet(problem ? QStringLiteral("color: #b00000") : QString());
}

void attachBattleWindow(TfrmMain &main, QAction *action)
{
    // The action is enabled only while a document is open, and it follows each document change.
    action->setEnabled(main.document() != nullptr);
    QObject::connect(&main, &TfrmMain::documentChanged, action,
        [action](Document *document) { action->setEnabled(document != nullptr); });
    QObject::connect(action, &QAction::triggered, &main, [&main] {
        if (main.document())
            showBattleWindow(main, main.shownTrainer());
    });
}

void showBattleWindow(TfrmMain &main, TrainerKey key)
{
    // One battle window per main window, found among its children. It is made on first use and
    // follows documentChanged from then on.
    auto *window = main.findChild<BattleWindow *>();
    if (!window) {
        window = new BattleWindow(main.desktop(), &main);
        QObject::connect(&main, &TfrmMain::documentChanged, window, &BattleWindow::setDocument);
    }
    window->setDocument(main.document());
    window->showTrainer(key);
}

} // namespace corvelle::ui
