// SPDX-License-Identifier: GPL-3.0-or-later

#include "dropdownlist.h"

#include "focusedwheel.h"
#include "rowheightdelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QWheelEvent>

#include <algorithm>

namespace corvelle::ui {

namespace {

// The list's own search, which picks the first row that begins with what
// was typed, then the row whose text is all of it, where there is one.
class WholeNameListView : public QListView {
public:
    using QListView::QListView;

    void keyboardSearch(const QString &search) override
    {
        QListView::keyboardSearch(search);
        // Typed together as the list's own search counts it.
        if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval())
            typed_.clear();
        typing_.start();
        typed_ += search;
        const QAbstractItemModel *rows = model();
        // A list of very many rows (a class's trainer indices) is not read whole.
        if (!rows || rows->rowCount(rootIndex()) > 1000)
            return;
        for (int row = 0; row < rows->rowCount(rootIndex()); ++row) {
            const QModelIndex index = rows->index(row, modelColumn(), rootIndex());
            if ((rows->flags(index) & Qt::ItemIsEnabled)
                && index.data().toString().compare(typed_, Qt::CaseInsensitive) == 0) {
                setCurrentIndex(index);
                return;
            }
        }
    }

private:
    QString typed_;
    QElapsedTimer typing_;
};

} // namespace

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    if (!unfocusedWheel(this, event))
        QComboBox::wheelEvent(event);
}

void DropDownList::keyPressEvent(QKeyEvent *event)
{
    ensureView();
    QComboBox::keyPressEvent(event);
}

void DropDownList::ensureView()
{
    if (viewSet_)
        return;
    viewSet_ = true;
    auto *list = new WholeNameListView(this);
    if (const auto *before = qobject_cast<const QListView *>(view()))
        list->setUniformItemSizes(before->uniformItemSizes());
    setView(list);
}

void DropDownList::setPopupPictureSize(const QSize &size)
{
    pictureSize_ = size;
    if (rows_) {
        rows_->setPictures(PopupPictureRole, pictureSize_);
        view()->doItemsLayout();
    }
}

void DropDownList::showPopup()
{
    ensureView();
    if (!rows_) {
        rows_ = new RowHeightDelegate(rowHeight, PopupTextRole, this);
        rows_->setPictures(PopupPictureRole, pictureSize_);
        setItemDelegate(rows_);
    }
    // As wide as the longest popup text, for a list short enough to measure;
    // a row the model does not offer is not shown.
    int width = 0;
    auto *rows = qobject_cast<QListView *>(view());
    if (count() <= 1000) {
        for (int row = 0; row < count(); ++row) {
            if (rows)
                rows->setRowHidden(
                    row, !(model()->flags(model()->index(row, modelColumn())) & Qt::ItemIsEnabled));
            QVariant text = itemData(row, PopupTextRole);
            if (!text.isValid() && !pictureSize_.isEmpty())
                text = itemText(row);
            if (text.isValid())
                width = std::max(width, view()->fontMetrics().horizontalAdvance(text.toString()));
        }
    }
    if (width > 0 && !pictureSize_.isEmpty())
        width += pictureSize_.width() + rowHeight;
    view()->setMinimumWidth(width > 0 ? width + 3 * rowHeight : 0);
    QComboBox::showPopup();
}

} // namespace corvelle::ui
