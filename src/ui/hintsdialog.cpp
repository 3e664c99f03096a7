// SPDX-License-Identifier: GPL-3.0-or-later

#include "hintsdialog.h"

#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "hintmarks.h"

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
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

HintsDialog::HintsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("HintsDialog"));
    setWindowTitle(tr("Hints"));
    auto *layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblHintsSummary"));
    layout->addWidget(summary_);
    hints_ = new QTreeWidget(this);
    hints_->setObjectName(QStringLiteral("lstHints"));
    hints_->setRootIsDecorated(false);
    hints_->setUniformRowHeights(true);
    hints_->setHeaderLabels({ tr("Trainer"), tr("Member"), tr("Hint") });
    hints_->header()->setSectionResizeMode(QHeaderView::Interactive);
    hints_->setColumnWidth(0, 140);
    hints_->setColumnWidth(1, 60);
    layout->addWidget(hints_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    goTo_ = buttons->addButton(tr("&Go to Trainer"), QDialogButtonBox::ActionRole);
    goTo_->setObjectName(QStringLiteral("btnGoToTrainer"));
    goTo_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(goTo_, &QPushButton::clicked, this, &HintsDialog::goToChosen);
    connect(hints_, &QTreeWidget::itemDoubleClicked, this, &HintsDialog::goToChosen);
    connect(hints_, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *item) { goTo_->setEnabled(item != nullptr); });
    resize(820, 420);
}

void HintsDialog::setDocument(Document *document)
{
    if (document_)
        disconnect(&HintBook::of(*document_), nullptr, this, nullptr);
    document_ = document;
    if (document)
        connect(&HintBook::of(*document), &HintBook::hintsChanged, this, [this] {
            if (isVisible())
                showHints();
        });
    showHints();
}

void HintsDialog::showHints()
{
    hints_->clear();
    std::size_t warnings = 0;
    std::size_t notes = 0;
    if (document_) {
        for (const Hint &hint : HintBook::of(*document_).hints()) {
            ++(hint.level == HintLevel::Warning ? warnings : notes);
            auto *item = new QTreeWidgetItem(hints_,
                { fromUtf8(document_->trainerName(hint.key)),
                    hint.member >= 0 ? QString::number(hint.member + 1) : QString(), fromUtf8(hint.text) });
            item->setIcon(0, HintMarks::icon(hint.level));
            item->setToolTip(2, item->text(2));
            item->setData(0, keyRole, QPoint(hint.key.row, int(hint.key.index)));
        }
    }
    summary_->setText(fromUtf8(hinttexts::hintCount(warnings, notes)));
    goTo_->setEnabled(hints_->currentItem() != nullptr);
}

void HintsDialog::goToChosen()
{
    const QTreeWidgetItem *item = hints_->currentItem();
    if (!item)
        return;
    const QPoint key = item->data(0, keyRole).toPoint();
    emit goToTrainer(TrainerKey { key.x(), key.y() });
}

} // namespace corvelle::ui
