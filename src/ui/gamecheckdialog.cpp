// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecheckdialog.h"

#include "messages/messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelle::ui {

namespace {

constexpr int keyRole = Qt::UserRole;

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

GameCheckDialog::GameCheckDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GameCheckDialog"));
    setWindowTitle(fromUtf8(messages::gameCheckTitle()));
    auto *layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblCheckSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    differences_ = new QTreeWidget(this);
    differences_->setObjectName(QStringLiteral("lstCheckDifferences"));
    differences_->setRootIsDecorated(false);
    differences_->setUniformRowHeights(true);
    differences_->setWordWrap(true);
    differences_->setHeaderLabels({ tr("Trainer"), tr("The editor says"), tr("The game built") });
    differences_->header()->setSectionResizeMode(QHeaderView::Interactive);
    differences_->setColumnWidth(0, 110);
    differences_->setColumnWidth(1, 300);
    layout->addWidget(differences_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    goTo_ = buttons->addButton(tr("&Go to Trainer"), QDialogButtonBox::ActionRole);
    goTo_->setObjectName(QStringLiteral("btnGoToTrainer"));
    goTo_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(goTo_, &QPushButton::clicked, this, &GameCheckDialog::goToChosen);
    connect(differences_, &QTreeWidget::itemDoubleClicked, this, &GameCheckDialog::goToChosen);
    connect(differences_, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *item) { goTo_->setEnabled(item != nullptr); });
}

void GameCheckDialog::setReport(const check::CheckReport &report, bool editedSince)
{
    report_ = report;
    showSummary(editedSince);
    differences_->clear();
    const auto addRow = [this](const check::TrainerVerdict &verdict, const std::string &editorSays,
                            const std::string &gameBuilt) {
        auto *item = new QTreeWidgetItem(
            differences_, { fromUtf8(verdict.trainer), fromUtf8(editorSays), fromUtf8(gameBuilt) });
        item->setData(0, keyRole, QPoint(verdict.key.row, static_cast<int>(verdict.key.index)));
        for (int column = 1; column < 3; ++column)
            item->setToolTip(column, item->text(column));
    };
    for (const check::TrainerVerdict &verdict : report.trainers) {
        for (const check::PartyDifference &difference : verdict.differences)
            addRow(verdict, difference.editorSays, difference.gameBuilt);
        if (const check::NotCompared &left = verdict.notCompared; verdict.inPart())
            addRow(verdict, messages::notComputed(left.moves, left.stats, left.why),
                messages::builtAlike(left.moves, left.stats));
    }
    const bool any = differences_->topLevelItemCount() > 0;
    differences_->setVisible(any);
    goTo_->setVisible(any);
    if (any) {
        differences_->setCurrentItem(differences_->topLevelItem(0));
        resize(760, 360);
    } else {
        // A sentence and Close: no room for a list.
        resize(minimumSizeHint().expandedTo(QSize(420, 0)));
    }
}

void GameCheckDialog::setEditedSince(bool editedSince)
{
    showSummary(editedSince);
}

void GameCheckDialog::showSummary(bool editedSince)
{
    // First what the result is not of, then the result.
    const check::CheckReport &report = report_;
    std::vector<std::string> text;
    if (!report.checked.unsavedNotChecked.empty())
        text.push_back(messages::gameCheckUnsavedNotChecked(report.checked.unsavedNotChecked));
    if (editedSince)
        text.push_back(messages::gameCheckBeforeEdits());
    text.push_back(report.agreeing() == report.total && !report.cancelled
            ? messages::gameCheckAllAgree(report.total)
            : report.summary() + (report.cancelled ? " " + messages::gameCheckCancelled() : std::string()));
    if (report.checked.unsavedIncluded)
        text.push_back(messages::gameCheckUnsavedIncluded());
    summary_->setText(fromUtf8(messages::lines(text)));
}

void GameCheckDialog::goToChosen()
{
    const QTreeWidgetItem *item = differences_->currentItem();
    if (!item)
        return;
    const QPoint key = item->data(0, keyRole).toPoint();
    emit goToTrainer(TrainerKey { key.x(), key.y() });
}

} // namespace corvelle::ui
