// SPDX-License-Identifier: GPL-3.0-or-later

#include "partymovesview.h"

#include "game/species.h"
#include "handlerguard.h"
#include "messages/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

#include <algorithm>

namespace corvelle::ui {

namespace {

// Takes the view's length, so the text needs no terminating null.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The mark of a move a special-move table gives, as everywhere else, then a space.
const QString specialMark = QString::fromUtf8(messages::specialMoveMark()) + QLatin1Char(' ');

QString statsText(const Stats &stats)
{
    return QStringLiteral("HP %1  Atk %2  Def %3  Spd %4  Spc %5")
        .arg(stats.hp)
        .arg(stats.attack)
        .arg(stats.defense)
        .arg(stats.speed)
        .arg(stats.special);
}

} // namespace

// Starts off and empty; build makes the rows once the first document is set.
PartyMovesView::PartyMovesView(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpMoves"));
    setTitle(fromUtf8(messages::movesCaption()));
    setEnabled(false);
}

// Each member takes three grid rows: name and stats, then its moves, then a row that takes spare
// height; member 2 uses rows 6, 7 and 8.
void PartyMovesView::build()
{
    // Made for the first ROM: the window starts without them.
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(10, 8, 10, 8);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(3);
    for (int k = 0; k < members; ++k) {
        MemberRow &row = rows_[std::size_t(k)];
        // Each member's name and stats, its moves, then room that grows.
        const int top = 3 * k;
        row.name = new QLabel(this);
        row.name->setObjectName(QStringLiteral("lblMember%1").arg(k + 1));
        row.name->setTextFormat(Qt::PlainText);
        QFont bold = row.name->font();
        bold.setBold(true);
        row.name->setFont(bold);
        row.stats = new QLabel(this);
        row.stats->setObjectName(QStringLiteral("lblStats%1").arg(k + 1));
        row.stats->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.stats->setToolTip(fromUtf8(messages::statsMeaning()));
        // The name spans the first two columns and the stats the next two, above the move labels,
        // one a column.
        grid_->addWidget(row.name, top, 0, 1, 2);
        grid_->addWidget(row.stats, top, 2, 1, 2);
        for (int s = 0; s < moveSlots; ++s) {
            auto *move = new QLabel(this);
            move->setObjectName(QStringLiteral("lblMove%1_%2").arg(k + 1).arg(s + 1));
            move->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            move->setMinimumWidth(96);
            move->setContentsMargins(4, 1, 4, 1);
            row.moves[std::size_t(s)] = move;
            grid_->addWidget(move, top + 1, s);
        }
        grid_->setRowMinimumHeight(top + 1, 22);
        grid_->setRowStretch(top + 2, 1);
        // Clicks on the move labels reach eventFilter, which opens the special-move list for a
        // slot that can be changed.
        for (QLabel *move : row.moves)
            move->installEventFilter(this);
    }
    // One hidden list serves every slot: openChoice moves it over the clicked label and
    // closeChoice hides it again.
    choice_ = new QComboBox(this);
    choice_->setObjectName(QStringLiteral("cboSpecialMove"));
    choice_->setEditable(true);
    choice_->setInsertPolicy(QComboBox::NoInsert);
    choice_->setMaxVisibleItems(16);
    // Typing finds a move by any part of its name.
    choice_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    choice_->completer()->setFilterMode(Qt::MatchContains);
    choice_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    choice_->hide();
    // An editable list takes keys and focus in its line edit, so both are watched for Escape and
    // focus leaving.
    choice_->installEventFilter(this);
    choice_->lineEdit()->installEventFilter(this);
    // activated comes only from the user's choice, so the index openChoice sets beforehand writes
    // nothing to the document.
    connect(choice_, &QComboBox::activated, this,
        [this](int position) { guarded([this, position] { chosen(position); })(); });
}

void PartyMovesView::setDocument(Document *document)
{
    // The old document's signals stop reaching this view before the new one is taken.
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    if (document) {
        if (!grid_)
            build();
        connect(document, &Document::trainersChanged, this, &PartyMovesView::refresh);
        connect(document, &Document::saved, this, [this] { showParty(); });
        // Needs the list that build makes and the new document's move names, so it follows both.
        fillChoices();
    }
    // No trainer of the new document is shown until showTrainer; an empty party turns the group
    // off.
    shown_ = {};
    showParty();
}

void PartyMovesView::showTrainer(TrainerKey key)
{
    shown_ = key;
    showParty();
}

void PartyMovesView::refresh(const std::vector<TrainerKey> &keys)
{
    if (std::find(keys.begin(), keys.end(), shown_) != keys.end())
        showParty();
}

void PartyMovesView::showParty()
{
    // No document or no such trainer gives an empty party, which turns the group off and blanks
    // every row.
    const BuiltParty party
        = document_ && document_->trainer(shown_).found ? document_->builtParty(shown_) : BuiltParty();
    setEnabled(!party.members.empty());
    if (!grid_)
        return;
    // A list left open for the previous party would write its choice into a slot that now shows
    // something else.
    closeChoice();
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (k < party.members.size())
            showMember(int(k), party.members[k]);
        else
            blank(rows_[k]);
    }
}

