// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

namespace corvelle::ui {

class RowHeightDelegate;

// A choose-only drop-down list whose popup rows are 15 pixels high. The
// popup is made only when first opened: six lists with a popup each would
// otherwise cost the window's start. The mouse wheel changes the choice
// only once the user has focused the list: a wheel turned to scroll past
// it must never change a party. Typing a whole name picks that row, even
// where a longer name before it begins with it.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int rowHeight = 15;
    // A model's text for a row in the open popup, where it may say more than
    // the closed list shows.
    static constexpr int PopupTextRole = Qt::UserRole + 1;
    // A model's picture (a QPixmap) for a row in the open popup, beside its
    // text; the closed list shows none.
    static constexpr int PopupPictureRole = Qt::UserRole + 2;

    explicit DropDownList(QWidget *parent = nullptr);

    // Rows as tall as pictures of this size, each with its picture; an
    // empty size for rows of text alone.
    void setPopupPictureSize(const QSize &size);
    QSize popupPictureSize() const { return pictureSize_; }

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The popup's list, where typing a name that is whole ("Mew") picks
    // it over a longer one it begins ("Mewtwo"); made at first need.
    void ensureView();

    bool viewSet_ = false;
    RowHeightDelegate *rows_ = nullptr;
    QSize pictureSize_;
};

} // namespace corvelle::ui
