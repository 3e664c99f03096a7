#include "dropdownlist.h"

#include "rowheightdelegate.h"

namespace corvelle::ui {

void DropDownList::showPopup()
{
    if (!rowsSized_) {
        setItemDelegate(new RowHeightDelegate(rowHeight, this));
        rowsSized_ = true;
    }
    QComboBox::showPopup();
}

} // namespace corvelle::ui