void PartyMovesView::showMember(int k, const BuiltMember &member)
{
    MemberRow &row = rows_[std::size_t(k)];
    row.name->setText(
        QStringLiteral("%1  Lv %2").arg(fromUtf8(species::labelOf(member.species))).arg(member.level));
    row.stats->setText(member.stats ? statsText(*member.stats) : fromUtf8(messages::statsUnknown()));
    row.stats->setToolTip(member.stats ? fromUtf8(messages::statsMeaning()) : fromUtf8(member.statsProblem));
    for (std::size_t s = 0; s < row.moves.size(); ++s) {
        QLabel *move = row.moves[s];
        move->setVisible(true);
        QFont font = move->font();
        // Three cases a slot: moves unknown but with the special move the game writes there, moves
        // unknown, or moves known.
        if (!member.moves && !member.special[s].special.empty()) {
            // Unknown, but for the special move the game writes there.
            const MoveSlot &slot = member.special[s];
            move->setText(
                specialMark + (document_ ? fromUtf8(document_->moveNames().labelOf(slot.move)) : QString()));
            font.setBold(true);
            move->setFont(font);
            // The tip gives where the special move comes from, then why the moves are unknown.
            showRule(
                row, k, int(s), fromUtf8(slot.special) + QLatin1Char('\n') + fromUtf8(member.movesProblem));
            continue;
        }
        if (!member.moves) {
            // Unknown: said once, in the first slot, with the reason.
            move->setText(s == 0 ? fromUtf8(messages::movesUnknown()) : QString());
            move->setToolTip(fromUtf8(member.movesProblem));
            font.setBold(false);
            move->setFont(font);
            // A slot whose moves are unknown cannot be clicked to choose.
            row.changeable[s] = false;
            move->unsetCursor();
            continue;
        }
        const MoveSlot &slot = (*member.moves)[s];
        const bool special = !slot.special.empty();
        const QString name = document_ ? fromUtf8(document_->moveNames().labelOf(slot.move)) : QString();
        move->setText(special ? specialMark + name : name);
        font.setBold(special);
        move->setFont(font);
        showRule(row, k, int(s), fromUtf8(slot.special));
    }
}

// Whether the slot can be clicked is the document's answer; the tip joins the move's source, what
// else shares the rule and why it cannot be set, skipping empty lines, and ends with how to choose
// when it can.
void PartyMovesView::showRule(MemberRow &row, int member, int slot, const QString &from)
{
    const SpecialMoveSlot rule
        = document_ ? document_->specialMoveSlot(shown_, member, slot) : SpecialMoveSlot();
    QLabel *move = row.moves[std::size_t(slot)];
    row.changeable[std::size_t(slot)] = rule.set;
    QStringList tip;
    for (const QString &line : { from, fromUtf8(rule.shared), fromUtf8(rule.why) }) {
        if (!line.isEmpty())
            tip << line;
    }
    if (rule.set) {
        tip << fromUtf8(messages::chooseSpecialMove());
        move->setCursor(Qt::PointingHandCursor);
    } else {
        move->unsetCursor();
    }
    move->setToolTip(tip.join(QLatin1Char('\n')));
}

