// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QGroupBox>
#include <QPointer>
#include <QRect>

#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class PartyEditor;
}

namespace corvelle::ui {

class HintMarks;
class LevelSpinBox;
class SpeciesListModel;

// The party group: the level all members share, each member's species and,
// in a party with a level for each, its own level; and where the player
// meets the trainer. It shows one trainer of a document as the document has
// it now, follows the document's changes to it, and turns what the user
// sets into the document's edits. Which controls take input is the
// document's answer, never decided here.
class PartyEditor : public QGroupBox {
    Q_OBJECT
public:
    static constexpr int members = 6;

    explicit PartyEditor(QWidget *parent = nullptr);
    ~PartyEditor() override;

    // The document whose trainers are shown, or none; nothing is shown
    // until showTrainer.
    void setDocument(Document *document);
    // The trainer's party, or that it has none.
    void showTrainer(TrainerKey key);
    TrainerKey trainer() const { return shown_; }
    // Shows nothing; off until a trainer is shown.
    void clear();

    QComboBox *speciesList(int member) const { return species_[std::size_t(member)]; }
    // The first control of the group, for the window's tab order.
    QWidget *firstControl() const;

private:
    void connectControls();
    void showParty(const Trainer &trainer);
    // Member k's row: shown and editable as the document allows, or blank.
    void showMember(std::size_t k, int level, std::uint8_t id, PartyKind kind, bool editable);
    void blankMember(std::size_t k);
    // A party sharing one level in the form's places; one with a level for
    // each a member a row.
    void arrangeFor(PartyKind kind);
    void makeMemberLevels();
    void showLocation(const Trainer &trainer);
    void refresh(const std::vector<TrainerKey> &keys);
    // The marks of the shown trainer's hints.
    void showMarks();

    void levelEdited(int level);
    void memberLevelEdited(std::size_t k, int level);
    void speciesEdited(std::size_t k, int position);

    std::unique_ptr<Ui::PartyEditor> ui_;
    std::array<QComboBox *, members> species_ {};
    std::array<QRect, members> sharedLevelPlaces_ {};
    std::array<LevelSpinBox *, members> memberLevels_ {}; // made for the first per-member party
    SpeciesListModel *speciesModel_ = nullptr;
    HintMarks *marks_ = nullptr;
    QPointer<Document> document_; // gone with the document it shows
    TrainerKey shown_;
    bool showing_ = false; // controls are being set from the document, not by the user
};

} // namespace corvelle::ui
