// SPDX-License-Identifier: GPL-3.0-or-later

#include "classdialog.h"

#include "game/gamefont.h"
#include "messages/classtexts.h"
#include "messages/errors.h"
#include "messages/trainerindex.h"
#include "render/pictureimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace corvelle::ui {

namespace {

// Passes the byte count explicitly, so the whole std::string is read as UTF-8 rather than stopping
// at a NUL byte.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Each field gets a red problem line that starts hidden; say() shows it only while it has text, so
// it takes no room until a refusal or warning appears.
QLabel *problemLabel(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->hide();
    return label;
}

QLabel *buddyLabel(const char *text, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(text));
    label->setBuddy(buddy);
    return label;
}

// An empty text both clears and hides the label, so say(label, {}) is how a problem shown earlier
// is removed.
void say(QLabel *label, const std::string &text)
{
    label->setText(fromUtf8(text));
    label->setVisible(!text.empty());
}

} // namespace

ClassDialog::ClassDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgClass"));
    setWindowTitle(QStringLiteral("Trainer Class"));
    auto *layout = new QVBoxLayout(this);
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("lblClassTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title_->setFont(bold);
    layout->addWidget(title_);

    auto *form = new QFormLayout;
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("edtClassName"));
    nameProblem_ = problemLabel("lblNameProblem");
    battleText_ = new QLabel;
    battleText_->setObjectName(QStringLiteral("lblBattleText"));
    battleText_->setFrameShape(QFrame::Box);
    battleText_->setMargin(8);
    battleText_->setAutoFillBackground(true);
    battleText_->setStyleSheet(QStringLiteral("background: white; color: black;"));
    auto *nameBox = new QVBoxLayout;
    nameBox->addWidget(name_);
    nameBox->addWidget(nameProblem_);
    nameBox->addWidget(battleText_);
    form->addRow(buddyLabel("&Name:", name_), nameBox);

    prize_ = new QSpinBox;
    prize_->setObjectName(QStringLiteral("spnPrize"));
    // The spin box caps the multiplier at maxPrize, so commitPrize never receives a value outside
    // 0..maxPrize.
    prize_->setRange(0, maxPrize);
    prize_->setSuffix(QStringLiteral(" per level"));
    paid_ = new QLabel;
    paid_->setObjectName(QStringLiteral("lblPrizePaid"));
    prizeProblem_ = problemLabel("lblPrizeWarning");
    auto *prizeRow = new QHBoxLayout;
    prizeRow->addWidget(prize_);
    prizeRow->addWidget(paid_, 1);
    auto *prizeBox = new QVBoxLayout;
    prizeBox->addLayout(prizeRow);
    prizeBox->addWidget(prizeProblem_);
    form->addRow(buddyLabel("&Prize:", prize_), prizeBox);

    ai_ = new QComboBox;
    ai_->setObjectName(QStringLiteral("cmbAi"));
    uses_ = new QSpinBox;
    uses_->setObjectName(QStringLiteral("spnUses"));
    uses_->setRange(0, maxAiUses);
    // Zero displays as "no limit" instead of a number; commitAi still sends 0 as the uses value.
    uses_->setSpecialValueText(QStringLiteral("no limit"));
    uses_->setSuffix(QStringLiteral(" per Pok\u00E9mon"));
    aiSentence_ = new QLabel;
    aiSentence_->setObjectName(QStringLiteral("lblAiSentence"));
    aiSentence_->setWordWrap(true);
    aiProblem_ = problemLabel("lblAiProblem");
    auto *aiRow = new QHBoxLayout;
    aiRow->addWidget(ai_, 1);
    aiRow->addWidget(uses_);
    auto *aiBox = new QVBoxLayout;
    aiBox->addLayout(aiRow);
    aiBox->addWidget(aiSentence_);
    aiBox->addWidget(aiProblem_);
    form->addRow(buddyLabel("Battle &AI:", ai_), aiBox);

    // A box for each layer, its sentence beside it, wrapped.
    auto *layersGrid = new QGridLayout;
    // Layers are numbered from 1 to layerCount for the user, while layers_ is indexed from 0,
    // hence layer - 1 throughout.
    for (int layer = 1; layer <= layerCount; ++layer) {
        auto *check = new QCheckBox(QString::number(layer));
        check->setObjectName(QStringLiteral("chkLayer%1").arg(layer));
        auto *sentence = new QLabel(fromUtf8(std::string(layerSentence(layer))));
        sentence->setWordWrap(true);
        sentence->setBuddy(check);
        layers_[std::size_t(layer - 1)] = check;
        layersGrid->addWidget(check, layer - 1, 0, Qt::AlignTop);
        layersGrid->addWidget(sentence, layer - 1, 1);
        // Any toggle commits the whole set of checked boxes; the filling_ guard in commitLayers
        // keeps refresh()'s setChecked calls from writing back.
        connect(check, &QCheckBox::toggled, this, [this] { commitLayers(); });
    }
    layersGrid->setColumnStretch(1, 1);
    layersNote_ = problemLabel("lblLayersNote");
    // The layers note sits under the last layer row and spans both columns.
    layersGrid->addWidget(layersNote_, layerCount, 0, 1, 2);
    form->addRow(buddyLabel("Move &choice:", layers_[0]), layersGrid);
    layout->addLayout(form);
    layout->addStretch();

    // textEdited fires only for typing, not for setText, so this checks each keystroke and shows
    // the refusal without changing the document; the name is committed on editingFinished.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const std::optional<std::string> why = classNameRefusal(typed.toStdString());
        say(nameProblem_, why.value_or(std::string()));
    });
    connect(name_, &QLineEdit::editingFinished, this, [this] { commitName(); });
    // valueChanged also fires when refresh() calls setValue, which is why every commit returns
    // early while filling_ is set.
    connect(prize_, &QSpinBox::valueChanged, this, [this](int value) { commitPrize(value); });
    // activated fires only on a user choice, so refresh() clearing and refilling the combo commits
    // nothing.
    connect(ai_, &QComboBox::activated, this, [this] { commitAi(); });
    connect(uses_, &QSpinBox::valueChanged, this, [this] { commitAi(); });
    setMinimumWidth(560);
}