// Hiding the labels also removes their frames from rows past the party's last member.
void PartyMovesView::blank(MemberRow &row)
{
    row.name->clear();
    row.stats->clear();
    row.changeable.fill(false);
    for (QLabel *move : row.moves) {
        move->clear();
        move->setToolTip(QString());
        // No frames where the party has no member.
        move->setVisible(false);
    }
}

// Item 0 is "As learned" with no data, and each move carries its id as data; chosen relies on this
// to tell the two apart.
void PartyMovesView::fillChoices()
{
    // The ROM's own names, in the order of the alphabet: "As learned" first.
    std::vector<std::pair<QString, std::uint8_t>> moves;
    for (const std::uint8_t id : document_->moveNames().ids())
        moves.emplace_back(fromUtf8(document_->moveNames().labelOf(id)), id);
    // Sorted case-insensitively, so names differing only in case sit together.
    std::sort(moves.begin(), moves.end(),
        [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    choice_->clear();
    choice_->addItem(fromUtf8(messages::asLearned()));
    for (const auto &[name, id] : moves)
        choice_->addItem(name, int(id));
}

void PartyMovesView::openChoice(int member, int slot)
{
    const SpecialMoveSlot rule = document_->specialMoveSlot(shown_, member, slot);
    // Checked again at opening, since the click only saw the flag from when the slot was last
    // shown.
    if (!rule.set)
        return;
    choiceMember_ = member;
    choiceSlot_ = slot;
    // "As learned" only where the special move may go.
    if (auto *model = qobject_cast<QStandardItemModel *>(choice_->model()))
        model->item(0)->setEnabled(rule.asLearned);
    // The slot's present move, else item 0; a move missing from the list gives findData -1, taken
    // as 0.
    choice_->setCurrentIndex(rule.move ? std::max(0, choice_->findData(int(*rule.move))) : 0);
    const QRect place = rows_[std::size_t(member)].moves[std::size_t(slot)]->geometry();
    const int width = std::max(place.width(), choice_->sizeHint().width());
    // At least as wide as the list needs, and moved left so it stays inside the group: a slot at x
    // 320, 96 wide, with a 150-wide list in a 400-wide group opens at x 250.
    choice_->setGeometry(std::min(place.x(), this->width() - width), place.y(), width, place.height());
    choice_->show();
    choice_->raise();
    choice_->setFocus(Qt::MouseFocusReason);
    choice_->lineEdit()->selectAll();
}

void PartyMovesView::closeChoice()
{
    // -1 marks that no slot's list is open; chosen checks it.
    choiceMember_ = choiceSlot_ = -1;
    if (choice_)
        choice_->hide();
}

void PartyMovesView::chosen(int position)
{
    // Copied first, since closeChoice resets them.
    const int member = choiceMember_;
    const int slot = choiceSlot_;
    closeChoice();
    if (!document_ || member < 0 || position < 0)
        return;
    // Item 0 has no data, so "As learned" is sent as no move.
    const QVariant id = choice_->itemData(position);
    document_->setSpecialMove(shown_, member, slot,
        id.isValid() ? std::optional<std::uint8_t>(std::uint8_t(id.toInt())) : std::nullopt);
}

bool PartyMovesView::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on a changeable move label opens its list and is consumed; other
    // events go on to the group.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            const auto &moves = rows_[k].moves;
            const auto at = std::find(moves.begin(), moves.end(), watched);
            if (at != moves.end() && rows_[k].changeable[std::size_t(at - moves.begin())]
                && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                openChoice(int(k), int(at - moves.begin()));
                return true;
            }
        }
    } else if (watched == choice_ || watched == choice_->lineEdit()) {
        // Escape, or the focus gone elsewhere (not into the list's own
        // popup), leaves the slot as it was.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            closeChoice();
            return true;
        }
        // Focus moving to the list's own popup or into the list itself keeps it open; anywhere
        // else closes it without a change.
        if (event->type() == QEvent::FocusOut && choice_->isVisible()
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
            && !choice_->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != choice_)
            closeChoice();
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace corvelle::ui
