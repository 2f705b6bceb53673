#pragma once

#include "supervisor/PasswordDialog.h"

#include <QRect>

#include <array>

class PasswordBox;
struct ProgramState;
class QLabel;

// What frmLogin and frmExit share: the "Supervisor Password" box, emptied at
// every load, and buttons that check it before they end the dialog with their
// choice. The choice is the dialog's result; mstrButtonClicked names it too
// ("Configure", "SupervisorMode", "Exit", "Cancel", "" before any).
class AskPasswordDialog : public PasswordDialog
{
    Q_OBJECT

public:
    enum class Choice
    {
        None, // not ended by one of its buttons (the program's end)
        Configure,
        SupervisorMode,
        MoreTime,
        Exit,
        Cancel // Cancel, Esc where it cancels, the window manager's close
    };
    Choice choice() const { return m_choice; }
    // Whether the last check accepted the password; a load or Cancel clears it.
    bool passwordOK() const { return m_passwordOK; }
    // What the box holds: after a choice, the password that was accepted.
    QString typedPassword() const;

    QString mstrButtonClicked;

    std::array<QLabel *, 2> lblLabels{}; // only lblLabels(1) exists
    PasswordBox *txtPassword;

protected:
    // The label and the box at the design's places; the invalid message is
    // what a wrong password gets.
    AskPasswordDialog(ProgramState &state, const char *name, const QString &caption,
                      QWidget *parent, Qt::WindowFlags flags, const QRect &labelPlace,
                      const QRect &boxPlace, const QString &invalidMessage);

    // An empty box, no password accepted, no choice yet; failures go to the
    // error report as tag.
    void loadEmpty(const char *tag);
    // A button that needs the password: with the right one the dialog ends
    // with the choice, with a wrong one it stays for the next try.
    void chooseWithPassword(Choice choice);
    // Cancel: nothing accepted, the box emptied, the dialog ended.
    void cancel();
    // For leaving the program: while the list cannot be read, the password it
    // held at its last successful read is accepted instead (never an empty
    // box), and a message says which was used. The failure is logged, not
    // shown as a report over the question.
    void acceptLastReadPassword() { m_lastReadAccepted = true; }

private:
    // The password read from config.dat now (so a change made by another copy
    // of the program holds), compared with the box. A wrong one gets the
    // message and the box's text selected for the next try. A file that cannot
    // be read is reported and accepts nothing. Keeps what was read as the
    // state's password.
    bool CheckTypedPassword();
    // The check against the state's last-read password, `failure` being why the list
    // could not be read.
    bool CheckLastReadPassword(const QString &failure);
    void setChoice(Choice choice);

    ProgramState &m_state;
    QString m_invalidMessage;
    bool m_passwordOK = false;
    Choice m_choice = Choice::None;
    bool m_lastReadAccepted = false;
};