void ClassDialog::showTrainer(Document *document, TrainerKey key)
{
    // Connections are remade only when the document changes, so switching trainers within one
    // document never connects the same signal twice.
    if (document != document_) {
        if (document_)
            disconnect(document_, nullptr, this, nullptr);
        document_ = document;
        if (document_) {
            connect(document_, &Document::classPropertiesChanged, this, [this] { refresh(); });
            connect(document_, &Document::trainersChanged, this, [this] { refresh(); });
            connect(document_, &Document::saved, this, [this] { refresh(); });
        }
    }
    key_ = key;
    const std::optional<int> id = document_ ? document_->classIdOf(key.row) : std::nullopt;
    // Without a document, a class id or properties for that class, the dialog hides and keeps its
    // previous class.
    if (!id || !document_->classProperties(*id)) {
        hide();
        return;
    }
    classId_ = *id;
    refresh();
}

void ClassDialog::refresh()
{
    // classId_ stays 0 until showTrainer finds a class, so nothing is filled before then.
    if (!document_ || classId_ == 0)
        return;
    const std::optional<ClassProperties> now = document_->classProperties(classId_);
    if (!now)
        return;
    // Every control below is set from the document while filling_ is true, so their change signals
    // are ignored by the commit methods.
    filling_ = true;
    const Release &release = document_->release();
    title_->setText(
        QStringLiteral("%1 (class %2)").arg(fromUtf8(document_->gameClassName(classId_))).arg(classId_));

    const bool rival = isRivalClass(classId_);
    // A name being edited is not overwritten, so a refresh caused by another field does not
    // discard the user's typing.
    if (!name_->hasFocus())
        name_->setText(rival ? QString() : fromUtf8(decodeText(now->name)));
    // Rival classes cannot be renamed here: the field is emptied and disabled, and the placeholder
    // shows the name the game uses.
    name_->setEnabled(!rival);
    name_->setPlaceholderText(rival ? fromUtf8(rivalNameShown()) : QString());
    name_->setToolTip(rival ? fromUtf8(rivalNameNotEdited()) : QString());
    const TextPicture drawn
        = rival ? TextPicture() : drawGameText(document_->image(), meetingLines(now->name));
    // When the game font can draw the meeting lines, they are shown as a greyscale picture at
    // twice size. Otherwise, and always for a rival, they are shown as plain text.
    if (drawn.picture) {
        battleText_->setPixmap(QPixmap::fromImage(pictureImage(*drawn.picture, Palette::Greys, 2)));
        battleText_->setToolTip(fromUtf8(meetingText(decodeText(now->name))));
    } else {
        battleText_->setText(fromUtf8(meetingText(rival ? rivalNameShown() : decodeText(now->name))));
    }

    // A class with no stored multiplier shows 0.
    prize_->setValue(now->multiplier.value_or(0));
    const std::optional<int> paid = document_->prize(key_);
    paid_->setText(paid
            ? QStringLiteral("%1 pays %2")
                  .arg(fromUtf8(document_->trainerName(key_)), fromUtf8(messages::prizeText(*paid)))
            : QString());
    // Warnings are joined one per line, so two warnings "A" and "B" become "A\nB". With none, the
    // label hides.
    std::string warnings;
    for (const std::string &warning : document_->prizeWarnings(classId_))
        warnings += (warnings.empty() ? "" : "\n") + warning;
    say(prizeProblem_, warnings);

    // The AI list is rebuilt on each refresh from the stored routines. Each item's data is the
    // routine address, and its tooltip tells what the routine does.
    ai_->clear();
    const ClassFacts &facts = *release.classFacts;
    for (const std::uint16_t address : document_->storedClasses().aiRoutines) {
        ai_->addItem(fromUtf8(aiName(facts, release, address)), int(address));
        const AiRoutine *routine = aiRoutineAt(facts, address);
        ai_->setItemData(ai_->count() - 1,
            fromUtf8(routine ? std::string(routine->does) : aiSentence(facts, { address, 0 })),
            Qt::ToolTipRole);
    }
    int at = ai_->findData(int(now->ai.address));
    // An address not among the stored routines is appended, so the combo still shows the class's
    // current routine.
    if (at < 0) {
        ai_->addItem(fromUtf8(aiName(facts, release, now->ai.address)), int(now->ai.address));
        at = ai_->count() - 1;
    }
    ai_->setCurrentIndex(at);
    uses_->setValue(now->ai.uses);
    const AiRoutine *routine = aiRoutineAt(facts, now->ai.address);
    // The uses limit is editable only for a known routine that uses items.
    uses_->setEnabled(routine && routine->usesItems);
    aiSentence_->setText(fromUtf8(aiSentence(facts, now->ai)));

    // The boxes show a sorted, duplicate-free copy. For example, stored {3,1,3} checks boxes 1 and
    // 3, and because {1,3} differs from the stored list, the note shows the stored layers. Stored
    // {1,3} shows no note.
    Layers sorted = now->layers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int layer = 1; layer <= layerCount; ++layer)
        layers_[std::size_t(layer - 1)]->setChecked(std::count(sorted.begin(), sorted.end(), layer) > 0);
    say(layersNote_,
        sorted == now->layers ? std::string() : messages::layersInOrder(layersText(now->layers)));
    filling_ = false;
}

