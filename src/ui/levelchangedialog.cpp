// SPDX-License-Identifier: GPL-3.0-or-later

#include "levelchangedialog.h"

#include "messages/messages.h"
#include "ui_LevelChangeDialog.h"

#include <QPushButton>

namespace corvelle::ui {

LevelChangeDialog::LevelChangeDialog(QWidget *parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::LevelChangeDialog>())
{
    ui_->setupUi(this);
    // The scale is edited in whole percent, so the range is maxScale times 100, and choice()
    // divides by 100 again: a value of 150 becomes a scale of 1.5.
    ui_->spnScale->setRange(0, int(maxScale * 100));
    ui_->spnAdd->setRange(-maxAdd, maxAdd);
    // "All" carries no item data, so choice() leaves fromStage unset for it. Every later item
    // carries its stage number, from 0 to maxStage inclusive.
    ui_->cmbFromStage->addItem(QStringLiteral("All"));
    for (int stage = 0; stage <= maxStage; ++stage)
        ui_->cmbFromStage->addItem(
            QStringLiteral("From %1 %2 on").arg(stage).arg(QLatin1String(stage == 1 ? "badge" : "badges")),
            stage);
    const QString rule = QString::fromStdString(messages::levelChangeRule());
    ui_->lblRule->setText(rule);
    ui_->spnScale->setToolTip(rule);
    ui_->spnAdd->setToolTip(rule);
    connect(ui_->btnsAnswer, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->btnsAnswer, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Each of the three inputs reruns the preview, so the summary follows every change as it is
    // made.
    connect(ui_->spnScale, &QSpinBox::valueChanged, this, &LevelChangeDialog::previewChoice);
    connect(ui_->spnAdd, &QSpinBox::valueChanged, this, &LevelChangeDialog::previewChoice);
    connect(ui_->cmbFromStage, &QComboBox::currentIndexChanged, this, &LevelChangeDialog::previewChoice);
}

LevelChangeDialog::~LevelChangeDialog() = default;

void LevelChangeDialog::setScope(const QString &text)
{
    ui_->lblScope->setText(text);
}

void LevelChangeDialog::setPreview(LevelChangePreview preview)
{
    preview_ = std::move(preview);
    // The preview runs at once, so the summary shows the initial choice before the user touches
    // anything.
    previewChoice();
}

LevelChangeChoice LevelChangeDialog::choice() const
{
    LevelChangeChoice choice;
    choice.change.scale = ui_->spnScale->value() / 100.0;
    choice.change.add = ui_->spnAdd->value();
    const QVariant stage = ui_->cmbFromStage->currentData();
    // Only the "All" item gives an invalid QVariant here.
    if (stage.isValid())
        choice.fromStage = stage.toInt();
    return choice;
}

void LevelChangeDialog::previewChoice()
{
    // Until a preview is set, changes only move the widgets.
    if (preview_)
        ui_->lblSummary->setText(preview_(choice()));
}

} // namespace corvelle::ui
