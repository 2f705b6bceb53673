#pragma once

#include <QDialog>

class QPushButton;

// What the password dialogs share: Esc presses the dialog's own cancel button
// (which may be Help); a close from the window manager (Alt+F4, the task bar's
// Close) presses Cancel, and any other close from outside the dialog's buttons
// (the program's end) ends it without a result. A held key presses no button:
// its repeats are dropped, so holding Esc opens one help page, not twenty.
class PasswordDialog : public QDialog
{
    Q_OBJECT

protected:
    PasswordDialog(const char *name, const QString &caption, QWidget *parent,
                   Qt::WindowFlags flags);

    // The button Esc presses.
    void setCancelButton(QPushButton *button);
    // The button a close from the window manager presses: the dialog's Cancel.
    void setCloseButton(QPushButton *button);

    // Puts the keyboard focus in the control after a message box: the dialog
    // takes the keyboard back too, which no one else does where no window
    // manager runs.
    void focusAfterMessage(QWidget *control);

    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
