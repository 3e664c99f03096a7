// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace corvelle::ui {

// Every hint of the document: how many, then each (the trainer, the
// member, the sentence), and Go to Trainer for the one chosen. Not modal:
// it follows the document as it is edited.
class HintsDialog : public QDialog {
    Q_OBJECT
public:
    explicit HintsDialog(QWidget *parent = nullptr);

    // The document whose hints are listed, or none.
    void setDocument(Document *document);

signals:
    void goToTrainer(corvelle::TrainerKey key);

private:
    void showHints();
    void goToChosen();

    QPointer<Document> document_;
    QLabel *summary_ = nullptr;
    QTreeWidget *hints_ = nullptr;
    QPushButton *goTo_ = nullptr;
};

} // namespace corvelle::ui
