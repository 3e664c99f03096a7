// SPDX-License-Identifier: GPL-3.0-or-later

#include "partyeditor.h"

#include "balance/hintbook.h"
#include "document/document.h"
#include "dropdownlist.h"
#include "game/picture.h"
#include "game/species.h"
#include "handlerguard.h"
#include "hintmarks.h"
#include "levelspinbox.h"
#include "specieslistmodel.h"
#include "ui_PartyEditor.h"

namespace corvelle::ui {

namespace {

// A party with a level for each member shows one member a row: its level
// field, then its species list.
constexpr int rowTop = 60;
constexpr int rowStep = 27;
constexpr int rowHeight = 23;
constexpr int memberLevelLeft = 16;
constexpr int memberLevelWidth = 62;
constexpr int memberSpeciesLeft = 84;
constexpr int memberSpeciesWidth = 159;

// Shown in the level field when a party has no one level to edit.
const QString noSharedLevel = QStringLiteral("\u2014");

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

PartyEditor::PartyEditor(QWidget *parent)
    : QGroupBox(parent)
    , ui_(std::make_unique<Ui::PartyEditor>())
{
    ui_->setupUi(this);
    species_ = { ui_->cmbpoke1, ui_->cmbpoke2, ui_->cmbpoke3, ui_->cmbpoke4, ui_->cmbpoke5, ui_->cmbpoke6 };
    for (std::size_t k = 0; k < members; ++k)
        sharedLevelPlaces_[k] = species_[k]->geometry();
    // One model of the names serves all six lists.
    speciesModel_ = new SpeciesListModel(this);
    for (QComboBox *list : species_) {
        list->setModel(speciesModel_);
        list->setCurrentIndex(-1);
    }
    // The party's mark left of the level's label.
    marks_ = new HintMarks(*this, QPoint(ui_->Label1->x() - HintMarks::side - 6, ui_->Label1->y() + 2));
    connectControls();
}

PartyEditor::~PartyEditor() = default;

QWidget *PartyEditor::firstControl() const
{
    return ui_->txtlevel;
}

void PartyEditor::connectControls()
{
    connect(ui_->txtlevel, &QSpinBox::valueChanged, this,
        [this](int level) { guarded([&] { levelEdited(level); })(); });
    for (std::size_t k = 0; k < members; ++k) {
        connect(species_[k], &QComboBox::currentIndexChanged, this,
            [this, k](int position) { guarded([&] { speciesEdited(k, position); })(); });
    }
}

void PartyEditor::setDocument(Document *document)
{
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    speciesModel_->setDocument(document);
    for (QComboBox *list : species_)
        static_cast<DropDownList *>(list)->setPopupPictureSize(
            document ? QSize(frameSide, frameSide) : QSize());
    if (document) {
        // Another trainer's change can change this one's hints.
        connect(&HintBook::of(*document), &HintBook::hintsChanged, this, &PartyEditor::showMarks);
        connect(document, &Document::trainersChanged, this, &PartyEditor::refresh);
    }
    shown_ = {};
    clear();
}

void PartyEditor::refresh(const std::vector<TrainerKey> &keys)
{
    if (std::find(keys.begin(), keys.end(), shown_) != keys.end())
        showTrainer(shown_);
}

void PartyEditor::showTrainer(TrainerKey key)
{
    shown_ = key;
    const Trainer trainer = document_ ? document_->trainer(key) : Trainer();
    if (trainer.found) {
        showParty(trainer);
        return;
    }
    clear();
    setEnabled(false);
}

void PartyEditor::showParty(const Trainer &trainer)
{
    showing_ = true; // what the controls now show is the document's, not the user's edit
    const PartyView &view = trainer.view;
    const bool editable = document_->actions(trainer.key).edit;
    showLocation(trainer);
    setEnabled(true);
    // A record of no bytes has no level; a per-member one has no shared one.
    ui_->txtlevel->setSpecialValueText(view.level ? QString() : noSharedLevel);
    // A level is never 0, which would end the record: a 0 typed becomes 1.
    ui_->txtlevel->setMinimum(view.level ? 1 : 0);
    // A stored level above 100 (another tool's) shows as it is.
    ui_->txtlevel->setMaximum(std::max(maxLevel, view.level.value_or(0)));
    ui_->txtlevel->setValue(view.level.value_or(ui_->txtlevel->minimum()));
    ui_->txtlevel->setEnabled(view.level.has_value() && editable);
    arrangeFor(view.kind);
    for (std::size_t k = 0; k < members; ++k) {
        if (k < view.members.size())
            showMember(k, view.members[k].level, view.members[k].id, view.kind, editable);
        else
            blankMember(k);
    }
    showMarks();
    showing_ = false;
}

void PartyEditor::showMarks()
{
    const Trainer trainer = document_ ? document_->trainer(shown_) : Trainer();
    if (!trainer.found) {
        marks_->clear();
        return;
    }
    std::array<QRect, members> lists;
    for (std::size_t k = 0; k < members; ++k)
        lists[k] = species_[k]->geometry();
    marks_->show(document_, shown_, lists);
}

void PartyEditor::showMember(std::size_t k, int level, std::uint8_t id, PartyKind kind, bool editable)
{
    QComboBox *list = species_[k];
    list->setEnabled(editable);
    // An id no species has keeps its byte on save; the list names it.
    const std::optional<int> position = species::positionOf(id);
    list->setPlaceholderText(position ? QString() : fromUtf8(species::labelOf(id)));
    list->setCurrentIndex(position.value_or(-1));
    if (kind == PartyKind::PerMember) {
        memberLevels_[k]->setEnabled(editable);
        memberLevels_[k]->setSpecialValueText(QString());
        memberLevels_[k]->setMinimum(1);
        memberLevels_[k]->setMaximum(std::max(maxLevel, level));
        memberLevels_[k]->setValue(level);
    }
}

void PartyEditor::blankMember(std::size_t k)
{
    QComboBox *list = species_[k];
    list->setEnabled(false);
    // Placeholder first: clearing it on a blank list selects item 0.
    list->setPlaceholderText(QString());
    list->setCurrentIndex(-1);
    if (memberLevels_[k]) {
        // A blank row has no level to show.
        memberLevels_[k]->setEnabled(false);
        memberLevels_[k]->setSpecialValueText(QStringLiteral(" "));
        memberLevels_[k]->setMinimum(0);
        memberLevels_[k]->setValue(0);
    }
}

void PartyEditor::arrangeFor(PartyKind kind)
{
    const bool perMember = kind == PartyKind::PerMember;
    if (perMember && !memberLevels_[0])
        makeMemberLevels();
    setTitle(fromUtf8(teamCaption(kind)));
    for (std::size_t k = 0; k < members; ++k) {
        const int top = rowTop + static_cast<int>(k) * rowStep;
        species_[k]->setGeometry(
            perMember ? QRect(memberSpeciesLeft, top, memberSpeciesWidth, rowHeight) : sharedLevelPlaces_[k]);
        if (memberLevels_[k])
            memberLevels_[k]->setVisible(perMember);
    }
}

// Made when the first party with a level for each member is shown: most
// sessions never need them, and the window starts without them.
void PartyEditor::makeMemberLevels()
{
    QWidget *previous = ui_->txtlevel;
    for (std::size_t k = 0; k < members; ++k) {
        auto *level = new LevelSpinBox(this);
        level->setObjectName(QStringLiteral("txtlevel%1").arg(k + 1));
        level->setRange(0, maxLevel);
        level->setPrefix(QStringLiteral("Lv "));
        level->setToolTip(QStringLiteral("Level of Pok\u00E9mon %1").arg(k + 1));
        level->setGeometry(
            memberLevelLeft, rowTop + static_cast<int>(k) * rowStep, memberLevelWidth, rowHeight);
        memberLevels_[k] = level;
        connect(level, &QSpinBox::valueChanged, this,
            [this, k](int value) { guarded([&] { memberLevelEdited(k, value); })(); });
        // Each member's level, then its species.
        setTabOrder(previous, level);
        setTabOrder(level, species_[k]);
        previous = species_[k];
    }
}

void PartyEditor::showLocation(const Trainer &trainer)
{
    const auto location = trainer.found && document_ ? document_->location(trainer.key) : std::nullopt;
    ui_->lblLocation->setText(location
            ? QStringLiteral("Location: ") + QString::fromUtf8(location->data(), qsizetype(location->size()))
            : QString());
}

void PartyEditor::clear()
{
    showing_ = true;
    arrangeFor(PartyKind::Simple);
    showLocation(Trainer());
    ui_->txtlevel->setSpecialValueText(QString());
    ui_->txtlevel->setMinimum(0);
    ui_->txtlevel->setMaximum(maxLevel);
    ui_->txtlevel->setValue(0);
    ui_->txtlevel->setEnabled(true);
    for (QComboBox *list : species_) {
        list->setPlaceholderText(QString());
        list->setCurrentIndex(-1);
    }
    marks_->clear();
    showing_ = false;
}

void PartyEditor::levelEdited(int level)
{
    if (!showing_ && document_)
        document_->setLevel(shown_, level);
}

void PartyEditor::memberLevelEdited(std::size_t k, int level)
{
    if (!showing_ && document_)
        document_->setMemberLevel(shown_, static_cast<int>(k), level);
}

void PartyEditor::speciesEdited(std::size_t k, int position)
{
    if (!showing_ && document_ && position >= 0)
        document_->setSpecies(shown_, static_cast<int>(k), position);
}

} // namespace corvelle::ui
