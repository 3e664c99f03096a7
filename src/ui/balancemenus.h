// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

namespace corvelle::ui {

class HintsDialog;
class TfrmMain;

// The main window's View › Hints and Tools › Balance…: the list of every
// hint with Go to Trainer, and the balance assistant, previewed before
// anything changes and applied as one step of the history. They follow the
// window's document.
class BalanceMenus : public QObject {
    Q_OBJECT
public:
    BalanceMenus(TfrmMain &main, QMenu &view, QMenu &tools);

    QAction *hintsAction() const { return hints_; }
    QAction *balanceAction() const { return balance_; }

    void mnuHintsClick();
    void mnuBalanceClick();

private:
    void setDocument(Document *document);

    TfrmMain &main_;
    QPointer<Document> document_;
    QAction *hints_ = nullptr;
    QAction *balance_ = nullptr;
    HintsDialog *dialog_ = nullptr; // made when first asked for
};

} // namespace corvelle::ui
