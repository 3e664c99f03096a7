// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/hint.h"
#include "document/document.h"

#include <QIcon>
#include <QObject>
#include <QRect>

#include <array>

class QLabel;
class QWidget;

namespace corvelle::ui {

// The hints of the party a group shows, as marks: one beside each member's
// species list and one for the party, each with its sentences as its
// tooltip; none where there is no hint.
class HintMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int side = 12;

    // Marks on `group`; the party's at `partyPlace`.
    HintMarks(QWidget &group, const QPoint &partyPlace);

    // The marks of the trainer's hints beside the lists at their places
    // now; none without a document.
    void show(const Document *document, TrainerKey key, const std::array<QRect, 6> &lists);
    void clear();

    // How the list of hints marks a warning or a note.
    static QIcon icon(HintLevel level);

private:
    QLabel *mark(const QString &name);
    static void set(QLabel &mark, const std::vector<const Hint *> &hints);

    QWidget &group_;
    QLabel *party_ = nullptr;
    std::array<QLabel *, 6> members_ {};
};

} // namespace corvelle::ui
