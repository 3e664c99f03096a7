// SPDX-License-Identifier: GPL-3.0-or-later

#include "partymovesview.h"

#include "game/species.h"
#include "messages/messages.h"

#include <QGridLayout>
#include <QLabel>

namespace corvelle::ui {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The mark of a move a special-move table gives: the game's own, not learned.
const QString specialMark = QStringLiteral("\u2605 ");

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

PartyMovesView::PartyMovesView(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpMoves"));
    setTitle(fromUtf8(messages::movesCaption()));
    setEnabled(false);
}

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
    }
}

void PartyMovesView::setDocument(Document *document)
{
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    if (document) {
        if (!grid_)
            build();
        connect(document, &Document::trainersChanged, this, &PartyMovesView::refresh);
        connect(document, &Document::saved, this, [this] { showParty(); });
    }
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
    const BuiltParty party
        = document_ && document_->trainer(shown_).found ? document_->builtParty(shown_) : BuiltParty();
    setEnabled(!party.members.empty());
    if (!grid_)
        return;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (k < party.members.size())
            showMember(rows_[k], party.members[k]);
        else
            blank(rows_[k]);
    }
}

void PartyMovesView::showMember(MemberRow &row, const BuiltMember &member)
{
    row.name->setText(
        QStringLiteral("%1  Lv %2").arg(fromUtf8(species::labelOf(member.species))).arg(member.level));
    row.stats->setText(member.stats ? statsText(*member.stats) : fromUtf8(messages::statsUnknown()));
    row.stats->setToolTip(member.stats ? fromUtf8(messages::statsMeaning()) : fromUtf8(member.statsProblem));
    for (std::size_t s = 0; s < row.moves.size(); ++s) {
        QLabel *move = row.moves[s];
        move->setVisible(true);
        QFont font = move->font();
        if (!member.moves) {
            // Unknown: said once, in the first slot, with the reason.
            move->setText(s == 0 ? fromUtf8(messages::movesUnknown()) : QString());
            move->setToolTip(fromUtf8(member.movesProblem));
            font.setBold(false);
            move->setFont(font);
            continue;
        }
        const MoveSlot &slot = (*member.moves)[s];
        const bool special = !slot.special.empty();
        const QString name = document_ ? fromUtf8(document_->moveNames().labelOf(slot.move)) : QString();
        move->setText(special ? specialMark + name : name);
        move->setToolTip(fromUtf8(slot.special));
        font.setBold(special);
        move->setFont(font);
    }
}

void PartyMovesView::blank(MemberRow &row)
{
    row.name->clear();
    row.stats->clear();
    for (QLabel *move : row.moves) {
        move->clear();
        move->setToolTip(QString());
        // No frames where the party has no member.
        move->setVisible(false);
    }
}

QString PartyMovesView::memberText(int member) const
{
    const MemberRow &row = rows_.at(std::size_t(member));
    return row.name ? row.name->text() + QStringLiteral(" | ") + row.stats->text() : QString();
}

QString PartyMovesView::moveText(int member, int slot) const
{
    const QLabel *move = rows_.at(std::size_t(member)).moves.at(std::size_t(slot));
    return move ? move->text() : QString();
}

bool PartyMovesView::isSpecial(int member, int slot) const
{
    return moveText(member, slot).startsWith(specialMark);
}

} // namespace corvelle::ui
