// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QGroupBox>
#include <QPointer>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;

namespace corvelle::ui {

// The party shown as the game will build it for battle: each member's four
// moves and five stats, following every change to the party at once. A
// move a special-move table gives is marked, and its tooltip says where it
// comes from; moves or stats the ROM's tables cannot give are said to be
// unknown, with the reason. A slot where the game's tables can give a
// special move opens, on a click, a list of every move to choose from
// ("As learned" first, to take the special move away); one list serves
// every slot, laid over the slot clicked.
class PartyMovesView : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int members = 6;
    static constexpr int moveSlots = 4;

    explicit PartyMovesView(QWidget *parent = nullptr);

    void setDocument(Document *document);
    void showTrainer(TrainerKey key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct MemberRow {
        QLabel *name = nullptr; // "Onix  Lv 14"
        QLabel *stats = nullptr; // "HP 40  Atk 23  Def 52  Spd 26  Spc 15"
        std::array<QLabel *, moveSlots> moves {};
        std::array<bool, moveSlots> changeable {};
    };

    void build();
    void refresh(const std::vector<TrainerKey> &keys);
    void showParty();
    void showMember(int k, const BuiltMember &member);
    void showRule(MemberRow &row, int member, int slot, const QString &from);
    void blank(MemberRow &row);
    void fillChoices();
    void openChoice(int member, int slot);
    void closeChoice();
    void chosen(int position);

    QPointer<Document> document_;
    TrainerKey shown_;
    QGridLayout *grid_ = nullptr;
    std::array<MemberRow, members> rows_ {};
    QComboBox *choice_ = nullptr; // over the slot being chosen, hidden otherwise
    int choiceMember_ = -1;
    int choiceSlot_ = -1;
};

} // namespace corvelle::ui
