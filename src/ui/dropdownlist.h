#pragma once

#include <QComboBox>

namespace corvelle::ui {

// A choose-only drop-down list whose popup rows are 15 pixels high. The
// popup is made only when first opened: six lists with a popup each would
// otherwise cost the window's start.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int rowHeight = 15;

    using QComboBox::QComboBox;

    void showPopup() override;

private:
    bool rowsSized_ = false;
};

} // namespace corvelle::ui
