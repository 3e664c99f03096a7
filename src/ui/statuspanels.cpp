// SPDX-License-Identifier: GPL-3.0-or-later

#include "statuspanels.h"

#include <QLabel>
#include <QStatusBar>

namespace corvelle::ui {

namespace {
// Lays out the status bar's three labels by hand. Each label sits at a fixed x, the sum of the
// widths before it, and the bar's height is fixed, so each panel is always height − top tall. The
// other methods read or set a panel's text and tooltip by its index.
constexpr int height = 23;
constexpr int top = 2;
} // namespace

StatusPanels::StatusPanels(
    QStatusBar *bar, const std::array<int, count> &widths, const std::array<QString, count> &texts)
{
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(height);
    int left = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The bar is each label's parent; labels_ keeps plain pointers to reach them later.
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, top, widths[i], height - top);
        left += widths[i];
        labels_[i] = panel;
    }
}

QString StatusPanels::text(int panel) const
{
    return label(panel)->text();
}

void StatusPanels::setText(int panel, const QString &text)
{
    label(panel)->setText(text);
}

void StatusPanels::setToolTip(int panel, const QString &toolTip)
{
    label(panel)->setToolTip(toolTip);
}

QString StatusPanels::toolTip(int panel) const
{
    return label(panel)->toolTip();
}

} // namespace corvelle::ui
