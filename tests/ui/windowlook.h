// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "findcontrol.h"
#include "messages/messages.h"
#include "partypictures.h"
#include "render/partycard.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStringList>
#include <QTest>

// What the main window shows, as far as a user can tell states apart:
// compared whole after each action, so that a change shows wherever it
// lands. New behaviours extend it rather than adding scattered checks.

// A member's row of the Moves and Stats panel.
struct MovesRow {
    QString member; // "Onix  Lv 14"
    QString stats; // "HP 36  Atk 20  Def 52  Spd 26  Spc 15"
    QStringList moves; // each slot as it reads, a special move marked: "★ Bide"
    QList<bool> choosable; // the slot opens the list of moves on a click (it shows a pointing hand)

    // "Onix  Lv 14 | HP 36 ...": the header and the stats, as the row reads.
    QString heading() const { return member + QStringLiteral(" | ") + stats; }
    bool special(int slot) const
    {
        return moves.at(slot).startsWith(QString::fromUtf8(corvelle::messages::specialMoveMark()) + ' ');
    }
    bool operator==(const MovesRow &) const = default;
};

// The check with the game's status panel.
struct CheckPanel {
    QString text;
    QString toolTip;
    bool red = false; // some trainers differ

    bool operator==(const CheckPanel &) const = default;
};

struct Look {
    QString panel0, panel1;
    bool group1 = false, group2 = false, save = false;
    QStringList classes;
    int classRow = -1;
    int indexCount = 0, index = -1;
    QString indexText, levelText;
    QList<int> species;
    QList<bool> enabled;
    QString team = QStringLiteral("Pok\u00E9mon Team");
    QStringList memberLevels; // per-member parties only: each row's level field
    QList<int> pictured; // the pictures shown under the party: 0 the trainer's, 1 to 6 the members'
    QString prize;
    QList<MovesRow> moves; // the members the Moves and Stats panel shows
    CheckPanel check;

    bool operator==(const Look &) const = default;
};

inline Look lookOf(const QWidget &window)
{
    const auto species
        = [&](int k) { return findControl<QComboBox>(&window, QStringLiteral("cmbpoke%1").arg(k)); };
    Look l;
    l.panel0 = findControl<QLabel>(&window, "StatusBar1Panel0")->text();
    l.panel1 = findControl<QLabel>(&window, "StatusBar1Panel1")->text();
    l.group1 = findControl(&window, "GroupBox1")->isEnabled();
    l.group2 = findControl(&window, "GroupBox2")->isEnabled();
    l.save = findControl<QAction>(&window, "mnuSave")->isEnabled();
    const auto *classes = findControl<QListWidget>(&window, "lsttrainers");
    for (int i = 0; i < classes->count(); ++i)
        l.classes << classes->item(i)->text();
    l.classRow = classes->currentRow();
    const auto *index = findControl<QComboBox>(&window, "cmbIndex");
    l.indexCount = index->count();
    l.index = index->currentIndex();
    l.indexText = index->currentText();
    l.levelText = findControl<QSpinBox>(&window, "txtlevel")->text();
    for (int k = 1; k <= 6; ++k) {
        l.species << species(k)->currentIndex();
        l.enabled << species(k)->isEnabled();
    }
    l.team = findControl<QGroupBox>(&window, "GroupBox2")->title();
    for (int k = 1; k <= 6; ++k) {
        const auto *level = window.findChild<QSpinBox *>(QStringLiteral("txtlevel%1").arg(k));
        if (level && level->isVisible())
            l.memberLevels << (level->isEnabled() ? level->text() : QString());
    }
    const corvelle::PartyCard &card = findControl<corvelle::ui::PartyPictures>(&window, "imgParty")->card();
    if (card.trainerPicture)
        l.pictured << 0;
    for (std::size_t k = 0; k < card.members.size(); ++k) {
        if (card.members[k].picture)
            l.pictured << int(k) + 1;
    }
    if (card.prize)
        l.prize = QString::fromStdString(corvelle::messages::prize(*card.prize));
    // The panel's rows are made for the first ROM; a row with no member is blank.
    for (int k = 1; k <= 6; ++k) {
        const auto *member = window.findChild<QLabel *>(QStringLiteral("lblMember%1").arg(k));
        if (!member || member->text().isEmpty())
            continue;
        MovesRow row { member->text(),
            findControl<QLabel>(&window, QStringLiteral("lblStats%1").arg(k))->text(), {}, {} };
        for (int s = 1; s <= 4; ++s) {
            const auto *move = findControl<QLabel>(&window, QStringLiteral("lblMove%1_%2").arg(k).arg(s));
            row.moves << move->text();
            row.choosable << (move->testAttribute(Qt::WA_SetCursor)
                && move->cursor().shape() == Qt::PointingHandCursor);
        }
        l.moves << row;
    }
    const auto *check = findControl<QLabel>(&window, "StatusBarCheckPanel");
    l.check = { check->text(), check->toolTip(), check->styleSheet().contains("color") };
    return l;
}

inline char *toString(const CheckPanel &panel)
{
    return qstrdup(
        qPrintable(QStringLiteral("'%1' '%2'%3").arg(panel.text, panel.toolTip, panel.red ? " red" : "")));
}

inline char *toString(const Look &l)
{
    QStringList enabled;
    for (bool e : l.enabled)
        enabled << (e ? "1" : "0");
    QStringList species;
    for (int s : l.species)
        species << QString::number(s);
    QStringList pictured;
    for (int p : l.pictured)
        pictured << QString::number(p);
    QStringList moves;
    for (const MovesRow &row : l.moves) {
        QStringList shown;
        for (int s = 0; s < row.moves.size(); ++s)
            shown << row.moves[s] + (row.choosable.value(s) ? "*" : "");
        moves << row.heading() + ": " + shown.join('/');
    }
    return qstrdup(
        qPrintable(QStringLiteral("[%1|%2] groups %3%4 save %5 classes %6 row %7 indices %8 at %9 "
                                  "'%10' level '%11' species %12 enabled %13 team '%14' levels %15 "
                                  "pictures %16 '%17' moves {%18} check '%19' '%20'%21")
                       .arg(l.panel0, l.panel1)
                       .arg(l.group1)
                       .arg(l.group2)
                       .arg(l.save)
                       .arg(l.classes.join(','))
                       .arg(l.classRow)
                       .arg(l.indexCount)
                       .arg(l.index)
                       .arg(l.indexText, l.levelText, species.join(','), enabled.join(""), l.team,
                           l.memberLevels.join(','), pictured.join(','), l.prize, moves.join("; "))
                       .arg(l.check.text, l.check.toolTip, l.check.red ? " red" : "")));
}
