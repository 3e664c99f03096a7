// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "trainerlistdialog.h"

#include <QPointer>

namespace corvelle::ui {

// Every hint of the document: how many, then each (the trainer, the
// member, the sentence), and Go to Trainer for the one chosen. Not modal:
// it follows the document as it is edited.
class HintsDialog : public TrainerListDialog {
    Q_OBJECT
public:
    explicit HintsDialog(QWidget *parent = nullptr);

    // The document whose hints are listed, or none.
    void setDocument(Document *document);

private:
    void showHints();

    QPointer<Document> document_;
};

} // namespace corvelle::ui
