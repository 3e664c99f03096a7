#pragma once

#include <QLabel>

namespace corvelle::ui {

// A label that reports a left click, for a link drawn as plain text.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace corvelle::ui
