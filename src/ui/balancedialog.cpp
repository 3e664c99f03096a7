// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancedialog.h"

#include "balance/hinttexts.h"
#include "levelcurvewidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace corvelle::ui {

namespace {

// Passes the length along with the bytes, so the whole std::string is read as UTF-8 and not only
// up to a first zero byte.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The range is set before the value: the other way round, a QSpinBox would first clamp the value
// to its default 0 to 99 range, turning the scale's starting 120 into 99.
QSpinBox *spinBox(QWidget *parent, const QString &name, int least, int most, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(least, most);
    box->setValue(value);
    return box;
}

} // namespace

// Builds the three target choices, the tolerance and the evolve box above a splitter with the
// chart over the change list. It then ties every control to previewChoice, so the chart, list and
// summary always show the options as they stand.
BalanceDialog::BalanceDialog(
    const std::array<int, balanceStages> &typed, BalancePreview preview, QWidget *parent)
    : QDialog(parent)
    , preview_(std::move(preview))
{
    setObjectName(QStringLiteral("BalanceDialog"));
    setWindowTitle(tr("Balance"));
    auto *layout = new QVBoxLayout(this);

    auto *targets = new QGridLayout;
    kinds_ = new QButtonGroup(this);
    // Each radio button gets its TargetKind as its id in kinds_, so choice() can turn checkedId()
    // straight back into a TargetKind.
    const auto kind = [&](TargetKind id, const QString &name, const std::string &text, int row) {
        auto *button = new QRadioButton(fromUtf8(text), this);
        button->setObjectName(name);
        kinds_->addButton(button, int(id));
        targets->addWidget(button, row, 0);
        return button;
    };
    kind(TargetKind::Leaders, QStringLiteral("optLeaders"), "A smooth curve through the leaders' aces", 0)
        ->setChecked(true);
    kind(TargetKind::Scaled, QStringLiteral("optScaled"), "The game's curve scaled", 1);
    // The scale is typed in percent, from 10 up to maxScale as a percentage, starting at 120;
    // choice() divides by 100, so 120 becomes a factor of 1.2.
    scale_ = spinBox(this, QStringLiteral("spnScale"), 10, int(maxScale * 100), 120);
    scale_->setSuffix(QStringLiteral(" %"));
    targets->addWidget(scale_, 1, 1, Qt::AlignLeft);
    kind(TargetKind::Typed, QStringLiteral("optTyped"), "Levels typed for each stage (badges 0 to 8)", 2);
    auto *typedRow = new QHBoxLayout;
    // One box per stage, each starting from the caller's typed level for that stage and limited to
    // minLevel to maxLevel.
    for (int s = 0; s < balanceStages; ++s) {
        levels_[std::size_t(s)]
            = spinBox(this, QStringLiteral("spnStage%1").arg(s), minLevel, maxLevel, typed[std::size_t(s)]);
        levels_[std::size_t(s)]->setToolTip(tr("Stage %1: the battles met holding %1 badges").arg(s));
        typedRow->addWidget(levels_[std::size_t(s)]);
    }
    typedRow->addStretch();
    targets->addLayout(typedRow, 3, 0, 1, 2);
    auto *withinLabel = new QLabel(tr("Trainers may stay this many levels from the target:"), this);
    within_ = spinBox(this, QStringLiteral("spnWithin"), 0, maxWithin, defaultWithin);
    withinLabel->setBuddy(within_);
    targets->addWidget(withinLabel, 4, 0);
    targets->addWidget(within_, 4, 1, Qt::AlignLeft);
    evolve_ = new QCheckBox(
        tr("Evolve or de-evolve to fit the new levels (the game's level evolutions only)"), this);
    evolve_->setObjectName(QStringLiteral("chkEvolve"));
    targets->addWidget(evolve_, 5, 0, 1, 2);
    // Column 1 takes the spare width, so column 0 stays as wide as its buttons and label, and the
    // boxes aligned left sit right beside them.
    targets->setColumnStretch(1, 1);
    layout->addLayout(targets);
    auto *rule = new QLabel(fromUtf8(hinttexts::balanceRule()), this);
    rule->setWordWrap(true);
    layout->addWidget(rule);

    auto *split = new QSplitter(Qt::Vertical, this);
    chart_ = new LevelCurveWidget(split);
    chart_->setObjectName(QStringLiteral("chtBalance"));
    changes_ = new QTreeWidget(split);
    changes_->setObjectName(QStringLiteral("lstBalanceChanges"));
    changes_->setRootIsDecorated(false);
    changes_->setUniformRowHeights(true);
    changes_->setHeaderLabels({ tr("Trainer"), tr("Before"), tr("After") });
    // Widths the user can drag; Before gets the most room, and each cell's tooltip carries its
    // full text as well.
    changes_->header()->setSectionResizeMode(QHeaderView::Interactive);
    changes_->setColumnWidth(0, 130);
    changes_->setColumnWidth(1, 330);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblBalanceSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // Apply has the accept role, so it emits accepted and closes the dialog with accept(); the
    // caller reads choice() afterwards.
    buttons->addButton(tr("&Apply"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnApply"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A click on a target kind previews it. Spin boxes and the check box are connected only after
    // their starting values are set, so building the dialog triggers no previews.
    connect(kinds_, &QButtonGroup::idClicked, this, &BalanceDialog::previewChoice);
    // Editing a stage's level checks Typed first, so the preview shows the levels just typed and
    // not the kind checked before. setChecked does not emit idClicked, so each edit previews once.
    for (QSpinBox *box : levels_)
        connect(box, &QSpinBox::valueChanged, this, [this] {
            kinds_->button(int(TargetKind::Typed))->setChecked(true);
            previewChoice();
        });
    // As with the stages, a new scale checks Scaled before previewing.
    connect(scale_, &QSpinBox::valueChanged, this, [this] {
        kinds_->button(int(TargetKind::Scaled))->setChecked(true);
        previewChoice();
    });
    connect(within_, &QSpinBox::valueChanged, this, &BalanceDialog::previewChoice);
    connect(evolve_, &QCheckBox::toggled, this, &BalanceDialog::previewChoice);
    resize(900, 760);
    // The one preview the constructor makes, for the checked Leaders target, fills the chart and
    // list before the dialog is first shown.
    previewChoice();
}

// Reads every control, whichever kind is checked; the values of the kinds not chosen go along too.
BalanceOptions BalanceDialog::choice() const
{
    BalanceOptions options;
    options.target.kind = TargetKind(kinds_->checkedId());
    options.target.scale = scale_->value() / 100.0;
    for (int s = 0; s < balanceStages; ++s)
        options.target.levels[std::size_t(s)] = levels_[std::size_t(s)]->value();
    options.within = within_->value();
    options.evolve = evolve_->isChecked();
    return options;
}

void BalanceDialog::previewChoice()
{
    // With an empty preview function the chart, list and summary stay as they are.
    if (!preview_)
        return;
    const BalancePreviewShown shown = preview_(choice());
    chart_->setCurve(shown.chart);
    // The list is rebuilt from scratch for each choice: one row per change, as Trainer, Before,
    // After.
    changes_->clear();
    for (const QStringList &change : shown.changes) {
        auto *item = new QTreeWidgetItem(changes_, change);
        // Columns 1 and 2 hold party texts that can be wider than their columns, so each cell
        // repeats its text as a tooltip.
        for (int column = 1; column < 3; ++column)
            item->setToolTip(column, item->text(column));
    }
    summary_->setText(shown.summary);
}

} // namespace corvelle::ui
