// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainerlistdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelle::ui {

namespace {

// Builds a dialog of findings: a word-wrapped summary label above a flat tree of rows, with a
// Close button and a Go to Trainer button. addRow stores the trainer key in the first column's
// item data as a point, with the class row in x and the index in y. goToChosen reads that point
// back from the current item to emit goToTrainer. Go to Trainer is enabled only while an item is
// current, and clearRows disables it because an empty list has none.
constexpr int keyRole = Qt::UserRole;

} // namespace

TrainerListDialog::TrainerListDialog(
    const Names &names, const QString &title, const QStringList &headers, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(names.dialog));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QLatin1String(names.summary));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QLatin1String(names.list));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setWordWrap(true);
    list_->setHeaderLabels(headers);
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    layout->addWidget(list_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    goTo_ = buttons->addButton(tr("&Go to Trainer"), QDialogButtonBox::ActionRole);
    goTo_->setObjectName(QStringLiteral("btnGoToTrainer"));
    goTo_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(goTo_, &QPushButton::clicked, this, &TrainerListDialog::goToChosen);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &TrainerListDialog::goToChosen);
    connect(list_, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *item) { goTo_->setEnabled(item != nullptr); });
}

QTreeWidgetItem *TrainerListDialog::addRow(TrainerKey key, const QStringList &columns)
{
    auto *item = new QTreeWidgetItem(list_, columns);
    // The index is cast to int to fit the point; goToChosen rebuilds the key from the same two
    // numbers.
    item->setData(0, keyRole, QPoint(key.row, static_cast<int>(key.index)));
    // Column 0 gets no tooltip; each later column repeats its text, which a narrow column may cut
    // off.
    for (int column = 1; column < columns.size(); ++column)
        item->setToolTip(column, item->text(column));
    return item;
}

void TrainerListDialog::clearRows()
{
    list_->clear();
    goTo_->setEnabled(false);
}

void TrainerListDialog::goToChosen()
{
    const QTreeWidgetItem *item = list_->currentItem();
    if (!item)
        return;
    const QPoint key = item->data(0, keyRole).toPoint();
    emit goToTrainer(TrainerKey { key.x(), key.y() });
}

} // namespace corvelle::ui
