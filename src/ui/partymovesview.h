// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QGroupBox>
#include <QPointer>

#include <array>

class QGridLayout;
class QLabel;

namespace corvelle::ui {

// The party shown as the game will build it for battle: each member's four
// moves and five stats, following every change to the party at once. A
// move a special-move table gives is marked, and its tooltip says where it
// comes from; moves or stats the ROM's tables cannot give are said to be
// unknown, with the reason.
class PartyMovesView : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int members = 6;
    static constexpr int moveSlots = 4;

    explicit PartyMovesView(QWidget *parent = nullptr);

    void setDocument(Document *document);
    void showTrainer(TrainerKey key);

    // What a member's row says, for tests and for the tooltip of its header.
    QString memberText(int member) const;
    QString moveText(int member, int slot) const;
    bool isSpecial(int member, int slot) const;

private:
    struct MemberRow {
        QLabel *name = nullptr; // "Onix  Lv 14"
        QLabel *stats = nullptr; // "HP 40  Atk 23  Def 52  Spd 26  Spc 15"
        std::array<QLabel *, moveSlots> moves {};
    };

    void build();
    void refresh(const std::vector<TrainerKey> &keys);
    void showParty();
    void showMember(MemberRow &row, const BuiltMember &member);
    void blank(MemberRow &row);

    QPointer<Document> document_;
    TrainerKey shown_;
    QGridLayout *grid_ = nullptr;
    std::array<MemberRow, members> rows_ {};
};

} // namespace corvelle::ui
