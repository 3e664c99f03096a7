// SPDX-License-Identifier: GPL-3.0-or-later

#include "hintmarks.h"

#include "balance/hintbook.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace corvelle::ui {

HintMarks::HintMarks(QWidget &group, const QPoint &partyPlace)
    : QObject(&group)
    , group_(group)
{
    // The party mark is placed here. Member marks are named lblMemberHint1 upward and placed later
    // by show().
    party_ = mark(QStringLiteral("lblPartyHint"));
    party_->move(partyPlace);
    for (std::size_t k = 0; k < members_.size(); ++k)
        members_[k] = mark(QStringLiteral("lblMemberHint%1").arg(k + 1));
}

QLabel *HintMarks::mark(const QString &name)
{
    // A square label, side pixels each way, that is a child of the group and stays hidden until
    // set() gives it hints.
    auto *label = new QLabel(&group_);
    label->setObjectName(name);
    label->resize(side, side);
    label->hide();
    return label;
}

QIcon HintMarks::icon(HintLevel level)
{
    return QApplication::style()->standardIcon(
        level == HintLevel::Warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation);
}

void HintMarks::set(QLabel &mark, const std::vector<const Hint *> &hints)
{
    if (hints.empty()) {
        mark.hide();
        mark.setToolTip(QString());
        return;
    }
    // A warning outweighs notes.
    HintLevel level = HintLevel::Note;
    QStringList lines;
    for (const Hint *hint : hints) {
        // Any warning among the hints makes the icon a warning; notes alone keep the information
        // icon.
        level = hint->level == HintLevel::Warning ? HintLevel::Warning : level;
        lines << QString::fromStdString(hint->text);
    }
    mark.setPixmap(icon(level).pixmap(side, side));
    // Each hint's text becomes one line of the tool tip.
    mark.setToolTip(lines.join(QLatin1Char('\n')));
    mark.show();
    // Raised so the mark stays above the controls it sits beside.
    mark.raise();
}

void HintMarks::show(const Document *document, TrainerKey key, const std::array<QRect, 6> &lists)
{
    std::vector<const Hint *> party;
    std::array<std::vector<const Hint *>, 6> members;
    // With no document every list stays empty, so all marks are hidden.
    if (document) {
        for (const Hint &hint : HintBook::of(*document).hintsOf(key)) {
            // A member index from 0 to 5 goes to that member's mark; a negative or larger index
            // goes to the party mark.
            if (hint.member >= 0 && std::size_t(hint.member) < members.size())
                members[std::size_t(hint.member)].push_back(&hint);
            else
                party.push_back(&hint);
        }
    }
    set(*party_, party);
    for (std::size_t k = 0; k < members_.size(); ++k) {
        // Right of the list, in the gap before the next control.
        const QRect &list = lists[k];
        // The mark is centred vertically on the list: a list 4 pixels taller than side puts the
        // mark 2 pixels below the list's top.
        members_[k]->move(list.right() + 2, list.top() + (list.height() - side) / 2);
        set(*members_[k], members[k]);
    }
}

void HintMarks::clear()
{
    set(*party_, {});
    // Every mark is hidden and its tool tip emptied.
    for (QLabel *mark : members_)
        set(*mark, {});
}

} // namespace corvelle::ui
