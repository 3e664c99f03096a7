// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAbout;
}

namespace corvelle::ui {

class Desktop;

// Names the program and links to its makers' homepage. Created once,
// hidden; every showing is modal and shows the same content.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(Desktop &desktop, QWidget *parent = nullptr);
    ~TfrmAbout() override;

public slots:
    void btnOKClick();
    void txtURLClick();

private:
    std::unique_ptr<Ui::TfrmAbout> ui_;
    Desktop &desktop_;
};

} // namespace corvelle::ui