// On success the field's problem line is cleared. On ERefusedEdit its message is shown and
// refresh() puts the controls back to the document's values. Other exceptions are not caught.
void ClassDialog::attempt(QLabel *where, const std::function<void()> &change)
{
    try {
        change();
        say(where, {});
    } catch (const ERefusedEdit &refused) {
        say(where, refused.what());
        refresh();
    }
}

void ClassDialog::commitName()
{
    if (filling_ || !document_ || isRivalClass(classId_))
        return;
    const std::string typed = name_->text().toStdString();
    // The text is read before the call, so the lambda commits exactly what was in the field when
    // editing finished.
    attempt(nameProblem_, [&] { document_->setClassName(classId_, typed); });
}

void ClassDialog::commitPrize(int multiplier)
{
    if (filling_ || !document_)
        return;
    attempt(prizeProblem_, [&] { document_->setClassMultiplier(classId_, multiplier); });
    // Refreshing after every attempt updates the "pays" line and the warnings for the new
    // multiplier. filling_ keeps this refresh from committing again.
    refresh();
}

void ClassDialog::commitAi()
{
    if (filling_ || !document_)
        return;
    // The combo's item data holds the routine address as an int, cast back to 16 bits here. A uses
    // value of 0 is the "no limit" setting.
    const ClassAi ai { std::uint16_t(ai_->currentData().toInt()), uses_->value() };
    attempt(aiProblem_, [&] { document_->setClassAi(classId_, ai); });
}

void ClassDialog::commitLayers()
{
    if (filling_ || !document_)
        return;
    Layers layers;
    // Checked boxes are collected in ascending order, so a commit always writes a sorted list
    // without duplicates. For example, boxes 1 and 3 give {1,3}.
    for (int layer = 1; layer <= layerCount; ++layer) {
        if (layers_[std::size_t(layer - 1)]->isChecked())
            layers.push_back(layer);
    }
    attempt(layersNote_, [&] { document_->setClassLayers(classId_, layers); });
}

} // namespace corvelle::ui
