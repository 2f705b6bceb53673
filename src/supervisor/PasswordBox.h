#pragma once

#include <QLineEdit>

// A password box: shows "*" for each character, takes at most eight, and
// lower-cases what is typed into it (pasted text stays as it is).
class PasswordBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasswordBox(QWidget *parent = nullptr);

    // The light grey of the boxes that check a password.
    void setBackColor(const QColor &colour);

    // Selects the whole text from its start, as Home then Shift+End would.
    void selectForRetyping();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
