#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines within its width, as the
// check boxes of the window designs do; a click anywhere on it ticks it.
class WrappingCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
