// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace corvelle::ui {

// The class of the trainer shown, as a whole: its name as the battle screen
// prints it (in the game's own font), the prize for that trainer, its
// battle AI in plain words, its move-choice layers. Each change is a step
// of the document's history; a value the game would misread is refused
// beside the field, in words.
class ClassDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassDialog(QWidget *parent = nullptr);

    // The class of that trainer, and what beating it pays; none closes it.
    void showTrainer(Document *document, TrainerKey key);

private:
    void refresh();
    void commitName();
    void commitPrize(int multiplier);
    void commitAi();
    void commitLayers();
    // Runs a change; a refusal is shown in `where`.
    void attempt(QLabel *where, const std::function<void()> &change);

    Document *document_ = nullptr;
    TrainerKey key_;
    int classId_ = 0;
    bool filling_ = false; // the controls are set from the document, not by the user
    QLabel *title_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLabel *nameProblem_ = nullptr;
    QLabel *battleText_ = nullptr;
    QSpinBox *prize_ = nullptr;
    QLabel *paid_ = nullptr;
    QLabel *prizeProblem_ = nullptr;
    QComboBox *ai_ = nullptr;
    QSpinBox *uses_ = nullptr;
    QLabel *aiSentence_ = nullptr;
    QLabel *aiProblem_ = nullptr;
    std::array<QCheckBox *, layerCount> layers_ {};
    QLabel *layersNote_ = nullptr;
};

} // namespace corvelle::ui
