// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

namespace corvelle::ui {

// The status bar's three panels, each of its own fixed width from the left
// edge, so that what they say always stands in the same place (QStatusBar's
// spaced layout would move them with their texts): 0 the notice or the
// party's offset, 1 the ROM, 2 the room left for parties.
class StatusPanels {
public:
    static constexpr int count = 3;

    StatusPanels(
        QStatusBar *bar, const std::array<int, count> &widths, const std::array<QString, count> &texts);

    QString text(int panel) const;
    void setText(int panel, const QString &text);
    void setToolTip(int panel, const QString &toolTip);
    QString toolTip(int panel) const;
    QLabel *label(int panel) const { return labels_[std::size_t(panel)]; }

private:
    std::array<QLabel *, count> labels_ {};
};

} // namespace corvelle::ui
